/*
 * Converts real coordinates through one PortalServer shared by the whole suite. It is created in
 * SetUpTestSuite and destroyed in TearDownTestSuite, and before each test it is checked to be
 * running and made the host of every service. convert wraps a single CoordinateConverter call for
 * a source and target plane and returns the resulting pair. The tests check that a point goes from
 * WGS to the KTM and TM planes and back within 1e-6 degrees, that concurrent conversions each get
 * their own answer, and that no geoconv file is left in the test home.
 */
#include "geo/CoordinateConverter.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QDir>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {
class ConverterPortalTest : public ::testing::Test {
protected:
    // One server for all tests of the suite, so SetUp only checks it and re-points the services at
    // it.
    static void SetUpTestSuite() { portal = std::make_unique<PortalServer>(); }
    static void TearDownTestSuite() { portal.reset(); }
    void SetUp() override {
        ASSERT_TRUE(portal->isRunning()) << portal->errorText().toStdString();
        portal->useForAllServices();
    }

    static std::unique_ptr<PortalServer> portal;
    TestHome home;
};

std::unique_ptr<PortalServer> ConverterPortalTest::portal;

struct Pair {
    double x = 0;
    double y = 0;
};

Pair convert(int source, int target, Pair in) {
    Pair out;
    CoordinateConverter(source, target).convert(in.x, in.y, &out.x, &out.y);
    return out;
}
} // namespace

TEST_F(ConverterPortalTest, PlanesRoundTripThroughTheService) {
    const Pair cityHall{126.976932, 37.564825};
    const Pair ktm = convert(CoordinateConverter::WGS, CoordinateConverter::KTM, cityHall);
    const Pair tm = convert(CoordinateConverter::WGS, CoordinateConverter::TM, cityHall);
    // Both planes put Seoul some hundred kilometres from their false origins.
    EXPECT_GT(ktm.x, 100000);
    EXPECT_GT(ktm.y, 100000);
    EXPECT_GT(tm.x, 100000);
    EXPECT_GT(tm.y, 100000);
    // The two planes must differ by more than 1000 in total, so a KTM request is not answered as a
    // TM one.
    EXPECT_GT(std::abs(ktm.x - tm.x) + std::abs(ktm.y - tm.y), 1000);

    // Converting the KTM pair back to WGS must reproduce the input to within 1e-6 degrees.
    const Pair back = convert(CoordinateConverter::KTM, CoordinateConverter::WGS, ktm);
    EXPECT_NEAR(back.x, cityHall.x, 1e-6);
    EXPECT_NEAR(back.y, cityHall.y, 1e-6);
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("geoconv*")}).isEmpty());
}

TEST_F(ConverterPortalTest, FiveConcurrentConversionsGetTheirOwnAnswers) {
    // One integer part for every input: only the rest of the file name keeps them apart.
    constexpr int Workers = 5;
    constexpr int Rounds = 10;
    std::vector<Pair> inputs;
    for (int i = 0; i < Workers; ++i)
        inputs.push_back({126.91 + 0.013 * i, 37.51 + 0.011 * i});
    std::vector<Pair> expected;
    for (const Pair& in : inputs)
        expected.push_back(convert(CoordinateConverter::WGS, CoordinateConverter::KTM, in));
    std::atomic<int> wrong{0};
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::thread> workers;
        for (int i = 0; i < Workers; ++i) {
            workers.emplace_back([&, i] {
                const Pair out =
                    convert(CoordinateConverter::WGS, CoordinateConverter::KTM, inputs[i]);
                // The comparison is exact, so a worker that got another worker's answer would be
                // counted as wrong.
                if (out.x != expected[i].x || out.y != expected[i].y)
                    ++wrong;
            });
        }
        for (std::thread& worker : workers)
            worker.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("geoconv*")}).isEmpty());
}
