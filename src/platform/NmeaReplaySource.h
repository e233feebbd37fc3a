#pragma once

#include "platform/GpsSource.h"
#include "platform/NmeaReader.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// An NMEA log played back in real time from the moment it is opened: each sentence becomes
// available when its UTC time, counted from the first one, has passed. At the end it starts over.
class NmeaReplaySource : public GpsSource {
public:
    using Clock = GpsObservation::Clock;

    // The log's sentences, or null when the file cannot be read or holds none. pace is how long
    // one second of the log lasts (tests shorten it).
    static std::unique_ptr<NmeaReplaySource>
    load(const std::string& filePath, std::chrono::milliseconds pace = std::chrono::seconds(1));

    void collect(GpsObservation& observation) override;

private:
    struct Line {
        std::string text;
        std::chrono::milliseconds offset; // log time since the first sentence
    };

    NmeaReplaySource(std::vector<Line> lines, std::chrono::milliseconds pace);

    std::vector<Line> lines;
    std::chrono::milliseconds cycle; // log time of one pass
    std::chrono::milliseconds pace;
    Clock::time_point start;
    std::size_t next = 0;
    long long passes = 0;
    NmeaReader reader;
};
