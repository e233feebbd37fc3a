#include "MapPageFixture.h"
#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "canvas/CanvasControl.h"
#include "map/Geodesy.h"
#include "map/MapCentreTracker.h"
#include "platform/DataDirectory.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimers.h"
#include "support/SynthesizedInput.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSlider>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace SynthesizedInput;

namespace {
constexpr QSize NarrowClient{240, 268};
constexpr QSize WideClient{480, 588};

struct Place {
    double longitude = 0;
    double latitude = 0;
};

// The map page with its first image on screen, the centre at its default; the clock of the double
// tap is the test's.
class CanvasInputTest : public MapPageFixture {
protected:
    void SetUp() override {
        MapPageFixture::SetUp();
        MapViewState& state = MapViewState::Instance();
        state.centreLatitude = DefaultCentreLatitude;
        state.centreLongitude = DefaultCentreLongitude;
    }

    CVezGraphDlg& show(QSize client = NarrowClient) {
        showPage(client, 0);
        page->input().setClock([this] { return now; });
        return *page;
    }
    QPoint panOffset() const { return {page->view().panOffsetX, page->view().panOffsetY}; }
    int level() const { return MapViewState::Instance().zoomLevel; }
    Place placeAt(QPoint point) const {
        const CanvasView& view = page->view();
        Place place;
        view.ClientToGeo(float(view.zoomValue()), point.x() + view.panOffsetX,
                         point.y() + view.panOffsetY, &place.longitude, &place.latitude);
        return place;
    }
    // How many pixels of the current level lie between the two places.
    double pixelsBetween(const Place& a, const Place& b) const {
        const double metres = GreatCircleDistance(a.latitude, b.latitude, a.longitude, b.longitude);
        return metres / (4.0 * double(page->view().currentScale()));
    }

    int64_t now = 1'000'000;
};

// The shift within a few pixels at which the patch around `to` in `after` matches the patch around
// `from` in `before` best, and the mean colour difference (0 to 765) of its pixels there.
struct PatchMatch {
    QPoint shift;
    double difference = 0;
};

constexpr int PatchRadius = 15;

int colourDifference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

PatchMatch matchPatch(const QImage& before, QPoint from, const QImage& after, QPoint to) {
    constexpr int Search = 4;
    PatchMatch best{{}, 1e9};
    for (int sy = -Search; sy <= Search; ++sy) {
        for (int sx = -Search; sx <= Search; ++sx) {
            double sum = 0;
            for (int dy = -PatchRadius; dy <= PatchRadius; ++dy) {
                for (int dx = -PatchRadius; dx <= PatchRadius; ++dx) {
                    const QPoint d(dx, dy);
                    sum += colourDifference(before.pixel(from + d),
                                            after.pixel(to + d + QPoint(sx, sy)));
                }
            }
            const double mean = sum / ((2 * PatchRadius + 1) * (2 * PatchRadius + 1));
            if (mean < best.difference)
                best = {QPoint(sx, sy), mean};
        }
    }
    return best;
}

int colourCount(const QImage& image, QPoint around) {
    QSet<QRgb> colours;
    for (int dy = -PatchRadius; dy <= PatchRadius; ++dy) {
        for (int dx = -PatchRadius; dx <= PatchRadius; ++dx)
            colours.insert(image.pixel(around + QPoint(dx, dy)));
    }
    return int(colours.size());
}

// A point of the area whose patch shows several colours (streets, labels), or a null point.
QPoint texturedSpot(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); y += 5) {
        for (int x = area.left(); x <= area.right(); x += 5) {
            if (colourCount(image, {x, y}) >= 3)
                return {x, y};
        }
    }
    return {};
}

struct Stroke {
    QPoint from;
    QPoint to;
};

struct DragRow {
    const char* name;
    QSize client;
    std::vector<Stroke> strokes;
    int requests;
};

class DragFetches : public CanvasInputTest, public testing::WithParamInterface<DragRow> {};
} // namespace

// The narrow page's image has 240 spare pixels on each side: drags that stay within them reuse
// it. The wide page's image is the size of the page, so any drag needs a new one.
TEST_P(DragFetches, OnlyWhenTheViewLeavesTheImage) {
    const DragRow& row = GetParam();
    show(row.client);
    const int before = mapRequests();
    QPoint panned;
    for (const Stroke& stroke : row.strokes) {
        drag(page.get(), stroke.from, stroke.to);
        panned += stroke.from - stroke.to;
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(mapRequests() - before, row.requests);
    if (row.requests == 0)
        EXPECT_EQ(panOffset(), panned);
    else
        EXPECT_EQ(panOffset(), QPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragFetches,
    testing::Values(
        DragRow{"FewPixels", NarrowClient, {{{120, 130}, {105, 140}}}, 0},
        DragRow{
            "WithinTheMargin", NarrowClient, {{{200, 130}, {50, 130}}, {{120, 30}, {120, 250}}}, 0},
        DragRow{
            "PastTheMargin", NarrowClient, {{{200, 130}, {50, 130}}, {{200, 130}, {50, 130}}}, 1},
        DragRow{"ClientSizedImage", WideClient, {{{240, 300}, {225, 290}}}, 1}),
    [](const testing::TestParamInfo<DragRow>& info) { return info.param.name; });

// After the new image has arrived, the place the second drag took hold of lies under the pointer
// where the drag ended.
TEST_F(CanvasInputTest, AfterANewImageTheDraggedPlaceStaysUnderThePointer) {
    show();
    drag(page.get(), {200, 130}, {50, 130});
    ASSERT_TRUE(settle());
    const QImage before = page->paintedImage();
    // Right of the middle, below the zoom squares: a spot that the drag keeps on the page.
    const QPoint grip = texturedSpot(before, QRect(175, 130, 10, 100));
    ASSERT_FALSE(grip.isNull()) << "a featureless map proves nothing";
    const QPoint release = grip - QPoint(150, 0);
    const int requests = mapRequests();
    drag(page.get(), grip, release);
    ASSERT_TRUE(settle());
    ASSERT_EQ(mapRequests(), requests + 1);
    ASSERT_EQ(panOffset(), QPoint(0, 0));

    const PatchMatch match = matchPatch(before, grip, page->paintedImage(), release);
    EXPECT_LE(match.shift.manhattanLength(), 1) << match.shift.x() << "," << match.shift.y();
    EXPECT_LT(match.difference, 10.0);
}

// While an image is on its way the stylus is refused: neither a drag nor a double tap moves the
// view, and the image arrives for the place that was asked for.
TEST_F(CanvasInputTest, WhileAnImageIsOnItsWayTheStylusIsRefused) {
    show();
    const int startLevel = level();
    for (int i = 0; i < 3; ++i)
        keyClick(page.get(), Qt::Key_Right);
    ASSERT_TRUE(page->view().downloadBusy);
    const QPoint offset = panOffset();
    drag(page.get(), {150, 150}, {60, 150});
    click(page.get(), {100, 100});
    click(page.get(), {100, 100});
    EXPECT_EQ(panOffset(), offset);
    EXPECT_FALSE(page->view().buttonDown);
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel);
    EXPECT_EQ(panOffset(), QPoint(0, 0));
}

TEST_F(CanvasInputTest, TouchWithOneFingerPansLikeTheMouse) {
    show();
    touch(page.get(), QEvent::TouchBegin, {{150, 150}});
    for (int x = 140; x >= 100; x -= 10)
        touch(page.get(), QEvent::TouchUpdate, {{x, 160}});
    touch(page.get(), QEvent::TouchEnd, {{100, 160}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(panOffset(), QPoint(50, -10));
    EXPECT_FALSE(page->view().buttonDown);
}

namespace {
struct DoubleTapRow {
    const char* name;
    int64_t secondTapClock; // the first tap is at 1,000,000
    QPoint secondTapShift;
    bool zooms;
};

class DoubleTap : public CanvasInputTest, public testing::WithParamInterface<DoubleTapRow> {};
} // namespace

// The second tap must fall in the same clock second and within 5 pixels: 100 ms across a second
// boundary is not a double tap.
TEST_P(DoubleTap, ZoomsInOnTheTappedPlace) {
    const DoubleTapRow& row = GetParam();
    show();
    const QPoint tapped(60, 90);
    const Place place = placeAt(tapped + row.secondTapShift);
    const int startLevel = level();
    const int requests = mapRequests();
    click(page.get(), tapped);
    now = row.secondTapClock;
    click(page.get(), tapped + row.secondTapShift);
    ASSERT_TRUE(settle());

    if (!row.zooms) {
        EXPECT_EQ(level(), startLevel);
        EXPECT_EQ(mapRequests(), requests);
        return;
    }
    EXPECT_EQ(level(), startLevel + 1);
    EXPECT_EQ(mapRequests(), requests + 1);
    EXPECT_LE(pixelsBetween(placeAt(page->view().clientCentre()), place), 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, DoubleTap,
    testing::Values(DoubleTapRow{"SameSecond3Px", 1'000'000, {3, 0}, true},
                    DoubleTapRow{"SameSecondDiagonal", 1'000'000, {-4, 4}, true},
                    DoubleTapRow{"NextSecond", 1'000'001, {0, 0}, false},
                    DoubleTapRow{"FivePixelsAway", 1'000'000, {5, 0}, false}),
    [](const testing::TestParamInfo<DoubleTapRow>& info) { return info.param.name; });

// A drag that starts on the zoom-in square does not pan; one that crosses the zoom-out square
// stands still while over it and catches up after.
TEST_F(CanvasInputTest, ZoomSquaresHoldTheDragBack) {
    show();
    const CanvasLayout& layout = page->layout();
    const int startLevel = level();
    drag(page.get(), layout.zoomInRect.center(), layout.zoomInRect.center() + QPoint(-80, 60));
    ASSERT_TRUE(settle());
    EXPECT_EQ(panOffset(), QPoint(0, 0));
    EXPECT_EQ(level(), startLevel);

    const QPoint overZoomOut = layout.zoomOutRect.center();
    mouse(page.get(), QEvent::MouseButtonPress, overZoomOut + QPoint(-60, 80));
    mouse(page.get(), QEvent::MouseMove, overZoomOut + QPoint(-40, 40));
    const QPoint beforeSquare = panOffset();
    mouse(page.get(), QEvent::MouseMove, overZoomOut);
    EXPECT_EQ(panOffset(), beforeSquare);
    mouse(page.get(), QEvent::MouseMove, overZoomOut + QPoint(-60, -20));
    mouse(page.get(), QEvent::MouseButtonRelease, overZoomOut + QPoint(-60, -20));
    ASSERT_TRUE(settle());
    EXPECT_EQ(panOffset(), QPoint(0, 100));
    EXPECT_EQ(level(), startLevel);
}

TEST_F(CanvasInputTest, TappingTheZoomSquaresZooms) {
    show();
    const int startLevel = level();
    click(page.get(), page->layout().zoomInRect.center());
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + 1);
    click(page.get(), page->layout().zoomOutRect.center());
    click(page.get(), page->layout().zoomOutRect.center());
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel - 1);
}

namespace {
struct KeyRow {
    const char* name;
    int key;
    const char* text;
    QPoint pan;
    int levels;
};

class MapKeys : public CanvasInputTest, public testing::WithParamInterface<KeyRow> {};
} // namespace

// Half a screen per pan key (119 x 133 on the 240 x 268 page), a level per zoom key, in either
// case of the letters.
TEST_P(MapKeys, PanAndZoom) {
    const KeyRow& row = GetParam();
    show();
    const int startLevel = level();
    keyClick(page.get(), row.key, QString::fromLatin1(row.text));
    if (row.levels == 0) {
        EXPECT_EQ(panOffset(), row.pan);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + row.levels);
    EXPECT_EQ(page->trackbar()->value(), level());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapKeys,
    testing::Values(
        KeyRow{"Left", Qt::Key_Left, "", {-119, 0}, 0}, KeyRow{"d", Qt::Key_D, "d", {-119, 0}, 0},
        KeyRow{"Up", Qt::Key_Up, "", {0, -133}, 0}, KeyRow{"R", Qt::Key_R, "R", {0, -133}, 0},
        KeyRow{"Right", Qt::Key_Right, "", {119, 0}, 0}, KeyRow{"g", Qt::Key_G, "g", {119, 0}, 0},
        KeyRow{"Down", Qt::Key_Down, "", {0, 133}, 0}, KeyRow{"C", Qt::Key_C, "C", {0, 133}, 0},
        KeyRow{"a", Qt::Key_A, "a", {}, -1}, KeyRow{"Q", Qt::Key_Q, "Q", {}, +1}),
    [](const testing::TestParamInfo<KeyRow>& info) { return info.param.name; });

// Pan keys beyond the margin ask for a new image, like a drag.
TEST_F(CanvasInputTest, ThreePanKeysLeaveTheImage) {
    show();
    const int requests = mapRequests();
    keyClick(page.get(), Qt::Key_Right);
    keyClick(page.get(), Qt::Key_Right);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mapRequests(), requests);
    keyClick(page.get(), Qt::Key_Right);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mapRequests(), requests + 1);
}

TEST_F(CanvasInputTest, WithTheSearchBoxShownArrowKeysGoToTheBox) {
    show();
    auto* box = DialogControl::find<QComboBox>(page.get(), CanvasControl::SearchCombo);
    box->addItems({QStringLiteral("약국"), QStringLiteral("은행")});
    box->show();
    box->setFocus();
    keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(panOffset(), QPoint(0, 0));

    box->hide();
    keyClick(page.get(), Qt::Key_Down);
    EXPECT_EQ(panOffset(), QPoint(0, 133));
}

namespace {
enum class Hold { LongPress, RightButton, MenuKey };

struct HoldRow {
    const char* name;
    Hold trigger;
    int answer;
};

class TapAndHold : public CanvasInputTest, public testing::WithParamInterface<HoldRow> {};

const QString AskBox = QStringLiteral("위치설정|현재 위치로 설정하시겠습니까?");
const QString SavedBox = QStringLiteral("저장|저장하였습니다.");
} // namespace

// A long press, the right button and the context-menu key (in the middle of the page) ask to
// set the position; OK marks the place with the red dot, Cancel sets nothing.
TEST_P(TapAndHold, SetsThePositionOnlyOnOk) {
    const HoldRow& row = GetParam();
    show();
    answer = row.answer;
    QPoint at(70, 180);
    const QImage before = page->paintedImage();
    switch (row.trigger) {
    case Hold::LongPress: {
        mouse(page.get(), QEvent::MouseButtonPress, at);
        const QDeadlineTimer deadline(3000);
        while (boxes.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        mouse(page.get(), QEvent::MouseButtonRelease, at);
        break;
    }
    case Hold::RightButton:
        click(page.get(), at, Qt::RightButton);
        break;
    case Hold::MenuKey:
        keyClick(page.get(), Qt::Key_Menu);
        at = page->rect().center();
        break;
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(panOffset(), QPoint(0, 0));
    const QImage after = page->paintedImage();
    if (row.answer != MessageBox::IdOk) {
        EXPECT_EQ(boxes, QStringList{AskBox});
        EXPECT_FALSE(page->view().manualPositionSet);
        EXPECT_EQ(after.pixel(at), before.pixel(at));
        return;
    }
    EXPECT_EQ(boxes, (QStringList{AskBox, SavedBox}));
    EXPECT_TRUE(page->view().manualPositionSet);
    EXPECT_EQ(after.pixel(at), qRgb(255, 0, 0));
    EXPECT_LE(
        pixelsBetween(placeAt(at), {page->view().manualLongitude, page->view().manualLatitude}),
        1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TapAndHold,
    testing::Values(HoldRow{"LongPressOk", Hold::LongPress, MessageBox::IdOk},
                    HoldRow{"LongPressCancel", Hold::LongPress, MessageBox::IdCancel},
                    HoldRow{"RightButtonOk", Hold::RightButton, MessageBox::IdOk},
                    HoldRow{"MenuKeyOk", Hold::MenuKey, MessageBox::IdOk}),
    [](const testing::TestParamInfo<HoldRow>& info) { return info.param.name; });

// A press that is let go before half a second is a tap, not a hold.
TEST_F(CanvasInputTest, AShortPressIsNoHold) {
    show();
    mouse(page.get(), QEvent::MouseButtonPress, {70, 180});
    QDeadlineTimer wait(200);
    while (!wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    mouse(page.get(), QEvent::MouseButtonRelease, {70, 180});
    wait = QDeadlineTimer(700);
    while (!wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(boxes.isEmpty());
}

// Each notch is one level around the pointer: the preview keeps the pixel under the pointer, the
// new image the place, and quick notches make one request.
TEST_F(CanvasInputTest, WheelZoomKeepsThePlaceUnderThePointer) {
    show();
    const QPoint pointer(50, 70);
    const Place place = placeAt(pointer);
    const QRgb pixel = page->paintedImage().pixel(pointer);
    const int startLevel = level();
    const int requests = mapRequests();
    wheel(page.get(), pointer, 120);
    EXPECT_EQ(page->paintedImage().pixel(pointer), pixel);
    wheel(page.get(), pointer, 60);
    wheel(page.get(), pointer, 60);
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + 2);
    EXPECT_EQ(mapRequests(), requests + 1);
    EXPECT_LE(pixelsBetween(placeAt(pointer), place), 2.0);

    wheel(page.get(), pointer, -120);
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + 1);
    EXPECT_LE(pixelsBetween(placeAt(pointer), place), 1.0);
}

// Spreading two fingers to four times their distance zooms in two levels around where they
// started; pinching them to a half zooms out one.
TEST_F(CanvasInputTest, PinchZoomsByWholeLevels) {
    show();
    const int startLevel = level();
    const Place place = placeAt({120, 100});
    touch(page.get(), QEvent::TouchBegin, {{110, 100}, {130, 100}});
    touch(page.get(), QEvent::TouchUpdate, {{100, 100}, {140, 100}});
    touch(page.get(), QEvent::TouchUpdate, {{80, 100}, {160, 100}});
    touch(page.get(), QEvent::TouchEnd, {{80, 100}, {160, 100}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + 2);
    EXPECT_EQ(panOffset(), QPoint(0, 0));
    EXPECT_LE(pixelsBetween(placeAt({120, 100}), place), 2.0);

    touch(page.get(), QEvent::TouchBegin, {{60, 100}, {180, 100}});
    touch(page.get(), QEvent::TouchEnd, {{90, 100}, {150, 100}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), startLevel + 1);
}

// F4 let go ends the program at once with status 0 and takes the search results' file along.
TEST_F(CanvasInputTest, F4EndsTheProgramAndDeletesTheResults) {
    show();
    const QString results = DataDirectory::filePath(QStringLiteral("POI.xml"));
    home.write(QStringLiteral("POI.xml"), "<poi/>");
    ASSERT_TRUE(QFile::exists(results));
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(key(page.get(), QEvent::KeyRelease, Qt::Key_F4), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFile::exists(results));
}
