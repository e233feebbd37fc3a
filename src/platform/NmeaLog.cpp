#include "platform/NmeaLog.h"

#include "platform/NmeaReader.h"

#include <limits>

namespace {
constexpr int Day = 24 * 3600 * 1000;
// A sentence and its line end, with room to tell a longer line.
constexpr std::streamsize LineBytes = NmeaReader::MaximumSentence + 4;
} // namespace

NmeaLog::NmeaLog(const std::string& filePath) : in(filePath, std::ios::binary) {}

std::optional<NmeaLog::Line> NmeaLog::next() {
    std::string text;
    while (readLine(text)) {
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        if (text.empty())
            continue;
        if (const std::optional<int> time = NmeaReader::timeOfDay(text)) {
            if (!firstTime)
                firstTime = *time;
            const int since = (*time - *firstTime + Day) % Day;
            if (since >= offset)
                offset = since;
        }
        return Line{std::move(text), std::chrono::milliseconds(offset)};
    }
    return std::nullopt;
}

bool NmeaLog::rewind() {
    in.clear();
    in.seekg(0);
    firstTime.reset();
    offset = 0;
    return in.good();
}

bool NmeaLog::readLine(std::string& text) {
    char line[LineBytes];
    for (;;) {
        in.getline(line, LineBytes);
        if (!in.fail()) {
            text.assign(line);
            return true;
        }
        if (in.eof()) // nothing more, or a last line too long to be a sentence
            return false;
        in.clear(); // a line too long to be a sentence: the rest of it goes unread
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
}
