/*
 * End-to-end tests of the map page's search against the embedded portal: a typed query goes out in
 * CP949, results come back in pages of up to ten, pins are drawn over the portal's map, and the
 * panel's arrows step through results and pages, while the panel's middle and a pin's label open
 * the business card. MapSearchTest shows the page and waits for its first image; search and tap
 * drive the page and then settle until requests, zoom steps and thumbnail downloads end. Pixels
 * are checked on painted images with chosen layers switched off. The last test runs the whole
 * program through MainApp and its main dialog.
 */
#include "canvas/MapSearch.h"

#include "MapPageFixture.h"
#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/MainApp.h"
#include "app/MainDialog.h"
#include "app/PrivateMessage.h"
#include "canvas/CVezGraphDlg.h"
#include "canvas/CanvasControl.h"
#include "canvas/SearchHistory.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/WindowTimers.h"
#include "search/CDetailInfoPopup.h"
#include "support/GuiApplication.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {
// The portal draws each business as a 7 x 7 square of this colour.
const QColor BusinessMark(230, 20, 50);
// Upper bound, in milliseconds, on each wait for the portal.
constexpr int SettleMs = 15000;

// The portal's map images are JPEG: a mark's colour comes back a little changed.
bool nearColour(const QColor& a, const QColor& b) {
    constexpr int Tolerance = 24;
    return std::abs(a.red() - b.red()) <= Tolerance &&
           std::abs(a.green() - b.green()) <= Tolerance &&
           std::abs(a.blue() - b.blue()) <= Tolerance;
}

// The pin's drawing starts right above its point.
bool pinAbove(const QImage& pinned, const QImage& map, QPoint tip, int reach) {
    // Walks up from the tip until the pinned painting first differs from the map; the pin counts
    // only if that first change is within 3 pixels, and a column unchanged over the whole reach
    // fails.
    for (int dy = 1; dy <= reach; ++dy) {
        const QPoint above = tip - QPoint(0, dy);
        if (pinned.pixelColor(above) != map.pixelColor(above))
            return dy <= 3;
    }
    return false;
}

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The query as the request line carries it: CP949 bytes, blanks and high bytes as %XX.
QByteArray onTheWire(const QString& query) {
    QStringEncoder cp949("CP949");
    const QByteArray bytes = cp949.encode(query);
    QByteArray wire;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and up, and blanks, become %XX with two upper-case hex digits; other bytes
        // go as they are. Wrapping in p= and & pins down where the query ends in the request line.
        if (byte == ' ' || byte >= 0x80)
            wire += '%' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            wire += c;
    }
    return "p=" + wire + "&";
}

// The map page on a 480 x 588 client against the embedded portal, GPS off, messages recorded.
class MapSearchTest : public MapPageFixture {
protected:
    MapSearchTest() : MapPageFixture({480, 640}) {}
    void SetUp() override {
        MapPageFixture::SetUp();
        // RefreshSeconds is passed, so the page's own timer runs as it does in use.
        showPage({480, 588}, CVezGraphDlg::RefreshSeconds);
        ASSERT_TRUE(settle());
    }

    QComboBox* combo() const {
        return DialogControl::find<QComboBox>(page.get(), CanvasControl::SearchCombo);
    }
    // Types the text and taps "검색"; waits for the search and its fitted image.
    bool search(const QString& text) {
        page->ShowSearchBar(1);
        combo()->setEditText(text);
        DialogControl::find<QPushButton>(page.get(), CanvasControl::SearchButton)->click();
        const QDeadlineTimer deadline(SettleMs);
        // The search runs from a timer after the click, so this first lets that timer fire, and
        // settle then waits for the requests it starts.
        while (page->timers().isRunning(MapSearch::RunSearchTimerId) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return settle();
    }
    // A stylus tap, and a wait for what it asked for.
    void tap(QPoint point) {
        page->input().OnLButtonDown(point.x(), point.y());
        page->input().OnLButtonUp(point.x(), point.y());
        ASSERT_TRUE(settle());
    }
    // The next-result arrow at 47/50 of the width and nine tenths of the height, (451, 529);
    // middleTap is the panel's middle at (240, 529).
    QPoint nextTap() const { return {47 * 480 / 50, 9 * 588 / 10}; }
    QPoint middleTap() const { return {480 / 2, 9 * 588 / 10}; }
    QStringList pageNames() const {
        QStringList names;
        for (int i = 0; i < page->results().resultPageCount; ++i)
            names.append(page->results().resultPage[size_t(i)].name);
        return names;
    }
    // The page painted with some layers left out; the view's flags come back afterwards.
    QImage paintedWithout(bool map, bool markers) {
        CanvasView& view = page->view();
        const bool drawing = view.drawingEnabled;
        const bool pins = view.drawMarkers;
        view.drawingEnabled = drawing && !map;
        view.drawMarkers = pins && !markers;
        const QImage image = page->paintedImage();
        view.drawingEnabled = drawing;
        view.drawMarkers = pins;
        return image;
    }
};

struct QueryRow {
    const char* typed;
    const char* sent;
    int total;
};

class QuerySpaces : public MapSearchTest, public testing::WithParamInterface<QueryRow> {};
} // namespace

TEST_P(QuerySpaces, InnerSpacesAreCutUnlessTheTextStartsWithOne) {
    const QueryRow row = GetParam();
    ASSERT_TRUE(search(u8(row.typed)));
    const QByteArray wire = onTheWire(u8(row.sent));
    EXPECT_TRUE(portal.logWith(wire).contains(wire)) << portal.log().constData();
    EXPECT_EQ(page->results().resultTotal, row.total);
    EXPECT_EQ(combo()->itemText(0), u8(row.typed)) << "the history keeps the typed text";
}

// Blanks inside a query are removed, while a text starting with a blank is sent as typed, blank
// included, and the portal finds 23 results for it instead of 1.
INSTANTIATE_TEST_SUITE_P(Queries, QuerySpaces,
                         testing::Values(QueryRow{"종로구 약국", "종로구약국", 1},
                                         QueryRow{"종로구  약 국", "종로구약국", 1},
                                         QueryRow{" 약국", " 약국", 23}));

// remember keeps ten at most, newest first, and skips a repeat; after the first word and then
// 1..10, 10 is first, 1 is last and the first word is gone.
TEST(SearchHistoryRule, NewestFirstWithoutRepeatsAndAtMostTen) {
    QStringList entries;
    SearchHistory::remember(entries, u8("약국"));
    SearchHistory::remember(entries, u8("약국"));
    EXPECT_EQ(entries, QStringList{u8("약국")});
    for (int i = 1; i <= 10; ++i)
        SearchHistory::remember(entries, QString::number(i));
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.first(), QStringLiteral("10"));
    EXPECT_EQ(entries.last(), QStringLiteral("1"));
    EXPECT_FALSE(entries.contains(u8("약국"))) << "the eleventh drops the oldest";
    SearchHistory::remember(entries, QStringLiteral("5"));
    EXPECT_EQ(entries.size(), 10) << "a repeat drops nothing";
    EXPECT_EQ(entries.last(), QStringLiteral("1"));
}

TEST_F(MapSearchTest, TheHistoryHoldsEachSearchOnceAndIsStoredAtExit) {
    ASSERT_TRUE(search(u8("약국")));
    ASSERT_TRUE(search(u8("카페")));
    // Repeating the first search adds no entry and leaves the other word at index 0 of the combo;
    // at DestroyWindow the list is stored as CP949 text, each entry ended by a newline, and no
    // POI.xml is left behind.
    ASSERT_TRUE(search(u8("약국")));
    ASSERT_EQ(combo()->count(), 2);
    EXPECT_EQ(combo()->itemText(0), u8("카페"));
    page->ShowSearchBar(1);
    EXPECT_EQ(combo()->lineEdit()->selectedText(), u8("약국")) << "typing replaces the last";
    page->DestroyWindow();
    const QByteArray stored = QByteArray(AppSettings::Instance().searchHistoryText);
    EXPECT_EQ(QStringDecoder("CP949").decode(stored), u8("카페\n약국\n"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("POI.xml"))));
}

struct MessageRow {
    const char* typed;
    bool portalUp;
    const char* expected;
};

class SearchMessages : public MapSearchTest, public testing::WithParamInterface<MessageRow> {};

TEST_P(SearchMessages, EndTheSearchAndLeaveTheMap) {
    const MessageRow row = GetParam();
    if (!row.portalUp)
        portal.stop();
    ASSERT_TRUE(search(u8(row.typed)));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u8(row.expected));
    EXPECT_FALSE(page->view().resultPanelShown);
    EXPECT_FALSE(page->view().fitResultsPending);
    EXPECT_TRUE(page->hasMapImage());
}

// An empty query, a query the portal finds nothing for, and a stopped portal each give their own
// caption and text.
INSTANTIATE_TEST_SUITE_P(Messages, SearchMessages,
                         testing::Values(MessageRow{"", true, "검색|검색어가 없습니다."},
                                         MessageRow{"뷁뷁", true, "검색결과|검색결과가 없습니다."},
                                         MessageRow{"약국", false,
                                                    "연결 실패|인터넷 연결을 확인하세요."}));

TEST_F(MapSearchTest, TwentyThreeResultsPageTenTenThreeWithTheNextPageArrowOnlyOnTheTenth) {
    ASSERT_TRUE(search(u8("약국")));
    ASSERT_EQ(page->results().resultTotal, 23);
    const QRect arrow = page->layout().nextPageRect;
    // Over a white page without pins only the arrow differs between the states.
    auto arrowSquare = [&] { return paintedWithout(true, true).copy(arrow); };
    // single is the arrow square as drawn on every result before a page's last.
    const QImage single = arrowSquare();
    std::vector<int> pageSizes;
    std::vector<int> pageStarts;
    QImage doubleArrow;
    for (int pageNumber = 1; pageNumber <= 3; ++pageNumber) {
        ASSERT_TRUE(page->view().resultPanelShown) << "page " << pageNumber;
        pageSizes.push_back(page->results().resultPageCount);
        pageStarts.push_back(page->results().pageStart);
        const int last = page->results().resultPageCount - 1;
        for (int index = 0; index < last; ++index) {
            EXPECT_EQ(arrowSquare(), single) << "page " << pageNumber << " result " << index;
            tap(nextTap());
        }
        ASSERT_EQ(page->results().selectedIndex, last);
        // doubleArrow is the square on the tenth result of the first page; on the last result of
        // pages 1 and 2 the square matches it, while on the third page's last it differs from both
        // squares, as no page follows.
        if (pageNumber == 1)
            doubleArrow = arrowSquare();
        EXPECT_NE(doubleArrow, single);
        const QImage lastSquare = arrowSquare();
        EXPECT_EQ(lastSquare == doubleArrow, pageNumber < 3) << "page " << pageNumber;
        EXPECT_NE(lastSquare, single);
        // Tapping next on a page's last result loads the next page; on the third page it leaves
        // the selection on its third result.
        tap(nextTap());
    }
    EXPECT_EQ(pageSizes, (std::vector<int>{10, 10, 3}));
    EXPECT_EQ(pageStarts, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(page->results().selectedIndex, 2) << "the last page stops at its third";
    // The third page was requested with cb=21, the same number as its pageStart.
    EXPECT_TRUE(portal.log().contains("cb=21"));
}

TEST_F(MapSearchTest, PreviousPageComesBackOnItsTenthResult) {
    ASSERT_TRUE(search(u8("약국")));
    const QStringList first = pageNames();
    page->ShowNextResults();
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->results().pageStart, 11);
    // A tap at x 4 on the panel's row, on the second page, goes back to the first page and selects
    // its tenth result with the same names.
    tap({480 / 100, 9 * 588 / 10});
    EXPECT_EQ(page->results().pageStart, 1);
    EXPECT_EQ(page->results().selectedIndex, 9);
    EXPECT_EQ(pageNames(), first);
}

TEST_F(MapSearchTest, AFailedPageKeepsThePageOnShow) {
    ASSERT_TRUE(search(u8("약국")));
    const QStringList first = pageNames();
    const size_t pins = page->results().markerList.size();
    portal.stop();
    // With the portal stopped, the next-page request fails with the connection message and nothing
    // moves on: pageStart, names, panel, pins and marker count stay as they were.
    page->ShowNextResults();
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxes, QStringList{u8("연결 실패|인터넷 연결을 확인하세요.")});
    EXPECT_EQ(page->results().pageStart, 1);
    EXPECT_EQ(pageNames(), first);
    EXPECT_TRUE(page->view().resultPanelShown);
    EXPECT_TRUE(page->view().drawMarkers);
    EXPECT_EQ(page->results().markerList.size(), pins);
}

TEST_F(MapSearchTest, EachPinPointsAtItsBusinessOnThePortalsMap) {
    ASSERT_TRUE(search(u8("약국")));
    ASSERT_TRUE(page->view().drawMarkers);
    const CanvasView& view = page->view();
    const int w = page->width();
    const int h = page->height();
    // Over the panel's dimming the mark is darker; the pins above it are checked.
    const QRect open(0, 0, w, 4 * h / 5);
    const QImage map = paintedWithout(false, true);
    const QImage pinned = page->paintedImage();
    int checked = 0;
    for (const MapMarker& marker : page->results().markerList) {
        // A tip is its marker box's centre in image pixels, moved by half of what the image
        // exceeds the client in each direction and by the pan, which gives client pixels.
        const QPoint tip((marker.left + marker.right) / 2 - (view.imageInfo.imageWidth - w) / 2 -
                             view.panOffsetX,
                         (marker.top + marker.bottom) / 2 - (view.imageInfo.imageHeight - h) / 2 -
                             view.panOffsetY);
        if (!open.contains(tip))
            continue;
        // On the map without pins the tip shows the portal's mark; on the full painting the pin's
        // drawing begins within 3 pixels above it, searched over half the marker height.
        ++checked;
        EXPECT_TRUE(nearColour(map.pixelColor(tip), BusinessMark))
            << marker.name.value(0).toStdString() << " " << qPrintable(map.pixelColor(tip).name());
        EXPECT_TRUE(pinAbove(pinned, map, tip, int(view.mapView.markerHeight) / 2))
            << marker.name.value(0).toStdString();
    }
    // At least five tips must fall in the open area for the check to count.
    EXPECT_GE(checked, 5);
}

struct DistanceRow {
    bool gpsInUse;
    bool manualPosition;
    bool labelled;
};

class Distances : public MapSearchTest, public testing::WithParamInterface<DistanceRow> {};

// With neither GPS nor a hand-set position no result gets a distance; with either, each of the ten
// gets one in m or Km, and each marker's text matches its record's label.
TEST_P(Distances, AreMeasuredFromTheMapWithGpsElseFromTheHandSetPosition) {
    const DistanceRow row = GetParam();
    CanvasView& view = page->view();
    view.gpsInUse = row.gpsInUse;
    view.manualPositionSet = row.manualPosition;
    view.manualLatitude = 37.5665;
    view.manualLongitude = 126.978;
    ASSERT_TRUE(search(u8("약국")));
    ASSERT_EQ(page->results().markerList.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const QString label = page->results().resultPage[size_t(i)].distanceLabel;
        EXPECT_EQ(label.isEmpty(), !row.labelled) << qPrintable(label);
        EXPECT_EQ(page->results().markerList[size_t(i)].distanceText, label);
        if (row.labelled) {
            EXPECT_TRUE(label.endsWith(QStringLiteral(" m")) ||
                        label.endsWith(QStringLiteral(" Km")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, Distances,
                         testing::Values(DistanceRow{false, false, false},
                                         DistanceRow{false, true, true},
                                         DistanceRow{true, false, true}));

TEST_F(MapSearchTest, TappingAPinSelectsItAndItsLabelOpensItsCard) {
    ASSERT_TRUE(search(u8("약국")));
    const CanvasView& view = page->view();
    const int w = page->width();
    const int h = page->height();
    // Only tips that lie below the top ninth, left of the right quarter and above the bottom fifth
    // are chosen, starting from the second marker.
    const QRect open(0, h / 9, w * 3 / 4, 4 * h / 5 - h / 9);
    int chosen = -1;
    QPoint tip;
    for (int i = 1; i < int(page->results().markerList.size()) && chosen < 0; ++i) {
        const MapMarker& marker = page->results().markerList[size_t(i)];
        tip = QPoint((marker.left + marker.right) / 2 - (view.imageInfo.imageWidth - w) / 2 -
                         view.panOffsetX,
                     (marker.top + marker.bottom) / 2 - (view.imageInfo.imageHeight - h) / 2 -
                         view.panOffsetY);
        if (open.contains(tip))
            chosen = i;
    }
    ASSERT_GE(chosen, 1) << "a pin away from the edges";
    // The tap is 5 pixels above the tip, on the pin's drawing; the selected number text is the
    // index plus one.
    tap(tip - QPoint(0, 5));
    EXPECT_EQ(page->results().selectedIndex, chosen);
    EXPECT_EQ(page->results().selectedNumberText, QString::number(chosen + 1));
    // Painting places the label and fills labelRect, which the next tap aims at.
    page->paintedImage();
    const QRect label = page->results().labelRect;
    ASSERT_FALSE(label.isEmpty());
    tap(label.center());
    // Tapping the label posts the show-detail message first and, last, the thumbnail-ready message
    // of the card's download.
    ASSERT_GE(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0], uint32_t(MsgShowPoiDetail));
    EXPECT_EQ(host->messages.back(), uint32_t(MsgThumbnailReady)) << "the card's thumbnail";
    EXPECT_EQ(page->search().detailRecord().name, page->results().resultPage[size_t(chosen)].name);
}

struct ThumbnailRow {
    bool portalUp;
    bool drawn;
};

class Thumbnails : public MapSearchTest, public testing::WithParamInterface<ThumbnailRow> {};

TEST_P(Thumbnails, AreDrawnInThePanelSquareOrLeaveItEmpty) {
    const ThumbnailRow row = GetParam();
    ASSERT_TRUE(search(u8("약국")));
    if (!row.portalUp)
        portal.stop();
    // The next arrow selects the second result, whose thumbnail is fetched with the portal up or
    // down.
    tap(nextTap());
    page->paintedImage();
    ASSERT_TRUE(settle());
    const int w = page->width();
    const int h = page->height();
    // The square starts at 5/50 of the width and 42/50 of the height, side 6/50 of the height:
    // (48, 493), 70 x 70 here; it is compared with the same square painted once the record's URL
    // is cleared and then restored.
    const QRect square(5 * w / 50, 42 * h / 50, 6 * h / 50, 6 * h / 50);
    const QImage painted = paintedWithout(true, true).copy(square);
    PoiRecord& record = page->results().resultPage[1];
    const QString url = record.thumbnailUrl;
    ASSERT_FALSE(url.isEmpty());
    record.thumbnailUrl.clear();
    const QImage empty = paintedWithout(true, true).copy(square);
    record.thumbnailUrl = url;
    EXPECT_EQ(painted != empty, row.drawn);
    EXPECT_EQ(QFile::exists(home.filePath(QStringLiteral("Thumb1.jpg"))), row.drawn);
}

INSTANTIATE_TEST_SUITE_P(Downloads, Thumbnails,
                         testing::Values(ThumbnailRow{true, true}, ThumbnailRow{false, false}));

TEST_F(MapSearchTest, ResetTakesThePinsAndTheAnswerAway) {
    ASSERT_TRUE(search(u8("약국")));
    page->ShowSearchBar(1);
    combo()->setEditText(u8("카페"));
    // ResetSearch clears pins, panel, search bar and typed text and leaves no POI.xml; a provider
    // change and its new image do not bring the panel back.
    page->ResetSearch();
    EXPECT_FALSE(page->view().drawMarkers);
    EXPECT_FALSE(page->view().resultPanelShown);
    EXPECT_FALSE(page->view().searchBarShown);
    EXPECT_TRUE(page->results().markerList.empty());
    EXPECT_TRUE(combo()->currentText().isEmpty());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("POI.xml"))));
    page->ProviderChanged();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(page->view().resultPanelShown) << "a new image brings nothing back";
}

// The whole program: the panel's middle opens the business card through the main dialog.
class BusinessCardTest : public testing::Test {
protected:
    // Prepares the screen, settings, an always-OK presenter and the portal as the page fixture
    // does, but builds no page; the program makes its own.
    void SetUp() override {
        ensureGuiApplication();
        ScreenMetrics::configure({480, 640});
        AppSettings::Instance() = AppSettings();
        MessageBox::setPresenter([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
        portal.useForAllServices();
    }
    void TearDown() override {
        app.reset();
        MessageBox::setPresenter({});
    }

    TestHome home;
    PortalServer portal;
    std::unique_ptr<MainApp> app;
};

TEST_F(BusinessCardTest, ThePanelsMiddleOpensTheCardWithTheRecordsValues) {
    app = std::make_unique<MainApp>();
    app->CreateMainWindow();
    MainDialog& dialog = *app->mainDialog();
    auto* canvas = static_cast<CVezGraphDlg*>(dialog.page(0));
    // Pumps events until the condition holds or the wait runs out, then reports the condition one
    // last time.
    auto wait = [&](const std::function<bool()>& done) {
        const QDeadlineTimer deadline(SettleMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    ASSERT_TRUE(wait([&] { return canvas->hasMapImage(); }));
    dialog.OnCommand(MainDialog::CmdSearchBar);
    DialogControl::find<QComboBox>(canvas, CanvasControl::SearchCombo)->setEditText(u8("카페"));
    canvas->search().StartSearch();
    ASSERT_TRUE(wait([&] { return canvas->view().resultPanelShown; }));
    const int w = canvas->width();
    const int h = canvas->height();
    auto tap = [&](int x, int y) {
        canvas->input().OnLButtonDown(x, y);
        canvas->input().OnLButtonUp(x, y);
    };
    // The first tap moves to the second result; its record is copied before the middle tap opens
    // its card, whose fields must then equal the copy's.
    tap(47 * w / 50, 9 * h / 10);
    const PoiRecord record = canvas->results().resultPage[1];
    tap(w / 2, 9 * h / 10);
    ASSERT_EQ(dialog.currentPageIndex(), 11) << "the business card";
    const PoiDetail& card = static_cast<CDetailInfoPopup*>(dialog.page(11))->detail();
    EXPECT_EQ(card.name, record.name);
    EXPECT_EQ(card.address, record.address);
    EXPECT_EQ(card.telephone, record.telephone);
    EXPECT_EQ(card.homepage, record.homepage);
    EXPECT_EQ(card.comment, record.comment);
    EXPECT_EQ(card.category, record.category);
    EXPECT_EQ(card.distance, record.distance);
    EXPECT_EQ(card.rating, record.rating);
    EXPECT_EQ(card.hasThumbnail, 1);
    // The card's thumbnail download must finish and leave its file in the home folder.
    EXPECT_TRUE(wait([&] { return canvas->thumbnailDownloads().runningCount() == 0; }));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Thumb10.jpg"))));
}
