/*
 * Plays an NMEA log against the wall clock. load reads the log once to learn its last offset, the
 * constructor takes the first line as due, and each collect applies every line whose log time
 * within the current pass has been reached, rewinding at the end of each pass. passes and due are
 * the only playback state that collect keeps.
 */
#include "platform/NmeaReplaySource.h"

using std::chrono::milliseconds;

std::unique_ptr<NmeaReplaySource> NmeaReplaySource::load(const std::string& filePath,
                                                         milliseconds pace) {
    auto log = std::make_unique<NmeaLog>(filePath);
    if (!log->isOpen() || pace.count() <= 0)
        return nullptr;
    // One reading through finds the length of a pass.
    std::optional<milliseconds> last;
    while (const std::optional<NmeaLog::Line> line = log->next())
        last = line->offset;
    if (!last || !log->rewind())
        return nullptr;
    return std::unique_ptr<NmeaReplaySource>(
        new NmeaReplaySource(std::move(log), *last + std::chrono::seconds(1), pace));
}

NmeaReplaySource::NmeaReplaySource(std::unique_ptr<NmeaLog> from, milliseconds cycle,
                                   milliseconds speed)
    : log(std::move(from)), cycle(cycle), pace(speed), start(Clock::now()), due(log->next()) {}

void NmeaReplaySource::collect(GpsObservation& observation) {
    const Clock::time_point now = Clock::now();
    // Log time reached so far, in the log's own milliseconds.
    const long long reached =
        std::chrono::duration_cast<milliseconds>(now - start).count() * 1000 / pace.count();
    // After a long pause only the pass that is playing now matters.
    const long long playingPass = reached / cycle.count();
    // Only a gap of more than one whole pass jumps ahead; within a pass the loop below catches up
    // line by line.
    if (playingPass > passes + 1)
        startPass(playingPass);
    while (due && passes * cycle.count() + due->offset.count() <= reached) {
        reader.apply(due->text, observation, now);
        due = log->next();
        // Running out of lines starts the next pass at once, and the loop goes on into it while
        // its lines are already due.
        if (!due)
            startPass(passes + 1);
    }
}

void NmeaReplaySource::startPass(long long pass) {
    passes = pass;
    due = log->rewind() ? log->next() : std::nullopt;
}
