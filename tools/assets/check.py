#!/usr/bin/env python3
"""Fast check that every image, sprite-sheet frame and font the game asks for is shipped.

    check.py [--resources DIR] [--sources DIR ...]

1. Every name of the catalogue (catalog.py: the screens' image files with every cast,
   character, variant and language-folder expansion) exists under artworks/ at its size.
2. Every sprite sheet parses, names an atlas that exists at the size it states, and holds
   every frame the screens use, at its size, inside the atlas, without overlaps.
3. The sizes satisfy the layout rules the screens' positions imply (LAYOUT below).
4. The three font names resolve (through their links) to font files.
5. Every image name written as a string literal in the game's sources resolves: a plain
   name to a file (directly or in a language folder) or a frame; a name with printf
   conversions ("talk_icon_%s_%02d.png") to at least one shipped file or frame.

Standard library only; reads image headers, not pixels. Exit status 1 lists what is wrong.
"""
import argparse
import os
import plistlib
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import catalog  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
# Files the game writes at run time rather than reads from the assets.
RUNTIME_FILES = {"capscreen.png"}


def image_size(path):
    with open(path, "rb") as f:
        head = f.read(32)
        if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
            return struct.unpack(">II", head[16:24])
        if head[:2] == b"\xff\xd8":
            f.seek(2)
            while True:
                marker = f.read(2)
                if len(marker) < 2 or marker[0] != 0xFF:
                    return None
                if marker[1] in (0xD8, 0x01) or 0xD0 <= marker[1] <= 0xD7:
                    continue
                length = struct.unpack(">H", f.read(2))[0]
                if 0xC0 <= marker[1] <= 0xCF and marker[1] not in (0xC4, 0xC8, 0xCC):
                    h, w = struct.unpack(">xHH", f.read(5))
                    return (w, h)
                f.seek(length - 2, 1)
    return None


def parse_rect(text):
    nums = [int(float(n)) for n in re.findall(r"-?\d+(?:\.\d+)?", text)]
    return nums


def check_files(art, problems):
    for name, size in sorted(catalog.FILES.items()):
        path = os.path.join(art, name)
        if not os.path.isfile(path):
            problems.append("missing image: artworks/%s" % name)
            continue
        got = image_size(path)
        if got is None:
            problems.append("not a PNG or JPEG image: artworks/%s" % name)
        elif tuple(got) != tuple(size):
            problems.append("artworks/%s is %dx%d, the layout needs %dx%d"
                            % (name, got[0], got[1], size[0], size[1]))


def check_sheets(art, problems):
    frames_found = {}
    for plist_name, wanted in sorted(catalog.SHEETS.items()):
        path = os.path.join(art, plist_name)
        if not os.path.isfile(path):
            problems.append("missing sprite sheet: artworks/%s" % plist_name)
            continue
        try:
            with open(path, "rb") as f:
                doc = plistlib.load(f)
            frames, meta = doc["frames"], doc["metadata"]
        except Exception as e:  # any parse failure is the finding
            problems.append("artworks/%s does not parse as a sprite sheet: %s" % (plist_name, e))
            continue
        if meta.get("format") != 2:
            problems.append("artworks/%s: metadata format is %r, expected 2" % (plist_name, meta.get("format")))
        texture = os.path.join(os.path.dirname(path), meta.get("textureFileName", ""))
        atlas = image_size(texture) if os.path.isfile(texture) else None
        if atlas is None:
            problems.append("artworks/%s: atlas %s is missing" % (plist_name, meta.get("textureFileName")))
            continue
        if parse_rect(meta.get("size", "")) != list(atlas):
            problems.append("artworks/%s: states size %s, atlas is %dx%d"
                            % (plist_name, meta.get("size"), atlas[0], atlas[1]))
        rects = []
        for name, entry in sorted(frames.items()):
            frames_found[name] = entry
            x, y, w, h = parse_rect(entry.get("frame", ""))
            if entry.get("rotated"):
                w, h = h, w
            if x < 0 or y < 0 or x + w > atlas[0] or y + h > atlas[1]:
                problems.append("artworks/%s: frame %s lies outside its atlas" % (plist_name, name))
            for other, (ox, oy, ow, oh) in rects:
                if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                    problems.append("artworks/%s: frames %s and %s overlap" % (plist_name, other, name))
            rects.append((name, (x, y, w, h)))
        for name, size in sorted(wanted.items()):
            if name not in frames:
                problems.append("artworks/%s: missing frame %s" % (plist_name, name))
                continue
            got = parse_rect(frames[name]["sourceSize"])
            if got != list(size):
                problems.append("artworks/%s: frame %s is %s, the layout needs %dx%d"
                                % (plist_name, name, frames[name]["sourceSize"], size[0], size[1]))
    return frames_found


def check_fonts(resources, problems):
    for name in sorted(catalog.FONTS):
        path = os.path.join(resources, name)
        if not os.path.exists(path):
            problems.append("font %s does not resolve (is fonts-noto-cjk installed?)" % name)
            continue
        with open(path, "rb") as f:
            magic = f.read(4)
        if magic not in (b"ttcf", b"OTTO", b"\x00\x01\x00\x00", b"true"):
            problems.append("font %s is not a TrueType/OpenType file" % name)


# Layout rules the screens' positions imply, on the smallest screen (640 x 960): each is a
# description and a test over the shipped sizes (S: file -> (w, h), F: frame -> (w, h)).
SCREEN_W, SCREEN_H, HEADER, FOOTER, AD = 640, 960, 85, 185, 100


def _gift_rows_fit(S, F):
    tw, th = F["present_icon_F_01.png"]
    cell_h = int(int(th) * 1.16)
    last_label_bottom = SCREEN_H - HEADER - 5 - th / 2 - 4 * cell_h - th / 2 - 13 - 12
    cell_w = int(int(tw) * 1.5)
    return last_label_bottom >= FOOTER and SCREEN_W / 2 + cell_w + tw / 2 <= SCREEN_W


def _choice_fits(S, F):
    panel_h = S["TL/TL_massage_footer.png"][1]
    bh = S["TL/TL_massage_ques.jpg"][1]
    third_bottom = panel_h - 11 - 14 - 3 * bh
    return panel_h == 440 and third_bottom >= AD and S["TL/TL_massage_anser.png"] == S["TL/TL_massage_ques.jpg"]


def _profile_fits(S, F):
    fw, fh = S["profile/profile_frame_01.png"]
    cy = SCREEN_H / 2 + 50
    ww, wh = F["profile_wall_F_01.png"]
    bar_w = S["profile/wall/profile_frame_02.png"][0]
    b = S["profile/btn_profile_off.png"][0]
    return (cy + fh / 2 <= SCREEN_H - HEADER and cy - fh / 2 >= FOOTER and cy + 56 + wh <= cy + fh / 2
            and ww <= fw and 3 * b == bar_w <= fw)


def _mail_fits(S, F):
    fw, fh = S["TL/mail/prpfile_frame_01.png"]
    hw, hh = F["mail_header_F_01.png"]
    cy = SCREEN_H / 2 + 100
    return cy + fh / 2 <= SCREEN_H - HEADER and cy - fh / 2 >= FOOTER and hw == fw and fh - hh >= 3 * 140


def _review_fits(S, F):
    fw, fh = S["valuation/frame_evaluation.png"]
    yes = S["valuation/btn_valuation_yes_on.png"]
    no = S["valuation/btn_valuation_no_on.png"]
    cy = SCREEN_H / 2 + 100
    return (cy + fh / 2 <= SCREEN_H - HEADER and cy - fh / 2 - yes[1] >= FOOTER
            and yes[0] + no[0] <= fw)


LAYOUT = [
    ("header is 85 high", lambda S, F: S["home/header_bg.png"][1] == HEADER),
    ("footer is 185 high, its tab buttons a quarter of 640 wide in its upper 85",
     lambda S, F: S["footer/footer_bg.png"][1] == FOOTER
     and all(S[n] == (SCREEN_W // 4, FOOTER - AD) for n in S if n.endswith(".png") and "btn_footer_" in n)),
    ("the ad strip picture is one point, drawn at W x 100", lambda S, F: S["Ads/none.png"] == (1, 1)),
    ("talk rows are 118 high, friend rows 90", lambda S, F: S["talk/talk_friend_off.png"][1] == 118
     and S["home/home_friend_off.png"][1] == 90),
    ("bubble strips are one point high and 400 wide, with caps as wide",
     lambda S, F: all(S["TL/fukidashi/%s.png" % n] == (400, 1) for n in ("fukidashi_pxle", "tl_fukidashi_player_pxle"))
     and all(S["TL/fukidashi/tl_fukidashi_%s.png" % n][0] == 400
             for n in ("top", "under", "player_top", "player_under"))),
    ("three choice buttons fit in the choice panel above the ad strip", _choice_fits),
    ("five gift rows (3, 2, 3, 2, 3) fit between header and footer", _gift_rows_fit),
    ("the heart makes the list's top equal in both chat layouts (H - 75 - f/2 = H - 85 - 58)",
     lambda S, F: S["TL/heart_EF/tl_hart_frame.png"][1] == 136),
    ("the reply button sits in the footer's upper 85",
     lambda S, F: FOOTER / 2 + 45 + S["TL/TL_massage_off.png"][1] / 2 <= FOOTER
     and FOOTER / 2 + 45 - S["TL/TL_massage_off.png"][1] / 2 >= AD),
    ("illustrations are 768 wide", lambda S, F: all(S[n][0] == 768 for n in S if n.startswith("massage_profile"))),
    ("the profile card fits between header and footer", _profile_fits),
    ("the mail frame fits below the header and holds three lines under its header", _mail_fits),
    ("the review frame and its buttons fit", _review_fits),
    ("the ending card fits its 240 points", lambda S, F: S["TL/end_frame.png"][1] <= 240),
    ("three settings cells fit across", lambda S, F: 3 * S["other/btn_other_twitter.png"][0] <= SCREEN_W),
]


def check_layout(art, frames, problems):
    S = {}
    for name in catalog.FILES:
        path = os.path.join(art, name)
        if os.path.isfile(path):
            size = image_size(path)
            if size:
                S[name] = tuple(size)
    F = {name: tuple(parse_rect(e.get("sourceSize", ""))) for name, e in frames.items()}
    for text, rule in LAYOUT:
        try:
            ok = rule(S, F)
        except (KeyError, IndexError, ValueError):
            ok = False                    # a missing picture is reported above as well
        if not ok:
            problems.append("layout: %s: no" % text)


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*\.(?:png|jpg|plist))"')
CONVERSION = re.compile(r"%0?\d*[sd]")


def check_sources(art, source_dirs, frames, problems):
    files = set()
    for base, _, names in os.walk(art):
        for n in names:
            files.add(os.path.relpath(os.path.join(base, n), art).replace(os.sep, "/"))
    folders = [folder for _, folder, _, _, _ in catalog.LANGUAGES if folder]
    frame_names = set(frames)
    shipped = files | frame_names
    for root in source_dirs:
        for base, _, names in os.walk(root):
            for n in sorted(names):
                if not n.endswith((".cpp", ".h", ".hpp", ".cc")):
                    continue
                path = os.path.join(base, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        for name in LITERAL.findall(line):
                            if name in RUNTIME_FILES:
                                continue
                            where = "%s:%d" % (os.path.relpath(path, REPO), lineno)
                            if CONVERSION.search(name):
                                pattern = re.compile(
                                    "(?:[a-z]{2}[/_])?" + CONVERSION.sub(
                                        "@", re.escape(name)).replace("@", "[A-Za-z0-9_/]*") + "$")
                                if not any(pattern.match(s) for s in shipped):
                                    problems.append("%s asks for %s; no shipped file or frame matches"
                                                    % (where, name))
                            elif not (name in shipped or any(f + name in files for f in folders)):
                                problems.append("%s asks for %s, which is not shipped" % (where, name))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--sources", nargs="*", default=[os.path.join(REPO, "Classes")])
    args = ap.parse_args()
    art = os.path.join(args.resources, "artworks")
    problems = []
    check_files(art, problems)
    frames = check_sheets(art, problems)
    check_layout(art, frames, problems)
    check_fonts(args.resources, problems)
    check_sources(art, [d for d in args.sources if os.path.isdir(d)], frames, problems)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print("assets check: %d problems" % len(problems), file=sys.stderr)
        return 1
    print("assets check: %d images, %d frames in %d sheets, %d fonts present"
          % (len(catalog.FILES), len(catalog.all_frames()), len(catalog.SHEETS), len(catalog.FONTS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
