// Map images of the five providers: requests formed as the program forms them, and every
// business of the data set drawn at the pixel where the map canvas places it.
#include "PortalTestSupport.h"
#include "map/Geodesy.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Latitude and longitude as read from the data set, with no range check.
struct Place {
    double latitude;
    double longitude;
};

std::vector<Place> businessPlaces() {
    QFile file(QStringLiteral(ORVINA_SOURCE_DIR "/resources/portal/seoul.json"));
    std::vector<Place> places;
    if (!file.open(QIODevice::ReadOnly))
        return places;
    const QJsonArray list = QJsonDocument::fromJson(file.readAll())
                                .object()
                                .value(QLatin1String("businesses"))
                                .toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject business = value.toObject();
        places.push_back({business.value(QLatin1String("lat")).toDouble(),
                          business.value(QLatin1String("lon")).toDouble()});
    }
    return places;
}

// Numbered from 1 so that caseName can index its name table with the value directly; slot 0 of
// that table stays empty.
enum Provider { Naver = 1, Yahoo, Google, Paran, Daum };

// The view of the canvas: 240 x 268 with image factor 3, as on a small handheld.
constexpr int ViewWidth = 240;
// Requested images are the view times Factor, 720 x 804, which is the size the Yahoo, Paran and
// Daum cases expect back.
constexpr int ViewHeight = 268;
constexpr int Factor = 3;

struct PlanePoint {
    double x = 0;
    double y = 0;
};

// The map centre in a plane, through the portal's conversion service as the program does it.
PlanePoint toPlane(const char* plane, const Place& centre) {
    // Longitude goes in as x and latitude as y, each with eleven decimals. The reply's after/x and
    // after/y are read back, and a missing element yields 0 through XmlReply::number.
    char target[300];
    std::snprintf(target, sizeof target,
                  "/service/coordconverter.php?appid=app&x=%.11f&y=%.11f&before=WGS&after=%s"
                  "&output=xml",
                  centre.longitude, centre.latitude, plane);
    const XmlReply xml(portalGet(target).body);
    return {xml.number("root/ResultSet/body/after/x"), xml.number("root/ResultSet/body/after/y")};
}

// The request path of a provider for a level's scale, as the map download forms it.
std::string mapTarget(Provider provider, float scale, const Place& centre) {
    // n is log2 of the scale rounded to nearest: scale 8 gives 3, scale 1 gives 0, and scale 0.25
    // gives floor(-2 + 0.5) = -2. Each provider turns n into its own level number below.
    const int n = int(std::floor(std::log(double(scale)) / std::log(2.0) + 0.5));
    char target[400];
    switch (provider) {
    case Naver: {
        const PlanePoint p = toPlane("KTM", centre);
        // The box is centred on the KTM point with half side int(scale * 2000), and top is the
        // larger y. At scale 1 that is 2000 with lvl 3; at scale 8 it is 16000 with lvl 6.
        const double half = double(int(scale * 2000.0f));
        std::snprintf(target, sizeof target, "/?left=%f&top=%f&right=%f&bottom=%f&lvl=%d",
                      p.x - half, p.y + half, p.x + half, p.y - half, n + 3);
        break;
    }
    case Yahoo:
        // Yahoo takes the degrees directly, z = n + 3, and the full requested image size.
        std::snprintf(target, sizeof target,
                      "/CustIMG/getCustImg2.php?z=%d&t=YAHOO_MAP&lat=%f&lon=%f&ftype=oct&width=%d"
                      "&height=%d",
                      n + 3, centre.latitude, centre.longitude, ViewWidth * Factor,
                      ViewHeight * Factor);
        break;
    case Google:
        // Google asks a fixed 640 x 640 satellite image with zoom 15 - n, so zoom rises as scale
        // falls: 12, 15 and 17 for scales 8, 1 and 0.25.
        std::snprintf(target, sizeof target,
                      "/staticmap?center=%f,%f&zoom=%d&size=%dx%d&maptype=satellite"
                      "&key=STATIC_KEY_0&format=jpg",
                      centre.latitude, centre.longitude, 15 - n, 640, 640);
        break;
    case Paran: {
        const PlanePoint p = toPlane("TM", centre);
        // Paran takes the TM point truncated to int and LEVEL 9 - n, which is 6, 9 and 11 for
        // scales 8, 1 and 0.25.
        std::snprintf(target, sizeof target,
                      "/servlet/gisservice.mapdown?CX=%d&CY=%d&SW=%d&SH=%d&LEVEL=%d", int(p.x),
                      int(p.y), ViewWidth * Factor, ViewHeight * Factor, 9 - n);
        break;
    }
    case Daum: {
        const PlanePoint p = toPlane("TM", centre);
        // Daum sends SCALE as scale * 10 and the TM coordinates times 2.5 truncated to long. At
        // scale 1 that gives SCALE=10.000000.
        std::snprintf(target, sizeof target,
                      "/map/etc/saveMap.jsp?SCALE=%f&MX=%ld&MY=%ld&S=0&IW=%d&IH=%d&LANG=0"
                      "&IMGOFFSET=0,25",
                      double(scale * 10.0f), long(p.x * 2.5), long(p.y * 2.5), ViewWidth * Factor,
                      ViewHeight * Factor);
        break;
    }
    }
    // Each of the five cases above fills target before it is copied out up to its terminator.
    return target;
}

// Where the canvas puts a place on the image: its GeoToClient offsets from the image centre.
QPoint expectedPixel(const Place& place, const Place& centre, float scale, const QSize& image) {
    // k maps a distance onto pixels, one pixel per 4 * scale units. At scale 1 a place 400 units
    // east lands 100 pixels right of the middle, and int() truncates toward zero.
    const double k = 1.0 / (4.0 * double(scale));
    const int dx = int(k * EastWestDistance(place.latitude, centre.longitude, place.longitude));
    const int dy = int(k * NorthSouthDistance(centre.latitude, place.latitude));
    // The distances carry no sign, so the side comes from comparing coordinates. A place east of
    // the centre goes right of the middle, and one north of it goes up, since image y grows
    // downward.
    return {image.width() / 2 + (centre.longitude - place.longitude < 0 ? dx : -dx),
            image.height() / 2 + (centre.latitude - place.latitude < 0 ? -dy : dy)};
}

// A drawn mark is a pixel with strong red and weak green and blue; these three thresholds are the
// whole colour test.
bool isMark(QRgb pixel) {
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 110;
}

// One parameter row: the provider, the map level, the format name handed to QImage::fromData, and
// the size the decoded image must have.
struct MapCase {
    Provider provider;
    int level;
    const char* format;
    QSize size;
};

// Builds case names such as NaverLevel13, indexing the table by the Provider value.
std::string caseName(const testing::TestParamInfo<MapCase>& info) {
    static const char* names[] = {"", "Naver", "Yahoo", "Google", "Paran", "Daum"};
    return std::string(names[info.param.provider]) + "Level" + std::to_string(info.param.level);
}

class MapPixels : public testing::TestWithParam<MapCase> {};
} // namespace

TEST_P(MapPixels, EveryBusinessLiesWhereTheCanvasPutsIt) {
    const MapCase& row = GetParam();
    // Level 13 gives scale 1, and each level lower doubles the scale, so levels 10, 13 and 15 give
    // 8, 1 and 0.25.
    const float scale = std::ldexp(1.0f, 13 - row.level);
    const std::vector<Place> places = businessPlaces();
    // Stops before any request if the data set could not be read or held no businesses.
    ASSERT_FALSE(places.empty());
    // A little off the first business, so that it is not simply the image centre.
    const Place centre{
        OffsetLatitude(places[0].latitude, -23.0 * 4 * double(scale)),
        OffsetLongitude(places[0].latitude, places[0].longitude, 37.0 * 4 * double(scale))};
    const RawHttpResponse response = portalGet(mapTarget(row.provider, scale, centre));
    ASSERT_EQ(response.status, 200) << response.body;
    // The row's format name forces the decoder, so a body in any other format gives a null image
    // and the next assertion fails.
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(response.body.data()),
                                          int(response.body.size()), row.format);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), row.size);
    int checked = 0;
    for (const Place& place : places) {
        const QPoint pixel = expectedPixel(place, centre, scale, image.size());
        // Clear of the edges and of the demo badge in the lower left corner.
        if (!QRect(6, 6, image.width() - 12, image.height() - 12).contains(pixel) ||
            (pixel.x() < 100 && pixel.y() > image.height() - 30))
            continue;
        ++checked;
        EXPECT_TRUE(isMark(image.pixel(pixel)))
            << "place " << place.latitude << ", " << place.longitude << " at " << pixel.x() << ","
            << pixel.y() << " colour " << std::hex << image.pixel(pixel);
    }
    // Places outside the checked area are skipped, so this keeps the test from passing when every
    // place was skipped.
    EXPECT_GE(checked, 1);
}

// Fifteen cases cover every provider at levels 10, 13 and 15. Naver is checked against 1000 x 1000
// PNG and Google against 640 x 640 JPEG, the others against the requested 720 x 804.
INSTANTIATE_TEST_SUITE_P(
    FiveProvidersThreeLevels, MapPixels,
    testing::Values(MapCase{Naver, 10, "PNG", {1000, 1000}},
                    MapCase{Naver, 13, "PNG", {1000, 1000}},
                    MapCase{Naver, 15, "PNG", {1000, 1000}}, MapCase{Yahoo, 10, "JPEG", {720, 804}},
                    MapCase{Yahoo, 13, "JPEG", {720, 804}}, MapCase{Yahoo, 15, "JPEG", {720, 804}},
                    MapCase{Google, 10, "JPEG", {640, 640}},
                    MapCase{Google, 13, "JPEG", {640, 640}},
                    MapCase{Google, 15, "JPEG", {640, 640}}, MapCase{Paran, 10, "PNG", {720, 804}},
                    MapCase{Paran, 13, "PNG", {720, 804}}, MapCase{Paran, 15, "PNG", {720, 804}},
                    MapCase{Daum, 10, "PNG", {720, 804}}, MapCase{Daum, 13, "PNG", {720, 804}},
                    MapCase{Daum, 15, "PNG", {720, 804}}),
    caseName);

TEST(MapImages, ImagesAreInTheFormatOfTheirFileName) {
    // Scale 1 is used for all five providers, so n is 0 in each request.
    const Place centre{37.564825, 126.976932};
    const struct {
        Provider provider;
        const char* contentType;
        const char* magic;
    } rows[] = {{Naver, "image/png", "\x89PNG"},
                {Yahoo, "image/jpeg", "\xff\xd8\xff"},
                {Google, "image/jpeg", "\xff\xd8\xff"},
                {Paran, "image/png", "\x89PNG"},
                {Daum, "image/png", "\x89PNG"}};
    for (const auto& row : rows) {
        const RawHttpResponse response = portalGet(mapTarget(row.provider, 1.0f, centre));
        EXPECT_TRUE(response.hasHeader(std::string("Content-Type: ") + row.contentType));
        // compare yields 0 only when the body begins with the row's leading bytes; a body shorter
        // than them compares unequal.
        EXPECT_EQ(response.body.compare(0, std::strlen(row.magic), row.magic), 0);
    }
}

// Answers are kept for a repeated view: the same request gives the same image, and a view moved
// by a few metres or asked in another look is drawn anew, not taken from the kept ones.
TEST(MapImages, ARepeatedViewGetsTheSameImageAndAMovedOneANewImage) {
    const Place centre{37.564825, 126.976932};
    // The moved centre differs only by 0.0001 degree of longitude.
    const Place moved{37.564825, 126.977032};
    const std::string first = portalGet(mapTarget(Paran, 1.0f, centre)).body;
    EXPECT_EQ(portalGet(mapTarget(Paran, 1.0f, centre)).body, first);
    EXPECT_NE(portalGet(mapTarget(Paran, 1.0f, moved)).body, first);
    // Same view, another provider: the answer kept for Paran must not be served for Daum.
    EXPECT_NE(portalGet(mapTarget(Daum, 1.0f, centre)).body, first);
    // Scale 2 gives n = 1 and so LEVEL 8 instead of 9.
    EXPECT_NE(portalGet(mapTarget(Paran, 2.0f, centre)).body, first);
    // Asked again after the other requests, the first view must still return the very same bytes.
    EXPECT_EQ(portalGet(mapTarget(Paran, 1.0f, centre)).body, first);
}

TEST(MapImages, IncompleteOrOversizedRequestsAreRefused) {
    // Each target lacks a parameter, or has a zero, unparsable, negative, huge, out-of-range or
    // nan value. Every one must be answered with 400, and SCOPED_TRACE names the target of a
    // failure.
    for (const char* target :
         {"/?left=1&top=2&right=0&bottom=0&lvl=3", "/?left=1&top=2",
          "/CustIMG/getCustImg2.php?z=3&lat=37.5&lon=127&width=0&height=10",
          "/CustIMG/getCustImg2.php?z=3&lat=37.5&lon=127&width=100000&height=10",
          "/staticmap?center=37.5&zoom=15&size=640x640", "/staticmap?center=37.5,127&zoom=15",
          "/servlet/gisservice.mapdown?CX=a&CY=1&SW=10&SH=10&LEVEL=9",
          "/map/etc/saveMap.jsp?SCALE=-1&MX=1&MY=1&IW=10&IH=10",
          "/CustIMG/getCustImg2.php?z=3&lat=91&lon=127&width=10&height=10",
          "/staticmap?center=nan,nan&zoom=15&size=640x640",
          "/?left=-1e308&top=1e308&right=1e308&bottom=-1e308&lvl=3"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(portalGet(target).status, 400);
    }
}
