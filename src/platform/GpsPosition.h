#pragma once

#include <cstdint>

// What the GPS service hands back for one position request. Only the fields the program reads
// are kept; a field whose bit in dwValidFields is clear was not written by the request.
struct GpsPosition {
    static constexpr uint32_t Version = 1;
    static constexpr uint32_t ValidUtcTime = 0x1;
    static constexpr uint32_t ValidLatitude = 0x2;
    static constexpr uint32_t ValidLongitude = 0x4;
    static constexpr uint32_t ValidSatelliteCount = 0x8;
    static constexpr uint32_t ValidSatellitesInView = 0x10;

    uint32_t dwVersion = 0;
    uint32_t dwSize = 0;
    uint32_t dwValidFields = 0;
    double dblLatitude = 0;
    double dblLongitude = 0;
    uint32_t dwSatelliteCount = 0;
    uint32_t dwSatellitesInView = 0;
};
