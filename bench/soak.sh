#!/usr/bin/env bash
# Soak: the program in a real window (Xvfb) for SOAK_SECONDS (default 600) on a demo home that
# follows the replayed GPS walk, with a business search every 30 s. Prints the resident memory at
# start, after 1 minute and at the end, and how many map images were asked for.
# Usage: bench/soak.sh BUILD_DIR   (not part of make test)
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${SOAK_SECONDS:-600}
queries=(약국 카페 은행 김밥 세탁소)
work=$(mktemp -d)
cleanup() {
    kill "${program:-}" "${portal:-}" "${xserver:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((200 + $$ % 300))
Xvfb "$display" -screen 0 600x760x24 -nolisten tcp 2>/dev/null &
xserver=$!
"$build/tools/portal/orvina-portal" --port 0 >"$work/portal.out" 2>"$work/portal.log" &
portal=$!
for _ in $(seq 100); do grep -q listening "$work/portal.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*127.0.0.1:\([0-9]*\).*/\1/p' "$work/portal.out")
mkdir -p "$work/home"
printf '[hosts]\ndefault=127.0.0.1:%s\n' "$port" >"$work/home/Services.ini"

DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/src/orvina" --home "$work/home" --demo \
    --screen 480x640 >/dev/null 2>&1 &
program=$!
rss() { awk '/VmRSS/ {print $2}' "/proc/$program/status"; }
search() {
    # The "지도" soft key, its fourth item "검색", the query typed in Hangul, then Return.
    DISPLAY=$display xdotool mousemove 120 615 click 1 sleep 0.5 key Down Down Down Down Return \
        sleep 0.5
    DISPLAY=$display xdotool type --delay 60 "$1"
    DISPLAY=$display xdotool key Return
}

# The replayed walk's first fix asks whether to follow it: yes.
sleep 10
DISPLAY=$display xdotool key Return
start_rss=$(rss)
minute_rss=
started=$SECONDS
next_search=0
while ((SECONDS - started < seconds)); do
    kill -0 "$program" 2>/dev/null || { echo "orvina ended early" >&2; exit 1; }
    if ((SECONDS - started >= next_search)); then
        search "${queries[$(((next_search / 30) % ${#queries[@]}))]}"
        next_search=$((next_search + 30))
    fi
    if [[ -z $minute_rss ]] && ((SECONDS - started >= 60)); then minute_rss=$(rss); fi
    sleep 1
done
end_rss=$(rss)
printf 'resident memory: start %d kB, 1 min %s kB, %d s %d kB\n' "$start_rss" \
    "${minute_rss:-n/a}" "$seconds" "$end_rss"
printf 'map requests: %d, searches: %d\n' \
    "$(grep -c 'getCustImg2' "$work/portal.log" || true)" \
    "$(grep -c 'search' "$work/portal.log" || true)"
