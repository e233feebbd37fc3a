/*
 * Checks the pixel rectangles CanvasLayout derives from a client width, height and control scale:
 * the zoom squares, the result and page arrows, the bottom panel, and the boxes of the child
 * controls on the zoom bar and in the search band. Each case builds a layout from a size and scale
 * and compares its fields, or the box looked up by control id, with fixed rectangles.
 */
#include "canvas/CanvasLayout.h"

#include "canvas/CanvasControl.h"

#include <gtest/gtest.h>

namespace {
// Expected rectangles go through the layout's own edges helper, so they follow the same left, top,
// right, bottom convention as the fields under test.
QRect edges(int left, int top, int right, int bottom) {
    return CanvasLayout::edges(left, top, right, bottom);
}

// Linear scan of the control boxes by id; an id that is not present gives a default QRect.
QRect boxOf(const CanvasLayout& layout, int id) {
    for (const CanvasLayout::ControlBox& control : layout.controlBoxes()) {
        if (control.id == id)
            return control.box;
    }
    return {};
}
} // namespace

// At scale 2 each zoom square is 40 pixels wide (190..230) and at scale 4 it is 80 (390..470),
// while the gap between the two squares stays 10 pixels (65 to 75, 105 to 115).
TEST(CanvasLayout, SquaresFollowTheClientAndTheControlScale) {
    const CanvasLayout narrow(240, 268, 2);
    EXPECT_EQ(narrow.zoomInRect, edges(190, 25, 230, 65));
    EXPECT_EQ(narrow.zoomOutRect, edges(190, 75, 230, 115));
    // ay = 214 + (53 - 14) / 2
    EXPECT_EQ(narrow.nextResultRect, edges(220, 233, 235, 247));
    EXPECT_EQ(narrow.previousPageRect, edges(4, 233, 19, 247));
    EXPECT_EQ(narrow.panelRect(), edges(0, 214, 240, 268));

    const CanvasLayout wide(480, 588, 4);
    EXPECT_EQ(wide.zoomInRect, edges(390, 25, 470, 105));
    EXPECT_EQ(wide.zoomOutRect, edges(390, 115, 470, 195));
    EXPECT_EQ(wide.nextPageRect, edges(441, 514, 470, 542));
}

TEST(CanvasLayout, ControlsSitOnTheZoomBarAndTheSearchBand) {
    const CanvasLayout layout(240, 268, 2);
    const int bar = CanvasLayout::ZoomBarHeight;
    const int wide = 240 - CanvasLayout::ScalePictureWidth;
    EXPECT_EQ(boxOf(layout, CanvasControl::ZoomBar), QRect(0, 268 - bar, 240, bar));
    EXPECT_EQ(boxOf(layout, CanvasControl::ZoomOutButton).topLeft(), QPoint(0, 268 - bar));
    EXPECT_EQ(boxOf(layout, CanvasControl::ZoomInButton).topLeft(), QPoint(wide - 15, 268 - bar));
    EXPECT_EQ(boxOf(layout, CanvasControl::Trackbar).width(), wide - 29);
    // Both search-band buttons are 38 x 23 at y 2, and the cancel button starts 5 pixels past the
    // search button's right edge: 153 + 38 = 191, then 196.
    EXPECT_EQ(boxOf(layout, CanvasControl::SearchButton), QRect(153, 2, 38, 23));
    EXPECT_EQ(boxOf(layout, CanvasControl::CancelButton), QRect(196, 2, 38, 23));
    EXPECT_EQ(boxOf(layout, CanvasControl::SearchCombo).width(), 144);
    // The placeholder is parked at (-10, -10) with no size, outside the client.
    EXPECT_EQ(boxOf(layout, CanvasControl::Placeholder), QRect(-10, -10, 0, 0));
}
