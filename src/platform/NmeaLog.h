#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

// An NMEA log read one line at a time, so a log of any length costs one line of memory. Each
// line comes with its offset: the log time since the first timed sentence. An untimed sentence or
// a step back in time keeps the offset before it; a step over midnight goes on.
class NmeaLog {
public:
    struct Line {
        std::string text;
        std::chrono::milliseconds offset;
    };

    explicit NmeaLog(const std::string& filePath);

    bool isOpen() const { return in.is_open(); }
    // The next non-empty line; none at the end. Lines too long for a sentence are skipped.
    std::optional<Line> next();
    // Back to the first line, with the offsets counted afresh.
    bool rewind();

private:
    bool readLine(std::string& text);

    std::ifstream in;
    std::optional<int> firstTime;
    int offset = 0;
};
