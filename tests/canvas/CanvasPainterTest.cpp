/*
 * Paints a 240 x 268 client through CanvasPainter into an image and reads pixels back, checking
 * how the map image, the zoom preview, the GPS dot, the pin label, the GPS status box, the scale
 * bar and the result panel are drawn. The fixture owns the view state, view, results, layout,
 * artwork, back buffer and scale bar and gives them to the painter when it is built; each test
 * changes those members and then calls paint. GuiApplicationFirst is a base class, so its
 * constructor runs before any member is built.
 */
#include "canvas/CanvasPainter.h"

#include "canvas/CanvasArtwork.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "gps/GpsFix.h"
#include "support/GuiApplication.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
MapMarker markerAt(int left, int top, int right, int bottom) {
    MapMarker marker;
    marker.left = left;
    marker.top = top;
    marker.right = right;
    marker.bottom = bottom;
    return marker;
}

constexpr double Latitude = 37.5;
constexpr double Longitude = 127.0;
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);

// The application must exist before the fixture's pixmaps are made.
struct GuiApplicationFirst {
    GuiApplicationFirst() { ensureGuiApplication(); }
};

// One painter over a model of a 240 x 268 client, painting into an image.
class CanvasPainterTest : public testing::Test, private GuiApplicationFirst {
protected:
    void SetUp() override {
        state.centreLatitude = Latitude;
        state.centreLongitude = Longitude;
        state.markerWidth = state.markerHeight = 30;
        view.setClientSize(240, 268);
        layout = CanvasLayout(240, 268, 2);
    }

    // Each call starts from an all-black image, so a pixel the painter leaves untouched stays
    // black and is told apart from the white page.
    QImage paint(const GpsFix& fix = {}) {
        QImage image(240, 268, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter on(&image);
        painter.paint(on, fix);
        return image;
    }
    // A map image of the given size: the left half blue, the right half green.
    void takeImage(int width, int height, int marginX, int marginY) {
        backBuffer = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        backBuffer.fill(Qt::blue);
        // Filling from width / 2 over width - width / 2 columns also covers the last column of an
        // odd width, so the two halves together fill the image.
        QPainter(&backBuffer).fillRect(width / 2, 0, width - width / 2, height, Qt::green);
        view.imageInfo = {QStringLiteral("map.jpg"), marginX, marginY, width, height};
    }
    // Columns of row y whose pixel is not colour.
    static int countOther(const QImage& image, int y, QRgb colour) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != colour ? 1 : 0;
        return count;
    }

    MapViewState state;
    CanvasView view{state};
    MapResults results;
    CanvasLayout layout;
    CanvasArtwork artwork;
    QImage backBuffer;
    QPixmap scaleBar;
    // Declared last, so every member passed to it is already constructed when it is built.
    CanvasPainter painter{view, results, layout, artwork, backBuffer, scaleBar};
};
} // namespace

TEST_F(CanvasPainterTest, PageIsWhiteBeforeTheFirstImage) {
    const QImage page = paint();
    // With no image taken yet, rows 0 and 134 hold only white, so the painter fills the page
    // instead of leaving the black background.
    EXPECT_EQ(countOther(page, 0, White) + countOther(page, 134, White), 0);
}

TEST_F(CanvasPainterTest, ImageIsCopiedFromItsMarginAndANarrowImageIsCentred) {
    // The blue and green halves meet at image x 360, half of 720; a pan of 119 from the 240 margin
    // therefore leaves only view column 0 blue.
    takeImage(720, 804, 240, 268);
    view.panOffsetX = 119;
    // View x 0..239 shows image x 359..598: blue up to image x 359, green after.
    QImage page = paint();
    EXPECT_EQ(page.pixel(0, 10), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(1, 10), qRgb(0, 255, 0));

    takeImage(100, 804, 0, 268);
    view.panOffsetX = 10;
    page = paint();
    // (240 - 100) / 2 - 10 = 60: white, then the image's 100 columns, then white.
    EXPECT_EQ(page.pixel(59, 10), White);
    EXPECT_EQ(page.pixel(60, 10), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(159, 10), qRgb(0, 255, 0));
    EXPECT_EQ(page.pixel(160, 10), White);
}

// Three zoom steps pending: the middle eighth of the old view fills the page.
TEST_F(CanvasPainterTest, PreviewStretchesTheMiddleOfTheOldView) {
    // The 30 x 34 red block at 105..135, 117..151 is one eighth of each side of the 240 x 268
    // image, centred on (120, 134); at a preview zoom of 0.125 it is stretched over the whole
    // page, so opposite corners are red.
    takeImage(240, 268, 0, 0);
    QPainter(&backBuffer).fillRect(105, 117, 30, 34, Qt::red);
    view.previewZoom = 0.125f;
    const QImage page = paint();
    EXPECT_EQ(page.pixel(10, 20), Red);
    EXPECT_EQ(page.pixel(230, 250), Red);
}

TEST_F(CanvasPainterTest, GpsDotOnlyInsideAndTheHandSetDotEvenOutside) {
    const GpsFix fix{Latitude + 0.0009, Longitude + 0.001, 8, 10};
    view.drawGpsPosition = true;
    view.panOffsetX = 20;
    // The dot's expected position is the fix's client point less the horizontal pan.
    const QPoint at = view.GeoToClient(view.currentScale(), fix.longitude, fix.latitude) -
                      QPoint(view.panOffsetX, 0);
    QImage page = paint(fix);
    EXPECT_EQ(page.pixel(at), Red);
    // Eight pixels right of the dot's centre is white again, so the dot reaches less than 8 pixels
    // to the right.
    EXPECT_EQ(page.pixel(at + QPoint(8, 0)), White);

    // The unpanned x of the fix is at.x + 20, so this pan puts the dot's centre 3 pixels left of
    // the page; although part of a dot would reach the page, the whole row stays white, so a GPS
    // dot whose centre is outside the page is not drawn.
    view.panOffsetX = at.x() + 20 + 3;
    page = paint(fix);
    EXPECT_EQ(countOther(page, at.y(), White), 0);

    // A hand-set position 3 pixels left of the page still shows its right half.
    view.manualPositionSet = true;
    view.manualLongitude = fix.longitude;
    view.manualLatitude = fix.latitude;
    page = paint(fix);
    EXPECT_EQ(page.pixel(0, at.y()), Red);
}

TEST_F(CanvasPainterTest, LabelIsPushedInsideUnlessItsPinIsOffScreen) {
    takeImage(240, 268, 0, 0);
    view.drawMarkers = true;
    results.resultPageCount = 1;
    results.resultPage[0].name = QStringLiteral("서울시청 앞 카페");
    // The pin spans x -20..10, partly off the left edge; the label is expected at (0, 0) with the
    // first result's name and more than 40 pixels of width.
    results.markerList.push_back(markerAt(-20, 0, 10, 30));
    paint();
    EXPECT_EQ(results.labelRect.left(), 0);
    EXPECT_EQ(results.labelRect.top(), 0);
    EXPECT_EQ(results.labelText, results.resultPage[0].name);
    EXPECT_GT(results.labelRect.width(), 40);

    // This pin lies wholly left of the page (x -100..-60), and its label is left where it falls,
    // starting left of the page.
    results.markerList[0] = markerAt(-100, 100, -60, 140);
    paint();
    EXPECT_LT(results.labelRect.left(), 0);

    // With pointerMoved set, no label is placed and labelRect comes back empty.
    view.pointerMoved = true;
    paint();
    EXPECT_TRUE(results.labelRect.isEmpty());
}

// Four paints in a row must each darken the same number of columns in row 0, more than 40, so the
// status box keeps its width while the text's trailing dots change from paint to paint.
TEST_F(CanvasPainterTest, GpsBoxKeepsItsWidthWhileTheDotsMove) {
    view.gpsInUse = true;
    int width = -1;
    for (int i = 0; i < 4; ++i) {
        const QImage page = paint();
        const int dark = countOther(page, 0, White);
        EXPECT_GT(dark, 40);
        if (width >= 0) {
            EXPECT_EQ(dark, width);
        }
        width = dark;
    }
    // With an empty fix the status text ends in the waiting suffix; with a fix whose third field
    // is 5, the text shows that count in brackets.
    EXPECT_TRUE(painter.nextGpsStatusText({}).endsWith(QStringLiteral("중..")));
    EXPECT_EQ(painter.nextGpsStatusText({0, 0, 5, 9}), QStringLiteral("GPS 위성(5)"));
}

TEST_F(CanvasPainterTest, ScaleBarKeyColourIsLeftOut) {
    // The scale bar for level 13 is taken from artwork prepared with 30 x 30 and 32 x 10 sizes; in
    // the 64 x 20 area starting at x 171, y 5, no pixel is magenta, more than 64 pixels are drawn,
    // and the top-left corner stays white.
    artwork.prepare(layout, QSize(30, 30), QSize(32, 10), false);
    scaleBar = artwork.scaleBar(13);
    ASSERT_FALSE(scaleBar.isNull());
    const QImage page = paint();
    int magenta = 0;
    int drawn = 0;
    for (int y = 5; y < 25; ++y) {
        for (int x = 240 - 69; x < 240 - 5; ++x) {
            magenta += page.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
            drawn += page.pixel(x, y) != White ? 1 : 0;
        }
    }
    EXPECT_EQ(magenta, 0);
    EXPECT_GT(drawn, 64);
    EXPECT_EQ(page.pixel(240 - 69, 5), White);
}

// The panel darkens the bottom fifth; its stars show only on a dense screen.
TEST_F(CanvasPainterTest, ResultPanelShowsStarsOnlyOnADenseScreen) {
    artwork.prepare(layout, QSize(30, 30), QSize(32, 10), false);
    view.resultPanelShown = true;
    results.resultPageCount = 2;
    results.resultTotal = 2;
    results.resultPage[0].name = QStringLiteral("가람 순두부");
    results.resultPage[0].rating = 5;
    // Star row and left edge follow the panel's proportions of the client: 45 * 268 / 50 + 9 = 241
    // + 9 = 250, and 16 * 240 / 50 = 76; the 90 columns from there are counted when not panel
    // grey.
    const int starRow = 45 * 268 / 50 + 9;
    const int starLeft = 16 * 240 / 50;
    const auto starPixels = [&](const QImage& page) {
        int count = 0;
        for (int x = starLeft; x < starLeft + 90; ++x)
            count += page.pixel(x, starRow) != qRgb(127, 127, 127) ? 1 : 0;
        return count;
    };
    QImage page = paint();
    // The panel starts at row 214 on this client, so row 267 is white darkened to 127 grey while
    // row 213, just above it, stays white.
    EXPECT_EQ(page.pixel(1, 267), qRgb(127, 127, 127));
    EXPECT_EQ(page.pixel(1, 213), White);
    EXPECT_EQ(starPixels(page), 0);
    painter.highDensity = true;
    page = paint();
    EXPECT_GT(starPixels(page), 10);
    // The next-result arrow, as a second result follows.
    EXPECT_NE(page.pixel(layout.nextResultRect.center()), qRgb(127, 127, 127));
    EXPECT_EQ(page.pixel(layout.previousResultRect.center()), qRgb(127, 127, 127));
}
