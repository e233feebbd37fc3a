/*
 * Checks NmeaReader, which cuts a byte stream into NMEA sentences and records what each recognised
 * sentence says into a GpsObservation. It also checks GpsObservation::fill, which copies into a
 * GpsPosition only the parts no older than a maximum age and sets their bits in dwValidFields. The
 * helper read feeds one chunk and fills at the same instant with a 10-second limit, so only
 * parsing decides each result. The rows cover RMC, GGA, GLL, GSV and ZDA sentences, checksums,
 * out-of-range coordinates and times, and unknown, overlong and split sentences.
 */
#include "platform/NmeaReader.h"

#include "support/NmeaText.h"

#include <gtest/gtest.h>

using Clock = GpsObservation::Clock;

namespace {
// Feeding and filling with the same now means no data has aged, which leaves the parser alone to
// decide the outcome.
GpsPosition read(const std::string& bytes) {
    NmeaReader reader;
    GpsObservation observation;
    const Clock::time_point now = Clock::now();
    reader.feed(bytes, observation, now);
    GpsPosition position;
    observation.fill(position, std::chrono::milliseconds(10000), now);
    return position;
}

// Short names for the dwValidFields bits that each row expects.
constexpr uint32_t Time = GpsPosition::ValidUtcTime;
constexpr uint32_t LatLon = GpsPosition::ValidLatitude | GpsPosition::ValidLongitude;
constexpr uint32_t Used = GpsPosition::ValidSatelliteCount;
constexpr uint32_t InView = GpsPosition::ValidSatellitesInView;
} // namespace

TEST(NmeaReader, Sentences) {
    struct Row {
        const char* what;
        std::string bytes;
        uint32_t valid;
        double latitude;
        double longitude;
        uint32_t used;
        uint32_t inView;
    };
    // Latitude 3733.99 N is 37 + 33.99/60 = 37.5665, and 12658.68 E is 126 + 58.68/60 = 126.978; S
    // and W make them negative. RMC status V and GGA quality 0 keep the time and the count of
    // satellites used, but not the position. GSV counts in view are added over talkers: 7 from GP
    // plus 3 from GL gives 10. A minutes field of 60, a latitude over 90, a sign, hour 24 or a bad
    // checksum each reject the value.
    const Row rows[] = {
        {"RMC with a fix", "$GPRMC,090000.00,A,3733.9900,N,12658.6800,E,0.0,0.0,121226,,,A*51\r\n",
         Time | LatLon, 37.5665, 126.978, 0, 0},
        {"RMC without a fix keeps only the time",
         nmeaSentence("GPRMC,090000.00,V,3733.9900,N,12658.6800,E,,,121226,,,N"), Time, 0, 0, 0, 0},
        {"GGA with satellites",
         nmeaSentence("GNGGA,090001,3733.99,S,12658.68,W,1,08,0.9,38.0,M,18.5,M,,"),
         Time | LatLon | Used, -37.5665, -126.978, 8, 0},
        {"GGA quality 0", nmeaSentence("GPGGA,090001,3733.99,N,12658.68,E,0,02,,,M,,M,,"),
         Time | Used, 0, 0, 2, 0},
        {"GGA without time", nmeaSentence("GPGGA,,,,,,0,00,,,M,,M,,"), Used, 0, 0, 0, 0},
        {"GLL", nmeaSentence("GPGLL,3733.99,N,12658.68,E,090002,A,A"), Time | LatLon, 37.5665,
         126.978, 0, 0},
        {"GSV summed over talkers",
         nmeaSentence("GPGSV,2,1,07,01,40,083,46") + nmeaSentence("GLGSV,1,1,03,65,40,083,46") +
             nmeaSentence("GPGSV,2,2,07,09,40,083,46"),
         InView, 0, 0, 0, 10},
        {"ZDA", nmeaSentence("GPZDA,090003.00,12,12,2026,00,00"), Time, 0, 0, 0, 0},
        {"no checksum", "$GPGGA,090001,3733.99,N,12658.68,E,1,05,,,M,,M,,\n", Time | LatLon | Used,
         37.5665, 126.978, 5, 0},
        {"wrong checksum", "$GPRMC,090000.00,A,3733.9900,N,12658.6800,E,0.0,0.0,121226,,,A*52\r\n",
         0, 0, 0, 0, 0},
        {"minutes of 60", nmeaSentence("GPGLL,3760.00,N,12658.68,E,090002,A,A"), Time, 0, 0, 0, 0},
        {"latitude over 90", nmeaSentence("GPGLL,9100.00,N,12658.68,E,090002,A,A"), Time, 0, 0, 0,
         0},
        {"bad hemisphere", nmeaSentence("GPGLL,3733.99,X,12658.68,E,090002,A,A"), Time, 0, 0, 0, 0},
        {"hour 24", nmeaSentence("GPZDA,240000,12,12,2026,00,00"), 0, 0, 0, 0, 0},
        {"signed number", nmeaSentence("GPGLL,-3733.99,N,12658.68,E,090002,A,A"), Time, 0, 0, 0, 0},
        {"unknown sentence", nmeaSentence("GPVTG,0.0,T,,M,0.0,N,0.0,K,A"), 0, 0, 0, 0, 0},
        {"too long", nmeaSentence("GPZDA,090003.00,12,12,2026,00,00" + std::string(60, ',')), 0, 0,
         0, 0, 0},
        {"garbage", std::string("\x00\xff$$**\r\n,,,\n$GP", 16), 0, 0, 0, 0, 0},
    };
    // Fields whose bit is clear are expected to read 0.
    for (const Row& row : rows) {
        const GpsPosition position = read(row.bytes);
        EXPECT_EQ(position.dwValidFields, row.valid) << row.what;
        EXPECT_NEAR(position.dblLatitude, row.latitude, 1e-9) << row.what;
        EXPECT_NEAR(position.dblLongitude, row.longitude, 1e-9) << row.what;
        EXPECT_EQ(position.dwSatelliteCount, row.used) << row.what;
        EXPECT_EQ(position.dwSatellitesInView, row.inView) << row.what;
    }
}

TEST(NmeaReader, SentencesSplitAcrossReads) {
    const std::string bytes = nmeaEpoch(0, 37.5665, 126.978, 7, 11);
    NmeaReader reader;
    GpsObservation observation;
    const Clock::time_point now = Clock::now();
    // One byte per feed call, so the reader must carry partial sentences across calls.
    for (char c : bytes)
        reader.feed(std::string_view(&c, 1), observation, now);
    GpsPosition position;
    // A maximum age of 0 still admits data stamped at exactly now.
    observation.fill(position, std::chrono::milliseconds(0), now);
    EXPECT_EQ(position.dwValidFields, Time | LatLon | Used | InView);
    EXPECT_NEAR(position.dblLatitude, 37.5665, 1e-9);
    EXPECT_EQ(position.dwSatelliteCount, 7u);
    EXPECT_EQ(position.dwSatellitesInView, 11u);
}

TEST(NmeaReader, AnOverlongLineDoesNotSpillIntoTheNext) {
    const std::string sentence = nmeaSentence("GPZDA,090003.00,12,12,2026,00,00");
    // The 200 junk bytes are followed by the sentence with no line break before it. The sentence
    // is therefore the tail of one overlong line, and the whole line is dropped.
    const GpsPosition position =
        read(std::string(200, 'x') + sentence.substr(0, sentence.size() - 2) + "\r\n");
    EXPECT_EQ(position.dwValidFields, 0u);
}

TEST(NmeaReader, TimeOfDay) {
    EXPECT_EQ(
        NmeaReader::timeOfDay(nmeaSentence("GPZDA,012345.678,12,12,2026,00,00").substr(0, 43)),
        std::nullopt); // the checksum is part of the sentence
    // timeOfDay takes a sentence without its line ending and returns milliseconds since midnight.
    const std::string zda = nmeaSentence("GPZDA,012345.678,12,12,2026,00,00");
    // 01:23:45.678 gives ((1·60+23)·60+45)·1000+678 = 5,025,678.
    EXPECT_EQ(NmeaReader::timeOfDay(zda.substr(0, zda.size() - 2)),
              ((1 * 60 + 23) * 60 + 45) * 1000 + 678);
    const std::string gsv = nmeaSentence("GPGSV,1,1,00");
    // A GSV sentence carries no time, so timeOfDay has none to give.
    EXPECT_EQ(NmeaReader::timeOfDay(gsv.substr(0, gsv.size() - 2)), std::nullopt);
}

// Position and satellites are stamped at start, and the time at start+8 s. At start+11 s with a 10
// s limit only the time is young enough, and the older fields keep whatever the caller put there.
// At start+10 s the age equals the limit and all three parts count again, so the limit is
// inclusive.
TEST(GpsObservation, OldDataIsNotValidAndLeavesTheRecordAlone) {
    GpsObservation observation;
    const Clock::time_point start = Clock::now();
    observation.setPosition(37.5, 127.0, start);
    observation.setSatellitesUsed(6, start);
    observation.setTime(start + std::chrono::seconds(8));
    GpsPosition position;
    position.dblLatitude = 1;
    position.dwSatelliteCount = 99;
    observation.fill(position, std::chrono::milliseconds(10000), start + std::chrono::seconds(11));
    EXPECT_EQ(position.dwValidFields, Time);
    EXPECT_EQ(position.dblLatitude, 1.0);
    EXPECT_EQ(position.dwSatelliteCount, 99u);
    observation.fill(position, std::chrono::milliseconds(10000), start + std::chrono::seconds(10));
    EXPECT_EQ(position.dwValidFields, Time | LatLon | Used);
    EXPECT_EQ(position.dblLatitude, 37.5);
}
