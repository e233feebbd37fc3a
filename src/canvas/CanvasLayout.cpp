/*
 * Works out the map page's rectangles from the client size and uiScale. The constructor places the
 * two zoom squares in the top right corner and the result panel's arrow squares in the bottom
 * fifth. controlBoxes builds the window controls' boxes on each call from the same width and
 * height.
 */
#include "canvas/CanvasLayout.h"

#include "canvas/CanvasControl.h"

CanvasLayout::CanvasLayout(int w, int h, int uiScale) : width(w), height(h), uiScale(uiScale) {
    // With uiScale 2 on a 240-wide client, d is 40: zoom in spans x 190 to 230 and y 25 to 65, and
    // zoom out spans y 75 to 115, 10 below it.
    const int d = 20 * uiScale;
    zoomInRect = edges(w - d - 10, 25, w - 10, d + 25);
    zoomOutRect = edges(w - d - 10, d + 35, w - 10, 2 * d + 35);
    // The arrow square is centred in the bottom fifth: w 240 and h 320 give side 14 and ay 256 +
    // 25 = 281.
    const int side = 3 * w / 50;
    const int ay = 4 * h / 5 + (h / 5 - side) / 2;
    // The next and previous squares serve both results and pages, and the painter draws only one
    // arrow in each.
    nextResultRect = nextPageRect = edges(46 * w / 50, ay, 49 * w / 50, ay + side);
    previousResultRect = previousPageRect = edges(w / 50, ay, 4 * w / 50, ay + side);
}

std::vector<CanvasLayout::ControlBox> CanvasLayout::controlBoxes() const {
    const int w = width;
    const int h = height;
    // Integer halving: uiScale 2 gives density 1, and 4 gives 2.
    const int density = uiScale / 2;
    const int b = ZoomBarHeight * density;
    const int t = TrackbarHeight * density;
    const int s = ScalePictureWidth * density;
    const int wide = w - s;
    const int barTop = h - b;
    const QSize searchButton(8 * w / 50, 8 * h / 90);
    return {
        {CanvasControl::ZoomBar, QRect(0, barTop, w, b)},
        {CanvasControl::Trackbar, QRect(13, h - t, wide - 29, t)},
        {CanvasControl::ZoomOutButton, QRect(0, barTop, 12, t)},
        {CanvasControl::ZoomInButton, QRect(wide - 15, barTop, 12, t)},
        {CanvasControl::AcquaintanceCount,
         QRect(2, h - (barTop + h) / 2 - 6, CountWidth * density, 20)},
        {CanvasControl::ScalePicture, QRect(w - s - 2, barTop, s, 20)},
        {CanvasControl::Placeholder, QRect(-10, -10, 0, 0)},
        {CanvasControl::SearchCombo, QRect(w / 50, h / 90, 30 * w / 50, searchButton.height())},
        {CanvasControl::SearchButton, QRect(QPoint(32 * w / 50, h / 90), searchButton)},
        {CanvasControl::CancelButton, QRect(QPoint(41 * w / 50, h / 90), searchButton)},
    };
}
