/*
 * Builds NMEA text: nmeaSentence frames a body with its checksum, and nmeaEpoch joins an RMC and a
 * GGA for the same time and position with a GSA and as many GSV sentences as the satellites need,
 * all framed the same way.
 */
#include "support/NmeaText.h"

#include <cmath>
#include <cstdio>

namespace {
// Writes whole degrees zero-padded to width, then decimal minutes as two digits and six decimals,
// then the hemisphere: 48.5 with width 2 gives "4830.000000,N", -2.25 with width 3 gives
// "00215.000000,W".
std::string angle(double value, int width, char positive, char negative) {
    const double magnitude = std::fabs(value);
    const int degrees = static_cast<int>(magnitude);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%09.6f,%c", width, degrees, (magnitude - degrees) * 60,
                  value >= 0 ? positive : negative);
    return text;
}

// GSA naming the first `used` satellites, then GSV listing satellites 1 to inView.
std::string satellites(int used, int inView) {
    // Twelve satellite fields follow the mode; used above 12 still names only satellites 1 to 12,
    // and unused fields stay empty.
    std::string gsa = "GPGSA,A,3";
    for (int prn = 1; prn <= 12; ++prn)
        gsa += prn <= used ? "," + std::to_string(prn) : ",";
    std::string text = nmeaSentence(gsa + ",1.6,0.9,1.3");
    // Four satellites per GSV, rounded up, with one empty message when none are in view: 9 in view
    // gives (9 + 3) / 4 = 3 messages.
    const int messages = inView == 0 ? 1 : (inView + 3) / 4;
    for (int m = 0; m < messages; ++m) {
        std::string gsv = "GPGSV," + std::to_string(messages) + "," + std::to_string(m + 1) + "," +
                          std::to_string(inView);
        for (int prn = m * 4 + 1; prn <= inView && prn <= m * 4 + 4; ++prn)
            gsv += "," + std::to_string(prn) + ",45," + std::to_string(prn * 20) + ",40";
        text += nmeaSentence(gsv);
    }
    return text;
}
} // namespace

std::string nmeaSentence(const std::string& body) {
    unsigned sum = 0;
    // The checksum is the XOR of every byte between "$" and "*", printed as two upper-case hex
    // digits.
    for (unsigned char c : body)
        sum ^= c;
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

std::string nmeaEpoch(int second, double latitude, double longitude, int used, int inView) {
    // Seconds since midnight counted from 09:00:00, with hours wrapping at 24: second 3661 gives
    // "100101.00".
    const int at = 9 * 3600 + second;
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", at / 3600 % 24, at / 60 % 60, at % 60);
    const std::string position = angle(latitude, 2, 'N', 'S') + "," + angle(longitude, 3, 'E', 'W');
    char counts[64];
    std::snprintf(counts, sizeof counts, ",1,%02d,0.9,38.0,M,18.5,M,,", used);
    return nmeaSentence(std::string("GPRMC,") + time + ",A," + position + ",0.0,0.0,121226,,,A") +
           nmeaSentence(std::string("GPGGA,") + time + "," + position + counts) +
           satellites(used, inView);
}
