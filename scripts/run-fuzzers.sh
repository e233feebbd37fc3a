#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for the given seconds, seeded with its corpus.
set -euo pipefail
build=$1 seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
# The file readers' targets write every input to a file: in memory they run several times faster.
[[ -z "${TMPDIR:-}" && -w /dev/shm ]] && export TMPDIR=/dev/shm
for bin in "$build"/fuzz/fuzz_*; do
    [[ -f "$bin" && -x "$bin" ]] || continue
    name=$(basename "$bin"); name=${name#fuzz_}
    work=$(mktemp -d)
    cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    echo "== $name ($seconds s)"
    # fontconfig keeps caches of its own, which LeakSanitizer would report as leaks.
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        "$bin" -max_total_time="$seconds" -print_final_stats=1 "$work"
    rm -rf "$work"
done
