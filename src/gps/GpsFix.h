#pragma once

#include <cstdint>

// The latest usable position. A latitude or longitude of exactly 0.0 means no position yet.
struct GpsFix {
    double latitude = 0;
    double longitude = 0;
    uint32_t satellitesUsed = 0;
    uint32_t satellitesInView = 0;

    // Three or more satellites; the coordinates are not looked at.
    bool hasFix() const { return satellitesUsed > 2; }
};
