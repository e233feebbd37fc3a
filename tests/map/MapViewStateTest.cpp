/*
 * Checks MapViewState's scale table and defaults, and that changing the level writes the matching
 * scale and level into the shared AppSettings.
 */
#include "canvas/MapViewState.h"

#include "app/AppSettings.h"
#include "map/MapCentreTracker.h"

#include <gtest/gtest.h>

TEST(MapViewState, ScaleTableAndDefaults) {
    const MapViewState view;
    EXPECT_EQ(view.centreLatitude, DefaultCentreLatitude);
    EXPECT_EQ(view.centreLongitude, DefaultCentreLongitude);
    EXPECT_EQ(view.zoomLevel, 13);
    // Each level halves the scale: level 0 is 2^13 = 8192, level 13 is 1 and level 15 is 2^−2 =
    // 0.25.
    for (int level = 0; level < MapViewState::LevelCount; ++level)
        EXPECT_EQ(view.levelScale[level], std::ldexp(1.0f, 13 - level)) << level;
    EXPECT_EQ(view.levelScale[0], 8192.0f);
    EXPECT_EQ(view.levelScale[15], 0.25f);
}

TEST(MapViewState, LevelChangeKeepsTheSettingsInStep) {
    MapViewState view;
    // A local view still updates the AppSettings singleton, so the settings reflect the last call
    // made on any instance.
    view.setZoomLevel(15);
    EXPECT_EQ(view.zoomLevel, 15);
    EXPECT_EQ(AppSettings::Instance().currentScale, 0.25f);
    EXPECT_EQ(AppSettings::Instance().zoomLevel, 15u);
    view.setZoomLevel(5);
    EXPECT_EQ(AppSettings::Instance().currentScale, 256.0f);
    EXPECT_EQ(AppSettings::Instance().zoomLevel, 5u);
}
