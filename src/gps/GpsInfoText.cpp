/*
 * Builds the text of the GPS information page. BatteryFlagText maps one power status flag to a
 * word. GpsInfoText joins coordinates, battery word and percentage, and satellite counts into
 * three lines.
 */
#include "gps/GpsInfoText.h"

#include "gps/GpsReceiver.h"

QString BatteryFlagText(uint8_t batteryFlag) {
    switch (batteryFlag) {
    case PowerStatus::BatteryHigh:
        return QStringLiteral("HIGH");
    case PowerStatus::BatteryLow:
        return QStringLiteral("LOW");
    case PowerStatus::BatteryCritical:
        return QStringLiteral("CRITICAL");
    case PowerStatus::BatteryCharging:
        return QStringLiteral("CHARGING");
    case PowerStatus::NoBattery:
        return QStringLiteral("NO BATTERY");
    case PowerStatus::BatteryUnknown:
        return QStringLiteral("UNKNOWN");
    default:
        return QString();
    }
}

QString GpsInfoText(const GpsReceiver& receiver, const PowerStatus& power) {
    // One copy of the fix, so the coordinates and counts shown come from the same poll.
    const GpsFix fix = receiver.fix();
    // Each %c pair inserts 13 and 10, the CR LF line breaks, and %% prints a literal percent sign.
    // With 5 satellites used of 9 in view, the last line ends "Satellite : 5/9".
    return QString::asprintf("현재좌표 : %s / %s%c%c배터리 : %s / %d%%%c%cSatellite : %d/%d",
                             qUtf8Printable(GpsReceiver::degreesText(fix.latitude)),
                             qUtf8Printable(GpsReceiver::degreesText(fix.longitude)), 13, 10,
                             qUtf8Printable(BatteryFlagText(power.batteryFlag)),
                             power.batteryLifePercent, 13, 10, static_cast<int>(fix.satellitesUsed),
                             static_cast<int>(fix.satellitesInView));
}
