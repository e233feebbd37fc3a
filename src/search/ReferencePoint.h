#pragma once

class GpsReceiver;
struct GpsFix;

// Where distances and directions to acquaintances are measured from.
struct ReferencePoint {
    double latitude = 0;
    double longitude = 0;

    // A coordinate of exactly 0 means no position, as for a GPS fix.
    bool isValid() const { return latitude != 0 && longitude != 0; }

    // The GPS fix when there is one, else the position set by hand, else the map centre.
    static ReferencePoint choose(const GpsFix& fix, const ReferencePoint& handSet,
                                 const ReferencePoint& mapCentre);
    // The same now: the receiver's fix (none without a receiver) and the map's centre.
    static ReferencePoint current(const GpsReceiver* receiver, const ReferencePoint& handSet);
};
