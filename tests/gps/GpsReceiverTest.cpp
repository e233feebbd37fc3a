/*
 * Tests GpsReceiver over a scripted GPS service. The fixture's one-hour period keeps the
 * background loop asleep, so each test calls poll itself and gets one scripted record per poll.
 * The GpsReceiverLoop tests use short periods to check the loop's start delay, repeated open and
 * close, reads racing the loop, and a system service replaying an NMEA walk. Together they pin
 * down the receiver's rules. A poll takes the four values only when the service succeeds and the
 * time flag is set. Three used satellites make a fix. Close keeps the last values.
 */
#include "gps/GpsReceiver.h"

#include "ScriptedGpsService.h"
#include "platform/NmeaReplaySource.h"
#include "platform/SystemGpsService.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr auto Never = std::chrono::hours(1); // the loop stays asleep; tests call poll()

// Builds a service answer from the validity flags and the four values the receiver keeps.
GpsPosition record(uint32_t valid, double latitude, double longitude, uint32_t used,
                   uint32_t inView) {
    GpsPosition position;
    position.dwValidFields = valid;
    position.dblLatitude = latitude;
    position.dblLongitude = longitude;
    position.dwSatelliteCount = used;
    position.dwSatellitesInView = inView;
    return position;
}

// These are five validity flag bits; the rows below clear bit value 1 for the time and value 2 for
// the latitude.
constexpr uint32_t AllValid = 0x1f;

void expectFix(const GpsReceiver& receiver, double latitude, double longitude, int used,
               int inView) {
    EXPECT_EQ(receiver.latitude(), latitude);
    EXPECT_EQ(receiver.longitude(), longitude);
    EXPECT_EQ(receiver.satellitesUsed(), used);
    EXPECT_EQ(receiver.satellitesInView(), inView);
}

// Checks the condition every millisecond for up to ten seconds and returns false on timeout, so a
// stuck loop fails the test instead of hanging it.
template <typename Condition> bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct Receiver : ::testing::Test {
    std::shared_ptr<ScriptedGpsService> service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver{service, Never};
};
} // namespace

TEST_F(Receiver, StartsEmpty) {
    expectFix(receiver, 0.0, 0.0, 0, 0);
    EXPECT_FALSE(receiver.hasFix());
    EXPECT_EQ(receiver.latitudeText(), "0.000000");
}

TEST_F(Receiver, ThreeSatellitesMakeAFix) {
    struct Row {
        uint32_t used;
        bool fix;
    };
    ASSERT_TRUE(receiver.open());
    // Two used satellites make no fix and three do, so the threshold is three.
    for (const Row row : {Row{0, false}, Row{2, false}, Row{3, true}, Row{12, true}}) {
        service->answer(0, record(AllValid, 0, 0, row.used, 9));
        EXPECT_TRUE(receiver.poll());
        EXPECT_EQ(receiver.hasFix(), row.fix) << row.used;
    }
}

TEST_F(Receiver, PollTakesTheFourValuesOnlyWhenTheTimeIsValid) {
    struct Row {
        const char* what;
        uint32_t result;
        GpsPosition answer;
        bool polled;
        GpsFix fix;
    };
    const GpsFix before{37.5665, 126.978, 5, 9};
    // A nonzero service result makes poll return false. A clear time flag makes it return true but
    // keep the earlier values. Other clear flags are ignored, so the zero latitude in the third
    // row is still taken.
    const Row rows[] = {
        {"service error", 87, record(AllValid, 1, 2, 7, 8), false, before},
        {"time not valid", 0, record(AllValid & ~1u, 1, 2, 7, 8), true, before},
        {"latitude flag clear",
         0,
         record(AllValid & ~2u, 0.0, 126.9, 4, 8),
         true,
         {0.0, 126.9, 4, 8}},
        {"only time valid", 0, record(1, 35.1, 129.0, 1, 2), true, {35.1, 129.0, 1, 2}},
        {"everything valid",
         0,
         record(AllValid, -33.9, 151.2, 11, 14),
         true,
         {-33.9, 151.2, 11, 14}},
    };
    ASSERT_TRUE(receiver.open());
    for (const Row& row : rows) {
        // Each row first restores the same earlier fix, so rows do not depend on one another.
        service->answer(0, record(AllValid, before.latitude, before.longitude,
                                  before.satellitesUsed, before.satellitesInView));
        ASSERT_TRUE(receiver.poll());
        service->answer(row.result, row.answer);
        EXPECT_EQ(receiver.poll(), row.polled) << row.what;
        expectFix(receiver, row.fix.latitude, row.fix.longitude, row.fix.satellitesUsed,
                  row.fix.satellitesInView);
    }
    // The last poll passed a maximum age of 10000 to the service.
    EXPECT_EQ(service->lastMaximumAge(), 10000u);
}

TEST_F(Receiver, CloseKeepsTheLastValues) {
    ASSERT_TRUE(receiver.open());
    service->answer(0, record(AllValid, 37.5665, 127.0, 6, 10));
    ASSERT_TRUE(receiver.poll());
    EXPECT_TRUE(receiver.close());
    expectFix(receiver, 37.5665, 127.0, 6, 10);
    EXPECT_TRUE(receiver.hasFix());
    EXPECT_EQ(receiver.longitudeText(), "127.000000");
    EXPECT_EQ(receiver.latitudeText(), "37.566500");
}

// Output uses fixed notation with six decimals, rounded. 126.97800051 becomes 126.978001, a tiny
// negative keeps its minus sign, and 1e20 is written out in full.
TEST_F(Receiver, DegreesTextHasSixDigitsAndNoExponent) {
    EXPECT_EQ(GpsReceiver::degreesText(127.0), "127.000000");
    EXPECT_EQ(GpsReceiver::degreesText(-0.0000004), "-0.000000");
    EXPECT_EQ(GpsReceiver::degreesText(1e-7), "0.000000");
    EXPECT_EQ(GpsReceiver::degreesText(126.97800051), "126.978001");
    EXPECT_EQ(GpsReceiver::degreesText(1e20), "100000000000000000000.000000");
}

TEST_F(Receiver, FailedOpenStartsNothing) {
    // A failed open leaves no handle, so the later close and poll fail and the values stay at
    // zero.
    service->failOpen(true);
    EXPECT_FALSE(receiver.open());
    EXPECT_EQ(service->openHandles(), 0);
    EXPECT_FALSE(receiver.close()); // like closing a receiver never opened
    EXPECT_FALSE(receiver.poll());
    expectFix(receiver, 0.0, 0.0, 0, 0);
}

TEST_F(Receiver, CloseWithoutOpenReportsTheServiceError) {
    EXPECT_FALSE(receiver.close());
    EXPECT_EQ(service->openHandles(), 0);
}

TEST_F(Receiver, OpenAgainClosesTheEarlierHandle) {
    ASSERT_TRUE(receiver.open());
    // A second open closes the first handle, leaving one, and later polls use the new handle.
    ASSERT_TRUE(receiver.open());
    EXPECT_EQ(service->openHandles(), 1);
    service->answer(0, record(AllValid, 1, 2, 3, 4));
    EXPECT_TRUE(receiver.poll()); // on the new handle
    EXPECT_TRUE(receiver.close());
    EXPECT_EQ(service->openHandles(), 0);
}

// The loop sleeps one period before its first poll, so no poll comes earlier than 300 ms after
// open.
TEST(GpsReceiverLoop, FirstPollComesOnePeriodAfterOpen) {
    auto service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver(service, 300ms);
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(receiver.open());
    ASSERT_TRUE(waitFor([&] { return service->polls() > 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - opened, 300ms);
}

TEST(GpsReceiverLoop, LoopPublishesPolls) {
    auto service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver(service, 2ms);
    service->answer(0, record(AllValid, 37.57, 126.98, 8, 12));
    ASSERT_TRUE(receiver.open());
    ASSERT_TRUE(waitFor([&] { return receiver.satellitesUsed() == 8; }));
    expectFix(receiver, 37.57, 126.98, 8, 12);
    EXPECT_TRUE(receiver.close());
}

TEST(GpsReceiverLoop, RepeatedOnOffLeavesOneLoopAndOneHandle) {
    auto service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver(service, 1ms);
    // Fifty off/on cycles run, some with a double open and some with a short sleep. The poll count
    // must then stay the same for 20 ms, showing that close stopped the loop.
    for (int i = 0; i < 50; ++i) {
        receiver.open();
        if (i % 3 == 0)
            receiver.open(); // the port page reopens an open receiver
        if (i % 2 == 0)
            std::this_thread::sleep_for(2ms);
        receiver.close();
    }
    const int afterOff = service->polls();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(service->polls(), afterOff) << "a poll ran after close returned";
    EXPECT_EQ(service->openHandles(), 0);

    // After the churn a double open still gives one handle, one polling thread and no poll on a
    // closed handle.
    ASSERT_TRUE(receiver.open());
    ASSERT_TRUE(receiver.open());
    const int start = service->polls();
    ASSERT_TRUE(waitFor([&] { return service->polls() > start + 20; }));
    EXPECT_EQ(service->openHandles(), 1);
    EXPECT_EQ(service->pollingThreadsSinceOpen(), 1);
    EXPECT_EQ(service->pollsOnClosedHandles(), 0);
}

// A writer changes the scripted answer 2000 times while the 0 ms loop polls. Every record keeps
// longitude = -latitude, used = latitude and inView = used + 1, so record 5 is {5, -5, 5, 6}. Any
// fix breaking that rule, other than the initial all-zero one, was read half written.
TEST(GpsReceiverLoop, ReadersNeverSeeHalfAFix) {
    auto service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver(service, 0ms);
    ASSERT_TRUE(receiver.open());
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (uint32_t i = 1; i < 2000; ++i)
            service->answer(0, record(AllValid, i, -double(i), i, i + 1));
        done = true;
    });
    int mixed = 0;
    while (!done) {
        const GpsFix fix = receiver.fix();
        if (fix.longitude != -fix.latitude || fix.satellitesUsed != uint32_t(fix.latitude) ||
            fix.satellitesInView != (fix.satellitesUsed == 0 ? 0 : fix.satellitesUsed + 1))
            ++mixed;
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(receiver.close());
}

// Repeated double opens over the system service must keep exactly one open session. After the last
// open, the replayed walk must reach a latitude above 37.56.
TEST(GpsReceiverLoop, OnOffOverTheSystemServiceKeepsOneSession) {
    const std::string walk = ORVINA_SOURCE_DIR "/resources/demo/walk.nmea";
    auto service = std::make_shared<SystemGpsService>(
        [walk] { return NmeaReplaySource::load(walk, std::chrono::milliseconds(1)); });
    GpsReceiver receiver(service, 1ms);
    for (int i = 0; i < 20; ++i) {
        receiver.open();
        receiver.open();
        EXPECT_EQ(service->openHandleCount(), 1);
        receiver.close();
        EXPECT_EQ(service->openHandleCount(), 0);
    }
    ASSERT_TRUE(receiver.open());
    EXPECT_TRUE(waitFor([&] { return receiver.hasFix() && receiver.latitude() > 37.56; }));
    EXPECT_EQ(service->openHandleCount(), 1);
}
