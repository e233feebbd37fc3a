#!/usr/bin/env bash
# Starts the program on a demo data directory (a replayed GPS walk around Seoul City Hall, GPS
# use on, a dozen acquaintances). Without a display it tours the pages instead and prints the
# paths of their screenshots (folder: $TOUR_DIR, else ./tour).
set -euo pipefail
build=$1 home=$2; shift 2
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --tour "* ]]; then
    echo "No display: writing a screenshot of every page instead." >&2
    set -- --tour "${TOUR_DIR:-$PWD/tour}" "$@"
fi
exec "$build/src/orvina" --home "$home" --demo "$@"
