#!/usr/bin/env bash
# Plays a fresh game that starts at 20:00 local time, leaves it for the background a few game
# minutes later and lists when each local notification fired on the game's clock over the
# following game day, so the quiet hours (23:00 to 08:00) can be seen at work.
#
#   tools/play-check/notification-night.sh BUILD_DIR OUT_DIR [on|off] [TIME_SCALE]
#
# "off" turns the quiet hours off in the Other tab first. TIME_SCALE (default 600: a game
# day in 144 s) speeds both the game's clock and the host's notification timers. The local
# zone is set so that the game starts at 20:00. Writes OUT_DIR/fired.txt ("HH:MM identifier"
# per notification), game.log and screenshots. Needs xdotool and ImageMagick's import.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR [on|off] [TIME_SCALE]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
quiet="${3:-on}"
scale="${4:-600}"
case "$quiet" in on|off) ;; *) echo "$0: quiet hours are 'on' or 'off', not '$quiet'" >&2; exit 2 ;; esac
for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "notification-night: $tool is missing (apt-get install -y xdotool imagemagick)" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 720x1280x24' "$0" "$build" "$out" "$quiet" "$scale"
fi

# A zone whose clock reads 20:00 now (POSIX zones count west of Greenwich as positive).
utc_minutes=$(( $(date -u +%s) / 60 % 1440 ))
west=$(( (utc_minutes - 20 * 60 + 1440) % 1440 ))
export TZ="$(printf 'EVE+%02d:%02d' $((west / 60)) $((west % 60)))"

check_name=notification-night
. "$(dirname "$0")/window-game.sh"
start=$(date +%s.%N)
# Each log line with the moment it was written, to place the notifications on the game clock.
tail -n +1 -F "$log" 2>/dev/null | python3 -u -c '
import sys, time
for line in sys.stdin:
    sys.stdout.write("%.3f %s" % (time.time(), line))' >"$out/stamped.log" &

await_first_frame
sleep 5
first_run
if [ "$quiet" = off ]; then
    tap 630 1110                   # the Other tab
    xdotool mousemove 360 700; sleep 0.3
    for _ in 1 2 3 4 5 6 7 8; do xdotool click 5; sleep 0.1; done
    sleep 1
    tap 606 948                    # the quiet-hours switch, at the foot of the page
fi
shot before-leaving
# Hiding the window sends the game to the background, as leaving it does on a phone (a bare X
# server has no window manager to minimise it).
eval "$(xdotool getmouselocation --shell)"   # the window under the pointer: the game's
xdotool windowunmap "$WINDOW"
sleep 1
grep -q "the game goes to the background" "$log" || die "hiding the window did not send the game to the background"

# One game day after leaving, in real seconds, then the fired notifications on the game clock.
sleep "$(python3 -c "print(86400 / $scale + 2)")"
python3 - "$out/stamped.log" "$start" "$scale" >"$out/fired.txt" <<'PY'
import re, sys
stamped, start, scale = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
# The game's clock read 20:00 at `start` and runs `scale` times as fast as the real one.
for line in open(stamped, encoding="utf-8", errors="replace"):
    m = re.match(r"(\d+\.\d+) Host: notification (\S+): ", line)
    if m:
        at = 20 * 3600 + (float(m.group(1)) - start) * scale
        day = int(at // 86400)
        print("%s%02d:%02d %s" % ("+%dd " % day if day else "", at % 86400 // 3600, at % 3600 // 60, m.group(2)))
PY
echo "notification-night: quiet hours $quiet, $(wc -l <"$out/fired.txt") notifications fired within the game day: $out/fired.txt"
