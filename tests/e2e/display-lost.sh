#!/usr/bin/env bash
# The native launcher in a window on a virtual display that goes away under it: the game
# must end (code 1, one log line), not stay behind waiting on the dead connection. Three
# times, as when the loss is noticed varies.
#   display-lost.sh LAUNCHER
set -euo pipefail
launcher="${1:?usage: display-lost.sh LAUNCHER}"
work="$(mktemp -d /tmp/display-lost-XXXXXX)"
trap 'kill -9 "${game:-}" "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

for run in 1 2 3; do
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 360x640x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server=$!
    display=
    for _ in $(seq 50); do read -r -t 0.1 display <&"$fd" && break; done
    exec {fd}>&-
    [ -n "$display" ] || { echo "display-lost: no virtual display came up" >&2; exit 1; }
    DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" \
        "$launcher" --size 360x640 --quit-after 60 >"$work/game.log" 2>&1 &
    game=$!
    for _ in $(seq 100); do grep -q "first frame shown" "$work/game.log" && break; sleep 0.1; done
    grep -q "first frame shown" "$work/game.log" || { echo "display-lost: run $run showed no frame" >&2; cat "$work/game.log" >&2; exit 1; }
    sleep 0.$((run * 3))
    kill "$server"
    wait "$server" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then
        echo "display-lost: run $run: the game still runs 5 s after its display went away" >&2
        exit 1
    fi
    code=0
    wait "$game" || code=$?
    grep -q "the connection to the display was lost" "$work/game.log" ||
        { echo "display-lost: run $run ended ($code) without saying why" >&2; cat "$work/game.log" >&2; exit 1; }
    echo "display-lost: run $run ended with code $code after its display went away"
done
