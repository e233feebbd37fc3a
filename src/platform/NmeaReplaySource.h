#pragma once

#include "platform/GpsSource.h"
#include "platform/NmeaLog.h"
#include "platform/NmeaReader.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// An NMEA log played back in real time from the moment it is opened: each sentence becomes
// available when its UTC time, counted from the first one, has passed. At the end it starts over.
// The log is read as it plays, never held whole.
class NmeaReplaySource : public GpsSource {
public:
    using Clock = GpsObservation::Clock;

    // The log's player, or null when the file cannot be read or holds no line. pace is how long
    // one second of the log lasts (tests shorten it).
    static std::unique_ptr<NmeaReplaySource>
    load(const std::string& filePath, std::chrono::milliseconds pace = std::chrono::seconds(1));

    void collect(GpsObservation& observation) override;

private:
    NmeaReplaySource(std::unique_ptr<NmeaLog> log, std::chrono::milliseconds cycle,
                     std::chrono::milliseconds pace);
    // The pass that plays now has started over from the first line.
    void startPass(long long pass);

    std::unique_ptr<NmeaLog> log;
    std::chrono::milliseconds cycle; // log time of one pass
    std::chrono::milliseconds pace;
    Clock::time_point start;
    std::optional<NmeaLog::Line> due; // the next line to play
    long long passes = 0;
    NmeaReader reader;
};
