/*
 * Tests CanvasView's conversions between geographic coordinates and client pixels at several zoom
 * levels, how the client size sets the centre point and the UI scale, how committing a pan offset
 * moves the centre held in MapViewState, and FormatDistanceText's cutting of distances. The view
 * is built over the fixture's state, and the tests read the moved centre back from that state.
 */
#include "canvas/CanvasView.h"

#include "canvas/FormatDistanceText.h"
#include "map/Geodesy.h"

#include <gtest/gtest.h>

namespace {
constexpr double Latitude = 37.5;
constexpr double Longitude = 127.0;

class CanvasViewTest : public testing::Test {
protected:
    void SetUp() override {
        state.centreLatitude = Latitude;
        state.centreLongitude = Longitude;
        view.setClientSize(240, 268);
    }

    MapViewState state;
    CanvasView view{state};
};

struct ScaleRow {
    int level;
    double metresPerPixel;
};

// Each row pairs a zoom level with the ground distance of one pixel: every level less doubles it,
// from 1 m at 15 to 64 m at 9.
class MetresPerPixel : public CanvasViewTest, public testing::WithParamInterface<ScaleRow> {};
} // namespace

TEST_P(MetresPerPixel, ClientToGeoAndGeoToClientAgree) {
    const ScaleRow row = GetParam();
    state.zoomLevel = row.level;
    double longitude = 0;
    double latitude = 0;
    // 100 pixels right of and 50 pixels above the centre (120, 134).
    view.ClientToGeo(float(view.zoomValue()), 220, 84, &longitude, &latitude);
    // The tolerance is a thousandth of one pixel's ground distance, far below a pixel.
    EXPECT_NEAR(EastWestDistance(Latitude, Longitude, longitude), 100 * row.metresPerPixel,
                0.001 * row.metresPerPixel);
    EXPECT_NEAR(NorthSouthDistance(Latitude, latitude), 50 * row.metresPerPixel,
                0.001 * row.metresPerPixel);
    // Converting back lands within one pixel, since client points are whole pixels.
    const QPoint back = view.GeoToClient(view.currentScale(), longitude, latitude);
    EXPECT_NEAR(back.x(), 220, 1);
    EXPECT_NEAR(back.y(), 84, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, MetresPerPixel,
                         testing::Values(ScaleRow{13, 4.0}, ScaleRow{14, 2.0}, ScaleRow{15, 1.0},
                                         ScaleRow{12, 8.0}, ScaleRow{9, 64.0}));

TEST_F(CanvasViewTest, CentreMapsToTheClientCentreAndClientSizeSetsTheScale) {
    // The centre maps to half the client size rounded down, (120, 134) here and 321 / 2 = 160
    // below; 240 x 268 gives scale 2, 321 x 400 gives 4.
    EXPECT_EQ(view.GeoToClient(1.0f, Longitude, Latitude), QPoint(120, 134));
    EXPECT_EQ(view.uiScale, 2);
    view.setClientSize(321, 400);
    EXPECT_EQ(view.uiScale, 4);
    EXPECT_EQ(view.GeoToClient(1.0f, Longitude, Latitude), QPoint(160, 200));
    // West and south of the centre lie left and below.
    const QPoint southWest = view.GeoToClient(1.0f, Longitude - 0.01, Latitude - 0.01);
    EXPECT_LT(southWest.x(), 160);
    EXPECT_GT(southWest.y(), 200);
}

TEST_F(CanvasViewTest, CommittingAPanOffsetMovesTheCentreAndWrapsPast180) {
    // A shift of 100 pixels becomes 400 m, so this state's scale is 4 m per pixel; the negative y
    // moves the centre north.
    view.CommitPanOffset(1.0f, 100, -50);
    EXPECT_NEAR(EastWestDistance(Latitude, Longitude, state.centreLongitude), 400, 0.5);
    EXPECT_GT(state.centreLongitude, Longitude);
    EXPECT_GT(state.centreLatitude, Latitude);
    EXPECT_NEAR(NorthSouthDistance(Latitude, state.centreLatitude), 200, 0.5);

    // A large eastward shift from 179.999 crosses 180, and the longitude wraps to the negative
    // side while staying above -180.
    state.centreLongitude = 179.999;
    view.CommitPanOffset(8192.0f, 100, 0);
    EXPECT_LT(state.centreLongitude, 0);
    EXPECT_GT(state.centreLongitude, -180);
}

// A second zoom step before the new image arrives must not move the centre a second time.
TEST_F(CanvasViewTest, OutstandingPanOffsetIsCommittedOnce) {
    view.takeImage({}, 1.0f, Latitude, Longitude);
    view.panOffsetX = 100;
    view.commitOutstandingPanOffset();
    const double once = state.centreLongitude;
    view.mapView.zoomLevel = 15;
    view.commitOutstandingPanOffset();
    EXPECT_EQ(state.centreLongitude, once);
    // 600 m is 150 pixels at 4 m per pixel although the level is now 15, and it is measured from
    // the image's centre rather than added to the earlier 400 m.
    view.panOffsetX = 150;
    view.commitOutstandingPanOffset();
    EXPECT_NEAR(EastWestDistance(Latitude, Longitude, state.centreLongitude), 600, 1);
    view.returnToImageCentre();
    EXPECT_EQ(state.centreLongitude, Longitude);
    EXPECT_EQ(view.panOffsetX, 0);
}

// Distances are cut, not rounded: 999.9 gives 999 m and 1999 gives 1.9 Km; the sign is dropped,
// and only zero gives empty text, while 0.4 gives 0 m.
TEST(FormatDistanceText, CutsToOneDecimalOrWholeMetres) {
    const std::pair<double, const char*> rows[] = {
        {999.9, "999 m"},  {1000, "1.0 Km"}, {1999, "1.9 Km"},   {0, ""},
        {-250.5, "250 m"}, {0.4, "0 m"},     {12345, "12.3 Km"}, {-1500, "1.5 Km"}};
    for (const auto& [metres, text] : rows)
        EXPECT_EQ(FormatDistanceText(metres), QString::fromUtf8(text)) << metres;
}
