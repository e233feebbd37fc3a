#pragma once

#include "map/GpsPositionSource.h"

class GpsReceiver;

// Where the map is centred when nothing better is known: Seoul City Hall.
inline constexpr double DefaultCentreLatitude = 37.564825;
inline constexpr double DefaultCentreLongitude = 126.976932;

// Sets up the map centre when the canvas is created, re-establishes it for a fetch that asks to
// recentre, and decides from the GPS whether the user has moved far enough to need a new map.
class MapCentreTracker {
public:
    // Movement below this many kilometres in both directions needs no new map.
    static constexpr double MovementKm = 0.03;

    // Follows the program's shared receiver, which must outlive the tracker.
    explicit MapCentreTracker(const GpsReceiver& receiver);
    explicit MapCentreTracker(GpsPositionSource gps);

    // True when the GPS fix lies 30 m or more from the last position in either direction; the
    // fix then becomes the last position. False without a fix.
    bool HasMoved();
    // The centre a fetch starts from: the default centre when no position was ever saved, the
    // current centre while the GPS has a position, else the saved position.
    void recentre();

    double lastLatitude() const { return lastLatitude_; }
    double lastLongitude() const { return lastLongitude_; }

private:
    void setCentre(double latitude, double longitude);

    GpsPositionSource gps;
    double lastLatitude_ = 0;
    double lastLongitude_ = 0;
};
