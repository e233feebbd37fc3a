#!/usr/bin/env python3
"""Writes resources/demo/walk.nmea: a loop on foot around Seoul City Hall, Gwanghwamun and
Jonggak, as a receiver would report it (RMC, GGA, GSA every 2 s, GSV every 10 s)."""
import math, sys

ROUTE = [  # latitude, longitude
    (37.56650, 126.97800),  # City Hall plaza
    (37.56580, 126.97690),  # Daehanmun
    (37.56770, 126.97680),  # Sejong-daero, north
    (37.57100, 126.97690),  # Gwanghwamun square
    (37.57020, 126.98300),  # Jonggak
    (37.56780, 126.98170),  # Mugyo-ro
    (37.56650, 126.97800),  # back at the plaza
]
SPEED = 1.4  # m/s
STEP = 2     # s between fixes
EARTH = 6371000.0

def checksum(body):
    s = 0
    for c in body.encode():
        s ^= c
    return "$%s*%02X" % (body, s)

def angle(value, width):
    hemi = value >= 0
    value = abs(value)
    degrees = int(value)
    minutes = (value - degrees) * 60
    return "%0*d%07.4f" % (width, degrees, minutes), hemi

def points():
    for (a, b), (c, d) in zip(ROUTE, ROUTE[1:]):
        dy = math.radians(c - a) * EARTH
        dx = math.radians(d - b) * EARTH * math.cos(math.radians(a))
        steps = max(1, round(math.hypot(dx, dy) / (SPEED * STEP)))
        course = (math.degrees(math.atan2(dx, dy)) + 360) % 360
        for i in range(steps):
            t = i / steps
            yield a + (c - a) * t, b + (d - b) * t, course

def main(path):
    out = []
    start = 9 * 3600  # 09:00:00 UTC
    for n, (lat, lon, course) in enumerate(points()):
        sec = start + n * STEP
        hms = "%02d%02d%02d.00" % (sec // 3600, sec // 60 % 60, sec % 60)
        la, north = angle(lat, 2)
        lo, east = angle(lon, 3)
        ns, ew = "N" if north else "S", "E" if east else "W"
        used = 7 + (n // 15) % 3
        knots = SPEED * 1.943844
        out.append(checksum("GPRMC,%s,A,%s,%s,%s,%s,%.1f,%.1f,121226,,,A" % (hms, la, ns, lo, ew, knots, course)))
        out.append(checksum("GPGGA,%s,%s,%s,%s,%s,1,%02d,0.9,38.0,M,18.5,M,," % (hms, la, ns, lo, ew, used)))
        prns = [2, 5, 7, 9, 13, 16, 20, 26, 29, 30, 31][:used]
        out.append(checksum("GPGSA,A,3,%s,1.6,0.9,1.3" % ",".join(["%02d" % p for p in prns] + [""] * (12 - used))))
        if n % 5 == 0:
            sats = [2, 5, 7, 9, 13, 16, 20, 26, 29, 30, 31, 15]
            for m in range(3):
                block = "".join(",%02d,%02d,%03d,%02d" % (p, 20 + p, (p * 31) % 360, 30 + p % 15)
                                for p in sats[m * 4:m * 4 + 4])
                out.append(checksum("GPGSV,3,%d,12%s" % (m + 1, block)))
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")

main(sys.argv[1] if len(sys.argv) > 1 else "resources/demo/walk.nmea")
