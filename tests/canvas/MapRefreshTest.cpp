/*
 * Drives MapRefresh::Refresh over a CanvasView and MapResults, with a RecordingHost standing in
 * for the page, and checks from the host's counters and the view's flags when a refresh starts a
 * map request, asks about the first GPS fix, moves to it, recentres, fits the results or starts
 * nothing. settleOnGps sets up the state after the first image with the GPS followed, which most
 * GPS cases start from. Refresh's bool result is checked as well.
 */
#include "canvas/MapRefresh.h"

#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "canvas/RefreshHost.h"
#include "gps/GpsFix.h"

#include <gtest/gtest.h>

namespace {
constexpr double Latitude = 37.5;
constexpr double Longitude = 127.0;

// The page's side of a refresh, answering as the test says and counting what was asked.
class RecordingHost : public RefreshHost {
public:
    bool confirmMoveToFirstFix() override {
        ++questions;
        return answerOk;
    }
    void MoveToCurrentPosition() override { ++moves; }
    bool HasMoved() override { return moved; }
    void fitResultsToView() override { ++fits; }
    // Reports every request as started, so each call adds exactly one to requests.
    bool startMapRequest() override {
        ++requests;
        return true;
    }
    void showWaitCursor() override {}

    bool answerOk = true;
    bool moved = false;
    int questions = 0;
    int moves = 0;
    int fits = 0;
    int requests = 0;
};

class MapRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        state.centreLatitude = Latitude;
        state.centreLongitude = Longitude;
        view.setClientSize(240, 268);
    }

    bool refresh(const GpsFix& fix = {}) { return MapRefresh::Refresh(view, results, fix, host); }
    // The first image has come and the page follows the GPS.
    void settleOnGps() {
        // The first refresh sends the start-up request; clearing downloadBusy lets later refreshes
        // start new ones.
        refresh();
        view.downloadBusy = false;
        view.gpsInUse = true;
        view.firstFixNoticed = true;
        view.userMovedView = false;
    }
    static GpsFix fixAt(double latitude, double longitude) { return {latitude, longitude, 8, 10}; }

    MapViewState state;
    CanvasView view{state};
    MapResults results;
    RecordingHost host;
};
} // namespace

TEST_F(MapRefreshTest, StartUpWithoutGpsFetchesOnceThenNothing) {
    EXPECT_TRUE(refresh());
    EXPECT_EQ(host.requests, 1);
    EXPECT_TRUE(view.downloadBusy);
    EXPECT_FALSE(view.forceImage);
    EXPECT_FALSE(view.needImage);
    // While the image is on its way nothing else starts.
    EXPECT_TRUE(refresh());
    view.downloadBusy = false;
    // With the image in and no flag asking for more, Refresh returns false and sends nothing.
    EXPECT_FALSE(refresh());
    EXPECT_EQ(host.requests, 1);
}

TEST_F(MapRefreshTest, GpsInsideTheViewKeepsTheMapAndLeavingItRecentres) {
    settleOnGps();
    host.moved = true;
    // 200 m east at 4 m per pixel: 50 pixels right of the centre, still on screen.
    EXPECT_TRUE(refresh(fixAt(Latitude, Longitude + 0.00226)));
    EXPECT_EQ(host.requests, 1);
    EXPECT_EQ(state.centreLongitude, Longitude);

    // 0.01 degrees east is about 885 m, some 220 pixels from the centre and past half the
    // 240-pixel width, so the centre moves exactly onto the fix and a second request goes out.
    EXPECT_TRUE(refresh(fixAt(Latitude, Longitude + 0.01)));
    EXPECT_EQ(host.requests, 2);
    EXPECT_EQ(state.centreLongitude, Longitude + 0.01);
    EXPECT_EQ(state.centreLatitude, Latitude);
}

TEST_F(MapRefreshTest, NoMovementOrNoGpsOnlyRepaints) {
    settleOnGps();
    // Without host.moved even a far fix only repaints; with the GPS off, a reported move requests
    // nothing either.
    EXPECT_TRUE(refresh(fixAt(Latitude, Longitude + 0.01)));
    view.gpsInUse = false;
    host.moved = true;
    EXPECT_TRUE(refresh(fixAt(Latitude, Longitude + 0.01)));
    EXPECT_EQ(host.requests, 1);
}

TEST_F(MapRefreshTest, FirstFixQuestionMovesOnOkAndCancelKeepsTheMapWhereItIs) {
    refresh();
    view.downloadBusy = false;
    view.gpsInUse = true;
    view.userMovedView = false;
    // 0.05 degrees north is far off screen; with firstFixNoticed still false the host is asked
    // once, and on OK the page moves to the position.
    const GpsFix far = fixAt(Latitude + 0.05, Longitude);
    EXPECT_FALSE(refresh(far));
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(host.moves, 1);

    // Asked again and cancelled, the page does not move and the view is marked as moved by the
    // user, which stops later far fixes from recentring it.
    view.firstFixNoticed = false;
    host.answerOk = false;
    host.moved = true;
    EXPECT_FALSE(refresh(far));
    EXPECT_EQ(host.moves, 1);
    EXPECT_TRUE(view.userMovedView);
    // Asked once; afterwards the walk does not pull the map back.
    EXPECT_FALSE(refresh(far));
    EXPECT_EQ(host.questions, 2);
    EXPECT_EQ(host.requests, 1);
    EXPECT_EQ(state.centreLatitude, Latitude);
}

TEST_F(MapRefreshTest, DragAndDisabledDrawingStartNothing) {
    // While dragging, or with drawing off, no request starts and needImage is left set for a later
    // refresh.
    view.dragging = true;
    EXPECT_TRUE(refresh());
    view.dragging = false;
    view.drawingEnabled = false;
    EXPECT_TRUE(refresh());
    EXPECT_EQ(host.requests, 0);
    EXPECT_TRUE(view.needImage);
}

TEST_F(MapRefreshTest, MovedPointerAndZoomTimerAskForTheImage) {
    refresh();
    view.downloadBusy = false;
    // A moved pointer with needImage, then a fired zoom timer, each start a request once
    // downloadBusy is clear; the pointer flag is consumed.
    view.pointerMoved = true;
    view.needImage = true;
    EXPECT_TRUE(refresh());
    EXPECT_FALSE(view.pointerMoved);
    EXPECT_EQ(host.requests, 2);
    view.downloadBusy = false;
    view.zoomTimerFired = true;
    EXPECT_TRUE(refresh());
    EXPECT_EQ(host.requests, 3);
}

TEST_F(MapRefreshTest, PendingFitWithoutResultsClosesThePanel) {
    refresh();
    view.downloadBusy = false;
    // A pending fit with no results clears the fit and closes the panel without calling the host;
    // once there are three results the fit goes to the host.
    view.fitResultsPending = true;
    view.resultPanelShown = true;
    view.pointerMoved = true;
    EXPECT_TRUE(refresh());
    EXPECT_FALSE(view.fitResultsPending);
    EXPECT_FALSE(view.resultPanelShown);
    EXPECT_EQ(host.fits, 0);
    view.downloadBusy = false;
    view.fitResultsPending = true;
    results.resultTotal = 3;
    view.pointerMoved = true;
    refresh();
    EXPECT_EQ(host.fits, 1);
    // Three requests: the start-up one and one for each pointer move.
    EXPECT_EQ(host.requests, 3);
}
