/*
 * Pins the pure scale-to-level functions: ZoomStep's rounding, each provider's level at chosen
 * scales, and which scales make ZoomRangeMessage return a provider's out-of-range message instead
 * of 0.
 */
#include "map/MapRequests.h"

#include "app/PrivateMessage.h"

#include <gtest/gtest.h>
#include <vector>

TEST(MapRequests, ZoomStepIsLog2RoundedHalfUp) {
    // log2 rounded half up: 1.5 has log2 ≈ 0.58 and gives 1, 1.4 has ≈ 0.49 and gives 0, and 0.7
    // has ≈ −0.51 and gives −1.
    const std::vector<std::pair<float, int>> cases = {
        {1.0f, 0},     {256.0f, 8}, {512.0f, 9}, {0.125f, -3}, {0.25f, -2},
        {8192.0f, 13}, {1.5f, 1},   {1.4f, 0},   {0.7f, -1},
    };
    for (const auto& [scale, step] : cases)
        EXPECT_EQ(ZoomStep(scale), step) << scale;
}

TEST(MapRequests, ProviderLevels) {
    EXPECT_EQ(NaverLevel(1.0f), 3);
    EXPECT_EQ(YahooZoom(1.0f), 3);
    EXPECT_EQ(GoogleZoom(1.0f), 15);
    EXPECT_EQ(ParanLevel(1.0f), 9);
    EXPECT_FLOAT_EQ(DaumScale(1.0f), 10.0f);
    // A quarter of scale 1 is two halvings, and GoogleZoom rises by two, from 15 to 17.
    EXPECT_EQ(GoogleZoom(0.25f), 17);
}

TEST(MapRequests, RangeMessageOnlyOutsideTheProvidersRange) {
    struct Case {
        uint32_t provider;
        float scale;
        uint32_t message;
    };
    // Each bounded provider gets the last scale it accepts and the next doubling or halving, which
    // it refuses. Providers 2 and 3 accept both ends of the level table, 8192 and 0.125.
    const std::vector<Case> cases = {
        {1, 256.0f, 0},  {1, 512.0f, MsgNaverZoomOutOfRange},
        {4, 0.25f, 0},   {4, 0.125f, MsgParanZoomOutOfRange},
        {5, 256.0f, 0},  {5, 512.0f, MsgDaumZoomOutOfRange},
        {2, 8192.0f, 0}, {2, 0.125f, 0},
        {3, 8192.0f, 0}, {3, 0.125f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomRangeMessage(c.provider, c.scale), c.message)
            << c.provider << " at " << c.scale;
}
