"""The 26 characters as drawn: colours, hair silhouette, accessories and motif, and the
portrait renderer every character image (icons, walls, wallpapers, headers, gift tiles and
both illustrations) is built from, so a character reads the same everywhere."""
import math
from collections import namedtuple

from art import (alpha, ellipse_pts, petal_pts, rotated, shade, star_pts,
                 draw_flower)

SKIN = {
    "light": (255, 229, 212), "fair": (250, 214, 190), "warm": (236, 192, 156),
    "tan": (212, 160, 120), "deep": (160, 112, 82),
}

Look = namedtuple("Look", "theme accent hair skin eyes style extras motif")

# Cast "F" (shown to a player who chose "M") and cast "M" (shown to a player who chose "F"),
# character numbers 1..13.
LOOKS = {
    "F": [
        Look((248, 172, 128), (255, 236, 180), (150, 96, 62), "light", (120, 80, 50), "bob",
             ("hairclip", "apron"), "dots"),
        Look((96, 192, 176), (230, 250, 245), (46, 48, 82), "fair", (60, 70, 120), "ponytail",
             ("pin",), "moons"),
        Look((88, 112, 168), (214, 226, 246), (34, 30, 38), "warm", (50, 40, 40), "pixie",
             ("glasses",), "grid"),
        Look((240, 138, 168), (255, 226, 236), (196, 116, 104), "light", (150, 80, 90), "twintails",
             ("flower",), "petals"),
        Look((232, 164, 56), (255, 240, 200), (140, 58, 38), "tan", (110, 60, 30), "bun",
             ("bandana",), "diamonds"),
        Look((84, 146, 92), (220, 240, 200), (236, 216, 160), "light", (70, 120, 80), "braid",
             ("glasses_round",), "leaves"),
        Look((162, 138, 214), (240, 232, 255), (28, 24, 40), "fair", (90, 70, 140), "hime",
             ("earring",), "notes"),
        Look((220, 68, 74), (255, 220, 210), (168, 58, 46), "warm", (110, 50, 40), "highponytail",
             ("headband",), "stripes"),
        Look((70, 70, 140), (210, 210, 250), (92, 58, 112), "fair", (120, 80, 160), "wavy",
             ("headphones",), "stars"),
        Look((92, 168, 228), (236, 246, 255), (108, 68, 48), "light", (60, 90, 140), "chignon",
             ("scarf",), "clouds"),
        Look((198, 94, 56), (255, 232, 214), (118, 78, 54), "warm", (100, 60, 40), "long",
             ("ribbon",), "hearts"),
        Look((188, 138, 98), (255, 240, 222), (232, 182, 104), "light", (160, 100, 40), "curly",
             ("catears",), "paws"),
        Look((132, 186, 58), (236, 250, 214), (38, 60, 62), "tan", (40, 80, 70), "shortcap",
             ("cap",), "zigzag"),
    ],
    "M": [
        Look((156, 106, 76), (246, 230, 210), (104, 66, 42), "fair", (90, 60, 40), "neat",
             ("apron",), "beans"),
        Look((40, 108, 140), (214, 238, 246), (28, 28, 34), "light", (40, 50, 60), "swept",
             ("glasses", "stethoscope"), "crosses"),
        Look((240, 196, 64), (255, 246, 214), (226, 190, 110), "warm", (140, 100, 40), "messy",
             ("earring",), "clouds"),
        Look((56, 156, 126), (214, 246, 234), (38, 54, 46), "fair", (50, 90, 70), "longtied",
             (), "waves"),
        Look((202, 106, 78), (255, 228, 214), (66, 42, 32), "deep", (50, 30, 20), "curly_m",
             ("glasses",), "diamonds"),
        Look((128, 88, 188), (234, 224, 255), (204, 204, 216), "light", (110, 80, 170), "undercut",
             ("earring",), "notes"),
        Look((218, 108, 138), (255, 226, 234), (130, 80, 50), "light", (120, 70, 50), "centerpart",
             ("glasses_round",), "petals"),
        Look((196, 58, 58), (255, 214, 204), (24, 24, 24), "tan", (40, 30, 20), "buzz",
             ("tie",), "stars"),
        Look((116, 148, 66), (236, 244, 210), (150, 70, 44), "fair", (80, 110, 50), "wavy_m",
             ("scarf",), "stripes"),
        Look((106, 126, 160), (226, 232, 246), (88, 58, 40), "warm", (70, 60, 50), "beanie",
             ("beanie",), "snow"),
        Look((238, 136, 56), (255, 236, 210), (228, 116, 48), "light", (150, 80, 30), "spiky",
             ("headband",), "zigzag"),
        Look((58, 78, 158), (218, 226, 255), (38, 44, 80), "fair", (70, 90, 170), "bangs",
             ("earring", "tie"), "moons"),
        Look((206, 70, 136), (255, 220, 238), (196, 76, 118), "light", (150, 50, 100), "fauxhawk",
             (), "hearts"),
    ],
}


def look(cast, n):
    return LOOKS[cast][n - 1]


# --------------------------------------------------------------------------------------

def portrait(cv, cast, n, hx, hy, R, mood="calm", body=True):
    """Draws character `n` of `cast` with the head centred on (hx, hy), head radius R.
    mood "happy" closes the eyes in a smile and deepens the blush (the ending pictures)."""
    lk = look(cast, n)
    male = cast == "M"
    skin = SKIN[lk.skin]
    skin_sh = shade(skin, -0.12)
    hair = lk.hair
    hair_sh = shade(hair, -0.25)
    hair_hi = shade(hair, 0.28)
    cloth = lk.theme
    style = lk.style

    _hair_back(cv, style, hx, hy, R, hair, hair_sh, male)
    if body:
        _body(cv, lk, hx, hy, R, skin, skin_sh, cloth, male)
    # ears and face
    cv.ellipse(hx - 0.86 * R, hy + 0.12 * R, 0.15 * R, 0.21 * R, skin_sh)
    cv.ellipse(hx + 0.86 * R, hy + 0.12 * R, 0.15 * R, 0.21 * R, skin_sh)
    face = ellipse_pts(hx, hy, 0.86 * R, 0.9 * R, 180, 360, 40)
    face += [(hx + 0.86 * R * math.cos(math.radians(a)) * (1 - 0.18 * math.sin(math.radians(a))),
              hy + 0.98 * R * math.sin(math.radians(a))) for a in range(0, 181, 6)]
    cv.poly(face, skin)
    _face(cv, lk, hx, hy, R, skin, skin_sh, male, mood)
    _hair_front(cv, style, hx, hy, R, hair, hair_sh, hair_hi, male)
    _head_extras(cv, lk, hx, hy, R, male)


def _arc(hx, hy, rx, ry, a0, a1, n=24):
    return ellipse_pts(hx, hy, rx, ry, a0, a1, n)


def _cap(hx, hy, R, top=1.0, width=1.0, n=40):
    """Upper skull of hair down to the temples."""
    return _arc(hx, hy - 0.1 * R, 1.0 * R * width, 1.0 * R * top, 180, 360, n)


def _hair_back(cv, style, hx, hy, R, hair, hair_sh, male):
    if style in ("long", "hime", "wavy"):
        bottom = hy + (2.9 if style != "wavy" else 2.7) * R
        pts = _arc(hx, hy - 0.05 * R, 1.1 * R, 1.08 * R, 180, 360, 30)
        pts += [(hx + 1.18 * R, hy + 0.8 * R), (hx + 1.3 * R, bottom), (hx - 1.3 * R, bottom),
                (hx - 1.18 * R, hy + 0.8 * R)]
        cv.poly(pts, hair_sh)
        if style == "wavy":
            for i in range(7):
                y = hy + 0.3 * R + i * 0.4 * R
                cv.circle(hx - 1.2 * R - 0.08 * R * (i % 2), y, 0.26 * R, hair_sh)
                cv.circle(hx + 1.2 * R + 0.08 * R * (i % 2), y, 0.26 * R, hair_sh)
    elif style == "bob":
        pts = _arc(hx, hy - 0.05 * R, 1.12 * R, 1.08 * R, 180, 360, 30)
        pts += [(hx + 1.16 * R, hy + 0.9 * R), (hx + 0.9 * R, hy + 1.02 * R),
                (hx - 0.9 * R, hy + 1.02 * R), (hx - 1.16 * R, hy + 0.9 * R)]
        cv.poly(pts, hair_sh)
    elif style == "curly":
        for i in range(16):
            a = math.radians(150 + i * 15)
            cv.circle(hx + 1.05 * R * math.cos(a), hy + 0.1 * R + 1.0 * R * math.sin(a) * 0.95,
                      0.34 * R, hair_sh)
        for y in (0.55, 0.95, 1.3):
            cv.circle(hx - 1.02 * R, hy + y * R, 0.32 * R, hair_sh)
            cv.circle(hx + 1.02 * R, hy + y * R, 0.32 * R, hair_sh)
    elif style == "twintails":
        for s in (-1, 1):
            tail = petal_pts(hx + s * 1.0 * R, hy - 0.35 * R, 2.4 * R, 0.42 * R, 90 - s * 12)
            cv.poly(tail, hair_sh)
    elif style in ("ponytail", "highponytail"):
        y0 = hy - (0.85 if style == "highponytail" else 0.35) * R
        tail = petal_pts(hx + 0.75 * R, y0, 2.3 * R, 0.45 * R, 72)
        cv.poly(tail, hair_sh)
    elif style == "chignon":
        cv.circle(hx + 0.0 * R, hy + 0.75 * R, 0.5 * R, hair_sh)
    elif style == "bun":
        cv.circle(hx, hy - 1.1 * R, 0.46 * R, hair_sh)
    elif style == "braid":
        pass
    elif style == "longtied":
        cv.poly(petal_pts(hx + 0.7 * R, hy + 0.6 * R, 1.5 * R, 0.22 * R, 70), hair_sh)
    elif style == "wavy_m":
        pts = _arc(hx, hy - 0.05 * R, 1.08 * R, 1.06 * R, 180, 360, 30)
        pts += [(hx + 1.1 * R, hy + 0.75 * R), (hx - 1.1 * R, hy + 0.75 * R)]
        cv.poly(pts, hair_sh)
    # every style: the back of the skull
    if style not in ("buzz",):
        cv.poly(_cap(hx, hy, R, 1.02, 1.04) + [(hx + 1.02 * R, hy + 0.35 * R),
                                              (hx - 1.02 * R, hy + 0.35 * R)], hair_sh)


def _body(cv, lk, hx, hy, R, skin, skin_sh, cloth, male):
    wide = 2.1 if male else 1.8
    bottom = hy + 6 * R
    # neck
    nw = (0.34 if male else 0.27) * R
    cv.rect(hx - nw, hy + 0.6 * R, hx + nw, hy + 1.5 * R, skin_sh)
    # shoulders and torso
    top = hy + 1.32 * R
    pts = [(hx - 0.55 * R, top), (hx + 0.55 * R, top)]
    pts += [(hx + wide * R * math.sin(math.radians(a)),
             top + 0.75 * R * (1 - math.cos(math.radians(a)))) for a in range(10, 91, 8)]
    pts += [(hx + wide * R, bottom), (hx - wide * R, bottom)]
    pts += [(hx - wide * R * math.sin(math.radians(a)),
             top + 0.75 * R * (1 - math.cos(math.radians(a)))) for a in range(90, 9, -8)]
    cv.poly(pts, cloth)
    cv.poly([(hx - wide * R, top + 0.9 * R), (hx - wide * R * 0.62, top + 0.6 * R),
             (hx - wide * R * 0.62, bottom), (hx - wide * R, bottom)], shade(cloth, -0.1))
    cv.poly([(hx + wide * R, top + 0.9 * R), (hx + wide * R * 0.62, top + 0.6 * R),
             (hx + wide * R * 0.62, bottom), (hx + wide * R, bottom)], shade(cloth, -0.1))
    # collar: a V of skin with a light trim
    cv.poly([(hx - 0.5 * R, top - 0.02 * R), (hx + 0.5 * R, top - 0.02 * R), (hx, top + 0.75 * R)],
            skin)
    trim = shade(cloth, 0.45)
    cv.line([(hx - 0.52 * R, top), (hx, top + 0.78 * R), (hx + 0.52 * R, top)], 0.09 * R, trim)
    ex = lk.extras
    if "apron" in ex:
        cv.rect(hx - 0.95 * R, top + 0.9 * R, hx + 0.95 * R, bottom, lk.accent, r=0.2 * R)
        cv.line([(hx - 0.8 * R, top + 0.95 * R), (hx - 0.5 * R, top)], 0.14 * R, lk.accent)
        cv.line([(hx + 0.8 * R, top + 0.95 * R), (hx + 0.5 * R, top)], 0.14 * R, lk.accent)
        cv.rect(hx - 0.4 * R, top + 1.4 * R, hx + 0.4 * R, top + 1.9 * R, shade(lk.accent, -0.08),
                r=0.08 * R)
    if "pin" in ex:
        cv.circle(hx - 0.95 * R, top + 1.05 * R, 0.2 * R, (255, 255, 255))
        cv.rect(hx - 1.0 * R, top + 0.93 * R, hx - 0.9 * R, top + 1.17 * R, (232, 96, 112))
        cv.rect(hx - 1.07 * R, top + 1.0 * R, hx - 0.83 * R, top + 1.1 * R, (232, 96, 112))
    if "stethoscope" in ex:
        cv.line(_arc(hx, top + 0.2 * R, 0.75 * R, 0.9 * R, 10, 170, 20), 0.09 * R, (60, 64, 70))
        cv.circle(hx + 0.74 * R, top + 0.5 * R, 0.16 * R, (180, 186, 196))
    if "tie" in ex:
        cv.poly([(hx - 0.14 * R, top + 0.5 * R), (hx + 0.14 * R, top + 0.5 * R),
                 (hx + 0.2 * R, top + 1.9 * R), (hx, top + 2.1 * R), (hx - 0.2 * R, top + 1.9 * R)],
                lk.accent if not male else shade(lk.theme, -0.35))
    if "scarf" in ex:
        col = lk.accent if cast_is_light(lk.accent) is False else shade(lk.theme, -0.25)
        cv.rect(hx - 0.62 * R, top - 0.2 * R, hx + 0.62 * R, top + 0.3 * R, col, r=0.2 * R)
        cv.poly([(hx + 0.1 * R, top + 0.1 * R), (hx + 0.5 * R, top + 1.2 * R),
                 (hx + 0.05 * R, top + 1.1 * R)], shade(col, -0.1))


def cast_is_light(c):
    return (c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000 > 200


def _face(cv, lk, hx, hy, R, skin, skin_sh, male, mood):
    dark = (48, 36, 40)
    ey = hy + 0.14 * R
    happy = mood == "happy"
    blush = alpha((246, 120, 130), 150 if happy else 85)
    cv.ellipse(hx - 0.52 * R, hy + 0.42 * R, 0.17 * R, 0.09 * R, blush)
    cv.ellipse(hx + 0.52 * R, hy + 0.42 * R, 0.17 * R, 0.09 * R, blush)
    for s in (-1, 1):
        ex = hx + s * 0.36 * R
        if happy:
            cv.line(_arc(ex, ey + 0.06 * R, 0.14 * R, 0.12 * R, 200, 340, 12), 0.07 * R, dark)
        else:
            cv.ellipse(ex, ey, 0.13 * R, 0.17 * R, shade(lk.eyes, -0.35))
            cv.ellipse(ex, ey + 0.04 * R, 0.1 * R, 0.12 * R, lk.eyes)
            cv.ellipse(ex, ey + 0.05 * R, 0.05 * R, 0.07 * R, shade(lk.eyes, -0.55))
            cv.circle(ex - 0.04 * R, ey - 0.06 * R, 0.045 * R, (255, 255, 255))
            lash = 0.06 * R if not male else 0.045 * R
            cv.line(_arc(ex, ey + 0.02 * R, 0.16 * R, 0.2 * R, 200, 340, 12), lash, dark)
            if not male:
                cv.line([(ex + s * 0.15 * R, ey - 0.1 * R), (ex + s * 0.21 * R, ey - 0.15 * R)],
                        0.045 * R, dark)
        bw = 0.06 * R if male else 0.04 * R
        by = hy - 0.2 * R
        cv.line([(ex - s * 0.12 * R, by + 0.01 * R), (ex + s * 0.14 * R, by - 0.03 * R)], bw,
                shade(lk.hair, -0.35))
    cv.line([(hx + 0.01 * R, hy + 0.34 * R), (hx - 0.03 * R, hy + 0.39 * R)], 0.04 * R, skin_sh)
    my = hy + 0.56 * R
    if happy:
        cv.poly(_arc(hx, my - 0.02 * R, 0.17 * R, 0.14 * R, 0, 180, 16), (176, 64, 78))
        cv.ellipse(hx, my + 0.07 * R, 0.08 * R, 0.04 * R, (240, 130, 140))
    else:
        cv.line(_arc(hx, my - 0.08 * R, 0.12 * R, 0.08 * R, 30, 150, 10), 0.045 * R,
                (170, 80, 84))


def _fringe_tips(hx, hy, R, tips, depth, top=-0.42, width=0.98, lean=0.0):
    """Upper head cap with a jagged fringe edge of `tips` points reaching down to depth."""
    pts = _arc(hx, hy - 0.08 * R, width * R, 1.0 * R, 180, 360, 36)
    edge = []
    for i in range(tips * 2 + 1):
        t = i / (tips * 2)
        x = hx + width * R - 2 * width * R * t
        if i % 2 == 1:
            y = hy + depth * R
            x += lean * R
        else:
            y = hy + top * R
        edge.append((x, y))
    edge[0] = (hx + width * R, hy + 0.1 * R)
    edge[-1] = (hx - width * R, hy + 0.1 * R)
    return pts + edge


def _hair_front(cv, style, hx, hy, R, hair, hair_sh, hair_hi, male):
    def hilite(rx=0.62, y=-0.62):
        cv.line(_arc(hx, hy + y * R * 0.2 - 0.45 * R, rx * R, 0.35 * R, 215, 275, 12), 0.09 * R,
                alpha(hair_hi, 200))

    if style in ("bob", "long", "wavy", "curly", "chignon"):
        cv.poly(_fringe_tips(hx, hy, R, 4, -0.18, -0.45), hair)
        cv.poly([(hx - 0.98 * R, hy - 0.2 * R), (hx - 0.7 * R, hy - 0.3 * R),
                 (hx - 0.78 * R, hy + 0.7 * R), (hx - 1.02 * R, hy + 0.6 * R)], hair)
        cv.poly([(hx + 0.98 * R, hy - 0.2 * R), (hx + 0.7 * R, hy - 0.3 * R),
                 (hx + 0.78 * R, hy + 0.7 * R), (hx + 1.02 * R, hy + 0.6 * R)], hair)
        if style == "curly":
            for i in range(7):
                a = math.radians(200 + i * 23)
                cv.circle(hx + 0.9 * R * math.cos(a), hy - 0.2 * R + 0.85 * R * math.sin(a),
                          0.22 * R, hair)
    elif style == "hime":
        pts = _arc(hx, hy - 0.08 * R, 0.98 * R, 1.0 * R, 180, 360, 36)
        pts += [(hx + 0.98 * R, hy - 0.22 * R), (hx - 0.98 * R, hy - 0.22 * R)]
        cv.poly(pts, hair)
        for s in (-1, 1):
            cv.rect(min(hx + s * 0.98 * R, hx + s * 0.66 * R), hy - 0.3 * R,
                    max(hx + s * 0.98 * R, hx + s * 0.66 * R), hy + 0.62 * R, hair)
    elif style in ("twintails", "ponytail", "highponytail", "bun", "braid"):
        cv.poly(_fringe_tips(hx, hy, R, 3, -0.15, -0.5, lean=0.08), hair)
        if style == "twintails":
            for s in (-1, 1):
                cv.circle(hx + s * 0.98 * R, hy - 0.4 * R, 0.14 * R, (255, 255, 255))
        if style == "braid":
            for i in range(6):
                y = hy + 0.45 * R + i * 0.36 * R
                cv.ellipse(hx - 0.92 * R - i * 0.05 * R, y, 0.22 * R, 0.22 * R, hair)
                cv.ellipse(hx - 0.92 * R - i * 0.05 * R, y, 0.2 * R, 0.2 * R,
                           alpha(hair_hi, 90))
            cv.circle(hx - 1.22 * R, hy + 2.6 * R, 0.12 * R, (255, 250, 230))
    elif style == "pixie":
        pts = _arc(hx, hy - 0.08 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy - 0.05 * R), (hx + 0.5 * R, hy - 0.5 * R),
                (hx - 0.2 * R, hy - 0.32 * R), (hx - 0.85 * R, hy + 0.02 * R),
                (hx - 1.0 * R, hy + 0.3 * R)]
        cv.poly(pts, hair)
    elif style == "shortcap":
        cv.poly(_fringe_tips(hx, hy, R, 5, -0.2, -0.42, lean=0.1), hair)
        for s in (-1, 1):
            cv.poly([(hx + s * 0.98 * R, hy - 0.2 * R), (hx + s * 0.75 * R, hy - 0.2 * R),
                     (hx + s * 0.9 * R, hy + 0.45 * R)], hair)
    elif style == "neat":
        pts = _arc(hx, hy - 0.1 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy + 0.05 * R), (hx + 0.75 * R, hy - 0.35 * R),
                (hx - 0.1 * R, hy - 0.45 * R), (hx - 0.65 * R, hy - 0.22 * R),
                (hx - 1.0 * R, hy + 0.05 * R)]
        cv.poly(pts, hair)
    elif style == "swept":
        pts = _arc(hx, hy - 0.2 * R, 1.02 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy + 0.05 * R), (hx + 0.82 * R, hy - 0.55 * R),
                (hx - 0.4 * R, hy - 0.62 * R), (hx - 0.86 * R, hy - 0.4 * R),
                (hx - 1.0 * R, hy + 0.05 * R)]
        cv.poly(pts, hair)
        cv.ellipse(hx - 0.15 * R, hy - 1.0 * R, 0.75 * R, 0.3 * R, hair)
    elif style in ("messy", "spiky", "fauxhawk"):
        cv.poly(_fringe_tips(hx, hy, R, 4, -0.2, -0.46, lean=0.12), hair)
        n, h = {"messy": (7, 0.35), "spiky": (7, 0.6), "fauxhawk": (4, 0.7)}[style]
        spread = 130 if style != "fauxhawk" else 50
        for i in range(n):
            a = -90 - spread / 2 + spread * i / (n - 1)
            ar = math.radians(a)
            bx, by = hx + 0.85 * R * math.cos(ar), hy - 0.1 * R + 0.9 * R * math.sin(ar)
            tx = hx + (0.85 + h) * R * math.cos(ar) + 0.12 * R
            ty = hy - 0.1 * R + (0.9 + h) * R * math.sin(ar)
            nx, ny = -math.sin(ar) * 0.28 * R, math.cos(ar) * 0.28 * R
            cv.poly([(bx - nx, by - ny), (tx, ty), (bx + nx, by + ny)], hair)
        if style == "fauxhawk":
            for s in (-1, 1):
                cv.poly([(hx + s * 1.0 * R, hy - 0.1 * R), (hx + s * 0.55 * R, hy - 0.8 * R),
                         (hx + s * 0.95 * R, hy + 0.2 * R)], hair_sh)
    elif style == "longtied":
        pts = _arc(hx, hy - 0.08 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy + 0.3 * R), (hx + 0.7 * R, hy - 0.2 * R), (hx + 0.1 * R, hy - 0.48 * R),
                (hx - 0.05 * R, hy - 0.6 * R), (hx - 0.2 * R, hy - 0.45 * R),
                (hx - 0.75 * R, hy - 0.15 * R), (hx - 1.0 * R, hy + 0.3 * R)]
        cv.poly(pts, hair)
    elif style == "curly_m":
        cv.poly(_cap(hx, hy, R, 1.0, 1.0) + [(hx + R, hy - 0.2 * R), (hx - R, hy - 0.2 * R)], hair)
        for i in range(11):
            a = math.radians(185 + i * 17)
            cv.circle(hx + 0.95 * R * math.cos(a), hy - 0.15 * R + 0.95 * R * math.sin(a),
                      0.26 * R, hair)
        for i in range(4):
            cv.circle(hx - 0.5 * R + i * 0.33 * R, hy - 0.45 * R, 0.2 * R, hair)
    elif style == "undercut":
        cv.poly(_cap(hx, hy, R, 1.0, 1.0) + [(hx + R, hy - 0.05 * R), (hx - R, hy - 0.05 * R)],
                hair_sh)
        cv.poly(_arc(hx + 0.15 * R, hy - 0.55 * R, 1.0 * R, 0.75 * R, 170, 370, 30), hair)
        cv.poly([(hx - 0.7 * R, hy - 0.55 * R), (hx + 0.95 * R, hy - 0.6 * R),
                 (hx + 0.3 * R, hy - 0.2 * R)], hair)
    elif style == "centerpart":
        pts = _arc(hx, hy - 0.08 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy + 0.3 * R), (hx + 0.62 * R, hy - 0.25 * R),
                (hx + 0.05 * R, hy - 0.7 * R), (hx - 0.05 * R, hy - 0.7 * R),
                (hx - 0.62 * R, hy - 0.25 * R), (hx - 1.0 * R, hy + 0.3 * R)]
        cv.poly(pts, hair)
    elif style == "buzz":
        pts = _arc(hx, hy - 0.05 * R, 0.92 * R, 0.98 * R, 180, 360, 36)
        pts += [(hx + 0.9 * R, hy - 0.05 * R), (hx + 0.7 * R, hy - 0.55 * R),
                (hx - 0.7 * R, hy - 0.55 * R), (hx - 0.9 * R, hy - 0.05 * R)]
        cv.poly(pts, hair)
    elif style == "wavy_m":
        cv.poly(_fringe_tips(hx, hy, R, 4, -0.22, -0.5, lean=-0.1), hair)
        for s in (-1, 1):
            cv.poly([(hx + s * 1.0 * R, hy - 0.2 * R), (hx + s * 0.72 * R, hy - 0.3 * R),
                     (hx + s * 0.84 * R, hy + 0.55 * R), (hx + s * 1.08 * R, hy + 0.5 * R)], hair)
    elif style == "beanie":
        cv.poly(_fringe_tips(hx, hy, R, 5, -0.2, -0.45), hair)
    elif style == "bangs":
        pts = _arc(hx, hy - 0.08 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(hx + 1.0 * R, hy + 0.2 * R), (hx + 0.7 * R, hy - 0.1 * R), (hx + 0.2 * R, hy + 0.12 * R),
                (hx - 0.1 * R, hy - 0.25 * R), (hx - 0.5 * R, hy - 0.3 * R),
                (hx - 1.0 * R, hy + 0.2 * R)]
        cv.poly(pts, hair)
    else:
        cv.poly(_fringe_tips(hx, hy, R, 4, -0.2, -0.45), hair)
    hilite()


def _head_extras(cv, lk, hx, hy, R, male):
    ex = lk.extras
    ey = hy + 0.14 * R
    if "glasses" in ex or "glasses_round" in ex:
        frame = (60, 50, 56)
        for s in (-1, 1):
            if "glasses" in ex:
                cv.rrect_outline(hx + s * 0.36 * R - 0.24 * R, ey - 0.16 * R,
                                 hx + s * 0.36 * R + 0.24 * R, ey + 0.17 * R, 0.08 * R,
                                 0.055 * R, frame)
            else:
                cv.ring(hx + s * 0.36 * R, ey, 0.23 * R, 0.23 * R, 0.05 * R, (176, 130, 60))
        cv.line([(hx - 0.12 * R, ey - 0.02 * R), (hx + 0.12 * R, ey - 0.02 * R)], 0.05 * R, frame)
    if "headphones" in ex:
        cv.line(_arc(hx, hy - 0.05 * R, 1.08 * R, 1.12 * R, 185, 355, 24), 0.16 * R, (60, 60, 72))
        for s in (-1, 1):
            cv.ellipse(hx + s * 1.0 * R, hy + 0.12 * R, 0.2 * R, 0.3 * R, (60, 60, 72))
            cv.ellipse(hx + s * 1.0 * R, hy + 0.12 * R, 0.12 * R, 0.2 * R, lk.theme)
    if "earring" in ex:
        cv.circle(hx + 0.88 * R, hy + 0.4 * R, 0.07 * R, (240, 200, 90))
        cv.poly([(hx + 0.88 * R, hy + 0.42 * R), (hx + 0.95 * R, hy + 0.6 * R),
                 (hx + 0.81 * R, hy + 0.6 * R)], (240, 200, 90))
    if "hairclip" in ex:
        cv.poly(star_pts(hx + 0.58 * R, hy - 0.55 * R, 0.17 * R), lk.accent)
    if "flower" in ex:
        draw_flower(cv, hx - 0.7 * R, hy - 0.62 * R, 0.28 * R, (255, 250, 252), (246, 200, 90))
    if "ribbon" in ex:
        c = shade(lk.theme, -0.1)
        cv.poly(rotated(petal_pts(hx + 0.62 * R, hy - 0.82 * R, 0.45 * R, 0.2 * R, -30),
                        hx + 0.62 * R, hy - 0.82 * R, 0), c)
        cv.poly(petal_pts(hx + 0.62 * R, hy - 0.82 * R, 0.45 * R, 0.2 * R, 150), c)
        cv.circle(hx + 0.62 * R, hy - 0.82 * R, 0.09 * R, shade(c, -0.15))
    if "headband" in ex:
        cv.line(_arc(hx, hy - 0.1 * R, 0.98 * R, 0.9 * R, 195, 345, 24), 0.14 * R, lk.accent
                if not cast_is_light(lk.accent) else shade(lk.theme, 0.15))
    if "bandana" in ex:
        band = shade(lk.theme, -0.08)
        cv.line(_arc(hx, hy - 0.05 * R, 1.0 * R, 0.98 * R, 190, 350, 24), 0.22 * R, band)
        cv.poly([(hx + 0.88 * R, hy - 0.5 * R), (hx + 1.35 * R, hy - 0.7 * R),
                 (hx + 1.2 * R, hy - 0.3 * R)], band)
    if "catears" in ex:
        for s in (-1, 1):
            cv.poly([(hx + s * 0.35 * R, hy - 0.95 * R), (hx + s * 0.78 * R, hy - 1.45 * R),
                     (hx + s * 0.88 * R, hy - 0.65 * R)], shade(lk.hair, -0.1))
            cv.poly([(hx + s * 0.48 * R, hy - 0.93 * R), (hx + s * 0.75 * R, hy - 1.25 * R),
                     (hx + s * 0.8 * R, hy - 0.78 * R)], (250, 190, 200))
    if "cap" in ex:
        c = shade(lk.theme, -0.05)
        cv.poly(_arc(hx, hy - 0.45 * R, 1.02 * R, 0.72 * R, 180, 360, 30), c)
        cv.poly([(hx - 1.05 * R, hy - 0.48 * R), (hx + 1.05 * R, hy - 0.48 * R),
                 (hx + 1.5 * R, hy - 0.3 * R), (hx - 0.2 * R, hy - 0.3 * R)], shade(c, -0.2))
        cv.circle(hx, hy - 1.16 * R, 0.08 * R, shade(c, 0.3))
    if "beanie" in ex:
        c = lk.theme
        cv.poly(_arc(hx, hy - 0.4 * R, 1.06 * R, 0.95 * R, 180, 360, 30), c)
        cv.rect(hx - 1.1 * R, hy - 0.6 * R, hx + 1.1 * R, hy - 0.28 * R, shade(c, -0.15),
                r=0.1 * R)
        cv.circle(hx, hy - 1.35 * R, 0.2 * R, shade(c, 0.35))


# --------------------------------------------------------------------------------------
# player avatars (the player's own icon and wall): a faceless silhouette

def player_avatar(cv, gender, cx, cy, R, colour, hair):
    if gender == "F":
        pts = _arc(cx, cy - 0.05 * R, 1.1 * R, 1.08 * R, 180, 360, 30)
        pts += [(cx + 1.2 * R, cy + 0.9 * R), (cx + 1.3 * R, cy + 2.2 * R),
                (cx - 1.3 * R, cy + 2.2 * R), (cx - 1.2 * R, cy + 0.9 * R)]
        cv.poly(pts, hair)
    cv.rect(cx - 0.3 * R, cy + 0.5 * R, cx + 0.3 * R, cy + 1.5 * R, colour)
    wide = 1.8 if gender == "F" else 2.1
    top = cy + 1.3 * R
    pts = [(cx + wide * R * math.sin(math.radians(a)),
            top + 0.8 * R * (1 - math.cos(math.radians(a)))) for a in range(-90, 91, 6)]
    pts += [(cx + wide * R, cy + 6 * R), (cx - wide * R, cy + 6 * R)]
    cv.poly(pts, colour)
    cv.ellipse(cx, cy, 0.88 * R, 0.96 * R, colour)
    if gender == "F":
        cv.poly(_fringe_tips(cx, cy, R, 4, -0.18, -0.45), hair)
        for s in (-1, 1):
            cv.poly([(cx + s * 0.98 * R, cy - 0.2 * R), (cx + s * 0.7 * R, cy - 0.3 * R),
                     (cx + s * 0.78 * R, cy + 0.7 * R), (cx + s * 1.02 * R, cy + 0.6 * R)], hair)
    else:
        pts = _arc(cx, cy - 0.1 * R, 1.0 * R, 1.02 * R, 180, 360, 36)
        pts += [(cx + 1.0 * R, cy + 0.05 * R), (cx + 0.75 * R, cy - 0.35 * R),
                (cx - 0.1 * R, cy - 0.45 * R), (cx - 0.65 * R, cy - 0.22 * R),
                (cx - 1.0 * R, cy + 0.05 * R)]
        cv.poly(pts, hair)
