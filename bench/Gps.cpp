#include "gps/GpsReceiver.h"
#include "platform/NmeaReader.h"
#include "platform/SystemGpsService.h"
#include "support/NmeaText.h"

#include <benchmark/benchmark.h>

namespace {
// A source that hands the same epoch to every request, so a poll costs what the service adds.
class EpochSource : public GpsSource {
public:
    void collect(GpsObservation& observation) override {
        reader.feed(epoch, observation, GpsObservation::Clock::now());
    }

private:
    std::string epoch = nmeaEpoch(0, 37.5665, 126.978, 8, 12);
    NmeaReader reader;
};
} // namespace

// Bytes of NMEA read per second: one epoch is RMC, GGA, GSA and three GSV.
static void ReadNmea(benchmark::State& state) {
    const std::string epoch = nmeaEpoch(0, 37.5665, 126.978, 8, 12);
    NmeaReader reader;
    GpsObservation observation;
    for (auto _ : state)
        reader.feed(epoch, observation, GpsObservation::Clock::now());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(epoch.size()));
}
BENCHMARK(ReadNmea);

// One receiver poll through the service, and the read a page makes afterwards.
static void PollAndRead(benchmark::State& state) {
    GpsReceiver receiver(
        std::make_shared<SystemGpsService>([] { return std::make_unique<EpochSource>(); }),
        std::chrono::hours(1));
    receiver.open();
    for (auto _ : state) {
        receiver.poll();
        benchmark::DoNotOptimize(receiver.fix());
    }
    receiver.close();
}
BENCHMARK(PollAndRead);
