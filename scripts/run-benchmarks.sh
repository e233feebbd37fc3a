#!/usr/bin/env bash
# Runs every benchmark binary of a build.
set -euo pipefail
build=$1
for bin in "$build"/bench/bench_*; do
    [[ -f "$bin" && -x "$bin" ]] || continue
    echo "== $(basename "$bin")"
    "$bin" --benchmark_min_time=0.2
done
