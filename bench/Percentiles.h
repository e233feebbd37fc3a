#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

// The median and the 90th and 99th percentiles of the measured times, as counters of the benchmark.
// A prefix tells apart several kinds of time of one benchmark.
inline void reportPercentiles(benchmark::State& state, std::vector<double> milliseconds,
                              const std::string& prefix = {}) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters[prefix + "median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters[prefix + "p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
    state.counters[prefix + "p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}
