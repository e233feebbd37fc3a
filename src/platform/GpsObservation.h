#pragma once

#include "platform/GpsPosition.h"

#include <chrono>
#include <cstdint>
#include <optional>

// The latest values a GPS source delivered, each with the moment it arrived, so that a position
// request can hand out only what is recent enough.
class GpsObservation {
public:
    using Clock = std::chrono::steady_clock;

    void setTime(Clock::time_point now);
    void setPosition(double latitude, double longitude, Clock::time_point now);
    void setSatellitesUsed(uint32_t count, Clock::time_point now);
    void setSatellitesInView(uint32_t count, Clock::time_point now);

    // Writes the values that arrived within maximumAge before now into the record and marks them
    // valid; everything else in the record is left as it was.
    void fill(GpsPosition& position, std::chrono::milliseconds maximumAge,
              Clock::time_point now) const;

private:
    std::optional<Clock::time_point> timeAt;
    std::optional<Clock::time_point> positionAt;
    std::optional<Clock::time_point> usedAt;
    std::optional<Clock::time_point> inViewAt;
    double latitude = 0;
    double longitude = 0;
    uint32_t satellitesUsed = 0;
    uint32_t satellitesInView = 0;
};
