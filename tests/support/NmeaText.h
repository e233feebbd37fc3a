#pragma once

#include <string>

// NMEA sentences for feeding the GPS sources in tests.
// "$" + body + "*" + checksum + CR LF.
std::string nmeaSentence(const std::string& body);
// One second of a receiver with a fix: RMC, GGA (satellites used) and one GSV (in view), at
// 09:00:00 UTC plus second.
std::string nmeaEpoch(int second, double latitude, double longitude, int used, int inView);
