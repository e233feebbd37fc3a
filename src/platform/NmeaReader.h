#pragma once

#include "platform/GpsObservation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads NMEA 0183 from a byte stream: RMC, GGA and GLL give time and position, GGA the satellites
// used, GSV the satellites in view (summed over the talkers, GPS, GLONASS, Galileo, BeiDou...),
// ZDA the time. Sentences with a wrong checksum, malformed fields or more than 82 characters are
// ignored.
class NmeaReader {
public:
    static constexpr std::size_t MaximumSentence = 82;

    // Splits the bytes into sentences and takes each complete one in, stamped with now.
    void feed(std::string_view bytes, GpsObservation& observation,
              GpsObservation::Clock::time_point now);
    // One sentence without its line end; false when it was ignored.
    bool apply(std::string_view sentence, GpsObservation& observation,
               GpsObservation::Clock::time_point now);

    // The UTC time of day in milliseconds that a sentence carries, if any.
    static std::optional<int> timeOfDay(std::string_view sentence);

private:
    struct TalkerCount {
        bool taken = false;
        char talker[2] = {};
        uint32_t inView = 0;
    };
    static constexpr std::size_t MaximumTalkers = 8;

    void applySatellitesInView(std::string_view talker, uint32_t count, GpsObservation& observation,
                               GpsObservation::Clock::time_point now);

    std::string pending;
    bool overlong = false;
    std::array<TalkerCount, MaximumTalkers> talkers{};
};
