#!/usr/bin/env bash
# Starts the program on a demo data directory. Until the GUI program is built this shows the
# terminal tool instead.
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
if [[ -x "$build/src/orvina" ]]; then
    exec "$build/src/orvina" --home "$home" "$@"
fi
echo "The GUI program is not built yet; here is the terminal tool:"
"$build/tools/orvina-cli" --home "$home" --help
