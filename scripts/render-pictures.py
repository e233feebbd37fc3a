#!/usr/bin/env python3
"""Renders the program's artwork from the SVG drawings in resources/pictures/sources.

Each picture is written as resources/pictures/ID.png at its stated size and ID@2x.png at twice
that size for high-density screens. Bitmaps drawn with a key colour get exact key pixels: every
pixel is either the key or opaque, so no antialiased fringe survives the transparent blit.

Needs rsvg-convert (Debian package librsvg2-bin) and fonts-nanum; only run when a drawing
changes, the rendered files are committed.

    scripts/render-pictures.py [--sheet contact-sheet.png]
"""

import argparse
import pathlib
import struct
import subprocess
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICTURES = ROOT / "resources" / "pictures"
SOURCES = PICTURES / "sources"

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
PANEL_GREY = (60, 60, 60)  # what keyed edges blend into: the darkened result panel

PLUS = "M22 39 H58 M40 21 V57"
MINUS = "M22 39 H58"
SINGLE_HEAD = '<path d="M20 8 L70 40 L20 72 Z"/>'
DOUBLE_HEAD = '<path d="M5 10 L40 40 L5 70 Z"/><path d="M38 10 L75 40 L38 70 Z"/>'
RIGHT = "translate(0 0)"
LEFT = "translate(80 0) scale(-1 1)"


def picture(source, size, key=None, matte=WHITE, **values):
    return {"source": source, "size": size, "key": key, "matte": matte, "values": values}


# Scale bar per bitmap id: the distance its 64 pixels cover at the level that shows it.
SCALE_BARS = {
    197: "2000Km", 196: "1000Km", 195: "500Km", 194: "250Km", 193: "128Km", 192: "64Km",
    191: "32Km", 190: "16Km", 188: "8Km", 189: "4Km", 183: "2Km", 182: "1Km", 187: "500m",
    186: "250m", 185: "125m", 184: "62.5m",
}

PICTURES_BY_ID = {
    222: picture("zoom-button.svg", (80, 80), SIGN=PLUS),
    223: picture("zoom-button.svg", (80, 80), SIGN=MINUS),
    232: picture("panel-arrow.svg", (80, 80), DIRECTION=LEFT, HEADS=SINGLE_HEAD),
    233: picture("panel-arrow.svg", (80, 80), DIRECTION=RIGHT, HEADS=SINGLE_HEAD),
    239: picture("panel-arrow.svg", (80, 80), DIRECTION=RIGHT, HEADS=DOUBLE_HEAD),
    240: picture("panel-arrow.svg", (80, 80), DIRECTION=LEFT, HEADS=DOUBLE_HEAD),
    236: picture("result-pin.svg", (64, 64), FILL="#E53935", RIM="#8E1B18"),
    237: picture("result-pin.svg", (64, 64), FILL="#00BCD4", RIM="#00606B"),
    238: picture("telephone.svg", (32, 32)),
    241: picture("business-badge.svg", (65, 37)),
    250: picture("person-marker.svg", (64, 64)),
    242: picture("there-sign.svg", (65, 37), key=BLACK, matte=PANEL_GREY),
    224: picture("rating-star.svg", (18, 18), key=BLACK, matte=PANEL_GREY,
                 FILL="#B0BEC5", RIM="#607D8B"),
    225: picture("rating-star.svg", (18, 18), key=BLACK, matte=PANEL_GREY,
                 FILL="#FFC107", RIM="#E65100"),
    217: picture("photo-placeholder.svg", (50, 50)),
    220: picture("list-row.svg", (180, 60), TOP="#FFFFFF", BOTTOM="#ECEFF1", ACCENT="#ECEFF1",
                 MARK="0", LINE="#CFD8DC"),
    221: picture("list-row.svg", (180, 60), TOP="#E3F2FD", BOTTOM="#BBDEFB", ACCENT="#1E88E5",
                 MARK="6", LINE="#90CAF9"),
}
PICTURES_BY_ID.update({
    bitmap: picture("scale-bar.svg", (64, 20), key=MAGENTA, TEXT=text)
    for bitmap, text in SCALE_BARS.items()
})


def read_png(path):
    """Pixels of an 8-bit RGB or RGBA non-interlaced PNG (what rsvg-convert and this script
    write), as rows of RGBA tuples."""
    data = path.read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "expected 8-bit RGB(A)"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + unfilter(kind, left, up, corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) + (
            line[x * channels + 3] if channels == 4 else 255,) for x in range(width)])
        previous = line
    return rows


def unfilter(kind, left, up, corner):
    if kind == 0:
        return 0
    if kind == 1:
        return left
    if kind == 2:
        return up
    if kind == 3:
        return (left + up) // 2
    estimate = left + up - corner
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - corner))
    return (left, up, corner)[distances.index(min(distances))]


def write_png(path, rows, channels):
    width, height = len(rows[0]), len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel[:channels]) for row in rows)
    colour = 6 if channels == 4 else 2

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def resolve_key(rows, key, matte):
    """Every pixel becomes either exactly the key or opaque; no opaque pixel equals the key."""
    resolved = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            if a < 128:
                line.append(key)
                continue
            pixel = tuple((c * a + m * (255 - a) + 127) // 255 for c, m in zip((r, g, b), matte))
            if pixel == key:
                pixel = (pixel[0], pixel[1] ^ 1, pixel[2])
            line.append(pixel)
        resolved.append(line)
    return resolved


def drawing(entry):
    text = (SOURCES / entry["source"]).read_text(encoding="utf-8")
    values = dict(entry["values"])
    if entry["key"] is not None:
        # Drawn transparent first, so that the key decision sees real coverage.
        values["KEY"] = "none"
    for name, value in values.items():
        text = text.replace("{{%s}}" % name, value)
    assert "{{" not in text, entry["source"]
    return text


def render(picture_id, entry, workdir):
    svg = workdir / ("%d.svg" % picture_id)
    svg.write_text(drawing(entry), encoding="utf-8")
    width, height = entry["size"]
    outputs = []
    for factor, suffix in ((1, ""), (2, "@2x")):
        target = PICTURES / ("%d%s.png" % (picture_id, suffix))
        subprocess.run(["rsvg-convert", "-w", str(width * factor), "-h", str(height * factor),
                        "-o", str(target), str(svg)], check=True)
        if entry["key"] is not None:
            write_png(target, resolve_key(read_png(target), entry["key"], entry["matte"]), 3)
        outputs.append(target)
    return outputs


def contact_sheet(paths, target, width=960, gap=6):
    """All pictures in rows on a chequered ground, keys left visible, for looking at them together."""
    pictures = [read_png(path) for path in paths]
    placed, x, y, line_height = [], gap, gap, 0
    for pixels in pictures:
        if x + len(pixels[0]) + gap > width:
            x, y, line_height = gap, y + line_height + gap, 0
        placed.append((x, y, pixels))
        x += len(pixels[0]) + gap
        line_height = max(line_height, len(pixels))
    height = y + line_height + gap
    sheet = [[(200, 200, 200) if (x // 8 + y // 8) % 2 else (120, 140, 120)
              for x in range(width)] for y in range(height)]
    for x0, y0, pixels in placed:
        for y, row in enumerate(pixels):
            for x, (r, g, b, a) in enumerate(row):
                under = sheet[y0 + y][x0 + x]
                sheet[y0 + y][x0 + x] = tuple(
                    (c * a + u * (255 - a)) // 255 for c, u in zip((r, g, b), under))
    write_png(target, sheet, 3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet here")
    args = parser.parse_args()
    written = []
    with tempfile.TemporaryDirectory() as tmp:
        for picture_id, entry in sorted(PICTURES_BY_ID.items()):
            written += render(picture_id, entry, pathlib.Path(tmp))
    print("rendered %d files into %s" % (len(written), PICTURES))
    if args.sheet:
        contact_sheet(written, args.sheet)
        print("contact sheet:", args.sheet)


if __name__ == "__main__":
    main()
