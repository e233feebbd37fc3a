#pragma once

#include <QString>
#include <cstdint>

// The battery state as the handheld's extended power status gave it: a flag byte and a
// percentage (255 when unknown), read from the kernel's power supply class.
struct PowerStatus {
    static constexpr uint8_t BatteryHigh = 1;     // more than 66 %
    static constexpr uint8_t BatteryLow = 2;      // less than 33 %
    static constexpr uint8_t BatteryCritical = 4; // less than 5 %
    static constexpr uint8_t BatteryCharging = 8;
    static constexpr uint8_t NoBattery = 128;
    static constexpr uint8_t BatteryUnknown = 255;
    static constexpr uint8_t PercentUnknown = 255;
    static constexpr const char* SystemRoot = "/sys/class/power_supply";

    uint8_t batteryFlag = NoBattery;
    uint8_t batteryLifePercent = PercentUnknown;

    // The first battery (by name) under root; none gives "no battery" and an unknown percentage.
    static PowerStatus read(const QString& root = QLatin1String(SystemRoot));
};
