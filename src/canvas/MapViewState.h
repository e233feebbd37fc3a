#pragma once

#include <cstdint>

// The program-wide view position shared by the map canvas and the map download: centre and zoom
// level. Read and written on the GUI thread only: a map fetch takes its centre along when it
// starts.
class MapViewState {
public:
    static constexpr int LevelCount = 16;
    static constexpr int DefaultLevel = 13;

    double centreLatitude;
    double centreLongitude;
    int32_t zoomLevel = DefaultLevel;
    // 2^(13 - level): 1.0 at level 13, 0.25 at level 15, 8192 at level 0.
    float levelScale[LevelCount];
    // Size in pixels of a search result's pin, set by the map page from its client size.
    uint32_t markerWidth = 0;
    uint32_t markerHeight = 0;

    static MapViewState& Instance();

    MapViewState();
    // Changes the level and keeps the settings record's scale and stored level in step.
    void setZoomLevel(int32_t level);
};
