#!/usr/bin/env bash
# Plays the first minutes of a fresh game in a real desktop window, the way a player would,
# and writes a screenshot of every step: language, name and gender, each main-screen tab,
# the wheel over the talk list, a chat opened from the talk list, Escape back to the list.
#
#   tools/play-check/play-check.sh BUILD_DIR OUT_DIR [TIME_SCALE]
#
# BUILD_DIR holds velvetnote-desktop (any build folder); OUT_DIR receives NN-step.png and
# game.log. TIME_SCALE (default 60) speeds the game's clock so the first messages arrive
# within seconds. Without a display it runs itself under xvfb-run. The saved game is a new
# empty one in a temporary folder; the player's own is not touched. Needs xdotool and
# ImageMagick's import (apt-get install -y xdotool imagemagick).
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR [TIME_SCALE]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
scale="${3:-60}"
for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "play-check: $tool is missing (apt-get install -y xdotool imagemagick)" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 720x1280x24' "$0" "$build" "$out" "$scale"
fi

check_name=play-check
. "$(dirname "$0")/window-game.sh"

await_first_frame
sleep 1
shot splash
sleep 4                            # the splash and the logo fade give way to the language panel
shot language
tap 360 762 1.5                    # 日本語
shot opening
tap 360 520 0.3                    # the name field
xdotool type Aki
tap 470 690 0.5                    # the second gender
shot name-and-gender
tap 360 1010 3                     # start
shot friends
tap 270 1110
shot talk
xdotool mousemove 360 700
for _ in 1 2 3 4 5; do xdotool click 5; sleep 0.05; done
sleep 0.8
shot talk-wheel-down
for _ in 1 2 3 4 5; do xdotool click 4; sleep 0.05; done
sleep 0.8
tap 450 1110
shot gift
tap 630 1110
shot other
tap 270 1110
tap 360 430 1.2                    # the newest conversation, below the video box and its spare slot
shot chat
tap 360 1125 1                     # the reply bar opens the choices
shot choices
xdotool key Escape; sleep 0.6
shot choices-closed
xdotool key Escape; sleep 0.8
shot back-on-talk
asides_before=$(grep -c "back with nothing left to close" "$log" || true)
xdotool key Escape; sleep 0.8
if [ "$(grep -c "back with nothing left to close" "$log" || true)" -gt "$asides_before" ]; then
    echo "play-check: Escape on the main screen asked the host to put the game aside"
else
    echo "play-check: Escape on the main screen did not reach the host; see $log" >&2
    exit 1
fi
echo "play-check: $step screenshots in $out"
