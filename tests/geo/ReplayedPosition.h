#pragma once

#include "gps/GpsReceiver.h"

#include <QTemporaryDir>

// A GPS receiver whose service replays a one-fix NMEA log: moveTo writes the log of a position
// and reopens the receiver, which then holds that position.
class ReplayedPosition {
public:
    ReplayedPosition();

    // False when the receiver did not take the position.
    bool moveTo(double latitude, double longitude);

    GpsReceiver receiver;

private:
    QString logPath() const;

    QTemporaryDir folder;
};
