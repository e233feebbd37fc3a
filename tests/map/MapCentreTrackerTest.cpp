#include "map/MapCentreTracker.h"

#include "app/AppSettings.h"
#include "canvas/MapViewState.h"
#include "gps/GpsReceiver.h"
#include "map/Geodesy.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// A GPS whose latitude and longitude the test sets.
struct FakeGps {
    double latitude = 0;
    double longitude = 0;
    GpsPositionSource source() {
        return {[this] { return latitude; }, [this] { return longitude; }};
    }
};

struct CentreCase {
    double gpsLatitude, gpsLongitude;
    double savedLatitude, savedLongitude;
    double centreLatitude, centreLongitude;
};

void save(double latitude, double longitude) {
    AppSettings::Instance().savedLatitude = latitude;
    AppSettings::Instance().savedLongitude = longitude;
}
} // namespace

TEST(MapCentreTracker, CentreAtCreation) {
    const double dLat = DefaultCentreLatitude;
    const double dLon = DefaultCentreLongitude;
    const std::vector<CentreCase> cases = {
        {0, 0, 0, 0, dLat, dLon},                // nothing known
        {35.1, 129.0, 0, 0, 35.1, 129.0},        // never saved: the GPS position
        {35.1, 0, 0, 0, dLat, dLon},             // half a fix counts as none
        {35.1, 129.0, 36.0, 127.5, 36.0, 127.5}, // saved position wins over the GPS
        {35.1, 129.0, 36.0, 0, dLat, dLon},      // half a saved position
        {0, 0, 0, 127.5, dLat, dLon},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gpsLatitude << " " << c.savedLatitude << " " << c.savedLongitude);
        FakeGps gps{c.gpsLatitude, c.gpsLongitude};
        save(c.savedLatitude, c.savedLongitude);
        MapViewState::Instance().centreLatitude = -1;
        const MapCentreTracker tracker(gps.source());
        EXPECT_EQ(MapViewState::Instance().centreLatitude, c.centreLatitude);
        EXPECT_EQ(MapViewState::Instance().centreLongitude, c.centreLongitude);
        EXPECT_EQ(tracker.lastLatitude(), c.centreLatitude);
        EXPECT_EQ(tracker.lastLongitude(), c.centreLongitude);
    }
    save(0, 0);
}

TEST(MapCentreTracker, Recentre) {
    const double dLat = DefaultCentreLatitude;
    const double dLon = DefaultCentreLongitude;
    // The view stands at 33.5, 126.5 before each recentre.
    const std::vector<CentreCase> cases = {
        {35.1, 129.0, 0, 0, dLat, dLon},         // never saved: default even with a fix
        {35.1, 129.0, 36.0, 127.5, 33.5, 126.5}, // following the GPS: the centre stays
        {35.1, 0, 36.0, 127.5, 33.5, 126.5},     // only the latitude is looked at
        {0, 0, 36.0, 127.5, 36.0, 127.5},        // no fix: the saved position
        {0, 0, 36.0, 0, dLat, dLon},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gpsLatitude << " " << c.gpsLongitude << " "
                                        << c.savedLatitude << " " << c.savedLongitude);
        FakeGps gps;
        save(0, 0);
        MapCentreTracker tracker(gps.source());
        gps = FakeGps{c.gpsLatitude, c.gpsLongitude};
        save(c.savedLatitude, c.savedLongitude);
        MapViewState::Instance().centreLatitude = 33.5;
        MapViewState::Instance().centreLongitude = 126.5;
        tracker.recentre();
        EXPECT_EQ(MapViewState::Instance().centreLatitude, c.centreLatitude);
        EXPECT_EQ(MapViewState::Instance().centreLongitude, c.centreLongitude);
        EXPECT_EQ(tracker.lastLatitude(), c.centreLatitude);
        EXPECT_EQ(tracker.lastLongitude(), c.centreLongitude);
    }
    save(0, 0);
}

TEST(MapCentreTracker, HasMovedAfterThirtyMetres) {
    save(37.5, 127.0);
    FakeGps gps;
    MapCentreTracker tracker(gps.source());
    // Metres as the band table of the last position's latitude measures them.
    const auto north = [](double metres) {
        return 37.5 + metres / 1000 * DegreesPerKm(37.5, LatitudeDegreesPerKm);
    };
    const auto east = [](double metres) {
        return 127.0 + metres / 1000 * DegreesPerKm(37.5, LongitudeDegreesPerKm);
    };
    struct Move {
        double latitude, longitude;
        bool moved;
    };
    const std::vector<Move> moves = {
        {0, 0, false},                // no fix
        {37.6, 0, false},             // half a fix
        {north(20), east(20), false}, // 20 m north and 20 m east
        {north(-29), east(-29), false},
        {north(31), 127.0, true},    // 31 m north
        {north(31), 127.0, false},   // the fix became the last position
        {north(31), east(31), true}, // then 31 m east
    };
    for (const Move& m : moves) {
        gps.latitude = m.latitude;
        gps.longitude = m.longitude;
        EXPECT_EQ(tracker.HasMoved(), m.moved) << m.latitude << " " << m.longitude;
    }
    EXPECT_EQ(tracker.lastLatitude(), north(31));
    EXPECT_EQ(tracker.lastLongitude(), east(31));
    save(0, 0);
}

namespace {
// A GPS service that always answers one position with the time marked valid.
class OnePositionService : public GpsService {
public:
    GpsHandle open() override { return 1; }
    uint32_t getPosition(GpsHandle, GpsPosition& position, uint32_t, uint32_t) override {
        position.dwValidFields = GpsPosition::ValidUtcTime;
        position.dblLatitude = 37.5;
        position.dblLongitude = 127.0;
        return 0;
    }
    uint32_t close(GpsHandle) override { return 0; }
};
} // namespace

TEST(MapCentreTracker, FollowsTheSharedReceiver) {
    save(0, 0);
    GpsReceiver receiver(std::make_shared<OnePositionService>());
    MapCentreTracker tracker(receiver);
    EXPECT_EQ(MapViewState::Instance().centreLatitude, DefaultCentreLatitude);
    EXPECT_FALSE(tracker.HasMoved());
    ASSERT_TRUE(receiver.poll());
    EXPECT_TRUE(tracker.HasMoved());
    EXPECT_EQ(tracker.lastLatitude(), 37.5);
    EXPECT_EQ(tracker.lastLongitude(), 127.0);
}
