/*
 * Checks that AcquaintanceLayer loads directory rows, places each badge at the view's GeoToClient
 * point less the pan, paints the badge there, and answers a tap with the entries within reach,
 * nearest first. The fixture builds a real directory file, a MapViewState and a CanvasView over
 * it, and adds rows at chosen pixel offsets from the centre. Each test calls load before it asks
 * for positions, paints or near lists.
 */
#include "canvas/AcquaintanceLayer.h"

#include "canvas/CanvasView.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "map/Geodesy.h"
#include "support/GuiApplication.h"
#include "support/TestHome.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {
constexpr double Latitude = 37.5;
constexpr double Longitude = 127.0;
// addAt turns pixel offsets into metres with this factor, so it must match the scale of the
// zoomLevel 13 set in the constructor.
constexpr double MetresPerPixel = 4; // level 13

// A 480 x 640 page over a level-13 image with a margin of 120 pixels each side, moved by a pan,
// and acquaintances in a real directory file at known pixel distances from the centre.
class AcquaintanceLayerTest : public testing::Test {
protected:
    // The application is made once for the suite, before any fixture builds a view or a pixmap.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    AcquaintanceLayerTest() {
        state.centreLatitude = Latitude;
        state.centreLongitude = Longitude;
        state.zoomLevel = 13;
        state.markerWidth = state.markerHeight = 64;
        view.setClientSize(480, 640);
        view.imageInfo = {QStringLiteral("map.png"), 120, 120, 720, 880};
        // With this pan, the row at the centre lands at client (240 - 30, 320 + 20) = (210, 340),
        // as the first test checks.
        view.panOffsetX = 30;
        view.panOffsetY = -20;
        directory.open(home.filePath(QStringLiteral("Directory.db")));
    }

    // An acquaintance dx pixels east and dy pixels north of the centre.
    void addAt(int32_t id, int dx, int dy) {
        const double longitude = OffsetLongitude(Latitude, Longitude, dx * MetresPerPixel);
        // Positive dy moves north, so on the page the row sits dy pixels above the centre.
        const double latitude = OffsetLatitude(Latitude, dy * MetresPerPixel);
        // At 4 m a pixel, the six decimals of a degree that %f writes stay well under a pixel.
        directory.execute(DirectoryStatements::insertSynced(
            QString::number(id), QStringLiteral("지인%1").arg(id), QStringLiteral("서울시"),
            QString::asprintf("%f", latitude), QString::asprintf("%f", longitude)));
    }

    QPoint positionOf(int32_t id) const {
        for (int i = 0; i < layer.laidOutCount(); ++i) {
            if (layer.laidOutEntry(i).id == id)
                return layer.clientPosition(i);
        }
        // ADD_FAILURE records the miss without stopping the test, and (0, 0) is returned.
        ADD_FAILURE() << id << " is not laid out";
        return {};
    }

    QList<int32_t> nearIds(QPoint client) const {
        QList<int32_t> ids;
        for (const AcquaintanceIndex::Entry& entry : layer.near(client))
            ids.append(entry.id);
        return ids;
    }

    TestHome home;
    DirectoryStore directory;
    // Members are built in declaration order, so state exists before view takes it and view before
    // layer takes it.
    MapViewState state;
    CanvasView view{state};
    AcquaintanceLayer layer{view};
};
} // namespace

TEST_F(AcquaintanceLayerTest, BadgesLieWhereGeoToClientPutsThemAfterThePan) {
    addAt(1, 0, 0);
    addAt(2, 100, 50);
    addAt(3, -200, -250);
    addAt(4, 400, 0); // beyond the image's right edge (360 pixels from the centre)
    // A row at latitude and longitude 0 with an empty address lies far outside the image, so with
    // row 4 only three of the five rows are laid out.
    directory.execute(DirectoryStatements::insertSynced(QStringLiteral("5"), QStringLiteral("무"),
                                                        QString(), QStringLiteral("0"),
                                                        QStringLiteral("0")));
    layer.load(directory);
    ASSERT_EQ(layer.laidOutCount(), 3);
    for (int i = 0; i < layer.laidOutCount(); ++i) {
        const AcquaintanceIndex::Entry& entry = layer.laidOutEntry(i);
        // The expectation is rebuilt from the view itself at its current scale, so it holds
        // whatever the pan.
        const QPoint expected =
            view.GeoToClient(view.currentScale(), entry.longitude, entry.latitude) -
            QPoint(view.panOffsetX, view.panOffsetY);
        EXPECT_EQ(layer.clientPosition(i), expected) << entry.id;
    }
    EXPECT_EQ(positionOf(1), QPoint(240 - 30, 320 + 20));

    // Painted there, and nowhere else.
    QPixmap badge(layer.badgeSize());
    badge.fill(Qt::red);
    QImage page(480, 640, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    layer.paint(painter, badge);
    painter.end();
    for (int i = 0; i < layer.laidOutCount(); ++i)
        EXPECT_EQ(page.pixelColor(layer.clientPosition(i)), QColor(Qt::red)) << i;
    // Thirty pixels right of badge 1 is past half of the 48-pixel badge the next test relies on,
    // so that pixel stays white.
    EXPECT_EQ(page.pixelColor(positionOf(1) + QPoint(30, 0)), QColor(Qt::white));
}

TEST_F(AcquaintanceLayerTest, ATapListsExactlyTheAcquaintancesWithinHalfABadgeNearestFirst) {
    addAt(1, 0, 0);
    addAt(2, 10, 0);
    addAt(3, 0, -20);
    addAt(4, 30, 0); // the badge is 48 pixels: 24 is the radius
    addAt(5, 200, 200);
    layer.load(directory);
    const QPoint centre = positionOf(1);
    // From a tap at +2, row 1 is 2 away, row 2 is 8, and row 3 is about 20.1 (2 across, 20 down).
    // Row 4 is 28 away, outside the radius of 24.
    EXPECT_EQ(nearIds(centre + QPoint(2, 0)), QList<int32_t>({1, 2, 3}));
    // At +25, row 4 is 5 away and row 2 is 15. Row 1, at exactly 25, and row 3, at about 32, lie
    // outside.
    EXPECT_EQ(nearIds(centre + QPoint(25, 0)), QList<int32_t>({4, 2}));
    EXPECT_TRUE(nearIds(centre + QPoint(100, 100)).empty());
}

TEST_F(AcquaintanceLayerTest, ACrowdedSpotIsDrawnOnceButEveryoneIsListed) {
    for (int id = 1; id <= 50; ++id)
        addAt(id, id % 3, id % 2);
    layer.load(directory);
    EXPECT_EQ(layer.laidOutCount(), 50);
    EXPECT_LE(layer.drawnCount(), 4);
    EXPECT_EQ(layer.near(layer.clientPosition(0)).size(), 50u);
}
