#!/usr/bin/python3
"""Draws every image, sprite sheet and font link of the game into Resources/.

    generate.py                 write Resources/artworks/ and Resources/fonts/
    generate.py --check         regenerate into a temporary folder and compare bytes
    generate.py --contact-sheet /tmp/velvetnote-contact-sheet.png
                                also write a contact sheet of everything drawn

Deterministic: fixed random seeds, no time stamps, the same bytes on every run with the
same Debian packages (Pillow, zlib, libimagequant, Noto CJK).
"""
import argparse
import filecmp
import io
import math
import os
import plistlib
import random
import sys
import tempfile
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import catalog  # noqa: E402
from art import (Canvas, alpha, draw_cross, draw_flower, draw_heart, draw_motif, draw_note,  # noqa: E402
                 draw_pattern, draw_sparkle, ellipse_pts, glow, heart_pts, hgrad, mix, petal_pts,
                 rotated, shade, star_pts, vgrad)
from cast import SKIN, look, player_avatar, portrait  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
IMAGE_KINDS = (".png", ".jpg", ".plist")

# --------------------------------------------------------------------------------------
# palette: deep velvet plum and wine, rose, cream and a little gold

PLUM = (72, 34, 70)
PLUM_DARK = (44, 20, 44)
WINE = (128, 40, 78)
ROSE = (226, 94, 128)
ROSE_DARK = (190, 62, 100)
BLUSH = (252, 232, 238)
CREAM = (255, 251, 249)
GOLD = (220, 176, 98)
INK = (51, 51, 51)
MAUVE = (150, 112, 142)
MAUVE_LIGHT = (206, 178, 200)
LINE = (234, 222, 228)
WHITE = (255, 255, 255)
BADGE = (236, 62, 96)
PANEL = (252, 240, 244)          # choice panel behind the choice buttons

WORDS = {
    "tab_friend": {"ja": "友だち", "sh": "好友", "zh": "好友"},
    "tab_talk": {"ja": "トーク", "sh": "聊天", "zh": "聊天"},
    "tab_present": {"ja": "ギフト", "sh": "礼物", "zh": "禮物"},
    "tab_other": {"ja": "その他", "sh": "其他", "zh": "其他"},
    "start": {"ja": "はじめる", "sh": "开始", "zh": "開始"},
    "tagline": {"ja": "恋は、ひとつのメッセージから。", "sh": "恋爱，从一条消息开始。",
                "zh": "戀愛，從一則訊息開始。"},
    "twitter": {"ja": "シェア", "sh": "分享", "zh": "分享"},
    "review": {"ja": "レビュー", "sh": "评价", "zh": "評價"},
    "mail": {"ja": "お問い合わせ", "sh": "联系我们", "zh": "聯絡我們"},
    "moreApp": {"ja": "他のアプリ", "sh": "更多应用", "zh": "更多應用"},
    "FB": {"ja": "公式ページ", "sh": "官方主页", "zh": "官方專頁"},
    "settings": {"ja": "設定", "sh": "设置", "zh": "設定"},
    "push": {"ja": "プッシュ通知", "sh": "推送通知", "zh": "推播通知"},
    "quiet": {"ja": "夜は通知しない", "sh": "夜间免打扰", "zh": "夜間勿擾"},
    "yes": {"ja": "はい", "sh": "是", "zh": "是"},
    "no": {"ja": "いいえ", "sh": "否", "zh": "否"},
    "do_review": {"ja": "レビューを書く", "sh": "去评价", "zh": "去評價"},
    "do_mail": {"ja": "ご意見を送る", "sh": "发送意见", "zh": "發送意見"},
    "reply": {"ja": "返信する", "sh": "回复", "zh": "回覆"},
    "watch": {"ja": "動画を見て好感度アップ", "sh": "看视频提升好感度", "zh": "看影片提升好感度"},
    "read": {"ja": "既読", "sh": "已读", "zh": "已讀"},
    "switch2": {"ja": "ルート切替", "sh": "切换路线", "zh": "切換路線"},
    "profile": {"ja": "プロフィール", "sh": "详细资料", "zh": "詳細資料"},
    "retry": {"ja": "やり直す", "sh": "重新开始", "zh": "重新開始"},
    "mailhead": {"ja": "メール", "sh": "邮件", "zh": "郵件"},
}
LANGUAGE_NAMES = (("日本語", "ja"), ("简体中文", "sh"), ("繁體中文", "zh"))


def W(key, lang):
    return WORDS[key][lang]


# --------------------------------------------------------------------------------------
# small icons shared by several images

def icon_person(cv, cx, cy, s, paint):
    cv.circle(cx, cy - s * 0.22, s * 0.2, paint)
    cv.poly(ellipse_pts(cx, cy + s * 0.42, s * 0.36, s * 0.34, 180, 360, 24), paint)


def icon_friends(cv, cx, cy, s, paint, back):
    icon_person(cv, cx + s * 0.22, cy - s * 0.02, s * 0.8, back)
    icon_person(cv, cx - s * 0.12, cy + s * 0.04, s, paint)


def icon_bubble(cv, cx, cy, s, paint, dots):
    cv.rect(cx - s * 0.5, cy - s * 0.36, cx + s * 0.5, cy + s * 0.26, paint, r=s * 0.2)
    cv.poly([(cx - s * 0.28, cy + s * 0.2), (cx - s * 0.34, cy + s * 0.46), (cx - s * 0.06, cy + s * 0.22)],
            paint)
    for i in (-1, 0, 1):
        cv.circle(cx + i * s * 0.24, cy - s * 0.05, s * 0.07, dots)


def icon_gift(cv, cx, cy, s, paint, ribbon):
    cv.rect(cx - s * 0.42, cy - s * 0.1, cx + s * 0.42, cy + s * 0.44, paint, r=s * 0.06)
    cv.rect(cx - s * 0.5, cy - s * 0.28, cx + s * 0.5, cy - s * 0.06, paint, r=s * 0.06)
    cv.rect(cx - s * 0.08, cy - s * 0.28, cx + s * 0.08, cy + s * 0.44, ribbon)
    cv.poly(petal_pts(cx, cy - s * 0.3, s * 0.32, s * 0.12, -150), paint)
    cv.poly(petal_pts(cx, cy - s * 0.3, s * 0.32, s * 0.12, -30), paint)


def icon_dots_box(cv, cx, cy, s, paint):
    cv.rrect_outline(cx - s * 0.46, cy - s * 0.4, cx + s * 0.46, cy + s * 0.4, s * 0.16, s * 0.08, paint)
    for i in (-1, 0, 1):
        cv.circle(cx + i * s * 0.22, cy, s * 0.07, paint)


def icon_share(cv, cx, cy, s, paint, width=None):
    w = width or s * 0.09
    a, b, c = (cx + s * 0.3, cy - s * 0.32), (cx - s * 0.3, cy), (cx + s * 0.3, cy + s * 0.32)
    cv.line([a, b, c], w, paint)
    for p in (a, b, c):
        cv.circle(p[0], p[1], s * 0.15, paint)


def icon_envelope(cv, cx, cy, s, paint, flap):
    cv.rect(cx - s * 0.5, cy - s * 0.34, cx + s * 0.5, cy + s * 0.34, paint, r=s * 0.08)
    cv.line([(cx - s * 0.44, cy - s * 0.26), (cx, cy + s * 0.06), (cx + s * 0.44, cy - s * 0.26)],
            s * 0.07, flap)


def icon_star(cv, cx, cy, s, paint):
    cv.poly(star_pts(cx, cy, s * 0.5, 5, 0.48), paint)


def icon_apps(cv, cx, cy, s, paint):
    for dx in (-1, 1):
        for dy in (-1, 1):
            cv.rect(cx + dx * s * 0.24 - s * 0.19, cy + dy * s * 0.24 - s * 0.19,
                    cx + dx * s * 0.24 + s * 0.19, cy + dy * s * 0.24 + s * 0.19, paint, r=s * 0.07)


def icon_home(cv, cx, cy, s, paint, door):
    cv.poly([(cx, cy - s * 0.48), (cx + s * 0.5, cy - s * 0.04), (cx - s * 0.5, cy - s * 0.04)], paint)
    cv.rect(cx - s * 0.36, cy - s * 0.1, cx + s * 0.36, cy + s * 0.44, paint, r=s * 0.04)
    cv.rect(cx - s * 0.1, cy + s * 0.12, cx + s * 0.1, cy + s * 0.44, door, r=s * 0.03)


def icon_bell(cv, cx, cy, s, paint):
    cv.poly(ellipse_pts(cx, cy, s * 0.34, s * 0.42, 180, 360, 20)
            + [(cx + s * 0.42, cy + s * 0.28), (cx - s * 0.42, cy + s * 0.28)], paint)
    cv.circle(cx, cy + s * 0.36, s * 0.1, paint)
    cv.circle(cx, cy - s * 0.46, s * 0.07, paint)


def icon_moon(cv, cx, cy, s, paint, back):
    cv.circle(cx, cy, s * 0.42, paint)
    cv.circle(cx + s * 0.2, cy - s * 0.14, s * 0.36, back)


def icon_globe(cv, cx, cy, s, paint):
    cv.ring(cx, cy, s * 0.45, s * 0.45, s * 0.07, paint)
    cv.ring(cx, cy, s * 0.2, s * 0.45, s * 0.06, paint)
    cv.line([(cx - s * 0.45, cy), (cx + s * 0.45, cy)], s * 0.06, paint)


def icon_cycle(cv, cx, cy, s, paint):
    cv.line(ellipse_pts(cx, cy, s * 0.36, s * 0.36, 200, 340, 16), s * 0.09, paint)
    cv.line(ellipse_pts(cx, cy, s * 0.36, s * 0.36, 20, 160, 16), s * 0.09, paint)
    cv.poly([(cx + s * 0.5, cy - s * 0.14), (cx + s * 0.26, cy - s * 0.14), (cx + s * 0.38, cy + s * 0.06)],
            paint)
    cv.poly([(cx - s * 0.5, cy + s * 0.14), (cx - s * 0.26, cy + s * 0.14), (cx - s * 0.38, cy - s * 0.06)],
            paint)


def icon_retry(cv, cx, cy, s, paint):
    cv.line(ellipse_pts(cx, cy, s * 0.36, s * 0.36, -60, 220, 24), s * 0.09, paint)
    a = math.radians(-60)
    px, py = cx + s * 0.36 * math.cos(a), cy + s * 0.36 * math.sin(a)
    cv.poly([(px - s * 0.2, py - s * 0.06), (px + s * 0.12, py - s * 0.12), (px, py + s * 0.2)], paint)


def icon_card(cv, cx, cy, s, paint, inner):
    cv.rect(cx - s * 0.48, cy - s * 0.34, cx + s * 0.48, cy + s * 0.34, paint, r=s * 0.08)
    cv.circle(cx - s * 0.22, cy - s * 0.04, s * 0.13, inner)
    cv.poly(ellipse_pts(cx - s * 0.22, cy + s * 0.24, s * 0.18, s * 0.14, 180, 360, 12), inner)
    for i in range(3):
        cv.rect(cx + s * 0.02, cy - s * 0.16 + i * s * 0.14, cx + s * 0.36, cy - s * 0.1 + i * s * 0.14,
                inner, r=s * 0.03)


def icon_play(cv, cx, cy, s, paint):
    cv.poly([(cx - s * 0.3, cy - s * 0.38), (cx + s * 0.42, cy), (cx - s * 0.3, cy + s * 0.38)], paint)


def icon_cross_x(cv, cx, cy, s, width, paint):
    cv.line([(cx - s / 2, cy - s / 2), (cx + s / 2, cy + s / 2)], width, paint)
    cv.line([(cx - s / 2, cy + s / 2), (cx + s / 2, cy - s / 2)], width, paint)


def chevron_left(cv, cx, cy, s, width, paint):
    cv.line([(cx + s * 0.25, cy - s * 0.5), (cx - s * 0.25, cy), (cx + s * 0.25, cy + s * 0.5)], width,
            paint)


def velvet(cv, x0, y0, x1, y1, top=WINE, bottom=PLUM_DARK, seed=7, motif="hearts", density=90):
    cv.rect(x0, y0, x1, y1, vgrad(y0, y1, top, bottom))
    rng = random.Random(seed)
    draw_pattern(cv, (x0, y0, x1, y1), motif, alpha(WHITE, 16), rng, step=density, size=density * 0.3)
    glow(cv, (x0 + x1) / 2, y0 + (y1 - y0) * 0.4, (x1 - x0) * 0.7, ROSE, peak=60)


def pill(cv, x0, y0, x1, y1, paint, border=None, bw=2):
    r = (y1 - y0) / 2
    cv.rect(x0, y0, x1, y1, paint, r=r)
    if border:
        cv.rrect_outline(x0, y0, x1, y1, r, bw, border)


# --------------------------------------------------------------------------------------
# images of the main screen frame and lists (layout-critical; see README for the sizes)

def frame_images():
    out = {}
    cv = Canvas(catalog.BAR_W, 85)
    cv.rect(0, 0, catalog.BAR_W, 85, vgrad(0, 85, (108, 46, 94), (70, 30, 66)))
    draw_pattern(cv, (0, 0, catalog.BAR_W, 85), "hearts", alpha(WHITE, 14), random.Random(3), 46, 12)
    cv.rect(0, 82, catalog.BAR_W, 85, alpha(GOLD, 200))
    out["home/header_bg.png"] = cv

    cv = Canvas(catalog.BAR_W, 185)
    cv.rect(0, 0, catalog.BAR_W, 85, vgrad(0, 85, (74, 32, 70), (60, 26, 58)))
    cv.rect(0, 85, catalog.BAR_W, 185, PLUM_DARK)
    cv.rect(0, 0, catalog.BAR_W, 2.5, alpha(GOLD, 220))
    draw_pattern(cv, (0, 85, catalog.BAR_W, 185), "hearts", alpha(WHITE, 10), random.Random(4), 50, 12)
    out["footer/footer_bg.png"] = cv

    out["Ads/none.png"] = flat(1, 1, PLUM_DARK)
    out["profile/bg_blackout.png"] = flat(1, 1, (20, 8, 20, 190))
    out["other/bg.jpg"] = flat(1, 1, (250, 244, 246))
    out["other/line.jpg"] = flat(1, 1, (226, 210, 220))

    cv = Canvas(catalog.BAR_W, 90, ss=1)
    cv.rect(0, 0, catalog.BAR_W, 90, CREAM)
    out["home/home_friend_off.png"] = cv
    cv = Canvas(catalog.BAR_W, 90, ss=1)
    cv.rect(0, 0, catalog.BAR_W, 90, BLUSH)
    out["home/home_friend_on.png"] = cv
    cv = Canvas(catalog.BAR_W, 118, ss=1)
    cv.rect(0, 0, catalog.BAR_W, 118, CREAM)
    out["talk/talk_friend_off.png"] = cv
    cv = Canvas(catalog.BAR_W, 118, ss=1)
    cv.rect(0, 0, catalog.BAR_W, 118, BLUSH)
    out["talk/talk_friend_on.png"] = cv

    cv = Canvas(640, 1, ss=1)
    cv.rect(0, 0, 640, 1, hgrad(0, 640, (150, 52, 96), (220, 104, 138)))
    out["home/home_Border_profile.png"] = cv
    out["home/list_Border.png"] = flat(640, 1, LINE)

    cv = Canvas(34, 34)
    cv.circle(17, 17, 16, WHITE)
    cv.circle(17, 17, 14, BADGE)
    out["footer/footer_batch.png"] = cv
    cv = Canvas(40, 40)
    cv.circle(20, 20, 19, WHITE)
    cv.circle(20, 20, 17, BADGE)
    out["talk/talk_batch.png"] = cv
    cv = Canvas(170, 26)
    for d in range(10):
        cv.text(17 * d + 8.5, 13.5, str(d), 21, WHITE, bold=True)
    out["talk/nam_talk_batch.png"] = cv
    cv = Canvas(64, 44)
    cv.rect(1, 1, 63, 43, vgrad(0, 44, ROSE, ROSE_DARK), r=12)
    icon_play(cv, 33, 22, 24, WHITE)
    out["talk/btn_movie.png"] = cv
    for name in ("talk/btn_back.png", "talk/btn_back_backup.png"):
        cv = Canvas(60, 60)
        chevron_left(cv, 28, 30, 30, 5, WHITE)
        out[name] = cv
    cv = Canvas(100, 50)
    pill(cv, 2, 2, 98, 48, alpha(PLUM, 230), alpha(GOLD, 220), 2)
    chevron_left(cv, 48, 25, 22, 4, WHITE)
    out["Ads/btn_back_off.png"] = cv
    return out


def flat(w, h, colour):
    cv = Canvas(w, h, ss=1)
    cv.rect(0, 0, w, h, colour)
    return cv


def tab_buttons(lang):
    out = {}
    draw = {"friend": lambda cv, c, b: icon_friends(cv, 80, 30, 34, c, b),
            "talk": lambda cv, c, b: icon_bubble(cv, 80, 30, 38, c, b),
            "present": lambda cv, c, b: icon_gift(cv, 80, 31, 36, c, b),
            "other": lambda cv, c, b: icon_dots_box(cv, 80, 30, 36, c)}
    for tab in ("friend", "talk", "present", "other"):
        for state in ("off", "on"):
            cv = Canvas(160, 85)
            if state == "on":
                cv.rect(6, 5, 154, 80, alpha(ROSE, 70), r=16)
                cv.rect(52, 80, 108, 84, GOLD, r=2)
                fg, back = WHITE, (250, 190, 206)
            else:
                fg, back = MAUVE_LIGHT, (140, 104, 134)
            draw[tab](cv, fg, back if tab != "talk" else (60, 26, 58) if state == "off" else ROSE)
            cv.fit_text(80, 64, W("tab_" + tab, lang), 19, 140, fg, lang=lang, bold=state == "on")
            out["footer/btn_footer_%s_%s.png" % (tab, state)] = cv
    return out


# --------------------------------------------------------------------------------------
# first run

def start_images():
    out = {}
    cv = Canvas(catalog.FULL_W, catalog.FULL_H, ss=2)
    velvet(cv, 0, 0, catalog.FULL_W, catalog.FULL_H, seed=11)
    cx, cy = catalog.FULL_W / 2, catalog.FULL_H / 2
    glow(cv, cx, cy - 60, 300, (255, 200, 220), peak=70)
    emblem(cv, cx, cy - 150, 150)
    cv.text(cx, cy + 20, "Velvetnote", 92, WHITE, serif=True, bold=True)
    cv.line([(cx - 160, cy + 92), (cx + 160, cy + 92)], 2, alpha(GOLD, 230))
    cv.text(cx, cy + 125, "a love story in messages", 24, alpha(BLUSH, 230), serif=True)
    out["splash.png"] = cv

    cv = Canvas(catalog.FULL_W, catalog.FULL_H, ss=2)
    velvet(cv, 0, 0, catalog.FULL_W, catalog.FULL_H, top=(150, 56, 98), bottom=PLUM, seed=12)
    cv.text(cx, cy - 250, "Velvetnote", 56, WHITE, serif=True, bold=True)
    cv.text(cx, cy - 150, "Language · 言語 · 语言 · 語言", 30, alpha(BLUSH, 240))
    cv.line([(cx - 200, cy - 110), (cx + 200, cy - 110)], 2, alpha(GOLD, 200))
    out["start/bg_language.png"] = cv

    for k, (label, lang) in enumerate(LANGUAGE_NAMES, start=1):
        for state in ("off", "on"):
            cv = Canvas(400, 90)
            if state == "off":
                pill(cv, 4, 4, 396, 86, CREAM, GOLD, 3)
                cv.text(200, 44, label, 34, PLUM, lang=lang, bold=True)
            else:
                pill(cv, 4, 4, 396, 86, vgrad(4, 86, ROSE, ROSE_DARK), GOLD, 3)
                cv.text(200, 44, label, 34, WHITE, lang=lang, bold=True)
            out["start/btn_language%d_%s.png" % (k, state)] = cv

    cv = Canvas(catalog.FULL_W, catalog.FULL_H, ss=2)
    cv.rect(0, 0, catalog.FULL_W, catalog.FULL_H, vgrad(0, catalog.FULL_H, (252, 226, 234), (238, 196, 214)))
    draw_pattern(cv, (0, 0, catalog.FULL_W, catalog.FULL_H), "hearts", alpha(WHITE, 110), random.Random(13),
                 110, 30)
    out["start/start_bg.png"] = cv

    cv = Canvas(560, 540)
    cv.rect(0, 0, 560, 540, alpha(ROSE, 60), r=30)
    cv.rect(4, 4, 556, 536, CREAM, r=28)
    cv.rrect_outline(14, 14, 546, 526, 22, 2, alpha(GOLD, 200))
    out["start/frame_top2.png"] = cv

    cv = Canvas(456, 65)
    cv.rect(1, 1, 455, 64, WHITE, r=14)
    cv.rrect_outline(1, 1, 455, 64, 14, 2.5, ROSE)
    out["start/frame_top_name.png"] = cv

    for g in catalog.CASTS:
        for state in ("off", "on"):
            cv = Canvas(140, 140)
            if state == "on":
                cv.circle(70, 70, 68, GOLD)
                cv.circle(70, 70, 63, vgrad(0, 140, (240, 120, 150), ROSE_DARK))
                col, hair = WHITE, (255, 226, 236)
            else:
                cv.circle(70, 70, 68, LINE)
                cv.circle(70, 70, 64, (246, 240, 244))
                col, hair = MAUVE_LIGHT, MAUVE
            lay = cv.layer()
            player_avatar(lay, g, 70, 58, 24, col, hair)
            lay.clip_ellipse(70, 70, 63, 63)
            cv.over(lay)
            out["start/start_icon_%s_%s.png" % (g, state)] = cv
    return out


def emblem(cv, cx, cy, s):
    """The game's mark: a heart folded from a letter, with a ribbon of gold."""
    draw_heart(cv, cx, cy, s * 1.06, alpha(GOLD, 255))
    draw_heart(cv, cx, cy, s, vgrad(cy - s / 2, cy + s / 2, (246, 120, 150), ROSE_DARK))
    cv.line([(cx - s * 0.36, cy - s * 0.12), (cx, cy + s * 0.12), (cx + s * 0.36, cy - s * 0.12)],
            s * 0.045, alpha(WHITE, 230))
    draw_sparkle(cv, cx + s * 0.52, cy - s * 0.42, s * 0.12, WHITE)
    draw_sparkle(cv, cx - s * 0.56, cy + s * 0.1, s * 0.07, alpha(WHITE, 200))


def start_localized(lang):
    out = {}
    cv = Canvas(480, 160)
    cv.rect(10, 14, 470, 146, alpha(PLUM_DARK, 70), r=40)
    cv.rect(6, 6, 474, 140, vgrad(6, 140, (150, 50, 92), PLUM), r=38)
    cv.rrect_outline(12, 12, 468, 134, 32, 2, alpha(GOLD, 230))
    emblem(cv, 62, 58, 44)
    cv.text(262, 58, "Velvetnote", 56, WHITE, serif=True, bold=True)
    cv.fit_text(262, 108, W("tagline", lang), 21, 380, (255, 226, 190), lang=lang)
    out["start/4rogo.png"] = cv
    for state in ("on", "off"):
        cv = Canvas(300, 80)
        top = ROSE if state == "on" else ROSE_DARK
        pill(cv, 3, 3, 297, 77, vgrad(3, 77, top, shade(top, -0.18)), GOLD, 2.5)
        cv.fit_text(150, 39, W("start", lang), 30, 240, WHITE, lang=lang, bold=True)
        out["start/btn_top_%s.png" % state] = cv
    return out


# --------------------------------------------------------------------------------------
# settings and review prompt

def settings_images():
    out = {}
    cv = Canvas(640, 100)
    cv.rect(0, 0, 640, 100, WHITE)
    cv.rect(0, 98, 640, 100, LINE)
    icon_globe(cv, 56, 50, 44, ROSE)
    out["other/frame_other_language.png"] = cv
    for k, (label, lang) in enumerate(LANGUAGE_NAMES, start=1):
        for state in ("off", "on"):
            cv = Canvas(200, 110)
            if state == "off":
                cv.rect(4, 4, 196, 106, WHITE, r=26)
                cv.rrect_outline(4, 4, 196, 106, 26, 4, MAUVE_LIGHT)
                cv.fit_text(100, 53, label, 36, 170, MAUVE, lang=lang, bold=True)
            else:
                cv.rect(4, 4, 196, 106, vgrad(4, 106, ROSE, ROSE_DARK), r=26)
                cv.fit_text(100, 53, label, 36, 170, WHITE, lang=lang, bold=True)
            out["other/btn_other_language%d_%s.png" % (k, state)] = cv
    for state, on in (("on", True), ("off", False)):
        cv = Canvas(100, 50)
        pill(cv, 3, 5, 97, 45, ROSE if on else (214, 204, 212))
        cv.circle(72 if on else 28, 25, 17, WHITE)
        out["other/btn_push_%s.png" % state] = cv

    cv = Canvas(520, 340)
    cv.rect(0, 0, 520, 340, WHITE, r=26)
    lay = cv.layer()
    lay.rect(0, 0, 520, 130, vgrad(0, 130, ROSE, WINE))
    draw_pattern(lay, (0, 0, 520, 130), "hearts", alpha(WHITE, 30), random.Random(21), 44, 14)
    lay.clip_rrect(0, 0, 520, 340, 26)
    cv.over(lay)
    for i in range(5):
        x = 260 + (i - 2) * 62
        cv.poly(star_pts(x, 66 - (8 if i == 2 else 0), 26 if i == 2 else 22, 5, 0.48), alpha(PLUM_DARK, 60))
        cv.poly(star_pts(x, 63 - (8 if i == 2 else 0), 26 if i == 2 else 22, 5, 0.48), GOLD)
    draw_heart(cv, 260, 178, 40, alpha(ROSE, 90))
    cv.rrect_outline(1, 1, 519, 339, 26, 2, alpha(GOLD, 200))
    out["valuation/frame_evaluation.png"] = cv
    cv = Canvas(50, 50)
    cv.circle(25, 25, 23, WHITE)
    cv.circle(25, 25, 20, PLUM)
    icon_cross_x(cv, 25, 25, 16, 4, WHITE)
    out["valuation/evaluation_close.png"] = cv

    cv = Canvas(60, 60)
    icon_share(cv, 30, 30, 40, WHITE)
    out["present/btn_twitter.png"] = cv
    for state, a in (("on", 255), ("off", 110)):
        cv = Canvas(20, 20)
        cv.circle(10, 10, 8, alpha(WHITE, a))
        out["present/illust/indicator_%s.png" % state] = cv
    cv = Canvas(112, 112)
    x0, y0, x1, y1 = TILE
    cv.rect(x0, y0, x1, y1, vgrad(y0, y1, (222, 212, 220), (190, 176, 190)), r=18)
    cv.rrect_outline(x0, y0, x1, y1, 18, 3, WHITE)
    cv.ring(56, 50, 13, 15, 5, WHITE)
    cv.rect(38, 52, 74, 80, WHITE, r=5)
    cv.circle(56, 63, 4, (190, 176, 190))
    cv.rect(54.5, 63, 57.5, 72, (190, 176, 190))
    out["present/album_lock.png"] = cv
    cv = Canvas(60, 30)
    pill(cv, 1, 1, 59, 29, BADGE, WHITE, 2)
    cv.text(30, 15, "NEW", 15, WHITE, bold=True)
    out["present/new.png"] = cv
    return out


GRID_ICONS = {
    "twitter": (ROSE, lambda cv, x, y, s: icon_share(cv, x, y, s, WHITE)),
    "review": (GOLD, lambda cv, x, y, s: icon_star(cv, x, y, s, WHITE)),
    "mail": (PLUM, lambda cv, x, y, s: icon_envelope(cv, x, y, s * 0.95, WHITE, PLUM)),
    "moreApp": (MAUVE, lambda cv, x, y, s: icon_apps(cv, x, y, s * 0.9, WHITE)),
    "FB": ((96, 128, 200), lambda cv, x, y, s: icon_home(cv, x, y, s, WHITE, (96, 128, 200))),
}


def settings_localized(lang):
    out = {}
    for key, (colour, draw) in GRID_ICONS.items():
        cv = Canvas(212, 212)
        cv.rect(0, 0, 212, 212, WHITE)
        cv.circle(106, 88, 52, colour)
        draw(cv, 106, 88, 56)
        cv.fit_text(106, 172, W(key, lang), 24, 190, INK, lang=lang)
        out["other/btn_other_%s.png" % key] = cv
    cv = Canvas(640, 50)
    cv.rect(0, 0, 640, 50, hgrad(0, 640, PLUM, (150, 52, 96)))
    cv.text(30, 25, W("settings", lang), 24, WHITE, lang=lang, bold=True, anchor="lm")
    out["other/list_border_other.png"] = cv
    cv = Canvas(640, 100)
    cv.rect(0, 0, 640, 100, WHITE)
    cv.rect(0, 0, 640, 2, LINE)
    cv.rect(0, 98, 640, 100, LINE)
    icon_bell(cv, 56, 50, 44, ROSE)
    cv.text(100, 50, W("push", lang), 28, INK, lang=lang, anchor="lm")
    out["other/frame_push.png"] = cv
    cv = Canvas(640, 100)
    cv.rect(0, 0, 640, 100, WHITE)
    cv.rect(0, 98, 640, 100, LINE)
    icon_moon(cv, 56, 50, 44, ROSE, WHITE)
    cv.text(100, 38, W("quiet", lang), 28, INK, lang=lang, anchor="lm")
    cv.text(100, 72, "23:00 - 8:00", 20, MAUVE, lang=lang, anchor="lm")
    out["other/frame_quiet.png"] = cv

    for key, word in (("yes", "yes"), ("no", "no")):
        for state in ("on", "off"):
            cv = Canvas(260, 80)
            pressed = state == "off"
            if key == "yes":
                top = ROSE_DARK if pressed else ROSE
                cv.rect(6, 6, 254, 74, vgrad(6, 74, top, shade(top, -0.15)), r=22)
                fg = WHITE
            else:
                cv.rect(6, 6, 254, 74, (236, 228, 234) if pressed else WHITE, r=22)
                cv.rrect_outline(6, 6, 254, 74, 22, 3, MAUVE_LIGHT)
                fg = MAUVE
            cv.fit_text(130, 39, W(word, lang), 28, 220, fg, lang=lang, bold=True)
            out["valuation/btn_valuation_%s_%s.png" % (key, state)] = cv
    for key, word, colour in (("", "do_review", ROSE), ("info_", "do_mail", PLUM)):
        for state in ("on", "off"):
            cv = Canvas(520, 80)
            top = shade(colour, -0.15) if state == "off" else colour
            cv.rect(6, 6, 514, 74, vgrad(6, 74, shade(top, 0.08), shade(top, -0.12)), r=24)
            cv.fit_text(260, 39, W(word, lang), 28, 440, WHITE, lang=lang, bold=True)
            out["valuation/btn_valuation_%s%s.png" % (key, state)] = cv

    for key in ("switch2", "twitter", "profile", "retry"):
        for state in ("off", "on"):
            cv = Canvas(180, 80)
            if state == "on":
                cv.rect(4, 4, 176, 76, alpha(ROSE, 60), r=16)
            if key != "retry":
                cv.rect(178, 16, 180, 64, LINE)
            fg = ROSE_DARK if state == "on" else PLUM
            if key == "switch2":
                icon_cycle(cv, 90, 28, 34, fg)
            elif key == "twitter":
                icon_share(cv, 90, 28, 32, fg)
            elif key == "profile":
                icon_card(cv, 90, 28, 38, fg, WHITE)
            else:
                icon_retry(cv, 90, 28, 34, fg)
            cv.fit_text(90, 62, W(key, lang), 19, 166, fg, lang=lang, bold=True)
            out["profile/btn_%s_%s.png" % (key, state)] = cv
    return out


# --------------------------------------------------------------------------------------
# chat view

def chat_images():
    out = {}
    # Bubble strips are one point high and 400 wide; the first 12 points of a message (the
    # last 12 of an answer) are left clear for the tail drawn in the top cap.
    for who, colour in (("", WHITE), ("player_", (255, 214, 228))):
        mine = who == "player_"
        x0, x1 = (0, 388) if mine else (12, 400)
        strip = Canvas(400, 1, ss=1)
        strip.rect(x0, 0, x1, 1, colour)
        out["TL/fukidashi/%s.png" % ("tl_fukidashi_player_pxle" if mine else "fukidashi_pxle")] = strip
        top = Canvas(400, 36)
        top.rect(x0, 0, x1, 36 + 40, colour, r=24)
        if mine:
            top.poly([(386, 14), (399, 27), (386, 34)], colour)
        else:
            top.poly([(14, 14), (1, 27), (14, 34)], colour)
        out["TL/fukidashi/tl_fukidashi_%stop.png" % who] = top
        under = Canvas(400, 36)
        under.rect(x0, -40, x1, 36, colour, r=24)
        out["TL/fukidashi/tl_fukidashi_%sunder.png" % who] = under

    cv = Canvas(460, 50)
    cv.rect(0, 0, 460, 90, (58, 26, 58, 215), r=22)
    cv.rrect_outline(1, 1, 459, 89, 21, 2, alpha(GOLD, 170))
    for i, r in enumerate((3, 4.5, 6)):
        cv.circle(400 + i * 16, 18, r, alpha(GOLD, 200))
    out["TL/monologu/frame_monologue_top.png"] = cv
    cv = Canvas(460, 1, ss=1)
    cv.rect(0, 0, 460, 1, (58, 26, 58, 215))
    cv.rect(1, 0, 3, 1, (166, 126, 92, 200))
    cv.rect(457, 0, 459, 1, (166, 126, 92, 200))
    out["TL/monologu/frame_monologue.png"] = cv
    cv = Canvas(460, 30)
    cv.rect(0, -60, 460, 30, (58, 26, 58, 215), r=22)
    cv.rrect_outline(1, -59, 459, 29, 21, 2, alpha(GOLD, 170))
    out["TL/monologu/frame_monologue_under.png"] = cv

    cv = Canvas(560, 240)
    cv.rect(2, 2, 558, 238, vgrad(2, 238, WINE, PLUM), r=28)
    lay = cv.layer()
    draw_pattern(lay, (0, 0, 560, 240), "sparkles", alpha(WHITE, 40), random.Random(31), 60, 16)
    lay.clip_rrect(2, 2, 558, 238, 28)
    cv.over(lay)
    cv.rrect_outline(8, 8, 552, 232, 22, 2.5, GOLD)
    for x, y in ((40, 40), (520, 40), (40, 200), (520, 200)):
        draw_heart(cv, x, y, 22, alpha(GOLD, 220))
    out["TL/end_frame.png"] = cv

    cv = Canvas(600, 100, ss=4, bg=PANEL)
    cv.rect(4, 4, 596, 96, WHITE, r=20)
    cv.rrect_outline(4, 4, 596, 96, 20, 2, (236, 196, 210))
    cv.rect(14, 28, 19, 72, ROSE, r=2.5)
    out["TL/TL_massage_ques.jpg"] = cv
    cv = Canvas(600, 100)
    cv.rect(4, 4, 596, 96, (250, 206, 222), r=20)
    cv.rrect_outline(4, 4, 596, 96, 20, 2.5, ROSE)
    cv.rect(14, 28, 19, 72, ROSE_DARK, r=2.5)
    out["TL/TL_massage_anser.png"] = cv

    cv = Canvas(400, 150)
    cv.rect(2, 2, 398, 148, WHITE, r=26)
    cv.rrect_outline(2, 2, 398, 148, 26, 2, (236, 196, 210))
    cv.rect(130, 12, 270, 76, PLUM, r=10)
    for i in range(6):
        cv.rect(140 + i * 22, 16, 150 + i * 22, 22, alpha(WHITE, 160), r=2)
        cv.rect(140 + i * 22, 66, 150 + i * 22, 72, alpha(WHITE, 160), r=2)
    icon_play(cv, 202, 44, 30, WHITE)
    draw_heart(cv, 300, 36, 26, ROSE)
    draw_heart(cv, 96, 52, 20, alpha(ROSE, 170))
    draw_sparkle(cv, 322, 64, 8, GOLD)
    out["movie/TL/frame_tl_movie.png"] = cv

    cv = Canvas(520, 150)
    cv.rect(2, 2, 518, 148, vgrad(2, 148, ROSE, WINE), r=24)
    lay = cv.layer()
    icon_envelope(lay, 440, 80, 150, alpha(WHITE, 40), alpha(WINE, 60))
    lay.clip_rrect(2, 2, 518, 148, 24)
    cv.over(lay)
    cv.rrect_outline(6, 6, 514, 144, 20, 2, alpha(WHITE, 140))
    out["TL/mail/tl_mail_get_frame.png"] = cv

    cv = Canvas(560, 580)
    cv.rect(0, 0, 560, 580, vgrad(0, 580, WHITE, (252, 238, 243)), r=22)
    cv.rrect_outline(1, 1, 559, 579, 21, 2, (236, 200, 214))
    out["TL/mail/prpfile_frame_01.png"] = cv
    cv = Canvas(40, 40)
    icon_cross_x(cv, 20, 20, 20, 4.5, (20, 20, 20))
    out["TL/mail/mail_close.png"] = cv
    for re, fill, border in (("", (246, 242, 245), (226, 214, 222)), ("_re", (255, 222, 232), (240, 170, 192))):
        for suffix, h in (("", 110), ("_2", 140), ("_3", 170)):
            cv = Canvas(400, h)
            cv.rect(2, 2, 398, h - 2, fill, r=22)
            cv.rrect_outline(2, 2, 398, h - 2, 22, 2, border)
            out["TL/mail/frame_mail%s%s.png" % (re, suffix)] = cv
    cv = Canvas(40, 40)
    cv.line([(16, 15)] + ellipse_pts(16, 27, 18, 12, -90, 0, 10) + [(34, 34)], 4.5, ROSE)
    cv.poly([(3, 15), (17, 5), (17, 25)], ROSE)
    out["TL/mail/reply.png"] = cv

    out.update(heart_images())
    return out


def chat_localized(lang):
    out = {}
    for state in ("off", "on"):
        cv = Canvas(600, 70)
        pill(cv, 3, 3, 597, 67, WHITE if state == "off" else BLUSH, (236, 196, 210), 2)
        icon_bubble(cv, 44, 35, 30, ROSE, WHITE)
        cv.text(80, 35, W("reply", lang), 26, MAUVE, lang=lang, anchor="lm")
        cv.circle(560, 35, 25, ROSE if state == "off" else ROSE_DARK)
        cv.poly([(550, 22), (575, 35), (550, 48), (554, 35)], WHITE)
        out["TL/TL_massage_%s.png" % state] = cv
    cv = Canvas(catalog.BAR_W, 440)
    cv.rect(0, 0, catalog.BAR_W, 440, PANEL)
    cv.rect(0, 0, catalog.BAR_W, 3, alpha(GOLD, 220))
    cv.rect(0, 340, catalog.BAR_W, 440, PLUM_DARK)
    draw_pattern(cv, (0, 340, catalog.BAR_W, 440), "hearts", alpha(WHITE, 10), random.Random(4), 50, 12)
    out["TL/TL_massage_footer.png"] = cv
    cv = Canvas(300, 56)
    pill(cv, 2, 2, 298, 54, hgrad(2, 298, GOLD, ROSE))
    icon_play(cv, 30, 28, 22, WHITE)
    cv.fit_text(164, 27, W("watch", lang), 21, 230, WHITE, lang=lang, bold=True)
    out["TL/btn_tl_movie.png"] = cv
    cv = Canvas(60, 24)
    cv.text(59, 13, W("read", lang), 16, alpha(PLUM_DARK, 120), lang=lang, anchor="rm")
    cv.text(58, 12, W("read", lang), 16, WHITE, lang=lang, anchor="rm")
    out["TL/txt_Already_read.png"] = cv
    return out


def heart_shape(cx, cy, w, h):
    pts = heart_pts(0, 0, 34)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    sx, sy = w / (max(xs) - min(xs)), h / (max(ys) - min(ys))
    my = (max(ys) + min(ys)) / 2
    return [(cx + x * sx, cy + (y - my) * sy) for x, y in pts]


def heart_images():
    out = {}
    HW, HH = catalog.HEART
    cx, cy = HW / 2, HH / 2
    big = heart_shape(cx, cy, 132, 126)
    inner = heart_shape(cx, cy + 1, 116, 110)

    def frame(cv):
        cv.poly(big, ROSE)
        cv.poly(inner, (255, 246, 249))

    cv = Canvas(HW, HH)
    frame(cv)
    out["TL/heart_EF/tl_hart_frame.png"] = cv
    cv = Canvas(HW, HH)
    cv.poly(big, vgrad(0, HH, (246, 116, 150), (200, 50, 92)))
    cv.line(ellipse_pts(cx - 30, cy - 24, 18, 14, 200, 290, 8), 6, alpha(WHITE, 150))
    out["TL/heart_EF/tl_hart_max.png"] = cv
    cv = Canvas(HW, HH)
    cv.poly(big, vgrad(0, HH, (150, 140, 214), (92, 78, 168)))
    cv.line(ellipse_pts(cx - 30, cy - 24, 18, 14, 200, 290, 8), 6, alpha(WHITE, 130))
    out["TL/heart_EF/tl_hart_M_max.png"] = cv
    for k in (1, 2, 3):
        # plus: a rose flash growing out of the outline, with sparkles
        cv = Canvas(HW, HH)
        glow(cv, cx, cy, 40 + 22 * k, (255, 150, 180), peak=70 + 30 * k)
        cv.poly(heart_shape(cx, cy, 96 + 12 * k, 92 + 11 * k), alpha((246, 110, 146), 150 + 30 * k))
        rng = random.Random(40 + k)
        for i in range(4 + 2 * k):
            a = math.radians(i * 360 / (4 + 2 * k) + k * 17)
            r = 30 + 12 * k
            draw_sparkle(cv, cx + r * math.cos(a), cy + r * math.sin(a), 6 + 2 * k + rng.uniform(0, 3),
                         WHITE)
        out["TL/heart_EF/tl_hart_P_%d.png" % k] = cv
        # minus: a cold heart that cracks a little more on each frame
        cv = Canvas(HW, HH)
        cv.poly(heart_shape(cx, cy + 2 * k, 124 - 6 * k, 118 - 6 * k), alpha((120, 116, 170), 230))
        crack = [(cx - 4, cy - 40), (cx + 8, cy - 18), (cx - 8, cy + 2), (cx + 6, cy + 24), (cx - 2, cy + 44)]
        cv.line(crack[:2 + k], 5, (238, 236, 250))
        for i in range(k):
            cv.poly(ellipse_pts(cx - 36 + 34 * i, cy + 40 + 8 * k, 5, 8, n=12), alpha((140, 170, 230), 220))
        out["TL/heart_EF/tl_hart_M_%d.png" % k] = cv
        # ending: a golden heart that beats
        cv = Canvas(HW, HH)
        s = (0.86, 1.0, 0.93)[k - 1]
        glow(cv, cx, cy, 66 * s, (255, 220, 150), peak=90)
        cv.poly(heart_shape(cx, cy, 132 * s, 126 * s), GOLD)
        cv.poly(heart_shape(cx, cy + 1, 118 * s, 112 * s), vgrad(0, HH, (250, 124, 156), (204, 56, 98)))
        draw_sparkle(cv, cx + 42 * s, cy - 38 * s, 10, WHITE)
        if k != 1:
            draw_sparkle(cv, cx - 48 * s, cy + 10 * s, 7, alpha(WHITE, 220))
        out["TL/heart_EF/tl_hart_ED_0%d.png" % k] = cv
    for k in (1, 2, 3):
        cv = Canvas(160, 120)
        rng = random.Random(50 + k)
        for i in range(5):
            x = 30 + i * 26 + rng.uniform(-6, 6)
            y = 100 - k * 24 - (i % 2) * 14 + rng.uniform(-4, 4)
            size = 18 + (i % 3) * 7
            draw_heart(cv, x, y, size + 2, WHITE)
            draw_heart(cv, x, y, size, alpha(ROSE, 255 - 30 * (k - 1)))
        draw_sparkle(cv, 140, 96 - 26 * k, 8, GOLD)
        out["TL/heart_EF/hart_p_EF_%d.png" % k] = cv
        cv = Canvas(160, 120)
        hx, hy = 96, 42 + 7 * k
        gap = 3 + 3 * k
        whole = heart_shape(hx, hy, 72, 66)
        zig = [(hx - 2, hy - 40), (hx + 5, hy - 14), (hx - 5, hy + 2), (hx + 4, hy + 16), (hx, hy + 40)]
        sides = ([(hx - 60, hy - 40)] + zig + [(hx - 60, hy + 40)],
                 [(hx + 60, hy - 40)] + zig + [(hx + 60, hy + 40)])
        for sign, side in zip((-1, 1), sides):
            lay = cv.layer()
            dx, dy, rot = sign * gap, gap * 0.6, sign * 5 * k
            lay.poly(rotated([(x + dx, y + dy) for x, y in whole], hx, hy + 30, rot), (126, 120, 178))
            lay.clip_poly(rotated([(x + dx, y + dy) for x, y in side], hx, hy + 30, rot))
            cv.over(lay)
        for i in range(k + 1):
            cv.poly(ellipse_pts(40 + i * 18, 40 + 18 * k + 10 * (i % 2), 4, 7, n=12), (150, 180, 232))
        out["TL/heart_EF/hart_m_EF_%d.png" % k] = cv
    return out


# --------------------------------------------------------------------------------------
# profile card

def profile_images():
    out = {}
    cv = Canvas(560, 624)
    cv.rect(0, 0, 560, 624, vgrad(0, 624, WHITE, (253, 242, 246)), r=24)
    cv.rrect_outline(1, 1, 559, 623, 23, 2, (236, 200, 214))
    out["profile/profile_frame_01.png"] = cv
    cv = Canvas(56, 56)
    cv.circle(28, 28, 26, WHITE)
    cv.circle(28, 28, 23, ROSE)
    icon_cross_x(cv, 28, 28, 18, 4.5, WHITE)
    out["profile/profile_close.png"] = cv
    cv = Canvas(540, 80)
    cv.rect(0, -30, 540, 80, (252, 236, 242), r=22)
    cv.rect(0, 0, 540, 2, LINE)
    out["profile/wall/profile_frame_02.png"] = cv
    for g in catalog.CASTS:
        cv = Canvas(130, 130)
        cv.circle(65, 65, 64, WHITE)
        cv.circle(65, 65, 60, vgrad(0, 130, (252, 226, 236), (236, 190, 210)))
        lay = cv.layer()
        player_avatar(lay, g, 65, 54, 23, (168, 108, 148), (120, 70, 110))
        lay.clip_ellipse(65, 65, 60, 60)
        cv.over(lay)
        out["profile/profile_icon_%s_player.png" % g] = cv
        cv = Canvas(540, 246, ss=3)
        velvet(cv, 0, 0, 540, 246, top=(176, 70, 116) if g == "F" else (96, 60, 140), bottom=PLUM, seed=61,
               motif="notes" if g == "M" else "hearts", density=60)
        for i in range(12):
            rng = random.Random(70 + i)
            draw_sparkle(cv, rng.uniform(20, 520), rng.uniform(20, 200), rng.uniform(4, 9), alpha(GOLD, 200))
        out["profile/profile_wall_player_%s.png" % g] = cv
    for name, lang in (("share.png", None), ("share_ja.png", "ja")):
        cv = Canvas(600, 315, ss=3)
        velvet(cv, 0, 0, 600, 315, seed=81, density=60)
        for i, (c, n) in enumerate((("F", 1), ("M", 1), ("F", 4), ("M", 3))):
            lay = cv.layer()
            portrait(lay, c, n, 90 + i * 140, 245, 34)
            cv.over(lay, opacity=0.9)
        cv.rect(0, 150, 600, 315, vgrad(150, 315, alpha(PLUM_DARK, 0), alpha(PLUM_DARK, 160)))
        emblem(cv, 118, 74, 58)
        cv.text(330, 70, "Velvetnote", 64, WHITE, serif=True, bold=True)
        cv.text(330, 126, W("tagline", lang) if lang else "a love story in messages", 22,
                (255, 226, 190), lang=lang or "ja", serif=lang is None)
        out[name] = cv
    return out


# --------------------------------------------------------------------------------------
# per-character art

def light(c, t=0.35):
    return mix(c, WHITE, t)


def bust_circle(cast, n, size, R, hy, ring, badge=False, ss=4):
    lk = look(cast, n)
    cv = Canvas(size, size, ss=ss)
    c = size / 2
    if ring:
        cv.circle(c, c, c, WHITE)
    inner = c - ring
    lay = cv.layer()
    lay.rect(0, 0, size, size, vgrad(0, size, light(lk.theme, 0.5), light(lk.theme, 0.15)))
    draw_pattern(lay, (0, 0, size, size), lk.motif, alpha(WHITE, 70), random.Random(n * 7 + len(cast)),
                 size * 0.3, size * 0.12)
    portrait(lay, cast, n, c, hy, R)
    lay.clip_ellipse(c, c, inner, inner)
    cv.over(lay)
    if badge:
        bx, by, br = size - 17, size - 17, 15
        cv.circle(bx, by, br + 2, WHITE)
        cv.circle(bx, by, br, ROSE)
        icon_envelope(cv, bx, by, 17, WHITE, ROSE)
    return cv


# Tiles are 112 x 112 for the album's spacing, but the visible square is 92 x 92 sitting
# low in the image, so the name label under a tile clears both its own tile and the next row.
TILE = (10, 12, 102, 104)


def gift_tile(cast, n):
    lk = look(cast, n)
    x0, y0, x1, y1 = TILE
    cv = Canvas(112, 112)
    lay = cv.layer()
    lay.rect(x0, y0, x1, y1, vgrad(y0, y1, light(lk.theme, 0.3), shade(lk.theme, -0.1)))
    draw_pattern(lay, TILE, lk.motif, alpha(WHITE, 80), random.Random(n * 5), 28, 11)
    portrait(lay, cast, n, 58, 56, 18)
    lay.rect(x0, 84, x1, 94, lk.accent if sum(lk.accent) < 700 else shade(lk.theme, -0.3))
    lay.clip_rrect(x0, y0, x1, y1, 18)
    cv.over(lay)
    cv.rrect_outline(x0, y0, x1, y1, 18, 3, WHITE)
    bx, by = x0 + 14, y0 + 10
    for length, width, deg in ((17, 7, -150), (17, 7, -30), (13, 5, 110), (13, 5, 70)):
        cv.poly(petal_pts(bx, by, length, width, deg), GOLD)
    cv.circle(bx, by, 4.5, shade(GOLD, -0.2))
    return cv


def profile_wall(cast, n):
    lk = look(cast, n)
    cv = Canvas(540, 246, ss=3)
    cv.rect(0, 0, 540, 246, hgrad(0, 540, light(lk.theme, 0.55), lk.theme))
    draw_pattern(cv, (0, 0, 540, 246), lk.motif, alpha(WHITE, 60), random.Random(n * 11), 54, 20)
    glow(cv, 430, 110, 130, light(lk.accent, 0.3), peak=90)
    echo = cv.layer()
    portrait(echo, cast, n, 110, 120, 64)
    cv.over(echo, tint=alpha(shade(lk.theme, -0.2), 45))
    lay = cv.layer()
    portrait(lay, cast, n, 430, 112, 56)
    cv.over(lay)
    return cv


def mail_header(cast, n, lang):
    lk = look(cast, n)
    cv = Canvas(560, 160, ss=3)
    cv.rect(0, 0, 560, 160, hgrad(0, 560, shade(lk.theme, -0.25), lk.theme))
    draw_pattern(cv, (0, 0, 560, 160), lk.motif, alpha(WHITE, 45), random.Random(n * 13), 48, 18)
    glow(cv, 420, 80, 110, light(lk.accent, 0.3), peak=80)
    lay = cv.layer()
    portrait(lay, cast, n, 410, 74, 40)
    cv.over(lay)
    icon_envelope(cv, 70, 80, 64, WHITE, shade(lk.theme, -0.25))
    cv.text(120, 80, W("mailhead", lang), 34, WHITE, lang=lang, bold=True, anchor="lm")
    cv.rect(0, 156, 560, 160, alpha(WHITE, 120))
    return cv


def wallpaper(cast, n):
    lk = look(cast, n)
    w, h = catalog.FULL_W, catalog.FULL_H
    cv = Canvas(w, h, ss=2)
    top = mix(shade(lk.theme, -0.28), PLUM, 0.22)
    bottom = mix(shade(lk.theme, -0.5), PLUM_DARK, 0.3)
    cv.rect(0, 0, w, h, vgrad(0, h, top, bottom))
    draw_pattern(cv, (0, 0, w, h), lk.motif, alpha(light(lk.theme, 0.4), 34), random.Random(n * 17), 96, 34)
    glow(cv, w * 0.7, h * 0.62, 380, light(lk.theme, 0.3), peak=40)
    sil = cv.layer()
    portrait(sil, cast, n, w * 0.66, h * 0.66, 190)
    cv.over(sil, tint=alpha(shade(lk.theme, -0.6), 90))
    return cv


def illustration(cast, n, ending):
    lk = look(cast, n)
    w, h = catalog.ILLUSTRATION
    cv = Canvas(w, h, ss=2)
    rng = random.Random(n * 19 + (7 if ending else 0) + (100 if cast == "M" else 0))
    cx, hy, R = w / 2, 460, 165
    if ending:
        top = mix((255, 196, 150), lk.theme, 0.25)
        bottom = mix((244, 126, 150), lk.theme, 0.2)
        cv.rect(0, 0, w, h, vgrad(0, h, top, bottom))
        glow(cv, cx, hy - 40, 420, (255, 236, 190), peak=150, steps=14)
        draw_pattern(cv, (0, 0, w, h), lk.motif, alpha(WHITE, 60), rng, 110, 36)
    else:
        top = light(lk.theme, 0.6)
        bottom = light(lk.theme, 0.15)
        cv.rect(0, 0, w, h, vgrad(0, h, top, bottom))
        draw_pattern(cv, (0, 0, w, h), lk.motif, alpha(WHITE, 70), rng, 110, 36)
        glow(cv, cx, hy - 20, 360, light(lk.accent, 0.2), peak=90, steps=12)
    # light falling in from the upper left, and a few large motifs for depth
    for i in range(3):
        x = 60 + i * 170
        cv.poly([(x, 0), (x + 90, 0), (x + 420, h), (x + 250, h)], alpha(WHITE, 22 if not ending else 30))
    for i in range(6):
        x, y = rng.uniform(40, w - 40), rng.uniform(80, h * 0.55)
        draw_motif(cv, lk.motif, x, y, rng.uniform(90, 150), alpha(WHITE, 45), rng.uniform(-30, 30), rng)
    # soft round lights
    for i in range(14):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.75), rng.uniform(24, 70)
        cv.circle(x, y, r, alpha(WHITE if not ending else (255, 240, 210), rng.uniform(25, 60)))
    # floor or horizon band
    cv.poly(ellipse_pts(cx, h + 380, w * 1.1, 620, 180, 360, 40), alpha(shade(lk.theme, -0.1 if ending else 0.2), 120))
    glow(cv, cx, hy, R * 1.9, (255, 255, 255) if not ending else (255, 230, 200), peak=70)
    lay = cv.layer()
    portrait(lay, cast, n, cx, hy, R, mood="happy" if ending else "calm")
    shadow = cv.layer()
    portrait(shadow, cast, n, cx + 14, hy + 10, R)
    cv.over(shadow, tint=alpha(shade(lk.theme, -0.45), 60))
    cv.over(lay)
    if ending:
        # a bouquet held in front, in the character's colours
        bx, by = cx, 1010
        for i in range(7):
            a = math.radians(-150 + i * 20)
            cv.poly(petal_pts(bx, by + 40, 190, 30, math.degrees(a)), (96, 150, 90))
        cv.poly([(bx - 76, by + 36), (bx + 76, by + 36), (bx + 32, by + 200), (bx - 32, by + 200)],
                light(lk.accent, 0.2))
        spots = [(-70, -20), (0, -50), (70, -20), (-38, 26), (38, 26), (0, 10), (-100, 30), (100, 30)]
        for i, (dx, dy) in enumerate(spots):
            col = (lk.theme, WHITE, ROSE, light(lk.theme, 0.4))[i % 4]
            draw_flower(cv, bx + dx * 1.25, by + dy * 1.25, 50, col, GOLD if i % 2 else (255, 240, 200), 5,
                        i * 20)
        for i in range(16):
            x, y = rng.uniform(40, w - 40), rng.uniform(60, h * 0.8)
            s = rng.uniform(22, 54)
            if math.hypot(x - cx, y - hy) < R * 1.45 or math.hypot(x - cx, y - 1010) < 170:
                continue                    # keep the face and the bouquet clear
            draw_heart(cv, x, y, s + 4, alpha(WHITE, 200))
            draw_heart(cv, x, y, s, alpha(ROSE if i % 2 else (250, 150, 176), 230))
        for i in range(20):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            draw_sparkle(cv, x, y, rng.uniform(8, 18), alpha(WHITE, 230))
        hands(cv, lk, cx, 1010 + 120)
    else:
        for i in range(10):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.7)
            draw_sparkle(cv, x, y, rng.uniform(6, 14), alpha(WHITE, 200))
        prop(cv, lk, cx, 1030, PROPS.get((cast, n), lk.motif))
        hands(cv, lk, cx, 1090)
    return cv


def hands(cv, lk, x, y):
    skin = SKIN[lk.skin]
    for s in (-1, 1):
        cv.ellipse(x + s * 78, y, 40, 32, shade(skin, -0.14))
        cv.ellipse(x + s * 76, y - 3, 36, 28, skin)
        for k in range(3):
            cv.line([(x + s * (56 + k * 14), y - 18), (x + s * (58 + k * 14), y + 6)], 2.5, shade(skin, -0.18))


# What a character holds in the first picture: by default after its motif, else this.
PROPS = {("F", 11): "book", ("M", 3): "clouds", ("M", 5): "book", ("M", 6): "notes",
         ("M", 8): "sparkles", ("M", 9): "helmet", ("M", 11): "palette", ("M", 12): "briefcase",
         ("M", 13): "gamepad"}


def prop(cv, lk, x, y, m):
    """Something the character holds in the first picture."""
    t, a = lk.theme, lk.accent
    dark = shade(t, -0.4)
    if m == "dots":                                   # a loaf of bread
        cv.ellipse(x, y, 110, 62, (214, 150, 84))
        cv.ellipse(x, y - 8, 100, 50, (232, 176, 104))
        for i in (-1, 0, 1):
            cv.line([(x + i * 44 - 18, y - 30), (x + i * 44 + 18, y + 10)], 7, (250, 218, 160))
    elif m == "beans":                                # a cup of coffee
        cv.rect(x - 70, y - 70, x + 70, y + 80, WHITE, r=22)
        cv.ring(x + 86, y, 26, 32, 12, WHITE)
        cv.ellipse(x, y - 66, 64, 16, (120, 78, 50))
        cv.ellipse(x, y - 68, 26, 7, (236, 214, 190))
        for i in (-1, 1):
            cv.line([(x + i * 30, y - 110), (x + i * 20, y - 150), (x + i * 34, y - 190)], 7, alpha(WHITE, 170))
    elif m in ("grid",):                              # a rolled plan
        cv.rect(x - 130, y - 34, x + 130, y + 34, (236, 242, 252), r=34)
        cv.ellipse(x + 126, y, 22, 34, (200, 214, 236))
        cv.line([(x - 110, y - 10), (x + 90, y - 10)], 3, dark)
        cv.line([(x - 110, y + 12), (x + 60, y + 12)], 3, dark)
    elif m in ("petals", "flowers"):                  # one large flower
        cv.line([(x, y + 100), (x + 10, y - 30)], 10, (96, 150, 90))
        cv.poly(petal_pts(x + 6, y + 40, 70, 20, -30), (110, 170, 100))
        draw_flower(cv, x + 10, y - 50, 70, light(t, 0.2), GOLD, 6, 15)
    elif m == "diamonds":                             # a bowl with steam
        cv.poly(ellipse_pts(x, y - 30, 120, 100, 0, 180, 30), WHITE)
        cv.ellipse(x, y - 30, 120, 24, (236, 226, 216))
        cv.rect(x - 120, y - 20, x + 120, y - 8, a)
        for i in (-1, 0, 1):
            cv.line([(x + i * 40, y - 60), (x + i * 40 - 14, y - 100), (x + i * 40 + 6, y - 140)], 7,
                    alpha(WHITE, 170))
    elif m == "leaves":                               # a magnifying glass
        cv.line([(x + 40, y + 40), (x + 110, y + 110)], 22, (120, 80, 50))
        cv.circle(x, y, 70, (214, 234, 236, 180))
        cv.ring(x, y, 70, 70, 12, GOLD)
        cv.poly(petal_pts(x - 40, y + 10, 80, 22, -30), (96, 150, 90))
    elif m == "notes":                                # a sheet of music
        cv.poly(rotated([(x - 100, y - 120), (x + 100, y - 120), (x + 100, y + 120), (x - 100, y + 120)],
                        x, y, -6), WHITE)
        for i in range(5):
            cv.line(rotated([(x - 80, y - 80 + i * 18), (x + 80, y - 80 + i * 18)], x, y, -6), 2.5, dark)
        draw_note(cv, x - 30, y + 60, 60, dark)
        draw_note(cv, x + 40, y + 50, 50, dark)
    elif m == "stripes":                              # a ball
        cv.circle(x, y, 90, (240, 140, 60) if lk.theme[0] > 150 else WHITE)
        cv.ring(x, y, 90, 90, 5, dark)
        cv.line([(x - 90, y), (x + 90, y)], 5, dark)
        cv.line(ellipse_pts(x, y, 40, 88, -90, 90, 16), 5, dark)
    elif m == "stars":                                # a microphone
        cv.rect(x - 16, y, x + 16, y + 130, (60, 60, 72), r=10)
        cv.circle(x, y - 40, 60, (90, 90, 104))
        cv.circle(x, y - 40, 48, (130, 130, 150))
        draw_sparkle(cv, x + 80, y - 100, 22, GOLD)
    elif m == "clouds":                               # a paper plane
        cv.poly([(x - 130, y), (x + 130, y - 70), (x - 20, y + 60)], WHITE)
        cv.poly([(x - 20, y + 60), (x + 130, y - 70), (x, y + 10)], (214, 226, 240))
    elif m == "helmet":                               # a firefighter's helmet
        cv.poly(ellipse_pts(x, y + 10, 110, 100, 180, 360, 30), (214, 52, 44))
        cv.ellipse(x, y + 14, 150, 26, (170, 36, 32))
        cv.rect(x - 26, y - 70, x + 26, y - 10, (250, 206, 80), r=8)
        cv.line(ellipse_pts(x, y + 10, 80, 80, 200, 340, 12), 6, (240, 100, 90))
    elif m == "palette":                              # a painter's palette
        cv.poly(ellipse_pts(x, y, 130, 90, n=40), (226, 190, 140))
        cv.circle(x + 70, y + 30, 20, (196, 160, 110))
        for i, col in enumerate(((220, 60, 60), (60, 120, 210), (250, 200, 60), (80, 170, 90), WHITE)):
            cv.circle(x - 80 + i * 36, y - 30 + (i % 2) * 18, 17, col)
        cv.line([(x - 20, y + 60), (x + 120, y - 110)], 9, (140, 90, 50))
    elif m == "briefcase":                            # a briefcase
        cv.ring(x, y - 74, 34, 24, 10, (70, 50, 40))
        cv.rect(x - 130, y - 70, x + 130, y + 90, (110, 74, 50), r=16)
        cv.rect(x - 130, y - 10, x + 130, y + 2, (90, 60, 40))
        cv.rect(x - 16, y - 20, x + 16, y + 12, GOLD, r=4)
    elif m == "gamepad":                              # a game controller
        body = (60, 60, 76)
        cv.rect(x - 130, y - 56, x + 130, y + 56, body, r=56)
        cv.rect(x - 90, y - 10, x - 40, y + 10, WHITE, r=3)
        cv.rect(x - 75, y - 25, x - 55, y + 25, WHITE, r=3)
        for dx, dy, col in ((70, -18, ROSE), (100, 8, GOLD), (40, 8, (110, 190, 240)), (70, 34, (120, 200, 120))):
            cv.circle(x + dx, y + dy, 12, col)
    elif m in ("hearts", "book"):                     # a book
        cover = mix(t, PLUM, 0.5)
        cv.rect(x - 124, y - 84, x + 124, y + 84, WHITE, r=12)
        cv.rect(x - 120, y - 80, x + 120, y + 80, cover, r=10)
        cv.rect(x - 6, y - 80, x + 6, y + 80, shade(cover, -0.35))
        draw_heart(cv, x + 60, y, 60, WHITE)
    elif m == "paws":                                 # a cat
        c = (244, 238, 230)
        for s in (-1, 1):
            cv.poly([(x + s * 30, y - 60), (x + s * 90, y - 130), (x + s * 100, y - 30)], c)
        cv.ellipse(x, y, 110, 84, c)
        for s in (-1, 1):
            cv.ellipse(x + s * 40, y - 10, 10, 14, (60, 50, 50))
        cv.poly([(x - 8, y + 14), (x + 8, y + 14), (x, y + 24)], (240, 150, 160))
        for s in (-1, 1):
            for k in (-1, 1):
                cv.line([(x + s * 60, y + 20 + k * 6), (x + s * 120, y + 14 + k * 16)], 2.5, (160, 150, 150))
    elif m == "zigzag":                               # a letter to deliver
        cv.poly(rotated([(x - 120, y - 80), (x + 120, y - 80), (x + 120, y + 80), (x - 120, y + 80)], x, y, 8),
                WHITE)
        cv.line(rotated([(x - 110, y - 70), (x, y + 10), (x + 110, y - 70)], x, y, 8), 6, dark)
        draw_heart(cv, x, y + 10, 40, ROSE)
    elif m == "crosses":                              # a clipboard
        cv.rect(x - 100, y - 120, x + 100, y + 120, (176, 130, 80), r=12)
        cv.rect(x - 84, y - 96, x + 84, y + 108, WHITE, r=6)
        cv.rect(x - 40, y - 132, x + 40, y - 100, (150, 154, 164), r=8)
        for i in range(5):
            cv.line([(x - 60, y - 60 + i * 32), (x + 60, y - 60 + i * 32)], 4, (200, 206, 216))
        draw_cross(cv, x + 50, y + 80, 34, (232, 96, 112))
    elif m == "sparkles":                             # a star
        cv.poly(star_pts(x, y, 100, 5, 0.5), GOLD)
        cv.poly(star_pts(x, y, 70, 5, 0.5), (255, 226, 140))
    elif m == "waves":                                # a shell
        cv.poly(ellipse_pts(x, y + 20, 110, 110, 180, 360, 30) + [(x + 30, y + 70), (x - 30, y + 70)],
                (252, 226, 214))
        for i in range(-3, 4):
            cv.line([(x, y + 60), (x + i * 30, y - 70 + abs(i) * 14)], 4, (230, 180, 170))
    elif m == "snow":                                 # a warm mug
        cv.rect(x - 70, y - 70, x + 70, y + 80, WHITE, r=22)
        cv.ring(x + 86, y, 26, 32, 12, WHITE)
        draw_heart(cv, x, y, 56, t)
        for i in (-1, 1):
            cv.line([(x + i * 30, y - 110), (x + i * 20, y - 150), (x + i * 34, y - 190)], 7, alpha(WHITE, 170))
    elif m == "moons":                                # a lantern-like moon
        cv.poly(crescent(x, y, 100), (255, 232, 160))
    else:
        draw_heart(cv, x, y, 150, ROSE)


def crescent(x, y, r):
    from art import crescent_pts
    return crescent_pts(x, y, r, -20)


def character_images(cast, n):
    out = {}
    nn = "%s_%02d" % (cast, n)
    out["frame:talk_icon_%s.png" % nn] = bust_circle(cast, n, 96, 22, 44, 3)
    out["frame:profile_icon_%s.png" % nn] = bust_circle(cast, n, 130, 30, 60, 4)
    out["frame:tl_mail_icon_%s.png" % nn] = bust_circle(cast, n, 90, 21, 42, 3, badge=True)
    out["frame:mail_icon_%s.png" % nn] = bust_circle(cast, n, 70, 16, 32, 2)
    out["frame:present_icon_%s.png" % nn] = gift_tile(cast, n)
    out["frame:profile_wall_%s.png" % nn] = profile_wall(cast, n)
    for _, _, prefix, _, lang in catalog.LANGUAGES:
        out["frame:%smail_header_%s.png" % (prefix, nn)] = mail_header(cast, n, lang)
    out["TL/TL_wallimages/profile_tl_bg_%s.png" % nn] = wallpaper(cast, n)
    out["massage_profile/massage_profile_%s.png" % nn] = illustration(cast, n, False)
    out["massage_profile2/massage_profile2_%s.png" % nn] = illustration(cast, n, True)
    return out


# --------------------------------------------------------------------------------------
# encoding, sheets, fonts

def encode(name, cv):
    img = cv.result() if isinstance(cv, Canvas) else cv
    buf = io.BytesIO()
    if name.endswith(".jpg"):
        img.convert("RGB").save(buf, "JPEG", quality=95, subsampling=0, optimize=True)
    elif img.size[0] * img.size[1] >= 40000:
        q = img.quantize(256, method=Image.Quantize.LIBIMAGEQUANT)
        q.save(buf, "PNG", optimize=True)
    else:
        img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def _run(job):
    fn, args = job
    drawn = fn(*args)
    out = {}
    for name, cv in drawn.items():
        if name.startswith("frame:"):
            out[name] = cv.result()
        else:
            out[name] = encode(name, cv)
    return out


def jobs():
    out = [(frame_images, ()), (start_images, ()), (settings_images, ()), (chat_images, ()),
           (profile_images, ())]
    for _, folder, _, _, lang in catalog.LANGUAGES:
        for fn in (tab_buttons, start_localized, settings_localized, chat_localized):
            out.append((localized, (fn, lang, folder)))
    for cast in catalog.CASTS:
        for n in catalog.CHARACTERS:
            out.append((character_images, (cast, n)))
    return out


def localized(fn, lang, folder):
    return {folder + k: v for k, v in fn(lang).items()}


def pack(frames, pad=2, max_w=2048):
    """Shelf packing of frames sorted by height; returns {name: (x, y)} and the atlas size."""
    order = sorted(frames, key=lambda k: (-frames[k].size[1], k))
    x = y = shelf = 0
    width = 0
    pos = {}
    for name in order:
        w, h = frames[name].size
        if x + w + pad > max_w:
            x, y, shelf = 0, y + shelf + pad, 0
        pos[name] = (x + pad, y + pad)
        x += w + pad
        shelf = max(shelf, h)
        width = max(width, x + pad)
    return pos, (width, y + shelf + 2 * pad)


def sheet_files(plist_name, frames):
    """The atlas PNG and the property list of one sprite sheet."""
    wide = max(f.size[0] for f in frames.values())
    pos, size = pack(frames, max_w=max(1024, min(2048, wide * 3 + 8)))
    atlas = Image.new("RGBA", size, (0, 0, 0, 0))
    meta = {}
    for name in sorted(frames):
        img = frames[name]
        atlas.paste(img, pos[name])
        w, h = img.size
        meta[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (pos[name][0], pos[name][1], w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    texture = os.path.basename(catalog.atlas_name(plist_name))
    doc = {
        "frames": meta,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture,
            "textureFileName": texture,
            "size": "{%d,%d}" % size,
        },
    }
    return encode(catalog.atlas_name(plist_name), atlas), plistlib.dumps(doc, sort_keys=True)


def build(processes=None):
    """Draws everything; returns {relative path under artworks/: bytes} and the frames."""
    with Pool(processes or min(15, os.cpu_count() or 2)) as pool:
        parts = pool.map(_run, jobs(), chunksize=1)
    files, frames = {}, {}
    for part in parts:
        for name, data in part.items():
            if name.startswith("frame:"):
                frames[name[len("frame:"):]] = data
            else:
                files[name] = data
    for plist_name, wanted in catalog.SHEETS.items():
        chosen = {k: frames[k] for k in wanted}
        atlas, doc = sheet_files(plist_name, chosen)
        files[catalog.atlas_name(plist_name)] = atlas
        files[plist_name] = doc
    return files, frames


def verify(files, frames):
    """Every name the game asks for was drawn, at its size; nothing else was."""
    problems = []
    for name, size in catalog.FILES.items():
        if name not in files:
            problems.append("not drawn: " + name)
            continue
        got = Image.open(io.BytesIO(files[name])).size
        if got != size:
            problems.append("%s is %dx%d, expected %dx%d" % (name, got[0], got[1], size[0], size[1]))
    expected = set(catalog.FILES) | set(catalog.SHEETS) | {catalog.atlas_name(p) for p in catalog.SHEETS}
    for name in files:
        if name not in expected:
            problems.append("drawn but not in the catalogue: " + name)
    for name, size in catalog.all_frames().items():
        if frames.get(name) is None or frames[name].size != size:
            problems.append("frame missing or wrongly sized: " + name)
    return problems


def write_tree(files, root):
    art = os.path.join(root, "artworks")
    # Stale pictures and sheets go; files of other kinds under artworks/ are not ours.
    for base, _, names in os.walk(art):
        for n in names:
            rel = os.path.relpath(os.path.join(base, n), art).replace(os.sep, "/")
            if n.endswith(IMAGE_KINDS) and rel not in files:
                os.remove(os.path.join(base, n))
    for name, data in sorted(files.items()):
        path = os.path.join(art, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    fonts = os.path.join(root, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for name, target in catalog.FONTS.items():
        link = os.path.join(root, name)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(target, link)


def compare_trees(fresh, committed):
    problems = []
    for sub in ("artworks",):
        a, b = os.path.join(fresh, sub), os.path.join(committed, sub)
        for base, _, names in os.walk(a):
            for n in names:
                p = os.path.join(base, n)
                rel = os.path.relpath(p, a)
                q = os.path.join(b, rel)
                if not os.path.exists(q):
                    problems.append("missing in the repository: artworks/" + rel)
                elif not filecmp.cmp(p, q, shallow=False):
                    problems.append("differs from the generator's output: artworks/" + rel)
        for base, _, names in os.walk(b):
            for n in names:
                if not n.endswith(IMAGE_KINDS):
                    continue
                rel = os.path.relpath(os.path.join(base, n), b)
                if not os.path.exists(os.path.join(a, rel)):
                    problems.append("not made by the generator: artworks/" + rel)
    for name, target in catalog.FONTS.items():
        link = os.path.join(committed, name)
        if not os.path.islink(link) or os.readlink(link) != target:
            problems.append("%s should be a link to %s" % (name, target))
    return problems


def contact_sheet(files, path, cell=150, cols=22):
    names = sorted(n for n in files if not n.endswith(".plist"))
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * (cell + 16)), (96, 92, 100))
    label = Canvas(cell, 16, ss=1)
    from art import font
    from PIL import ImageDraw
    d = ImageDraw.Draw(sheet)
    f = font(10)
    for i, name in enumerate(names):
        img = Image.open(io.BytesIO(files[name])).convert("RGBA")
        w, h = img.size
        k = min((cell - 8) / w, (cell - 8) / h, 1.0)
        if w == 1 or h == 1:
            img = img.resize((max(1, int(w * k)) if w > 1 else cell - 8, max(1, int(h * k)) if h > 1 else 8))
        else:
            img = img.resize((max(1, int(w * k)), max(1, int(h * k))), Image.LANCZOS)
        x, y = (i % cols) * cell, (i // cols) * (cell + 16)
        check = Image.new("RGBA", img.size, (150, 146, 154, 255))
        check.alpha_composite(img)
        sheet.paste(check.convert("RGB"), (x + (cell - img.size[0]) // 2, y + (cell - img.size[1]) // 2))
        d.text((x + 3, y + cell + 1), name[-26:], font=f, fill=(255, 255, 255))
    del label
    sheet.save(path)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--check", action="store_true", help="regenerate and compare with the committed files")
    ap.add_argument("--contact-sheet", metavar="PNG", help="also write a contact sheet of every image")
    ap.add_argument("--jobs", type=int, default=None)
    args = ap.parse_args()

    files, frames = build(args.jobs)
    problems = verify(files, frames)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    if args.contact_sheet:
        print("contact sheet:", contact_sheet(files, args.contact_sheet))
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(files, tmp)
            problems = compare_trees(tmp, args.resources)
        if problems:
            print("\n".join(problems), file=sys.stderr)
            print("assets: %d differences; run tools/assets/generate.py" % len(problems), file=sys.stderr)
            return 1
        print("assets: %d files match the generator" % len(files))
        return 0
    write_tree(files, args.resources)
    total = sum(len(d) for d in files.values())
    print("assets: wrote %d files, %.1f MB" % (len(files), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
