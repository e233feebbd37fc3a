#pragma once

#include "platform/GpsObservation.h"

// Where the GPS service gets its data: gpsd, an NMEA serial device or an NMEA log.
class GpsSource {
public:
    virtual ~GpsSource() = default;

    // Takes in what the receiver delivered since the last call, without waiting. A lost
    // connection is dropped and tried again on a later call.
    virtual void collect(GpsObservation& observation) = 0;
};
