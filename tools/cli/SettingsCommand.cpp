/*
 * Prints the settings fields as name=value lines, one per line, so scripts can read them. The
 * settings are loaded first; when loading fails, the current values are saved instead. The search
 * history fields hold CP949 bytes and are converted to Unicode before printing, with "?" standing
 * in for text that does not convert.
 */
#include "app/AppSettings.h"
#include "platform/CodePage.h"

#include <QStringList>
#include <cstdio>

namespace {
// value_or supplies "?" when toUnicode returns no value, so a field that does not convert still
// prints as one line.
std::string readable(const char* cp949) {
    return CodePage::toUnicode(cp949).value_or(QStringLiteral("?")).toStdString();
}
} // namespace

int runSettings(const QStringList& /*arguments*/) {
    AppSettings& s = AppSettings::Instance();
    // When Load fails, Save writes the file; the command stops with exit code 1 only when both
    // fail.
    if (!s.Load() && !s.Save()) {
        std::fprintf(stderr, "orvina-cli: cannot write the settings file\n");
        return 1;
    }
    // The cast makes the argument a double, which is what %g expects.
    std::printf("currentScale=%g\n", static_cast<double>(s.currentScale));
    std::printf("reservedA=%d\n", s.reservedA);
    std::printf("workingX=%d\nworkingY=%d\n", s.workingX, s.workingY);
    std::printf("reservedB=%u\n", s.reservedB);
    std::printf("reservedText=%s\n", s.reservedText.toStdString().c_str());
    std::printf("reservedC=%d\nreservedD=%d\n", s.reservedC, s.reservedD);
    std::printf("gpsPort=%u\ngpsBaudRate=%u\n", s.gpsPort, s.gpsBaudRate);
    std::printf("listSortOrder=%d\n", s.listSortOrder);
    std::printf("mapProvider=%u\n", s.mapProvider);
    std::printf("controlStripMark=%d\n", s.controlStripMark);
    std::printf("savedLatitude=%f\nsavedLongitude=%f\n", s.savedLatitude, s.savedLongitude);
    std::printf("zoomLevel=%u\n", s.zoomLevel);
    std::printf("panOffsetX=%d\npanOffsetY=%d\n", s.panOffsetX, s.panOffsetY);
    std::printf("imageFactor=%d\n", s.imageFactor);
    std::printf("gpsUse=%d\n", s.gpsUse);
    std::printf("searchHistoryText=%s\n", readable(s.searchHistoryText).c_str());
    // Prints HistorySlots lines, numbered from 0.
    for (int i = 0; i < AppSettings::HistorySlots; ++i)
        std::printf("searchHistory%d=%s\n", i, readable(s.searchHistoryTable[i]).c_str());
    return 0;
}
