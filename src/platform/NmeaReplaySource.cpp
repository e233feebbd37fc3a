#include "platform/NmeaReplaySource.h"

#include <fstream>
#include <optional>

using std::chrono::milliseconds;

namespace {
constexpr int Day = 24 * 3600 * 1000;

// Offsets from the first timed sentence; an untimed sentence or a step back in time keeps the
// offset before it, a step over midnight goes on.
std::vector<std::pair<std::string, milliseconds>> timedLines(std::ifstream& in) {
    std::vector<std::pair<std::string, milliseconds>> lines;
    std::optional<int> first;
    int offset = 0;
    std::string text;
    while (std::getline(in, text)) {
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        if (text.empty())
            continue;
        if (const std::optional<int> time = NmeaReader::timeOfDay(text)) {
            if (!first)
                first = *time;
            const int since = (*time - *first + Day) % Day;
            if (since >= offset)
                offset = since;
        }
        lines.emplace_back(text, milliseconds(offset));
    }
    return lines;
}
} // namespace

std::unique_ptr<NmeaReplaySource> NmeaReplaySource::load(const std::string& filePath,
                                                         milliseconds pace) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<Line> lines;
    for (auto& [text, offset] : timedLines(in))
        lines.push_back(Line{std::move(text), offset});
    if (lines.empty() || pace.count() <= 0)
        return nullptr;
    return std::unique_ptr<NmeaReplaySource>(new NmeaReplaySource(std::move(lines), pace));
}

NmeaReplaySource::NmeaReplaySource(std::vector<Line> all, milliseconds speed)
    : lines(std::move(all)), cycle(lines.back().offset + std::chrono::seconds(1)), pace(speed),
      start(Clock::now()) {}

void NmeaReplaySource::collect(GpsObservation& observation) {
    const Clock::time_point now = Clock::now();
    // Log time reached so far, in the log's own milliseconds.
    const long long reached =
        std::chrono::duration_cast<milliseconds>(now - start).count() * 1000 / pace.count();
    // After a long pause only the pass that is playing now matters.
    const long long playingPass = reached / cycle.count();
    if (playingPass > passes + 1) {
        passes = playingPass;
        next = 0;
    }
    while (passes * cycle.count() + lines[next].offset.count() <= reached) {
        reader.apply(lines[next].text, observation, now);
        if (++next == lines.size()) {
            next = 0;
            ++passes;
        }
    }
}
