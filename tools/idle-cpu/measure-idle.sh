#!/usr/bin/env bash
# Idle CPU of the game's first screens, beside a bare SDL program that draws once and waits.
# Each program runs under its own virtual display; its CPU time (user + system, all threads,
# from /proc) is read at the start and the end of a window in which nothing is touched, and
# printed as a share of one core.
#
#   tools/idle-cpu/measure-idle.sh BUILD_DIR
#
# Screens: the splash (a fresh saved game, 1.0 s to 2.8 s after start) and the first-run
# language panel (8 s to 18 s after start).
set -euo pipefail
build="$(cd "${1:?usage: measure-idle.sh BUILD_DIR}" && pwd)"
work="$(mktemp -d /tmp/idle-cpu-XXXXXX)"
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure LABEL FROM TO COMMAND...: CPU share of one core between FROM and TO seconds.
measure() {
    local label="$1" from="$2" to="$3"
    shift 3
    rm -f "$work/pid"
    XDG_DATA_HOME="$work/data-$label" SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s '-screen 0 720x1280x24' sh -c 'echo $$ > "$0"; exec "$@"' "$work/pid" "$@" \
        >"$work/$label.log" 2>&1 &
    local runner=$!
    while [ ! -s "$work/pid" ]; do sleep 0.05; done
    local pid
    pid=$(cat "$work/pid")
    local started
    started=$(date +%s.%N)
    sleep "$(echo "$from - ($(date +%s.%N) - $started)" | bc)"
    local t0 c0 t1 c1
    t0=$(date +%s.%N); c0=$(cpu_ticks "$pid")
    sleep "$(echo "$to - $from" | bc)"
    t1=$(date +%s.%N); c1=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    printf "%-10s %5.1f %% of a core (%s s to %s s)\n" "$label:" "$(echo "scale=3; 100 * ($c1 - $c0) / $ticks / ($t1 - $t0)" | bc)" "$from" "$to"
}

mkdir -p "$work/data-splash" "$work/data-opening"
measure draw-once 2 12 "$build/tests/e2e/vn_draw_once_window" --size 720x1280 --seconds 14
measure splash 1.0 2.8 "$build/velvetnote-desktop"
measure opening 8 18 "$build/velvetnote-desktop"
