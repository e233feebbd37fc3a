/*
 * Checks, for each of five map providers, that a map fetched around a business from the portal's
 * data set shows that business's mark exactly at the image centre. One PortalServer serves the
 * whole suite, and each SetUp makes it the endpoint of every service. loneBusiness picks the
 * place, and MapFetchWorker runs the fetch on the calling thread and reports to a MessageRecorder.
 * The decoded image file is then sampled around its centre for the mark colour.
 */
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "canvas/MapViewState.h"
#include "map/Geodesy.h"
#include "map/ImageDecoding.h"
#include "map/MapCache.h"
#include "map/MapFetchRequest.h"
#include "map/MapFetchWorker.h"
#include "map/MapImageResult.h"
#include "support/MessageRecorder.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
// A default Place of (0, 0) is what loneBusiness returns when the data file cannot be opened or
// holds no businesses, and the test treats latitude 0 as that failure.
struct Place {
    double latitude = 0;
    double longitude = 0;
};

// The business of the portal's data set that lies farthest from any other, so that the mark at
// the image centre can only be its own.
Place loneBusiness() {
    QFile file(QStringLiteral(ORVINA_SOURCE_DIR "/resources/portal/seoul.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing "businesses" key gives an empty array, so no place is chosen and the default (0,
    // 0) comes back.
    const QJsonArray businesses = QJsonDocument::fromJson(file.readAll())["businesses"].toArray();
    Place best;
    double bestDistance = 0;
    for (const QJsonValue& a : businesses) {
        const Place place{a["lat"].toDouble(), a["lon"].toDouble()};
        double nearest = std::numeric_limits<double>::max();
        for (const QJsonValue& b : businesses) {
            const double d = GreatCircleDistance(place.latitude, b["lat"].toDouble(),
                                                 place.longitude, b["lon"].toDouble());
            // A distance of 0 is the business itself, or another at the very same point, and must
            // not count as its nearest neighbour.
            if (d > 0)
                nearest = std::min(nearest, d);
        }
        // Keeps the business whose nearest neighbour is farthest away. The 1e6 bound drops a
        // business that found no other point, whose nearest stays at the double maximum. Ties keep
        // the first one seen, because the comparison is strict.
        if (nearest > bestDistance && nearest < 1e6) {
            bestDistance = nearest;
            best = place;
        }
    }
    return best;
}

// Loose thresholds (red above 170, green below 90, blue below 110) accept a JPEG-shifted pixel
// such as (215, 40, 70).
bool isMark(QRgb pixel) {
    // The portal's mark colour is (230, 20, 50); JPEG answers blur it a little.
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 110;
}

class MapPortalTest : public ::testing::TestWithParam<uint32_t> {
protected:
    // One server serves the whole suite, so all five provider runs share it. SetUp checks that it
    // is running, so a start failure fails each test with the server's error text.
    static void SetUpTestSuite() { portal = std::make_unique<PortalServer>(); }
    static void TearDownTestSuite() { portal.reset(); }

    void SetUp() override {
        ASSERT_TRUE(portal->isRunning()) << portal->errorText().toStdString();
        portal->useForAllServices();
        // These are global settings, so each parameter run sets them again before its fetch.
        UseCachedMapImage = false;
        AppSettings::Instance().imageFactor = 3;
    }

    static std::unique_ptr<PortalServer> portal;
    TestHome home;
};

std::unique_ptr<PortalServer> MapPortalTest::portal;
} // namespace

TEST_P(MapPortalTest, PlaceAtTheCentreLiesAtTheImageCentre) {
    const Place place = loneBusiness();
    // Latitude 0 means loneBusiness found no place.
    ASSERT_NE(place.latitude, 0);
    MapViewState& view = MapViewState::Instance();
    view.centreLatitude = place.latitude;
    view.centreLongitude = place.longitude;

    MessageRecorder canvas;
    MapFetchRequest request;
    request.canvas = &canvas;
    request.provider = GetParam();
    // levelScale[13] is 2^(13−13) = 1, the scale of the default level.
    request.scale = view.levelScale[13];
    request.width = 240;
    request.height = 268;
    request.centreLatitude = place.latitude;
    request.centreLongitude = place.longitude;
    // Runs on this thread, so when it returns the recorder already holds every message it posted.
    MapFetchWorker(&request);
    ASSERT_EQ(canvas.messages.size(), 1u);
    ASSERT_EQ(canvas.messages[0].message, MsgMapImageReady);
    // The result arrives as a pointer packed into the message's wParam, so it is cast back.
    const auto* result = reinterpret_cast<const MapImageResult*>(canvas.messages[0].wParam);

    const QImage image = LoadImageFileBitmap(result->imagePath);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), result->imageWidth);
    EXPECT_EQ(image.height(), result->imageHeight);
    // Integer halving, so a 240-wide image has its centre at column 120.
    const int cx = result->imageWidth / 2;
    const int cy = result->imageHeight / 2;
    // The mark covers the centre and the four diagonal points two pixels out, but not the axis
    // points seven pixels out. It is therefore a small dot, centred within a few pixels.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}})
        EXPECT_TRUE(isMark(image.pixel(cx + dx, cy + dy))) << dx << "," << dy;
    for (const auto& [dx, dy] : {std::pair{-7, 0}, {7, 0}, {0, -7}, {0, 7}})
        EXPECT_FALSE(isMark(image.pixel(cx + dx, cy + dy))) << dx << "," << dy;
}

// Provider ids 1 to 5, the same ids that ZoomRangeMessage takes.
INSTANTIATE_TEST_SUITE_P(EveryProvider, MapPortalTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));
