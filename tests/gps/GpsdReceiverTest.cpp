/*
 * Runs a real gpsd through GpsdPeer and checks that a GpsReceiver polling a SystemGpsService
 * follows it. The first fix and satellite counts must arrive. The last fix must survive while gpsd
 * is stopped. A restarted gpsd must bring the new position while the service's handle count stays
 * at one.
 */
#include "GpsdPeer.h"
#include "gps/GpsReceiver.h"
#include "platform/GpsSourceSettings.h"
#include "platform/SystemGpsService.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Checks the condition every 10 ms and gives up only after 30 s with the condition still false.
bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool at(const GpsReceiver& receiver, double latitude, double longitude) {
    const GpsFix fix = receiver.fix();
    // Both coordinates must match to within 1e-6 degrees.
    return std::abs(fix.latitude - latitude) < 1e-6 && std::abs(fix.longitude - longitude) < 1e-6;
}
} // namespace

TEST(GpsdReceiver, FollowsGpsdAcrossARestart) {
    GpsdPeer peer;
    peer.setPosition(37.5665, 126.978, 7, 11);
    ASSERT_TRUE(peer.startGpsd()) << "gpsd is not installed";

    const GpsSourceSettings settings = GpsSourceSettings::gpsd("127.0.0.1", peer.port());
    auto service =
        std::make_shared<SystemGpsService>([settings] { return settings.createSource(); });
    GpsReceiver receiver(service, 50ms);
    std::atomic<int> polls{0};
    // Counts every poll whatever its result, so the test can see polling go on while gpsd is down.
    receiver.setPollListener([&](bool) { ++polls; });
    ASSERT_TRUE(receiver.open());
    ASSERT_TRUE(waitFor([&] { return at(receiver, 37.5665, 126.978); }));
    ASSERT_TRUE(waitFor([&] { return receiver.satellitesInView() == 11; }));
    EXPECT_EQ(receiver.satellitesUsed(), 7);
    EXPECT_TRUE(receiver.hasFix());

    // gpsd goes away: the last fix stays while the receiver keeps polling.
    peer.stopGpsd();
    // The new position is set while gpsd is stopped, so it can reach the receiver only through a
    // restarted gpsd.
    peer.setPosition(37.5702, 126.9831, 9, 12);
    // Polls are read once here. More than five further polls show the receiver kept polling after
    // gpsd went away.
    const int before = polls;
    ASSERT_TRUE(waitFor([&] { return polls > before + 5; }));
    EXPECT_TRUE(at(receiver, 37.5665, 126.978));
    // Still one handle: the receiver neither closed it nor opened another while gpsd was gone.
    EXPECT_EQ(service->openHandleCount(), 1);

    // gpsd is back: the receiver reconnects on its own.
    ASSERT_TRUE(peer.startGpsd());
    EXPECT_TRUE(waitFor([&] { return at(receiver, 37.5702, 126.9831); }));
    EXPECT_TRUE(waitFor([&] { return receiver.satellitesUsed() == 9; }));
    EXPECT_TRUE(receiver.close());
    EXPECT_EQ(service->openHandleCount(), 0);
}
