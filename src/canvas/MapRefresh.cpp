/*
 * Decides on each refresh whether the map page needs a new image, and starts the request through
 * the host. Refresh first returns early during a drag or a download and handles the first GPS fix.
 * It then runs at most one check: a fired zoom timer, checkViewChange for a moved pointer or view,
 * or followGps. Stop ends without a repaint, Repaint skips the request, and Continue lets
 * requestImage run when an image is needed.
 */
#include "canvas/MapRefresh.h"

#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "canvas/RefreshHost.h"
#include "gps/GpsFix.h"

bool MapRefresh::Refresh(CanvasView& view, const MapResults& results, const GpsFix& fix,
                         RefreshHost& host) {
    // Nothing is checked or requested while dragging or downloading, but the page is still
    // repainted.
    if (view.dragging || view.downloadBusy)
        return true;
    view.gpsFixValid = fix.hasFix();
    // The first-fix question uses up a whole refresh; the checks run on the next one.
    if (noticeFirstFix(view, host) == Step::Stop)
        return false;
    Step step = Step::Continue;
    if (view.zoomTimerFired)
        view.needImage = true;
    else if (view.pointerMoved || (view.userMovedView && !view.needImage))
        step = checkViewChange(view);
    else if (!view.needImage)
        step = followGps(view, fix, host);
    if (step == Step::Stop)
        return false;
    // A Repaint from followGps skips the request even if needImage is set. A pending results fit
    // asks for an image even when drawing is disabled.
    if (step == Step::Continue &&
        ((view.needImage && view.drawingEnabled) || view.fitResultsPending))
        requestImage(view, results, host);
    return true;
}

MapRefresh::Step MapRefresh::noticeFirstFix(CanvasView& view, RefreshHost& host) {
    // The question is asked only once: when a valid fix arrives while GPS is in use and has not
    // been noticed.
    if (!view.gpsFixValid || !view.gpsInUse || view.firstFixNoticed)
        return Step::Continue;
    view.firstFixNoticed = true;
    // Declining marks the view as user-moved, so later refreshes go to checkViewChange instead of
    // following GPS.
    if (host.confirmMoveToFirstFix())
        host.MoveToCurrentPosition();
    else
        view.userMovedView = true;
    return Step::Stop;
}

// The user has moved the view away from the GPS position: it stays where the user put it.
MapRefresh::Step MapRefresh::checkViewChange(CanvasView& view) {
    // With no pointer movement and no pending fit, a user-moved view ends the refresh here, with
    // no request and no repaint.
    if (!view.pointerMoved && view.userMovedView && !view.fitResultsPending)
        return Step::Stop;
    view.userMovedView = true;
    view.pointerMoved = false;
    return Step::Continue;
}

// The view follows the user only when the user leaves the screen.
MapRefresh::Step MapRefresh::followGps(CanvasView& view, const GpsFix& fix, RefreshHost& host) {
    // Unless forced, following needs GPS in use and a valid fix.
    if (!view.forceImage && (!view.gpsInUse || !view.gpsFixValid))
        return Step::Repaint;
    if (!host.HasMoved() && !view.forceImage)
        return Step::Repaint;
    if (view.gpsFixValid) {
        const QPoint gps = view.GeoToClient(view.currentScale(), fix.longitude, fix.latitude);
        // The view is recentred only when the GPS point leaves the client. A forced refresh with
        // the point on screen continues with needImage still false, so it requests only if a fit
        // is pending.
        if (!view.client.contains(gps)) {
            view.mapView.centreLatitude = fix.latitude;
            view.mapView.centreLongitude = fix.longitude;
            view.needImage = true;
        }
    }
    return Step::Continue;
}

void MapRefresh::requestImage(CanvasView& view, const MapResults& results, RefreshHost& host) {
    // Busy is set first so that Refresh stops at its first check. Whatever startMapRequest returns
    // then becomes the flag.
    view.downloadBusy = true;
    view.needImage = false;
    view.lastPointX = view.lastPointY = 0;
    host.showWaitCursor();
    if (view.fitResultsPending) {
        // A fit with no results is dropped and the panel hidden instead.
        if (results.resultTotal != 0) {
            host.fitResultsToView();
        } else {
            view.fitResultsPending = false;
            view.resultPanelShown = false;
        }
    }
    view.downloadBusy = host.startMapRequest();
    // forceImage is cleared after every request attempt, whether or not it started.
    view.forceImage = false;
}
