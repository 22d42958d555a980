"""Every asset name the game's screens ask for, with the size each image is drawn at.

This module is the single list both the generator and the check use. It needs only the
standard library, so the check runs anywhere python3 runs.

Names are relative to Resources/artworks/ (the asset search path) unless they start with
"fonts/", which are relative to Resources/. Sizes are in design points (640 x 960 design
resolution), which are also the images' pixels.
"""

CASTS = ("F", "M")                 # cast codes: "M" is the cast of a player who chose "F"
CHARACTERS = range(1, 14)          # character numbers 01..13
# Saved "SelectLanguage" value -> (folder prefix of localized files, frame-name prefix of the
# mail headers, sprite-sheet suffix of the mail headers, language tag of the drawn words).
LANGUAGES = (
    ("", "", "", "jp", "ja"),
    ("sh", "sh/", "sh_", "sh", "sh"),
    ("zh", "zh/", "zh_", "zh", "zh"),
)

# Full-screen backdrops cover the widest visible width (a 4:3 tablet shows 720 points, a
# foldable up to 768) and the tallest phone (20:9 shows 1422 points).
FULL_W, FULL_H = 768, 1424
BAR_W = 768                        # header, footer and list rows, centred, cropped on phones

# ---------------------------------------------------------------------------------------
# Image files and their sizes. "{L}" marks a file looked up with the language folder prefix.
# "{c}" is a cast code, "{n:02d}" a character number, "{k}" the listed variants.

FILES = {}


def _add(name, w, h):
    FILES[name] = (w, h)


def _each(pattern, w, h, **lists):
    import itertools
    keys = sorted(lists)
    for combo in itertools.product(*(lists[k] for k in keys)):
        _add(pattern.format(**dict(zip(keys, combo))), w, h)


LOCALIZED = []                    # patterns that exist once per language folder


def _loc(name, w, h):
    LOCALIZED.append(name)
    for _, folder, _, _, _ in LANGUAGES:
        _add(folder + name, w, h)


# Start-up and first run
_add("splash.png", FULL_W, FULL_H)
_add("start/bg_language.png", FULL_W, FULL_H)
_each("start/btn_language{k}_{s}.png", 400, 90, k=(1, 2, 3), s=("off", "on"))
_add("start/start_bg.png", FULL_W, FULL_H)
_add("start/frame_top2.png", 560, 540)
_loc("start/4rogo.png", 480, 160)
_loc("start/btn_top_on.png", 300, 80)
_loc("start/btn_top_off.png", 300, 80)
_add("start/frame_top_name.png", 456, 65)
_each("start/start_icon_{g}_{s}.png", 140, 140, g=CASTS, s=("off", "on"))

# Main screen frame
_add("Ads/none.png", 1, 1)                       # drawn at scale (W, 100)
_add("Ads/btn_back_off.png", 100, 50)
_add("footer/footer_bg.png", BAR_W, 185)         # tabs in the upper 85, ad strip below
for tab in ("friend", "talk", "present", "other"):
    for s in ("off", "on"):
        _loc("footer/btn_footer_%s_%s.png" % (tab, s), 160, 85)   # a quarter of 640
_add("footer/footer_batch.png", 34, 34)
_add("home/header_bg.png", BAR_W, 85)
_add("home/home_Border_profile.png", 640, 1)     # drawn at scale (W / 640, 50)
_add("home/home_friend_off.png", BAR_W, 90)      # friend row; also the lists' backdrop
_add("home/home_friend_on.png", BAR_W, 90)
_add("home/list_Border.png", 640, 1)

# Lists
_add("talk/talk_friend_off.png", BAR_W, 118)
_add("talk/talk_friend_on.png", BAR_W, 118)
_add("talk/btn_movie.png", 64, 44)
_add("talk/talk_batch.png", 40, 40)
_add("talk/nam_talk_batch.png", 170, 26)         # digits 0-9, cells of 17 x 26
_add("talk/btn_back.png", 60, 60)
_add("talk/btn_back_backup.png", 60, 60)

# Gift album
_add("other/bg.jpg", 1, 1)                       # drawn at scale (W, H)
_add("present/album_lock.png", 112, 112)
_add("present/new.png", 60, 30)

# Settings
for b in ("twitter", "review", "mail", "moreApp", "FB"):
    _loc("other/btn_other_%s.png" % b, 212, 212)
_add("other/line.jpg", 1, 1)                     # drawn at scale (W, 1) and (1, 3 h)
_loc("other/list_border_other.png", 640, 50)
_add("other/frame_other_language.png", 640, 100)
_each("other/btn_other_language{k}_{s}.png", 200, 110, k=(1, 2, 3), s=("off", "on"))
_loc("other/frame_push.png", 640, 100)
_loc("other/frame_quiet.png", 640, 100)         # quiet hours for notifications, under the push panel
_each("other/btn_push_{s}.png", 100, 50, s=("on", "off"))

# Review prompt
_add("profile/bg_blackout.png", 1, 1)            # drawn at scale (W, H)
_add("valuation/frame_evaluation.png", 520, 340)
_add("valuation/evaluation_close.png", 50, 50)
for b in ("yes", "no"):
    for s in ("on", "off"):
        _loc("valuation/btn_valuation_%s_%s.png" % (b, s), 260, 80)
for b in ("", "info_"):
    for s in ("on", "off"):
        _loc("valuation/btn_valuation_%s%s.png" % (b, s), 520, 80)

# Chat view
_each("TL/TL_wallimages/profile_tl_bg_{c}_{n:02d}.png", FULL_W, FULL_H, c=CASTS, n=CHARACTERS)
_loc("TL/TL_massage_off.png", 600, 70)
_loc("TL/TL_massage_on.png", 600, 70)
_loc("TL/TL_massage_footer.png", BAR_W, 440)
_add("TL/TL_massage_ques.jpg", 600, 100)
_add("TL/TL_massage_anser.png", 600, 100)
_loc("TL/btn_tl_movie.png", 300, 56)
_loc("TL/txt_Already_read.png", 60, 24)
_add("TL/end_frame.png", 560, 240)
_add("TL/fukidashi/fukidashi_pxle.png", 400, 1)
_add("TL/fukidashi/tl_fukidashi_player_pxle.png", 400, 1)
for who in ("", "player_"):
    for cap in ("top", "under"):
        _add("TL/fukidashi/tl_fukidashi_%s%s.png" % (who, cap), 400, 36)
HEART = (140, 136)
for h in ("frame", "max", "M_max"):
    _add("TL/heart_EF/tl_hart_%s.png" % h, *HEART)
_each("TL/heart_EF/tl_hart_{k}_{d}.png", *HEART, k=("P", "M"), d=(1, 2, 3))
_each("TL/heart_EF/tl_hart_ED_0{d}.png", *HEART, d=(1, 2, 3))
_each("TL/heart_EF/hart_{k}_EF_{d}.png", 160, 120, k=("p", "m"), d=(1, 2, 3))
_add("TL/mail/tl_mail_get_frame.png", 520, 150)
_add("TL/mail/prpfile_frame_01.png", 560, 580)
_add("TL/mail/mail_close.png", 40, 40)
for re in ("", "_re"):
    for suffix, h in (("", 110), ("_2", 140), ("_3", 170)):
        _add("TL/mail/frame_mail%s%s.png" % (re, suffix), 400, h)
_add("TL/mail/reply.png", 40, 40)
_add("TL/monologu/frame_monologue_top.png", 460, 50)
_add("TL/monologu/frame_monologue.png", 460, 1)
_add("TL/monologu/frame_monologue_under.png", 460, 30)
_add("movie/TL/frame_tl_movie.png", 400, 150)

# Gift viewer
_add("present/btn_twitter.png", 60, 60)
_each("present/illust/indicator_{s}.png", 20, 20, s=("on", "off"))
ILLUSTRATION = (768, 1152)
_each("massage_profile/massage_profile_{c}_{n:02d}.png", *ILLUSTRATION, c=CASTS, n=CHARACTERS)
_each("massage_profile2/massage_profile2_{c}_{n:02d}.png", *ILLUSTRATION, c=CASTS, n=CHARACTERS)

# Profile viewer
_each("profile/profile_icon_{g}_player.png", 130, 130, g=CASTS)
_each("profile/profile_wall_player_{g}.png", 540, 246, g=CASTS)
_add("profile/profile_frame_01.png", 560, 624)
_add("profile/profile_close.png", 56, 56)
_add("profile/wall/profile_frame_02.png", 540, 80)
for b in ("switch2", "twitter", "profile", "retry"):
    for s in ("off", "on"):
        _loc("profile/btn_%s_%s.png" % (b, s), 180, 80)

# Share pictures handed to the host's share sheet
_add("share.png", 600, 315)
_add("share_ja.png", 600, 315)

# ---------------------------------------------------------------------------------------
# Sprite sheets: property-list file -> {frame name: (w, h)}. Each sheet's atlas image sits
# beside it under the same base name (plist/icon.plist -> plist/icon.png).

FRAME_SIZES = {
    "talk_icon": (96, 96),
    "profile_icon": (130, 130),
    "present_icon": (112, 112),
    "tl_mail_icon": (90, 90),
    "mail_icon": (70, 70),
    "profile_wall": (540, 246),
    "mail_header": (560, 160),
}


def _frames(kinds, prefix=""):
    out = {}
    for kind in kinds:
        for c in CASTS:
            for n in CHARACTERS:
                out["%s%s_%s_%02d.png" % (prefix, kind, c, n)] = FRAME_SIZES[kind]
    return out


SHEETS = {
    "plist/icon.plist": _frames(("talk_icon", "profile_icon", "present_icon",
                                 "tl_mail_icon", "mail_icon")),
    "plist/wall.plist": _frames(("profile_wall",)),
}
for _, _, frame_prefix, sheet, _ in LANGUAGES:
    SHEETS["plist/mail_header_%s.plist" % sheet] = _frames(("mail_header",), frame_prefix)


def atlas_name(plist):
    return plist[:-len(".plist")] + ".png"


# ---------------------------------------------------------------------------------------
# Fonts (relative to Resources/): name -> Debian file it resolves to.

NOTO = "/usr/share/fonts/opentype/noto/"
FONTS = {
    "fonts/HiraPro W3.otf": NOTO + "NotoSansCJK-Regular.ttc",
    "fonts/Hiragino Sans GB W3.ttc": NOTO + "NotoSansCJK-Regular.ttc",
    "fonts/Hiragino Kaku Gothic ProN W6.otf": NOTO + "NotoSansCJK-Bold.ttc",
}


def all_files():
    """Every image file name (relative to artworks/) with its size, atlases included."""
    return dict(FILES)


def all_frames():
    """Every sprite-sheet frame name with its size, over all sheets."""
    out = {}
    for frames in SHEETS.values():
        out.update(frames)
    return out
