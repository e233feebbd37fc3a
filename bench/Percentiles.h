#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The median and the 90th percentile of the measured times, as counters of the benchmark.
inline void reportPercentiles(benchmark::State& state, std::vector<double> milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
}
