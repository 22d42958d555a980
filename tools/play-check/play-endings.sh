#!/usr/bin/env bash
# Plays two conversations of a fresh game to their ends in a real desktop window, the way a
# player would, and writes a screenshot of every step: one character answered well to its
# good ending (its mails opened on the way, the ending dialog, the ending story page by page,
# the review prompt, the gift in the album), another answered badly (the rewarded video its
# low affection offers, the bad ending, the retry), then the character's and the player's
# profile cards and a chat closed by a swipe to the right.
#
#   tools/play-check/play-endings.sh BUILD_DIR OUT_DIR [TIME_SCALE]
#
# BUILD_DIR holds velvetnote-desktop; OUT_DIR receives NN-step.png and game.log. TIME_SCALE
# (default 600) speeds the game's clock so the waits between messages pass in a second or
# two. Without a display it runs itself under xvfb-run. The saved game is a new empty one in
# a temporary folder. Needs xdotool, ImageMagick's import and python3 with PIL (the Debian
# python3-pil; PYTHON picks another interpreter).
#
# The choices come in a shuffled order, so a player has to read them: the script reads them
# off the screenshot too. It draws every answer text of the route's language document with
# the game's CJK font and takes the character, answer slot and order whose drawn first lines
# are closest to the three buttons; the answer log line ("N : text") then says which choice
# the game recorded, and the script stops if that was not the one it meant to pick.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR [TIME_SCALE]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
scale="${3:-600}"
here="$(cd "$(dirname "$0")" && pwd)"
doc="$here/../../Resources/localized_ja.json"
python="${PYTHON:-/usr/bin/python3}"
for tool in xdotool import "$python"; do
    command -v "$tool" >/dev/null || { echo "play-endings: $tool is missing (apt-get install -y xdotool imagemagick python3-pil)" >&2; exit 2; }
done
"$python" -c 'import PIL' 2>/dev/null || { echo "play-endings: $python has no PIL (apt-get install -y python3-pil)" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 720x1280x24' "$0" "$build" "$out" "$scale"
fi

check_name=play-endings
. "$here/window-game.sh"

# What the script sees, in one small program: the state of the chat from a few pixels, the
# place of the wanted choice, the buttons of the host's yes/no dialog, a text of the document.
cat >"$data/look.py" <<'EOF'
import itertools, json, sys
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageStat

def near(px, xy, colour, slack=14):
    return all(abs(a - b) <= slack for a, b in zip(px[xy], colour))

def state(shot):
    px = Image.open(shot).convert('RGB').load()
    white = (255, 255, 255)
    if near(px, (15, 975), (252, 240, 244)): return 'choices'       # the panel's background
    if not near(px, (300, 1125), white, 4):                         # the reply bar is dimmed
        if near(px, (360, 600), white, 4) and near(px, (214, 764), (211, 91, 121)): return 'review'
        return 'other'                                              # story, mail, card, dialog
    if near(px, (56, 940), (160, 107, 86)) and near(px, (360, 1040), (78, 35, 71)): return 'end'
    if near(px, (300, 880), (157, 56, 93)): return 'mail'
    below = all(sum(px[x, y]) < 600 for x in (150, 450) for y in range(470, 1060, 10))   # no bubble under the top entry
    if near(px, (300, 398), (157, 56, 93)) and below: return 'first-mail'  # a chat that opens with a mail
    if near(px, (355, 985), (223, 135, 113)) and near(px, (250, 880), white, 4): return 'video'
    return 'chat'

def choose(doc, route, shot, want):
    answers = json.load(open(doc, encoding='utf-8'))[route + '_A']
    font = ImageFont.truetype('/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', 22)
    def first_line(img):   # the dark ink of a first line, blurred so a pixel off does not count
        ink = img.point(lambda v: 255 if v < 110 else 0)
        box = ink.getbbox()
        return box and ink.crop((box[0], box[1], box[0] + 240, box[1] + 26)).filter(ImageFilter.GaussianBlur(2))
    def drawn(text):
        img = Image.new('L', (1400, 60), 255)
        ImageDraw.Draw(img).text((10, 10), text, font=font, fill=0)
        return first_line(img)
    screen = Image.open(shot).convert('L')
    rows = [first_line(screen.crop((52, top + 8, 685, top + 92))) for top in (805, 925, 1045)]
    if None in rows: sys.exit('look: no choice texts on ' + shot)
    best = None
    for who, slots in enumerate(answers):
        for slot, texts in enumerate(slots):
            d = [[ImageStat.Stat(ImageChops.difference(r, drawn(t))).mean[0] for t in texts] for r in rows]
            for order in itertools.permutations(range(3)):
                cost = sum(d[place][c] for place, c in enumerate(order))
                if best is None or cost < best[0]: best = (cost, who, slot, order)
    cost, who, slot, order = best
    print(order.index(int(want)) + 1, who, slot, f'{cost:.0f}')

def button(shot, which):   # the host paints yes in its pink and no in its grey
    img = Image.open(shot).convert('RGB')
    fill = {'yes': (214, 120, 160), 'no': (225, 220, 223)}[which]
    px, hits = img.load(), []
    for y in range(0, img.height, 2):
        for x in range(0, img.width, 2):
            if px[x, y] == fill: hits.append((x, y))
    if len(hits) < 500: sys.exit('look: no dialog on ' + shot)
    xs, ys = sorted(h[0] for h in hits), sorted(h[1] for h in hits)
    print(xs[len(xs) // 2], ys[len(ys) // 2])

def text(doc, key, index):
    print(json.load(open(doc, encoding='utf-8'))[key][int(index)])

command, *args = sys.argv[1:]
said = {'state': state, 'choose': choose, 'button': button, 'text': text}[command](*args)
if said: print(said)
EOF
look() { "$python" "$data/look.py" "$@"; }

last_shot() { printf '%s/%02d-%s.png' "$out" "$step" "$1"; }
peek() { alive "while playing"; import -window root "$data/now.png"; look state "$data/now.png"; }
swipe_right() {   # a drag of 240 px (or $3) that ends still moving right closes the chat
    local dx
    xdotool mousemove "$1" "$2" mousedown 1
    for dx in $(seq 40 40 "${3:-240}"); do xdotool mousemove $(($1 + dx)) "$2"; sleep 0.03; done
    xdotool mouseup 1; sleep 1
}
answers() { grep -c '^[0-9] : ' "$log" || true; }
dialog() {   # shoot the host's dialog, then answer it
    shot "$1"
    read -r x y < <(look button "$(last_shot "$1")" "$2") || die "no dialog for '$1'"
    tap "$x" "$y" "${3:-1.5}"
}

# Answers every question of the open chat with the wanted choice (0 the best, 1 the wrong one),
# opens each mail as it arrives and, when watch_video is set, takes the rewarded video the
# first time low affection offers it; returns once the ending card is in the chat.
play_chat() {
    local want=$1 name=$2 given=0 mails=0 k who slot cost before now
    local video_wanted=${watch_video:-0}
    for _ in $(seq 400); do
        now=$(peek)
        # The video offer sits under the newest question, so look for it before opening the choices.
        if [ "$now" = chat ] || { [ "$now" = video ] && [ "$video_wanted" = 0 ]; }; then
            tap 360 1125 0.8                   # the reply bar; it opens the choices only when a question waits
            now=$(peek)
        fi
        case "$now" in
        choices)
            read -r k who slot cost < <(look choose "$doc" F "$data/now.png" "$want") || die "could not read the choices"
            given=$((given + 1)); step=$((step + 1))
            cp "$data/now.png" "$(printf '%s/%02d-%s-choices-%d.png' "$out" "$step" "$name" "$given")"
            before=$(answers)
            xdotool key "$k"; sleep 1.2
            [ "$(answers)" -gt "$before" ] || { given=$((given - 1)); continue; }   # a new message closed the panel first
            grep '^[0-9] : ' "$log" | tail -1 | grep -q "^$want : " ||
                die "answered $(grep '^[0-9] : ' "$log" | tail -1 | cut -c1) instead of $want (read character $who, slot $slot, cost $cost)"
            shot "$name-answered-$given"
            chat_character=$who ;;
        mail | first-mail)
            mails=$((mails + 1))
            shot "$name-mail-card-$mails"
            if [ "$now" = mail ]; then tap 360 848 1.5; else tap 360 398 1.5; fi
            for _ in $(seq 8); do                   # the close button shows once every line is in, one a second
                shot "$name-mail-$mails"
                tap 640 235 1
                [ "$(peek)" = other ] || break
            done
            [ "$(peek)" != other ] || die "the mail viewer did not close" ;;
        video)
            [ "$video_wanted" = 1 ] || { sleep 0.5; continue; }
            video_wanted=0
            shot "$name-video-offer"
            tap 355 985 1.2
            dialog "$name-video-dialog" yes 1
            for _ in $(seq 30); do grep -q "reward earned" "$log" && break; sleep 0.5; done
            grep -q "reward earned" "$log" || die "the rewarded video paid nothing"
            shot "$name-video-played"
            tap 660 60 2                             # the video's close button
            shot "$name-after-video" ;;
        end) shot "$name-end-card"; return ;;
        *) sleep 0.5 ;;
        esac
    done
    die "$name: no ending card after 400 looks"
}

await_first_frame
sleep 5                                      # the splash and the logo fade give way to the language panel
first_run                                    # the second gender: the player is a man, the cast women ("F")
# With the video box on top the talk list is: video box, spare slot, then the newest chats.
for _ in $(seq 50); do grep -q "rewarded video .* ready" "$log" && break; sleep 0.2; done
tap 270 1110 1
shot talk

# The good ending: the best answer every time.
tap 360 430 1.2
shot good-chat
play_chat 0 good
good_character=$chat_character
tap 360 940 1.2                              # the ending card
dialog good-end-dialog yes 2
grep -q "dialog answered: $(look text "$doc" GOOD_END_CONFIRM 0)" "$log" || die "the good-ending dialog was not answered yes"
shot story
for page in $(seq 40); do                    # a tap shows the page whole, the next turns it; -HAPPY END- last
    [ "$(peek)" = review ] && break
    tap 360 640 0.6
    if [ "$(peek)" = other ]; then shot "story-$page"; fi
done
[ "$(peek)" = review ] || die "no review prompt after the ending story"
shot review-prompt
tap 214 764 1                                # yes: it asks for a review in the store
shot review-page
tap 630 360 1                                # its close button
shot review-closed
tap 40 45 1                                  # the chat's back button
# The album places the thirteen gifts in rows of 3, 2, 3, 2, 3.
album_x=(170 360 550 266 456 170 360 550 266 456 170 360 550)
album_y=(170 170 170 310 310 456 456 456 600 600 744 744 744)
tap 450 1110 1
shot gift-album
tap "${album_x[$good_character]}" "${album_y[$good_character]}" 1.5
shot gift-viewer
swipe_right 120 640 400                      # the second illustration shows first; the first is to its left
shot gift-viewer-page-2
tap 60 60 1
shot gift-album-seen

# The bad ending: the wrong answer every time, after taking the video that low affection offers.
tap 270 1110 1
shot talk-after-good-end
for row in 563 696 430; do                  # the first chat may now sit on any row; skip it by its end card
    tap 360 "$row" 1.2
    [ "$(peek)" != end ] && break
    tap 40 45 1
done
shot bad-chat
watch_video=1 play_chat 1 bad
[ "$chat_character" != "$good_character" ] || die "the second chat is the first one again"
tap 360 940 1.2
dialog bad-end-dialog yes 2                  # yes restarts the conversation
grep -q "dialog answered: $(look text "$doc" RETRY_TXT 1)" "$log" || die "the bad-ending dialog was not answered with a retry"
shot bad-chat-restarted

# The profile cards, and the chat closed by a swipe started clear of the icons and buttons.
tap 65 275 1.2                               # the icon of the restarted chat's first message
shot character-card-from-chat
tap 632 553 1
swipe_right 128 700
shot swiped-to-talk
[ "$(peek)" = other ] || die "the swipe did not close the chat"
tap 90 1110 1
tap 360 204 1.2                              # the player's own row
shot player-card
tap 632 553 1
tap 360 365 1.2                              # the first character's row
shot character-card-from-friends
tap 632 553 1
shot friends
alive "at the end"
echo "play-endings: good ending with character $good_character, bad ending and retry with character $chat_character; $step screenshots in $out"
