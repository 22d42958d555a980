# Sourced by the play checks once `check_name` (for messages), `build`, `out` and
# `scale` are set and a display is there: starts the desktop game on a new empty saved game
# in a temporary folder ($data, removed with the game at exit), its log in $out/game.log, and
# gives the steps a player takes in its window.

data="$(mktemp -d)"
log="$out/game.log"
XDG_DATA_HOME="$data/xdg" VELVETNOTE_TIME_SCALE="$scale" \
    VELVETNOTE_JAVA_OPTS="-Dvelvetnote.notifications.timeScale=$scale" \
    "$build/velvetnote-desktop" >"$log" 2>&1 &
game=$!
finish() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    rm -rf -- "$data"
}
trap finish EXIT

die() { echo "$check_name: $*; see $log" >&2; exit 1; }
alive() { kill -0 "$game" 2>/dev/null || die "the game ended $1"; }
step=0
# shot NAME: the next numbered screenshot, $out/NN-NAME.png.
shot() {
    step=$((step + 1))
    alive "before '$1'"
    import -window root "$(printf '%s/%02d-%s.png' "$out" "$step" "$1")"
}
# The window is 720 x 1280 at the top left; positions are in its pixels.
tap() { xdotool mousemove "$1" "$2" mousedown 1; sleep 0.08; xdotool mouseup 1; sleep "${3:-0.8}"; }
# The first run's opening, from the language panel to the friends list: the first language
# (日本語), the name Aki, the second gender, start.
first_run() {
    tap 360 762 1.5                # the first language
    tap 360 520 0.3                # the name field
    xdotool type Aki
    tap 470 690 0.5                # the second gender
    tap 360 1010 3                 # start
}
await_first_frame() {
    for _ in $(seq 100); do grep -q "first frame shown" "$log" && return; sleep 0.1; done
    die "no first frame"
}
