#pragma once

#include "platform/PowerStatus.h"

#include <QString>
#include <cstdint>

class GpsReceiver;

// The battery state word of a power status flag byte; empty for a flag not in the table
// (a combination such as high and charging, 9, included).
QString BatteryFlagText(uint8_t batteryFlag);

// The three lines of the GPS information page: coordinates, battery, satellites, separated by
// CR LF.
QString GpsInfoText(const GpsReceiver& receiver, const PowerStatus& power);
