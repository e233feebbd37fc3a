/*
 * Holds the one shared view state. The constructor fills the scale table outward from level 13,
 * and setZoomLevel copies the level and its scale into the settings record.
 */
#include "canvas/MapViewState.h"

#include "app/AppSettings.h"
#include "map/MapCentreTracker.h"

MapViewState& MapViewState::Instance() {
    static MapViewState state;
    return state;
}

MapViewState::MapViewState()
    : centreLatitude(DefaultCentreLatitude), centreLongitude(DefaultCentreLongitude) {
    levelScale[13] = 1.0f;
    levelScale[14] = 0.5f;
    levelScale[15] = 0.25f;
    // Each coarser level doubles the next one, so level 12 is 2.0 and level 0 is 8192.
    for (int level = 12; level >= 0; --level)
        levelScale[level] = 2.0f * levelScale[level + 1];
}

void MapViewState::setZoomLevel(int32_t level) {
    zoomLevel = level;
    AppSettings& settings = AppSettings::Instance();
    settings.currentScale = levelScale[level];
    settings.zoomLevel = static_cast<uint32_t>(level);
}
