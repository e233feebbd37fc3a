#!/usr/bin/env bash
# Starts the program on a demo data directory. Without a display it tours the pages instead and
# prints the paths of their screenshots (folder: $TOUR_DIR, else ./tour).
set -euo pipefail
build=$1 home=$2; shift 2
mkdir -p "$home"
# The demo's GPS receiver walks around Seoul City Hall: the GPS service replays a recorded walk.
if [[ ! -f "$home/Registry.reg" ]]; then
    printf '%s\n' '[System\CurrentControlSet\GPS Intermediate Driver\Drivers]' \
        '"CurrentDriver"="DemoWalk"' '' \
        '[System\CurrentControlSet\GPS Intermediate Driver\Drivers\DemoWalk]' \
        "\"ReplayFile\"=\"$(cd "$(dirname "$0")/.." && pwd)/resources/demo/walk.nmea\"" \
        >"$home/Registry.reg"
fi
# ... and GPS use is switched on from the start (the settings file's 14th line).
if [[ ! -f "$home/Orvina.ini" ]]; then
    printf '1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n2\n0\n0\n1\n\n\n' >"$home/Orvina.ini"
fi
# A new demo home starts with a dozen acquaintances in Seoul in its contact store.
if [[ ! -d "$home/contacts" ]]; then
    mkdir -p "$home/contacts"
    cp "$(dirname "$0")/../resources/demo/contacts/"*.vcf "$home/contacts/"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --tour "* ]]; then
    echo "No display: writing a screenshot of every page instead." >&2
    set -- --tour "${TOUR_DIR:-$PWD/tour}" "$@"
fi
exec "$build/src/orvina" --home "$home" "$@"
