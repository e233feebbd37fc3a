/*
 * Runs the reverse geocoder against a local portal server that every service host is pointed at,
 * with a test home holding the saved answer file.
 */
#include "geo/ReverseGeocoder.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
class ReverseGeocoderPortal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning()) << portal.errorText().toStdString();
        portal.useForAllServices();
    }

    TestHome home;
    PortalServer portal;
};
} // namespace

TEST_F(ReverseGeocoderPortal, AddressOfAPositionInSeoul) {
    EXPECT_EQ(ReverseGeocoder::lookup(37.5727, 126.9769),
              QString::fromUtf8("서울특별시 종로구 세종로"));
    EXPECT_TRUE(home.read(ReverseGeocoder::AnswerFileName).contains("<ResultSet>"));
}

TEST_F(ReverseGeocoderPortal, NoAddressWhereTheServiceFindsNone) {
    // Zero means the request was answered, even when that answer holds no address.
    EXPECT_EQ(ReverseGeocoder::request(-33.86, 151.21), 0u);
    EXPECT_EQ(ReverseGeocoder::readAddress(), "");
}

TEST_F(ReverseGeocoderPortal, NoAddressWithoutAnAnswer) {
    ASSERT_FALSE(ReverseGeocoder::lookup(37.5727, 126.9769).isEmpty());
    portal.stop();
    // With the portal stopped the request fails, and lookup then returns nothing instead of
    // reusing the answer saved just before.
    EXPECT_NE(ReverseGeocoder::request(37.5727, 126.9769), 0u);
    EXPECT_EQ(ReverseGeocoder::lookup(37.5727, 126.9769), "");
}
