/*
 * Builds the battery state from the kernel's power supply folders. read scans the subfolders by
 * name for the first present battery, and batteryStatus turns its capacity, or failing that its
 * capacity_level, into a flag byte and a percentage. Each attribute is one small file read whole
 * and trimmed, and one that cannot be opened reads as empty.
 */
#include "platform/PowerStatus.h"

#include <QDir>
#include <QFile>

namespace {
QString attribute(const QDir& supply, const char* name) {
    QFile file(supply.filePath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

// Bands: 0-4 critical, 5-32 low, 33-66 no flag, 67-100 high; for example 50 gives 0.
uint8_t flagForPercent(int percent) {
    if (percent < 5)
        return PowerStatus::BatteryCritical;
    if (percent < 33)
        return PowerStatus::BatteryLow;
    return percent > 66 ? PowerStatus::BatteryHigh : 0;
}

uint8_t flagForLevel(const QString& level) {
    if (level == QLatin1String("Full") || level == QLatin1String("High"))
        return PowerStatus::BatteryHigh;
    if (level == QLatin1String("Normal"))
        return 0;
    if (level == QLatin1String("Low"))
        return PowerStatus::BatteryLow;
    if (level == QLatin1String("Critical"))
        return PowerStatus::BatteryCritical;
    // Any other level, including an empty or unreadable one, is unknown.
    return PowerStatus::BatteryUnknown;
}

PowerStatus batteryStatus(const QDir& supply) {
    PowerStatus status;
    bool known = false;
    const int capacity = attribute(supply, "capacity").toInt(&known);
    if (known) {
        // Clamped before it picks the flag, so a capacity of 120 reads as 100 and high, and -3
        // reads as 0 and critical.
        status.batteryLifePercent = static_cast<uint8_t>(qBound(0, capacity, 100));
        status.batteryFlag = flagForPercent(status.batteryLifePercent);
    } else {
        status.batteryFlag = flagForLevel(attribute(supply, "capacity_level"));
    }
    // Charging is added only to a known flag, so an unknown state stays exactly 255.
    if (status.batteryFlag != PowerStatus::BatteryUnknown &&
        attribute(supply, "status") == QLatin1String("Charging"))
        status.batteryFlag |= PowerStatus::BatteryCharging;
    return status;
}
} // namespace

PowerStatus PowerStatus::read(const QString& root) {
    const QDir folder(root);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir supply(folder.filePath(name));
        // A missing "present" file reads as empty and so counts as present; only an explicit 0
        // skips the supply.
        if (attribute(supply, "type") == QLatin1String("Battery") &&
            attribute(supply, "present") != QLatin1String("0"))
            return batteryStatus(supply);
    }
    return PowerStatus();
}
