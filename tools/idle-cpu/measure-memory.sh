#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the native launcher on the main screen of a returning
# player, beside a bare SDL window that draws once, each under its own virtual display.
# Both as they start by default: the bare window on SDL's default renderer (OpenGL), the
# launcher on SDL's software renderer (the virtual display has no direct rendering). Then the
# launcher on OpenGL (its path on a display with a graphics processor) and the bare window on
# the software renderer, each named through SDL_RENDER_DRIVER.
#
#   tools/idle-cpu/measure-memory.sh BUILD_DIR [LAUNCHER] [SCREENSHOT]
#
# The saved game is made first by playing the first run in the launcher's window (language,
# name, gender, start; needs xdotool); the measured run then starts on it, shows the splash
# and stays 9 s on the main screen. LAUNCHER defaults to BUILD_DIR/velvetnote-desktop-native;
# SCREENSHOT keeps the measured run's last frame, to see that it was the main screen.
set -euo pipefail
build="$(cd "${1:?usage: measure-memory.sh BUILD_DIR [LAUNCHER]}" && pwd)"
launcher="${2:-$build/velvetnote-desktop-native}"
shot="${3:-}"
work="$(mktemp -d /tmp/measure-memory-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# peak LABEL COMMAND...: the largest VmHWM the command reached, read until it ends.
peak() {
    local label="$1"
    shift
    local renderer=()
    case "$label" in
    *-opengl) renderer=(SDL_RENDER_DRIVER=opengl) ;;
    *-software) renderer=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    esac
    rm -f "$work/pid"
    env "${renderer[@]}" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s '-screen 0 720x1280x24' sh -c 'echo $$ > "$0"; exec "$@"' "$work/pid" "$@" \
        >"$work/$label.log" 2>&1 &
    local runner=$! pid hwm=0 kb
    while [ ! -s "$work/pid" ]; do sleep 0.05; done
    pid=$(cat "$work/pid")
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        [ -n "$kb" ] && [ "$kb" -gt "$hwm" ] && hwm=$kb
        sleep 0.2
    done
    wait "$runner" 2>/dev/null || true
    printf "%-22s %6.1f MB peak resident\n" "$label:" "$(echo "scale=1; $hwm / 1024" | bc)"
}

# The first run, played in the window so that the next start is a returning player's.
cat >"$work/first-run.sh" <<'STEPS'
"$launcher" --size 720x1280 --quit-after 14 >"$work/first-run.log" 2>&1 &
game=$!
sleep 5                                        # the splash gives way to the language panel
xdotool mousemove 360 762 click 1; sleep 1.5   # 日本語
xdotool mousemove 360 520 click 1; sleep 0.3   # the name field
xdotool type Aki; sleep 0.3
xdotool mousemove 470 690 click 1; sleep 0.5   # the second gender
xdotool mousemove 360 1010 click 1             # start
wait "$game" || true
STEPS
mkdir -p "$work/data"
launcher="$launcher" work="$work" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s '-screen 0 720x1280x24' bash "$work/first-run.sh"
ls "$work/data"/velvetnote/velvetnote-store.sqlite* >/dev/null 2>&1 || { echo "no saved game was made" >&2; exit 1; }

peak draw-once "$build/tests/e2e/vn_draw_once_window" --size 720x1280 --seconds 12
peak main-screen "$launcher" --size 720x1280 --quit-after 12 --screenshot "$work/main-screen.png"
peak main-screen-opengl "$launcher" --size 720x1280 --quit-after 12
peak draw-once-software "$build/tests/e2e/vn_draw_once_window" --size 720x1280 --seconds 12
if [ -n "$shot" ]; then cp "$work/main-screen.png" "$shot"; fi
