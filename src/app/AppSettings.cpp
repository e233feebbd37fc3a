/*
 * Reads and writes the settings file as one value per line in a fixed order, using the C stdio
 * formats, followed by the search history lines and a reserved text line. Save prints every stored
 * field into an in-memory stream and hands the bytes to SafeWrite::replaceFile. Load checks the
 * format marker first, then reads the fields in the order Save writes them, then pulls
 * out-of-range values back to their defaults. writeLines and Load must match line for line, or
 * every later value lands in the wrong member.
 */
#include "app/AppSettings.h"

#include "platform/CodePage.h"
#include "platform/DataDirectory.h"
#include "platform/SafeWrite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File openFile(const std::string& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

bool writeLines(FILE* file, const AppSettings& s) {
    // If CodePage cannot convert reservedText, an empty line is written instead of failing the
    // save.
    const std::string reserved = CodePage::fromUnicode(s.reservedText).value_or(std::string());
    std::fprintf(file, "%d\n", AppSettings::FormatMarker);
    std::fprintf(file, "%d\n", s.reservedA);
    std::fprintf(file, "%u\n", s.reservedB);
    std::fprintf(file, "%d\n", s.reservedC);
    std::fprintf(file, "%d\n", s.reservedD);
    std::fprintf(file, "%u\n", s.gpsPort);
    std::fprintf(file, "%u\n", s.gpsBaudRate);
    std::fprintf(file, "%lf\n", s.savedLatitude);
    std::fprintf(file, "%lf\n", s.savedLongitude);
    std::fprintf(file, "%u\n", s.zoomLevel);
    std::fprintf(file, "%u\n", s.mapProvider);
    std::fprintf(file, "%d\n", s.panOffsetX);
    std::fprintf(file, "%d\n", s.panOffsetY);
    std::fprintf(file, "%d\n", s.gpsUse);
    std::fprintf(file, "%s\n", s.searchHistoryText);
    std::fprintf(file, "%s\n", reserved.c_str());
    return std::ferror(file) == 0;
}

// One history line into a slot, cut at a character boundary rather than inside a Hangul syllable.
bool readHistoryEntry(FILE* file, char (&slot)[AppSettings::HistorySlotBytes]) {
    // The buffer holds 1023 bytes plus the terminator, matching the %1023 width. A longer line
    // leaves its rest to be read as the next entry.
    char line[AppSettings::HistoryText] = {};
    if (std::fscanf(file, "%1023[^\n]\n", line) != 1)
        return false;
    // Keeps at most 31 bytes, so the terminator always fits in the 32-byte slot.
    const std::string_view kept = CodePage::cutAtCharacter(line, AppSettings::HistorySlotBytes - 1);
    std::memcpy(slot, kept.data(), kept.size());
    slot[kept.size()] = '\0';
    return true;
}
} // namespace

AppSettings& AppSettings::Instance() {
    static AppSettings settings;
    return settings;
}

bool AppSettings::Save() const {
    char* text = nullptr;
    size_t size = 0;
    File buffer(open_memstream(&text, &size), &std::fclose);
    const bool written = buffer && writeLines(buffer.get(), *this);
    // open_memstream sets text and size only on flush or close, so the reset must come before they
    // are read. The copy into contents comes before free.
    buffer.reset(); // sets text and size
    const QByteArray contents(text, static_cast<qsizetype>(size));
    std::free(text);
    return written &&
           SafeWrite::replaceFile(DataDirectory::filePath(QLatin1String(FileName)), contents);
}

bool AppSettings::Load() {
    File file = openFile(DataDirectory::nativeFilePath(QString::fromLatin1(FileName)), "rt");
    if (!file)
        return false;
    FILE* in = file.get();
    int marker = 0;
    if (std::fscanf(in, "%d\n", &marker) != 1 || marker != FormatMarker) {
        file.reset();
        Save();
        return false;
    }
    std::fscanf(in, "%d\n", &reservedA);
    std::fscanf(in, "%u\n", &reservedB);
    std::fscanf(in, "%d\n", &reservedC);
    std::fscanf(in, "%d\n", &reservedD);
    std::fscanf(in, "%u\n", &gpsPort);
    std::fscanf(in, "%u\n", &gpsBaudRate);
    std::fscanf(in, "%lf\n", &savedLatitude);
    std::fscanf(in, "%lf\n", &savedLongitude);
    std::fscanf(in, "%u\n", &zoomLevel);
    std::fscanf(in, "%u\n", &mapProvider);
    std::fscanf(in, "%d\n", &panOffsetX);
    std::fscanf(in, "%d\n", &panOffsetY);
    std::fscanf(in, "%d\n", &gpsUse);
    // Reading stops at the first line that does not parse, and the remaining slots keep what they
    // held.
    for (auto& slot : searchHistoryTable) {
        if (!readHistoryEntry(in, slot))
            break;
    }
    char reserved[HistoryText] = {};
    // %s stops at whitespace, so only the first word of the reserved text is read back.
    if (std::fscanf(in, "%1023s\n", reserved) == 1)
        reservedText = CodePage::toUnicode(reserved).value_or(QString());
    keepInRange();
    return true;
}

void AppSettings::keepInRange() {
    // A default-constructed record supplies each fallback, so the defaults live only in the
    // header's initializers.
    const AppSettings defaults;
    // The zoom level indexes the scale table, the provider and the port index tables.
    if (zoomLevel > MaxZoomLevel)
        zoomLevel = defaults.zoomLevel;
    if (mapProvider < 1 || mapProvider > ProviderCount)
        mapProvider = defaults.mapProvider;
    if (gpsPort < 1 || gpsPort > GpsPortCount)
        gpsPort = defaults.gpsPort;
    if (gpsUse != 0 && gpsUse != 1)
        gpsUse = defaults.gpsUse;
    // Latitude and longitude are one position: half of it is no position.
    if (!std::isfinite(savedLatitude) || !std::isfinite(savedLongitude) ||
        std::fabs(savedLatitude) > 90 || std::fabs(savedLongitude) > 180) {
        savedLatitude = defaults.savedLatitude;
        savedLongitude = defaults.savedLongitude;
    }
}
