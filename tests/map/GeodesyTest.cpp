/*
 * Checks Geodesy's constants against each other and DegreesPerKm against fixed values. It also
 * checks how SolveQuadratic picks a root. The distance and offset functions must agree: equal
 * points are 0 apart, east-west distance is symmetric, and each offset is undone by the matching
 * distance to within a centimetre, including longitudes that wrap across 0 and 360.
 */
#include "map/Geodesy.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// One DegreesPerKm input (latitude and kind) and the exact value the table must give.
struct BandCase {
    double latitude;
    int kind;
    double expected;
};
} // namespace

TEST(Geodesy, ConstantsAreConsistent) {
    // Each metres-to-miles conversion must be the reciprocal of metres per mile times its axis
    // factor.
    EXPECT_NEAR(EastWestMetresToMiles, 1.0 / (MetresPerMile * EastWestFactor), 1e-18);
    EXPECT_NEAR(NorthSouthMetresToMiles, 1.0 / (MetresPerMile * NorthSouthFactor), 1e-18);
    EXPECT_NEAR(MilesToRadians, 1.0 / EarthRadiusMiles, 1e-18);
    // Miles per degree (69.1) times degrees per radian gives the sphere's radius in miles.
    EXPECT_NEAR(EarthRadiusMiles, 69.1 * RadToDeg, 1e-9);
}

TEST(Geodesy, DegreesPerKmBands) {
    const std::vector<BandCase> cases = {
        {37.5, LatitudeDegreesPerKm, 0.009006250338},
        {37.49, LongitudeDegreesPerKm, 0.010954102311},
        {-3, LongitudeDegreesPerKm, 0},
        {-3, LatitudeDegreesPerKm, 0},
        {-2.5, LatitudeDegreesPerKm, 0.009044126292},
        {88, LongitudeDegreesPerKm, 0},
        {88, LatitudeDegreesPerKm, 0.008952551477},
        {87.49, LongitudeDegreesPerKm, 0.10272213662},
        {15, LongitudeDegreesPerKm, 0.008506801188},
        {20, LongitudeDegreesPerKm, 0.008722197994},
        {90, LatitudeDegreesPerKm, 0.008952551477},
    };
    // EXPECT_DOUBLE_EQ allows only a few ulps, so the expected values must match the table
    // exactly. The rows pin edges: -3 gives 0 for both kinds while -2.5 does not. 88 gives 0 for
    // longitude but the same latitude value as 90.
    for (const BandCase& c : cases)
        EXPECT_DOUBLE_EQ(DegreesPerKm(c.latitude, c.kind), c.expected)
            << c.latitude << " kind " << c.kind;
}

TEST(Geodesy, SolveQuadratic) {
    // The first three arguments are the same in both calls; the last argument picks between the
    // roots 0 and 2.
    EXPECT_DOUBLE_EQ(SolveQuadratic(1, -2, 0, 1), 0);
    EXPECT_DOUBLE_EQ(SolveQuadratic(1, -2, 0, 0), 2);
    EXPECT_DOUBLE_EQ(SolveQuadratic(1, 0, 1, 0), 1);
    EXPECT_DOUBLE_EQ(SolveQuadratic(0, 2, -4, 0), 2);
    EXPECT_DOUBLE_EQ(SolveQuadratic(0, 0, 5, 0), 0);
}

TEST(Geodesy, ZeroDistances) {
    EXPECT_EQ(EastWestDistance(37.5, 127.0, 127.0), 0);
    EXPECT_EQ(NorthSouthDistance(37.5, 37.5), 0);
    EXPECT_EQ(GreatCircleDistance(37.5, 37.5, 127.0, 127.0), 0);
}

TEST(Geodesy, KnownDistances) {
    // One degree of latitude on the 69.1-mile sphere, stretched by the north-south factor.
    EXPECT_NEAR(NorthSouthDistance(37.0, 38.0), 69.1 * MetresPerMile * NorthSouthFactor, 1e-3);
    // The great-circle distance of the same degree carries no north-south factor.
    EXPECT_NEAR(GreatCircleDistance(37.0, 38.0, 127.0, 127.0), 69.1 * MetresPerMile, 1e-3);
    EXPECT_GT(EastWestDistance(37.5, 127.0, 126.0), 0);
    // Swapping the two longitudes must not change the east-west distance.
    EXPECT_DOUBLE_EQ(EastWestDistance(37.5, 127.0, 126.0), EastWestDistance(37.5, 126.0, 127.0));
}

TEST(Geodesy, OffsetLongitudeInvertsEastWestDistance) {
    // The arc cosine near 1 limits the precision to millimetres.
    for (double metres : {1.0, 250.0, 1000.0, 20000.0}) {
        const double east = OffsetLongitude(37.5, 127.0, metres);
        const double west = OffsetLongitude(37.5, 127.0, -metres);
        EXPECT_GT(east, 127.0);
        EXPECT_LT(west, 127.0);
        // Going back by EastWestDistance must give the requested metres to within 1 cm.
        EXPECT_NEAR(EastWestDistance(37.5, east, 127.0), metres, 0.01);
        EXPECT_NEAR(EastWestDistance(37.5, west, 127.0), metres, 0.01);
    }
}

TEST(Geodesy, OffsetLongitudeWraps) {
    // 1000 m west of 0.001 degrees passes below zero and must come out just under 360. The check
    // below wraps the other way, from 359.999 east to near 0.
    const double wrapped = OffsetLongitude(37.5, 0.001, -1000);
    EXPECT_GT(wrapped, 359.9);
    EXPECT_LT(wrapped, 360.0);
    EXPECT_LT(OffsetLongitude(37.5, 359.999, 1000), 0.1);
}

TEST(Geodesy, OffsetLatitudeMovesNorthAndSouth) {
    const double north = OffsetLatitude(37.5, 1000);
    const double south = OffsetLatitude(37.5, -1000);
    EXPECT_GT(north, 37.5);
    EXPECT_LT(south, 37.5);
    EXPECT_NEAR(NorthSouthDistance(37.5, north), 1000, 0.01);
    EXPECT_NEAR(NorthSouthDistance(37.5, south), 1000, 0.01);
}
