// Coordinate conversion, geocoding and reverse geocoding of the embedded portal, read as the
// program's clients read them.
#include "PortalTestSupport.h"
#include "map/Geodesy.h"

#include <gtest/gtest.h>

namespace {
// Result of one conversion. ok stays false when the portal refused or the answer lacks the
// converted x.
struct Converted {
    bool ok = false;
    double x = 0;
    double y = 0;
};

// Prints both coordinates with eleven decimals so degrees and metres reach the portal without
// rounding. Then reads after/x and after/y from the XML answer.
Converted convert(const char* before, const char* after, double x, double y) {
    char target[300];
    std::snprintf(target, sizeof target,
                  "/service/coordconverter.php?appid=A7Qz_K3pLw9Rt2XbVn5Mc8Hd4Fs6Gj1Ye0Uo_WiEa3Ts7"
                  "Lk2Nq9Zr5Bx8Cv4Dm6P&x=%.11f&y=%.11f&before=%s&after=%s&output=xml",
                  x, y, before, after);
    const RawHttpResponse response = portalGet(target);
    const XmlReply xml(response.body);
    // A non-200 status or an answer without after/x returns the default, failed result.
    if (response.status != 200 || !xml.at("root/ResultSet/body/after/x"))
        return {};
    return {true, xml.number("root/ResultSet/body/after/x"),
            xml.number("root/ResultSet/body/after/y")};
}

struct GeoPosition {
    const char* name;
    double longitude;
    double latitude;
};

// Sample positions as longitude then latitude in degrees, each converted through both planes.
const GeoPosition positions[] = {
    {"Seoul city hall", 126.9779, 37.5663},
    {"default centre", 126.976932, 37.564825},
    {"Gangnam", 127.0276, 37.4979},
    {"Busan", 129.0756, 35.1796},
    {"Jeju", 126.5312, 33.4996},
};
} // namespace

TEST(CoordinateConversion, WgsToEachPlaneAndBackReturnsThePosition) {
    ASSERT_TRUE(sharedPortal().isRunning()) << qPrintable(sharedPortal().errorText());
    for (const GeoPosition& position : positions) {
        // Each position goes to both planes and back again.
        for (const char* plane : {"KTM", "TM"}) {
            SCOPED_TRACE(std::string(position.name) + " via " + plane);
            const Converted there = convert("WGS", plane, position.longitude, position.latitude);
            ASSERT_TRUE(there.ok);
            // The way back starts from the plane coordinates the portal just returned.
            const Converted back = convert(plane, "WGS", there.x, there.y);
            ASSERT_TRUE(back.ok);
            // Metres come back with three decimals: a millimetre is 1e-8 degrees.
            EXPECT_NEAR(back.x, position.longitude, 1e-7);
            EXPECT_NEAR(back.y, position.latitude, 1e-7);
        }
    }
}

TEST(CoordinateConversion, PlanesHaveTheirOriginsWhereTheDefinitionsPutThem) {
    // The false origins, moved by a few hundred metres through the datum shift.
    const Converted ktm = convert("WGS", "KTM", 128.0, 38.0);
    ASSERT_TRUE(ktm.ok);
    EXPECT_NEAR(ktm.x, 400000, 1000);
    EXPECT_NEAR(ktm.y, 600000, 1000);
    const Converted tm = convert("WGS", "TM", 127.0028902777778, 38.0);
    ASSERT_TRUE(tm.ok);
    EXPECT_NEAR(tm.x, 200000, 1000);
    EXPECT_NEAR(tm.y, 500000, 1000);
    // From one plane to the other directly, as from both through WGS84.
    const Converted direct = convert("KTM", "TM", ktm.x, ktm.y);
    ASSERT_TRUE(direct.ok);
    // Converting the same position straight to TM gives the reference that the plane-to-plane
    // result must match within 0.01.
    const Converted viaWgs = convert("WGS", "TM", 128.0, 38.0);
    EXPECT_NEAR(direct.x, viaWgs.x, 0.01);
    EXPECT_NEAR(direct.y, viaWgs.y, 0.01);
}

TEST(CoordinateConversion, AnswerCarriesBeforeAndAfter) {
    // The expected answer lies within 0.01 degrees of the city hall position in the table above.
    const RawHttpResponse response =
        portalGet("/service/coordconverter.php?appid=x&x=309813.00000000000&y=551888.00000000000"
                  "&before=KTM&after=WGS&output=xml");
    ASSERT_EQ(response.status, 200);
    const XmlReply xml(response.body);
    ASSERT_TRUE(xml.isValid());
    EXPECT_EQ(xml.text("root/ResultSet/head/Error"), QStringLiteral("0"));
    // The request coordinates are echoed back under before.
    EXPECT_DOUBLE_EQ(xml.number("root/ResultSet/body/before/x"), 309813.0);
    EXPECT_NEAR(xml.number("root/ResultSet/body/after/x"), 126.977, 0.01);
    EXPECT_NEAR(xml.number("root/ResultSet/body/after/y"), 37.565, 0.01);
}

TEST(CoordinateConversion, BadRequestsAreRefusedWithoutABody) {
    // An unknown plane, a non-numeric x, a missing x and an empty before must each give status
    // 400, Error 1 and no body element.
    for (const char* query : {"x=1&y=2&before=WGS&after=UTM", "x=abc&y=2&before=WGS&after=KTM",
                              "y=2&before=KTM&after=WGS", "x=1&y=2&before=&after=TM"}) {
        SCOPED_TRACE(query);
        const RawHttpResponse response =
            portalGet(std::string("/service/coordconverter.php?appid=x&output=xml&") + query);
        EXPECT_EQ(response.status, 400);
        const XmlReply xml(response.body);
        EXPECT_EQ(xml.text("root/ResultSet/head/Error"), QStringLiteral("1"));
        EXPECT_EQ(xml.at("root/ResultSet/body"), nullptr);
    }
}

namespace {
struct GeocodeRow {
    const char* query;
    double latitude; // near the named place; 0 for an unknown address
    double longitude;
};

// Rows with zero coordinates expect no item, and the empty query is one of them.
const GeocodeRow geocodeRows[] = {
    {"서울시강남구역삼동123", 37.5000, 127.0360},
    {"서울특별시강남구역삼동", 37.5000, 127.0360},
    {"종로구종로1가12", 37.5703, 126.9793},
    {"서울시 마포구 서교동", 37.5530, 126.9200},
    {"성수동1가45", 37.5440, 127.0470},
    {"강남구", 37.5172, 127.0473},
    {"서울", 37.5663, 126.9779},
    {"부산시해운대구우동1", 0, 0},
    {"서울시강남구없는동12", 0, 0},
    {"", 0, 0},
};

// The query is appended as given, so callers pick the raw or percent-escaped CP949 form.
XmlReply geocode(const std::string& encodedQuery) {
    return XmlReply(
        portalGet("/api/geocode.php?key=4f0e2b9a71c35d86e0a4b7c2d9f1836e&query=" + encodedQuery)
            .body);
}
} // namespace

TEST(Geocoding, AddressesOfTheDataSetLieNearTheirPlaceInKtm) {
    for (const GeocodeRow& row : geocodeRows) {
        const QString query = QString::fromUtf8(row.query);
        SCOPED_TRACE(row.query);
        const XmlReply raw = geocode(cp949Raw(query));
        const XmlReply encoded = geocode(cp949Percent(query));
        ASSERT_TRUE(raw.isValid());
        // The geocode root must exist even when nothing was found.
        ASSERT_TRUE(raw.at("geocode"));
        // Raw and escaped queries must agree. For rows that find nothing, both sides are empty.
        EXPECT_EQ(raw.text("geocode/item/point/x"), encoded.text("geocode/item/point/x"));
        EXPECT_EQ(raw.text("geocode/item/point/y"), encoded.text("geocode/item/point/y"));
        // A zero latitude marks a row expected to find nothing, so only the absent item is
        // checked.
        if (row.latitude == 0) {
            EXPECT_EQ(raw.at("geocode/item"), nullptr);
            continue;
        }
        // Whole metres, as the program reads them.
        const QString x = raw.text("geocode/item/point/x");
        EXPECT_FALSE(x.contains(QLatin1Char('.'))) << qPrintable(x);
        // The whole-metre KTM point is converted to WGS through the portal. It must then lie less
        // than 500 from the row's position by GreatCircleDistance.
        const Converted wgs =
            convert("KTM", "WGS", x.toDouble(), raw.number("geocode/item/point/y"));
        ASSERT_TRUE(wgs.ok);
        EXPECT_LT(GreatCircleDistance(wgs.y, row.latitude, wgs.x, row.longitude), 500);
    }
}

// Dropping the leading part of the address must not move the point, while changing the lot number
// from 123 to 124 must.
TEST(Geocoding, TheSameLotAlwaysGivesTheSamePointAndOtherLotsOthers) {
    const XmlReply first = geocode(cp949Percent(QStringLiteral("서울시강남구역삼동123")));
    const XmlReply again = geocode(cp949Percent(QStringLiteral("강남구역삼동123")));
    const XmlReply other = geocode(cp949Percent(QStringLiteral("서울시강남구역삼동124")));
    EXPECT_EQ(first.text("geocode/item/point/x"), again.text("geocode/item/point/x"));
    EXPECT_NE(first.text("geocode/item/point/x"), other.text("geocode/item/point/x"));
}

namespace {
XmlReply reverseGeocode(double latitude, double longitude) {
    // %f prints six decimals of each degree value into a 200-byte buffer.
    char target[200];
    std::snprintf(target, sizeof target,
                  "/service/rgc.php?appid=SampleApp&latitude=%f&longitude=%f&output=xml", latitude,
                  longitude);
    return XmlReply(portalGet(target).body);
}
} // namespace

TEST(ReverseGeocoding, APositionInSeoulGivesStateCountyAndTown) {
    const XmlReply xml = reverseGeocode(37.5002, 127.0361);
    ASSERT_TRUE(xml.isValid());
    // Error 0 marks success, and the location then holds country, state, county and town.
    EXPECT_EQ(xml.number("root/ResultSet/head/Error"), 0);
    EXPECT_EQ(xml.text("root/ResultSet/location/country"), QStringLiteral("대한민국"));
    EXPECT_EQ(xml.text("root/ResultSet/location/state"), QStringLiteral("서울특별시"));
    EXPECT_EQ(xml.text("root/ResultSet/location/county"), QStringLiteral("강남구"));
    EXPECT_EQ(xml.text("root/ResultSet/location/town"), QStringLiteral("역삼동"));
}

TEST(ReverseGeocoding, PositionsOutsideTheAreaReportAnError) {
    // Three positions outside the covered area, including 0, 0, must each give a nonzero Error and
    // no location element.
    for (const auto& [latitude, longitude] :
         {std::pair{35.1796, 129.0756}, std::pair{0.0, 0.0}, std::pair{37.5, 128.5}}) {
        const XmlReply xml = reverseGeocode(latitude, longitude);
        ASSERT_TRUE(xml.isValid());
        EXPECT_NE(xml.number("root/ResultSet/head/Error"), 0);
        EXPECT_EQ(xml.at("root/ResultSet/location"), nullptr);
    }
}
