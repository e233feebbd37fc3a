#pragma once

#include <QString>
#include <cstdint>

// The one program-wide record of user choices and remembered state, kept in "Orvina.ini" in the
// data directory. Fields marked "working" are never written to the file.
class AppSettings {
public:
    static constexpr int FormatMarker = 1007;
    static constexpr int HistoryText = 1024;
    static constexpr int HistorySlots = 10;
    static constexpr int HistorySlotBytes = 32;
    static constexpr const char* FileName = "Orvina.ini";
    static constexpr uint32_t MaxZoomLevel = 15;
    static constexpr uint32_t ProviderCount = 5;
    static constexpr uint32_t GpsPortCount = 10;

    float currentScale = 1.0f; // working
    int32_t reservedA = 1;
    int32_t workingX = 0; // working
    int32_t workingY = 0; // working
    uint32_t reservedB = 0;
    QString reservedText;
    int32_t reservedC = 0;
    int32_t reservedD = 0;
    uint32_t gpsPort = 1;
    uint32_t gpsBaudRate = 9600;
    int32_t listSortOrder = 2; // working
    uint32_t mapProvider = 2;
    int32_t controlStripMark = 1; // working
    double savedLatitude = 0;
    double savedLongitude = 0;
    uint32_t zoomLevel = 0;
    int32_t panOffsetX = 0;
    int32_t panOffsetY = 0;
    int32_t imageFactor = 3; // working
    int32_t gpsUse = 0;
    // CP949 bytes, zero-terminated: each search entry followed by "\n". Written by Save only.
    char searchHistoryText[HistoryText] = {};
    // CP949 entries, zero-terminated. Filled by Load only.
    char searchHistoryTable[HistorySlots][HistorySlotBytes] = {};

    // The one record of the program, constructed with the defaults on first use.
    static AppSettings& Instance();

    // True when the file was read completely. A missing file keeps the defaults; a file with
    // another format marker is overwritten with the current values. A value outside its range
    // takes its default.
    bool Load();
    // True when the file was written. It is written beside and renamed over the old one, so a
    // failed save never leaves a truncated or shorter file.
    bool Save() const;

private:
    void keepInRange();
};
