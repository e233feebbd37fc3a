/*
 * Tests the map page dialog against the embedded portal. It covers the image size asked for on
 * each screen, when timer ticks, resizes, zoom steps and provider changes fetch again, and how
 * failures and out-of-range levels are reported. It also covers what happens to an image that
 * arrives while drawing is off, and what the page stores or relays when it is destroyed or a card
 * is picked. Each test shows the page, waits with settle, then drives one path and reads the
 * portal log, the view state and the message boxes shown.
 */
#include "MapPageFixture.h"
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "map/MapImageResult.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <cstring>
#include <gtest/gtest.h>

namespace {
class CVezGraphDlgTest : public MapPageFixture {
protected:
    CVezGraphDlg& show(QSize client = {240, 268}) {
        return showPage(client, CVezGraphDlg::RefreshSeconds);
    }
    // The texts of the message boxes shown.
    QStringList shownTexts() const {
        QStringList texts;
        for (const QString& box : boxes)
            texts.append(box.section(u'|', 1));
        return texts;
    }
};

// One screen: the client size, the query fragment the portal must receive for it, and the uiScale
// the view must pick.
struct SizeRow {
    QSize client;
    const char* request;
    int uiScale;
};

class RequestSize : public CVezGraphDlgTest, public testing::WithParamInterface<SizeRow> {};
} // namespace

// The narrow page asks for three times its size so that it can pan over the spare margin; the
// wide one for its own size. The first image comes at once, not at the first timer tick.
TEST_P(RequestSize, FollowsTheRealClientSize) {
    const SizeRow row = GetParam();
    CVezGraphDlg& canvas = show(row.client);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(canvas.hasMapImage()) << std::hex << canvas.lastMapFailure();
    EXPECT_TRUE(portal.logWith(row.request).contains(row.request)) << portal.log().constData();
    EXPECT_EQ(canvas.view().uiScale, row.uiScale);
    // The zoom-in square scales with uiScale: 40 pixels wide on the narrow page, 80 on the wide
    // one.
    EXPECT_EQ(canvas.layout().zoomInRect.width(), 20 * row.uiScale);
    // The first image is fetched for the unpanned view, so the offset stays 0.
    EXPECT_EQ(canvas.view().panOffsetX, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, RequestSize,
                         testing::Values(SizeRow{{240, 268}, "width=720&height=804", 2},
                                         SizeRow{{480, 588}, "width=480&height=588", 4}));

TEST_F(CVezGraphDlgTest, WithoutGpsTheTimerFetchesNothingMoreAndAResizeFetchesTheNewSize) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    canvas.Refresh(1518);
    // Two timer ticks leave the request count at the first image's one.
    canvas.Refresh(1518);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mapRequests(), 1);
    // Host and page are both resized so the client really becomes 268 x 240. Three times that, 804
    // x 720, is what the portal must see.
    host->resize(268, 240);
    canvas.resize(268, 240);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(portal.logWith("width=804&height=720").contains("width=804&height=720"));
    EXPECT_EQ(canvas.view().imageInfo.imageWidth, 804);
}

TEST_F(CVezGraphDlgTest, ThreeQuickZoomStepsMakeOneRequestWithAPreview) {
    AppSettings::Instance().zoomLevel = 10;
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    // The portal's z runs opposite to the level: level 10 asks for z=6, and level 13 asks for z=3
    // further down.
    EXPECT_TRUE(portal.logWith("z=6&").contains("z=6&"));
    canvas.ZoomIn();
    canvas.ZoomIn();
    canvas.ZoomIn();
    // Each step halves the preview zoom, so three steps from 10 to 13 give 1/8. The level and the
    // slider move at once, while no download has started yet.
    EXPECT_EQ(canvas.view().previewZoom, 0.125f);
    EXPECT_EQ(canvas.trackbar()->value(), 13);
    EXPECT_EQ(AppSettings::Instance().zoomLevel, 13u);
    EXPECT_FALSE(canvas.view().downloadBusy);
    const QDeadlineTimer deadline(15000);
    // The single request for level 13 arrives later, so events are pumped for up to 15 seconds
    // until it shows in the count.
    while (mapRequests() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mapRequests(), 2);
    EXPECT_TRUE(portal.log().contains("z=3&"));
    EXPECT_EQ(canvas.view().previewZoom, 1.0f);
}

TEST_F(CVezGraphDlgTest, AFailedDownloadSaysSoAndLeavesTheNextRequestFree) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    // With the portal stopped, ProviderChanged forces a fetch that must fail.
    portal.stop();
    canvas.ProviderChanged();
    ASSERT_TRUE(settle());
    EXPECT_EQ(canvas.lastMapFailure(), uint32_t(MsgMapFetchFailed));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("맵을 다운로드할 수 없습니다.")));
    // After the failure the page timer is off and the previous image is still kept.
    EXPECT_FALSE(canvas.isPageTimerRunning());
    EXPECT_TRUE(canvas.hasMapImage());
}

TEST_F(CVezGraphDlgTest, AnImageArrivingWhileDrawingIsOffIsDropped) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    const QImage before = canvas.paintedImage();
    canvas.SetDrawingEnabled(0);
    canvas.view().previewZoom = 0.5f;
    canvas.view().downloadBusy = true;
    MapImageResult result;
    result.imagePath = home.filePath(QStringLiteral("map.jpg"));
    result.imageWidth = 10;
    result.imageHeight = 10;
    // The result is passed by address in the first parameter. With drawing off, the page clears
    // the preview and busy state but keeps the 720-pixel-wide image it had.
    canvas.handleMessage(MsgMapImageReady, reinterpret_cast<uintptr_t>(&result), 0);
    EXPECT_EQ(canvas.view().previewZoom, 1.0f);
    EXPECT_FALSE(canvas.view().downloadBusy);
    EXPECT_EQ(canvas.view().imageInfo.imageWidth, 720);
    // The page is white while the map is not drawn.
    const QImage off = canvas.paintedImage();
    // (120, 134) is the middle of the 240 x 268 client.
    EXPECT_EQ(off.pixel(120, 134), qRgb(255, 255, 255));
    canvas.SetDrawingEnabled(1);
    ASSERT_TRUE(settle());
    // Turning drawing back on paints the kept image again, matching the earlier pixel at that
    // point.
    EXPECT_EQ(canvas.paintedImage().pixel(120, 134), before.pixel(120, 134));
}

TEST_F(CVezGraphDlgTest, PlusAndMinusButtonsStepTheLevelAndTheZoomBarShowsThem) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    // The buttons are found by their control ids, used as object names.
    auto* plus = canvas.findChild<QPushButton*>(QStringLiteral("1012"));
    auto* minus = canvas.findChild<QPushButton*>(QStringLiteral("1013"));
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(plus->text(), QStringLiteral("+"));
    EXPECT_EQ(minus->text(), QStringLiteral("-"));
    EXPECT_FALSE(plus->isVisible());
    // They stay hidden until the zoom bar is shown.
    canvas.ShowZoomBar(1);
    EXPECT_TRUE(plus->isVisible());
    EXPECT_TRUE(canvas.trackbar()->isVisible());
    minus->click();
    minus->click();
    plus->click();
    EXPECT_EQ(MapViewState::Instance().zoomLevel, 12);
    // Two steps out and one in from level 13 leave level 12. The preview doubles per level out and
    // halves per level in: 2 * 2 / 2 = 2.
    EXPECT_EQ(canvas.view().previewZoom, 2.0f);
    canvas.ShowZoomBar(0);
    EXPECT_FALSE(minus->isVisible());
}

// Leaving the page keeps the view's offset and the search history for the settings file, and
// drops the last search answer.
TEST_F(CVezGraphDlgTest, DestructionStoresTheOffsetAndHistoryAndDeletesTheAnswer) {
    AppSettings& settings = AppSettings::Instance();
    std::strcpy(settings.searchHistoryTable[0], "\xb1\xe8\xb9\xe4"); // 김밥 in CP949
    std::strcpy(settings.searchHistoryTable[1], "pizza");
    // This value is overwritten, since destruction writes the view's offset, 12 and -3.
    settings.panOffsetX = 7;
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    auto* combo = canvas.findChild<QComboBox*>(QStringLiteral("1139"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("김밥"));
    // The added item becomes the third entry the stored history must carry.
    combo->addItem(QStringLiteral("순두부"));
    canvas.view().panOffsetX = 12;
    canvas.view().panOffsetY = -3;
    home.write(QStringLiteral("POI.xml"), "<x/>");
    canvas.DestroyWindow();
    EXPECT_EQ(settings.panOffsetX, 12);
    EXPECT_EQ(settings.panOffsetY, -3);
    // Each combo entry is stored in order and followed by a newline, in the same encoding as the
    // table it was read from.
    EXPECT_STREQ(settings.searchHistoryText, "\xb1\xe8\xb9\xe4\npizza\n\xbc\xf8\xb5\xce\xba\xce\n");
    // Destruction deletes the search answer file written to the home folder.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("POI.xml"))));
}

// A card chosen in the page's pop-up list goes on to the main dialog, and the page is free again.
TEST_F(CVezGraphDlgTest, ContactCardIsRelayedToTheParent) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    canvas.view().downloadBusy = true;
    int card = 0;
    // The test checks that the page passes the message on to the host and clears downloadBusy.
    canvas.handleMessage(MsgShowContactCard, reinterpret_cast<uintptr_t>(&card), 0);
    EXPECT_EQ(host->messages, std::vector<uint32_t>{MsgShowContactCard});
    EXPECT_FALSE(canvas.view().downloadBusy);
}

// A level beyond the portal's range is said in the portal's words; the page is free again and
// keeps its image.
TEST_F(CVezGraphDlgTest, LevelOutsideThePortalsRangeIsSaid) {
    const struct {
        uint32_t provider;
        uint32_t message;
        const char* text;
    } rows[] = {{1, MsgNaverZoomOutOfRange, "네이버맵은 11단계까지만 지원합니다."},
                {5, MsgDaumZoomOutOfRange, "다음맵은 12단계까지만 지원합니다."}};
    // Level 4 is served by the provider in use, since the first image must arrive, but it is out
    // of range for both providers in the table.
    AppSettings::Instance().zoomLevel = 4;
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(canvas.hasMapImage());
    for (const auto& row : rows) {
        // Boxes are cleared for each row, so each check sees only that provider's message.
        boxes.clear();
        AppSettings::Instance().mapProvider = row.provider;
        canvas.ProviderChanged();
        ASSERT_TRUE(settle());
        EXPECT_EQ(canvas.lastMapFailure(), row.message);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(row.text)});
        // After the refusal the cursor is back to the arrow.
        EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(canvas.hasMapImage());
    }
}

// A place picked elsewhere stays the centre of the image fetched for it.
TEST_F(CVezGraphDlgTest, ShownPlaceIsTheCentreOfItsImage) {
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(settle());
    canvas.ShowPlace(37.55, 126.99);
    ASSERT_TRUE(settle());
    EXPECT_EQ(MapViewState::Instance().centreLatitude, 37.55);
    EXPECT_EQ(MapViewState::Instance().centreLongitude, 126.99);
    // The request carries the new centre to six decimals.
    EXPECT_TRUE(portal.logWith("lat=37.550000&lon=126.990000").contains("lat=37.550000"));
}
