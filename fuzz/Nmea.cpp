// Arbitrary bytes through the NMEA reader: as a stream, as one sentence and for the replay's time.
#include "platform/NmeaReader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const GpsObservation::Clock::time_point now = GpsObservation::Clock::now();
    GpsObservation observation;
    NmeaReader reader;
    reader.feed(bytes, observation, now);
    reader.apply(bytes, observation, now);
    NmeaReader::timeOfDay(bytes);
    GpsPosition position;
    observation.fill(position, std::chrono::milliseconds(10000), now);
    return 0;
}
