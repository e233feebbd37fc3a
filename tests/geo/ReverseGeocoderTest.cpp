/*
 * Checks how the geocoder builds its request URL and reads its saved answer file. Fixture or
 * inline answers are written into a test home, so no server is needed.
 */
#include "geo/ReverseGeocoder.h"

#include "platform/ServiceHosts.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// A missing fixture yields an empty answer, which reads as no address.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORVINA_FIXTURE_DIR "/geo/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(ReverseGeocoderUrl, LatitudeThenLongitudeWithSixDecimals) {
    ServiceHosts::useDefault("127.0.0.1:8080");
    // Latitude comes before longitude, each in fixed notation with six decimals, so 0.0 becomes
    // 0.000000.
    EXPECT_EQ(ReverseGeocoder::requestUrl(37.4979, 127.0276),
              "http://127.0.0.1:8080/service/rgc.php?appid=SampleApp&latitude=37.497900&"
              "longitude=127.027600&output=xml");
    EXPECT_EQ(ReverseGeocoder::requestUrl(-0.5, 0.0),
              "http://127.0.0.1:8080/service/rgc.php?appid=SampleApp&latitude=-0.500000&"
              "longitude=0.000000&output=xml");
}

// The address is state, county and town joined by single spaces. A missing part still keeps its
// separator, as the trailing space in the no-town row shows. An error, a missing location or
// another root element give no address.
TEST(ReverseGeocoderAnswer, AddressFromTheAnswerFile) {
    const struct {
        const char* file;
        const char* address;
    } rows[] = {
        {"rgc-full.xml", "서울특별시 강남구 역삼동"},
        {"rgc-no-town.xml", "서울특별시 강남구 "},
        {"rgc-error.xml", ""},
        {"rgc-no-head.xml", "부산광역시    중앙동 "},
        {"rgc-no-location.xml", ""},
        {"rgc-other-root.xml", ""},
    };
    TestHome home;
    for (const auto& row : rows) {
        home.write(ReverseGeocoder::AnswerFileName, fixture(row.file));
        EXPECT_EQ(ReverseGeocoder::readAddress(), QString::fromUtf8(row.address)) << row.file;
    }
}

TEST(ReverseGeocoderAnswer, NoAddressWithoutAReadableAnswer) {
    TestHome home;
    EXPECT_EQ(ReverseGeocoder::readAddress(), "");
    // Empty, non-XML, truncated and ResultSet-less answers all read as no address, as does having
    // no answer file at all.
    const QByteArray broken[] = {
        "",
        "<html><body>502 Bad Gateway</body>",
        "<root><ResultSet><location><state>서울",
        "<root><location><state>서울특별시</state></location></root>",
    };
    for (const QByteArray& answer : broken) {
        home.write(ReverseGeocoder::AnswerFileName, answer);
        EXPECT_EQ(ReverseGeocoder::readAddress(), "") << answer.constData();
    }
}

// Error is read as a number. Empty, non-numeric or space-padded zero count as 0 and keep the
// address, while any nonzero value, even 007, clears it.
TEST(ReverseGeocoderAnswer, ErrorIsReadAsANumber) {
    const struct {
        const char* error;
        bool hasAddress;
    } rows[] = {{"0", true},  {"", true},    {"none", true}, {" 0 ", true},
                {"1", false}, {"-2", false}, {"007", false}};
    TestHome home;
    for (const auto& row : rows) {
        home.write(ReverseGeocoder::AnswerFileName,
                   QByteArray("<root><ResultSet><head><Error>") + row.error +
                       "</Error></head><location><state>S</state><county>C</county>"
                       "<town>T</town></location></ResultSet></root>");
        EXPECT_EQ(ReverseGeocoder::readAddress(), row.hasAddress ? "S C T" : "") << row.error;
    }
}
