/*
 * Checks SystemGpsService, the handle-based service that reads a GPS source and answers
 * getPosition with a filled GpsPosition. The source is either a replay of a log file at a chosen
 * pace, built by a factory, or a serial device chosen through the registry. For the serial case, a
 * pseudo terminal or /dev/zero acts as the receiver through a gps0 link in the test home. The
 * tests cover handle and record checks, maximum age, replay pacing and looping, unplugging and
 * replugging, devices that never run dry and overlong replay lines.
 */
#include "platform/SystemGpsService.h"

#include "platform/NmeaReplaySource.h"
#include "platform/Registry.h"
#include "support/NmeaText.h"
#include "support/TestHome.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// The version and size fields must be set, as the unversioned record in HandlesAndRecordChecks
// shows by being refused.
GpsPosition request() {
    GpsPosition position;
    position.dwVersion = GpsPosition::Version;
    position.dwSize = sizeof(GpsPosition);
    return position;
}

// Polls every 2 ms for up to 10 s, and is true as soon as the condition holds.
template <typename Condition> bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A replay service over a log written into the test's data directory.
std::shared_ptr<SystemGpsService> replayService(const TestHome& home, const std::string& log,
                                                std::chrono::milliseconds pace) {
    home.write("log.nmea", QByteArray::fromStdString(log));
    const std::string path = home.filePath("log.nmea").toStdString();
    // The factory captures path and pace by value, so it stays usable after this function returns.
    return std::make_shared<SystemGpsService>(
        [path, pace] { return NmeaReplaySource::load(path, pace); });
}

// One pseudo terminal standing in for a serial GPS receiver.
struct FakeSerialDevice {
    int master = -1;
    int slave = -1;
    std::string path;

    // When openpty fails, path stays empty, which each test asserts against before using the
    // device.
    FakeSerialDevice() {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return;
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw); // no echo back into the master
        tcsetattr(slave, TCSANOW, &raw);
        // A non-blocking master lets send return when the terminal buffer is full, so the flood
        // thread never stalls in write.
        fcntl(master, F_SETFL, O_NONBLOCK);
        // path names the slave side, which the service opens through the gps0 link.
        path = name;
    }
    ~FakeSerialDevice() { unplug(); }
    void send(const std::string& bytes) const {
        [[maybe_unused]] const ssize_t n = ::write(master, bytes.data(), bytes.size());
    }
    void unplug() {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
        // Resetting to -1 makes a second unplug, for example from the destructor, close nothing
        // twice.
        master = slave = -1;
    }
};

// Runs the call on a thread of its own: false when it has not returned in time (the thread is
// then left behind, the test has failed anyway).
bool returnsWithin(std::function<void()> call, std::chrono::seconds limit) {
    // The promise is shared so the detached thread can still set it after the caller has given up
    // waiting.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

void pointPortAt(const TestHome& home, const std::string& device) {
    const QString link = home.filePath("gps0");
    QFile::remove(link);
    // The registry maps COM3: to gps0, so relinking gps0 changes the device the service opens
    // without touching the registry.
    ASSERT_TRUE(QFile::link(QString::fromStdString(device), link));
}
} // namespace

TEST(SystemGpsService, HandlesAndRecordChecks) {
    TestHome home;
    auto service = replayService(home, nmeaEpoch(0, 37.5665, 126.978, 7, 11), 1h);
    const GpsHandle first = service->open();
    const GpsHandle second = service->open();
    // 0 is the value open returns on failure, so both handles must differ from it.
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(service->openHandleCount(), 2);

    GpsPosition position = request();
    EXPECT_EQ(service->getPosition(first, position, 10000, 0), 0u);
    // The last argument must be 0; any other value is refused as an invalid parameter.
    EXPECT_EQ(service->getPosition(first, position, 10000, 1), GpsService::ErrorInvalidParameter);
    GpsPosition unversioned;
    EXPECT_EQ(service->getPosition(first, unversioned, 10000, 0),
              GpsService::ErrorInvalidParameter);
    EXPECT_EQ(service->close(first), 0u);
    // A closed handle can be neither closed nor read again, and handle 0 is invalid too.
    EXPECT_EQ(service->close(first), GpsService::ErrorInvalidHandle);
    EXPECT_EQ(service->getPosition(first, position, 10000, 0), GpsService::ErrorInvalidHandle);
    EXPECT_EQ(service->close(0), GpsService::ErrorInvalidHandle);
    EXPECT_EQ(service->openHandleCount(), 1);
}

TEST(SystemGpsService, OpenFailsWithoutASource) {
    TestHome home;
    // A factory that finds no log makes open return 0. A log of blank lines also yields no source.
    SystemGpsService service([] { return NmeaReplaySource::load("/nonexistent/walk.nmea"); });
    EXPECT_EQ(service.open(), 0u);
    home.write("empty.nmea", "\r\n\r\n");
    EXPECT_EQ(NmeaReplaySource::load(home.filePath("empty.nmea").toStdString()), nullptr);
}

TEST(SystemGpsService, DataOlderThanTheMaximumAgeIsNotValid) {
    TestHome home;
    auto service = replayService(home, nmeaEpoch(0, 37.5665, 126.978, 7, 11), 1h);
    const GpsHandle handle = service->open();
    // After 30 ms the data is older than a 10 ms limit, so nothing is valid and the latitude stays
    // 0. A 10 s limit then admits the full set the test expects.
    std::this_thread::sleep_for(30ms);
    GpsPosition position = request();
    ASSERT_EQ(service->getPosition(handle, position, 10, 0), 0u);
    EXPECT_EQ(position.dwValidFields, 0u);
    EXPECT_EQ(position.dblLatitude, 0.0);
    ASSERT_EQ(service->getPosition(handle, position, 10000, 0), 0u);
    EXPECT_EQ(position.dwValidFields, 0x1fu);
    EXPECT_NEAR(position.dblLatitude, 37.5665, 1e-9);
    EXPECT_EQ(position.dwSatelliteCount, 7u);
    EXPECT_EQ(position.dwSatellitesInView, 11u);
}

TEST(SystemGpsService, ReplayKeepsItsPaceAndStartsOver) {
    TestHome home;
    std::string log;
    // Three epochs at latitudes 37, 38 and 39, with 4, 5 and 6 satellites used.
    for (int second = 0; second < 3; ++second)
        log += nmeaEpoch(second * 2, 37.0 + second, 127.0, 4 + second, 9);
    auto service = replayService(home, log, 40ms); // a log second lasts 40 ms
    const GpsHandle handle = service->open();
    GpsPosition position = request();
    ASSERT_EQ(service->getPosition(handle, position, 10000, 0), 0u);
    EXPECT_NEAR(position.dblLatitude, 37.0, 1e-9); // the first epoch is due at once
    // Polls with the same record until the reported latitude matches.
    const auto seen = [&](double latitude) {
        return waitFor([&] {
            service->getPosition(handle, position, 10000, 0);
            return std::abs(position.dblLatitude - latitude) < 1e-9;
        });
    };
    EXPECT_TRUE(seen(38.0));
    EXPECT_TRUE(seen(39.0));
    EXPECT_TRUE(seen(37.0)); // over again from the start
}

// Points the SystemGps driver at COM3: at 9600 baud and maps COM3: to the gps0 link. A service
// built without a factory therefore reads whatever gps0 points to.
void useSerialPort(const TestHome& home) {
    Registry registry = Registry::load();
    const QString key =
        QStringLiteral("System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers\\SystemGps");
    registry.setText(key, "CommPort", "COM3:");
    registry.setNumber(key, "Baud", 9600);
    registry.setText("Orvina\\Serial Ports", "COM3:", home.filePath("gps0"));
    ASSERT_TRUE(registry.save());
}

TEST(SystemGpsService, SerialDeviceThroughTheRegistry) {
    TestHome home;
    FakeSerialDevice device;
    ASSERT_FALSE(device.path.empty());
    pointPortAt(home, device.path);
    useSerialPort(home);

    // Built without a factory, the service picks its source from the registry written above.
    SystemGpsService service;
    const GpsHandle handle = service.open();
    ASSERT_NE(handle, 0u);
    GpsPosition position = request();
    const auto receives = [&](const FakeSerialDevice& from, double latitude) {
        return waitFor([&] {
            // Sending on every poll repeats the epoch until the service has opened the device and
            // parsed it.
            from.send(nmeaEpoch(0, latitude, 126.978, 6, 10));
            service.getPosition(handle, position, 10000, 0);
            return std::abs(position.dblLatitude - latitude) < 1e-9;
        });
    };
    ASSERT_TRUE(receives(device, 37.5665));
    EXPECT_EQ(position.dwSatelliteCount, 6u);
    EXPECT_EQ(position.dwSatellitesInView, 10u);

    // Unplugged: the device is dropped and opened again once it is back.
    device.unplug();
    // A vanished device is no error to the caller, and getPosition still returns 0.
    EXPECT_EQ(service.getPosition(handle, position, 10000, 0), 0u);
    FakeSerialDevice replugged;
    // The new pseudo terminal has a path of its own, and relinking gps0 lets the service open the
    // port again.
    pointPortAt(home, replugged.path);
    EXPECT_TRUE(receives(replugged, 37.5702));
    EXPECT_EQ(service.close(handle), 0u);
}

// A device that never runs dry, zeros or sentences without end: each request reads a bounded
// amount and returns, with the position when there is one.
TEST(SystemGpsService, SerialDeviceThatNeverRunsDry) {
    TestHome home;
    useSerialPort(home);
    {
        SCOPED_TRACE("/dev/zero");
        pointPortAt(home, "/dev/zero");
        // Shared pointers keep the service and the record alive for a helper thread that could
        // outlive this block if a call hung.
        auto service = std::make_shared<SystemGpsService>();
        const GpsHandle handle = service->open();
        ASSERT_NE(handle, 0u);
        auto position = std::make_shared<GpsPosition>(request());
        // /dev/zero never ends and holds no sentence, so each of three polls must return within 10
        // s and nothing becomes valid.
        for (int poll = 0; poll < 3; ++poll) {
            EXPECT_TRUE(returnsWithin(
                [service, handle, position] { service->getPosition(handle, *position, 10000, 0); },
                10s));
        }
        EXPECT_EQ(position->dwValidFields, 0u);
    }
    {
        SCOPED_TRACE("flooded pseudo terminal");
        FakeSerialDevice device;
        ASSERT_FALSE(device.path.empty());
        pointPortAt(home, device.path);
        std::atomic<bool> flooding{true};
        // A writer thread fills the terminal without pause, so reads never find the buffer empty.
        std::thread flood([&] {
            const std::string epoch = nmeaEpoch(0, 37.5665, 126.978, 6, 10);
            while (flooding)
                device.send(epoch); // as fast as the terminal takes it
        });
        auto service = std::make_shared<SystemGpsService>();
        const GpsHandle handle = service->open();
        ASSERT_NE(handle, 0u);
        auto position = std::make_shared<GpsPosition>(request());
        // Each poll must return in time, and the loop ends once a whole epoch has been parsed out
        // of the flood.
        const bool located = waitFor([&] {
            EXPECT_TRUE(returnsWithin(
                [service, handle, position] { service->getPosition(handle, *position, 10000, 0); },
                10s));
            return std::abs(position->dblLatitude - 37.5665) < 1e-9;
        });
        // The writer is stopped and joined before the device leaves scope and closes its
        // descriptors.
        flooding = false;
        flood.join();
        EXPECT_TRUE(located);
    }
}

// Lines no sentence can be, however long, are passed over; the sentences around them play.
TEST(SystemGpsService, ReplaySkipsLinesTooLongForASentence) {
    TestHome home;
    // A line of 1 << 20 = 1,048,576 x characters sits between two epochs. Seeing 38 shows the line
    // was passed over, and seeing 37 again shows the replay looped past it.
    const std::string log = nmeaEpoch(0, 37.0, 127.0, 4, 9) + std::string(1 << 20, 'x') + "\r\n" +
                            nmeaEpoch(1, 38.0, 127.0, 5, 9);
    auto service = replayService(home, log, 40ms);
    const GpsHandle handle = service->open();
    ASSERT_NE(handle, 0u);
    GpsPosition position = request();
    EXPECT_TRUE(waitFor([&] {
        service->getPosition(handle, position, 10000, 0);
        return std::abs(position.dblLatitude - 38.0) < 1e-9;
    }));
    EXPECT_TRUE(waitFor([&] {
        service->getPosition(handle, position, 10000, 0);
        return std::abs(position.dblLatitude - 37.0) < 1e-9;
    }));
}
