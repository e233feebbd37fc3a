/*
 * Records the latest GPS values, each stamped with a time the caller supplies, and copies into a
 * GpsPosition only the groups whose stamp is recent enough. The setters and fill take the current
 * time as an argument rather than reading the clock.
 */
#include "platform/GpsObservation.h"

namespace {
bool recent(const std::optional<GpsObservation::Clock::time_point>& at,
            std::chrono::milliseconds maximumAge, GpsObservation::Clock::time_point now) {
    // A value that was never set has no stamp and is never recent. The bound is inclusive: a value
    // set at 0 ms and read at 1000 ms with a maximumAge of 1000 ms still counts.
    return at && now - *at <= maximumAge;
}
} // namespace

void GpsObservation::setTime(Clock::time_point now) {
    timeAt = now;
}

void GpsObservation::setPosition(double lat, double lon, Clock::time_point now) {
    latitude = lat;
    longitude = lon;
    positionAt = now;
}

void GpsObservation::setSatellitesUsed(uint32_t count, Clock::time_point now) {
    satellitesUsed = count;
    usedAt = now;
}

void GpsObservation::setSatellitesInView(uint32_t count, Clock::time_point now) {
    satellitesInView = count;
    inViewAt = now;
}

void GpsObservation::fill(GpsPosition& position, std::chrono::milliseconds maximumAge,
                          Clock::time_point now) const {
    // All valid bits are cleared first, so values left in the record by an earlier request are no
    // longer marked valid.
    position.dwValidFields = 0;
    if (recent(timeAt, maximumAge, now))
        position.dwValidFields |= GpsPosition::ValidUtcTime;
    if (recent(positionAt, maximumAge, now)) {
        position.dblLatitude = latitude;
        position.dblLongitude = longitude;
        position.dwValidFields |= GpsPosition::ValidLatitude | GpsPosition::ValidLongitude;
    }
    if (recent(usedAt, maximumAge, now)) {
        position.dwSatelliteCount = satellitesUsed;
        position.dwValidFields |= GpsPosition::ValidSatelliteCount;
    }
    if (recent(inViewAt, maximumAge, now)) {
        position.dwSatellitesInView = satellitesInView;
        position.dwValidFields |= GpsPosition::ValidSatellitesInView;
    }
}
