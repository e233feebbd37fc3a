// Arbitrary bytes as "Orvina.ini": whatever it holds, every loaded value is inside its range.
#include "app/AppSettings.h"
#include "driver/AnswerFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeAnswerFile(QLatin1String(AppSettings::FileName), data, size))
        return 0;
    AppSettings settings;
    // Load returns false for a missing file or a wrong format marker, and in the second case it
    // rewrites the file. Either way, nothing is checked.
    if (!settings.Load())
        return 0;
    const bool inRange =
        settings.zoomLevel <= AppSettings::MaxZoomLevel && settings.mapProvider >= 1 &&
        settings.mapProvider <= AppSettings::ProviderCount && settings.gpsPort >= 1 &&
        settings.gpsPort <= AppSettings::GpsPortCount &&
        (settings.gpsUse == 0 || settings.gpsUse == 1) && std::fabs(settings.savedLatitude) <= 90 &&
        std::fabs(settings.savedLongitude) <= 180;
    if (!inRange)
        __builtin_trap();
    // The last byte of each history slot must stay zero, which readHistoryEntry keeps by cutting
    // entries at HistorySlotBytes - 1.
    for (const auto& slot : settings.searchHistoryTable) {
        if (slot[AppSettings::HistorySlotBytes - 1] != '\0')
            __builtin_trap();
    }
    return 0;
}
