/*
 * Tests CDetailInfoPopup, the business detail card, by drawing it into images and sending it
 * synthetic mouse releases and messages. shown calls setDetail and grabs the card. Tests compare
 * boxes from card.layout() with the plain background, with star pictures from PictureCache, or
 * with the isRed and isDark colour tests. Taps are checked through RecordingLauncher's records of
 * launches and PageHost's list of messages the card sends to its host.
 */
#include "search/CDetailInfoPopup.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "map/PictureCache.h"
#include "map/PictureIds.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/RecordingLauncher.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
bool isRed(QRgb pixel) {
    // Loose thresholds, so anti-aliased edges of red text still count as red.
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}
bool isDark(QRgb pixel) {
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

class CDetailInfoPopupTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        ensureGuiApplication();
        // The card is shown in the host before each test, so grab and isVisible apply to a shown
        // widget.
        host.show(card);
    }

    PoiDetail business() const {
        PoiDetail detail;
        detail.name = QStringLiteral("가람 순두부");
        detail.locationQuery = QStringLiteral("시청");
        detail.address = QStringLiteral("서울 중구 태평로1가 31");
        detail.homepage = QStringLiteral("http://garam.example.kr/");
        detail.comment = QStringLiteral("두부 요리 전문점");
        detail.telephone = QStringLiteral("02-777-0000");
        detail.distance = QStringLiteral("350m");
        detail.category = QStringLiteral("음식점");
        detail.rating = 3;
        return detail;
    }
    QImage shown(const PoiDetail& detail) {
        card.setDetail(detail);
        // Converted to RGB32 so pixel values compare in one format.
        return card.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void tap(QPoint point) {
        // Only a button release is sent; every tap in these tests acts on the release alone.
        QMouseEvent release(QEvent::MouseButtonRelease, point, card.mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&card, &release);
    }
    QRect star(int i) const {
        // Stars are 18 by 18 and sit side by side from layout().stars; star(4), the fifth, starts
        // 72 pixels right.
        return QRect(card.layout().stars + QPoint(18 * i, 0), QSize(18, 18));
    }
    static bool isPlain(const QImage& image, const QRect& box, QRgb background) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixel(x, y) != background)
                    return false;
        return true;
    }

    PageHost host;
    CDetailInfoPopup card{nullptr, nullptr};
    RecordingLauncher launcher;
};
} // namespace

TEST_F(CDetailInfoPopupTest, RatingThreeShowsThreeFullStarsThenTwoEmpty) {
    PoiDetail detail = business();
    // A rating of 7 lies outside the five stars and draws none, giving a starless image to paint
    // the expected stars onto.
    detail.rating = 7;
    const QImage none = shown(detail);
    const QRgb background = none.pixel(star(0).topLeft());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(isPlain(none, star(i), background)) << "rating 7 draws no star " << i;
    const QImage& full = PictureCache::keyed(PictureId::FullStar, PictureKey::Black);
    const QImage& empty = PictureCache::keyed(PictureId::EmptyStar, PictureKey::Black);
    ASSERT_FALSE(full.isNull());
    ASSERT_FALSE(empty.isNull());
    QImage expected = none;
    {
        QPainter painter(&expected);
        for (int i = 0; i < 5; ++i)
            painter.drawImage(star(i), i < 3 ? full : empty);
    }
    const QImage three = shown(business());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(three.copy(star(i)), expected.copy(star(i))) << i;
    // Makes sure the full and empty pictures really differ, or the comparison above could not tell
    // a wrong count.
    EXPECT_NE(three.copy(star(2)), three.copy(star(3)));
}

TEST_F(CDetailInfoPopupTest, DistanceInRedDirectlyAfterTheQueryAndFrom) {
    const QImage image = shown(business());
    const QRect line = card.layout().distance;
    // The card font at textFontHeight measures the query plus its suffix, giving the x where the
    // red distance should start.
    const QFontMetrics metrics(CDetailInfoPopup::cardFont(card.layout().textFontHeight, 300));
    const int redStart = line.left() + metrics.horizontalAdvance(QStringLiteral("시청(으)로부터"));
    int firstRed = -1;
    int lastDark = -1;
    for (int x = line.left(); x <= line.right(); ++x) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            if (isRed(image.pixel(x, y)) && firstRed < 0)
                firstRed = x;
            if (isDark(image.pixel(x, y)))
                lastDark = x;
        }
    }
    // Red starts no earlier than the end of the prefix and at most 5 pixels after it.
    EXPECT_GE(firstRed, redStart);
    EXPECT_LE(firstRed, redStart + 5) << "a digit's own side bearing at most";
    // Dark text ends before the red and after the query alone, so the suffix after the query is
    // drawn dark as well.
    EXPECT_LT(lastDark, redStart);
    EXPECT_GT(lastDark, line.left() + metrics.horizontalAdvance(QStringLiteral("시청")));

    PoiDetail withoutDistance = business();
    withoutDistance.distance.clear();
    PoiDetail withoutQuery = business();
    withoutQuery.locationQuery.clear();
    // Without a distance or without a query, the whole distance line stays blank.
    for (const PoiDetail& missing : {withoutDistance, withoutQuery}) {
        const QImage without = shown(missing);
        EXPECT_TRUE(isPlain(without, line, without.pixel(line.topLeft())));
    }
}

TEST_F(CDetailInfoPopupTest, WithoutTelephoneNeitherNumberNorPicture) {
    const QImage with = shown(business());
    auto* telephone = DialogControl::find<QLabel>(&card, CDetailInfoPopup::IdTelephone);
    EXPECT_TRUE(telephone->isVisible());
    EXPECT_EQ(telephone->text(), QStringLiteral("02-777-0000"));
    const QRect picture = card.layout().telephonePicture;
    // The background reference comes from the card's bottom-left pixel, since the picture's own
    // corner may belong to the icon.
    EXPECT_FALSE(isPlain(with, picture, with.pixel(0, card.height() - 1)));

    PoiDetail detail = business();
    detail.telephone.clear();
    const QImage without = shown(detail);
    EXPECT_FALSE(telephone->isVisible());
    EXPECT_TRUE(isPlain(without, picture, without.pixel(picture.topLeft())));
}

TEST_F(CDetailInfoPopupTest, ThumbnailArrivesWith0x591IntoItsSquare) {
    PoiDetail detail = business();
    detail.hasThumbnail = 1;
    const QImage before = shown(detail);
    QImage thumbnail(30, 30, QImage::Format_RGB32);
    thumbnail.fill(Qt::green);
    // The message carries a pointer to the image in its last argument, so the image must outlive
    // the send.
    sendMessage(&card, MsgPopupThumbnailReady, 0, reinterpret_cast<intptr_t>(&thumbnail));
    const QImage after = card.grab().toImage();
    // The 30 by 30 thumbnail fills a square of side width / 4 at (10, 10): both corners inside are
    // green, and the pixel just past it is not.
    const int side = card.width() / 4;
    EXPECT_EQ(after.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(after.pixelColor(10 + side - 1, 10 + side - 1), QColor(Qt::green));
    EXPECT_NE(after.pixelColor(10 + side, 10 + side), QColor(Qt::green));
    EXPECT_NE(before.pixelColor(10, 10), QColor(Qt::green));
    // The next business starts without the last one's thumbnail.
    EXPECT_NE(shown(detail).pixelColor(10, 10), QColor(Qt::green));
}

TEST_F(CDetailInfoPopupTest, TapsOpenTheHomepageDialOrClose) {
    shown(business());
    tap(card.layout().homepage.center());
    tap(card.layout().telephonePicture.center());
    ASSERT_EQ(launcher.records.size(), 2u);
    EXPECT_EQ(launcher.records[0],
              ShellLauncher::browserRecord(QStringLiteral("http://garam.example.kr/")));
    EXPECT_EQ(launcher.records[1].file, QStringLiteral("tel:02-777-0000"));
    // Homepage and telephone taps launch something but send the host no message.
    EXPECT_TRUE(host.messages.empty());

    tap(card.layout().address.center());
    // A tap on the address closes the page.
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
    // Closing emptied homepage and telephone.
    tap(card.layout().homepage.center());
    tap(card.layout().telephonePicture.center());
    // After closing, the same taps launch nothing more.
    EXPECT_EQ(launcher.records.size(), 2u);
}

TEST_F(CDetailInfoPopupTest, HomepagesOtherThanWebAddressesAndEmptyBoxesDoNothing) {
    PoiDetail detail = business();
    // Three taps that must do nothing: a homepage that is not a web address, an empty address box,
    // and the right edge at the height of the stars.
    detail.homepage = QStringLiteral("file:///etc/passwd");
    detail.address.clear();
    shown(detail);
    tap(card.layout().homepage.center());
    tap(card.layout().address.center());
    tap(QPoint(card.width() - 2, card.layout().stars.y()));
    EXPECT_TRUE(launcher.records.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(CDetailInfoPopupTest, TheCloseButtonGoesBackAndEverythingStaysOnTheCard) {
    shown(business());
    auto* close = DialogControl::find<QPushButton>(&card, CDetailInfoPopup::IdClose);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("닫기"));
    // The close button must lie inside the card and clear of the fifth star.
    EXPECT_TRUE(card.rect().contains(close->geometry()));
    EXPECT_FALSE(close->geometry().intersects(star(4)));
    close->click();
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
}
