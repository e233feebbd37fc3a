/*
 * Times OffsetLongitude followed by EastWestDistance back to the start, with the offset growing
 * half a metre per iteration.
 */
#include "map/Geodesy.h"

#include <benchmark/benchmark.h>

static void OffsetAndMeasure(benchmark::State& state) {
    double metres = 1.0;
    for (auto _ : state) {
        const double longitude = OffsetLongitude(37.5, 127.0, metres);
        benchmark::DoNotOptimize(EastWestDistance(37.5, longitude, 127.0));
        metres += 0.5;
    }
}
BENCHMARK(OffsetAndMeasure);
