#!/usr/bin/python3
"""Composes the shipped images the way the screens place them, on a 640 x 960 screen, to
see whether the sizes fit: main screen (talk list), chat (with and without the choice
panel), gift album, profile card, mail viewer, first-run form, settings, review prompt.

    mockup.py [OUT.png]      (default /tmp/velvetnote-screens.png)

Positions follow the screens' layout rules with y measured upwards from the bottom, as
the engine does; the text is approximate (wrapped by character count).
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(os.path.dirname(HERE)), "Resources", "artworks")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SW, SH = 640, 960
_cache = {}


def frames():
    import plistlib
    import re
    out = {}
    for sheet in ("icon", "wall", "mail_header_jp"):
        with open(os.path.join(ART, "plist", sheet + ".plist"), "rb") as f:
            doc = plistlib.load(f)
        atlas = Image.open(os.path.join(ART, "plist", doc["metadata"]["textureFileName"])).convert("RGBA")
        for name, e in doc["frames"].items():
            x, y, w, h = [int(v) for v in re.findall(r"\d+", e["frame"])]
            out[name] = atlas.crop((x, y, x + w, y + h))
    return out


FRAMES = {}


def img(name):
    if name not in _cache:
        if name in FRAMES:
            _cache[name] = FRAMES[name]
        else:
            _cache[name] = Image.open(os.path.join(ART, name)).convert("RGBA")
    return _cache[name]


class Screen:
    def __init__(self):
        self.im = Image.new("RGBA", (SW, SH), (0, 0, 0, 255))

    def put(self, name, x, y, anchor=(0.5, 0.5), scale=(1, 1), opacity=1.0, crop_bottom=None):
        src = img(name) if isinstance(name, str) else name
        if crop_bottom is not None:            # progress bar filling from the bottom
            h = src.size[1]
            keep = int(round(h * crop_bottom))
            part = Image.new("RGBA", src.size, (0, 0, 0, 0))
            part.paste(src.crop((0, h - keep, src.size[0], h)), (0, h - keep))
            src = part
        w = max(1, int(round(src.size[0] * scale[0])))
        h = max(1, int(round(src.size[1] * scale[1])))
        if (w, h) != src.size:
            src = src.resize((w, h), Image.BILINEAR)
        if opacity < 1:
            src = src.copy()
            src.putalpha(src.getchannel("A").point(lambda v: int(v * opacity)))
        left = int(round(x - w * anchor[0]))
        top = int(round(SH - (y + h * (1 - anchor[1]))))
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        layer.paste(src, (left, top))
        self.im = Image.alpha_composite(self.im, layer)
        return src.size

    def text(self, s, x, y, size, colour=(255, 255, 255), anchor=(0.5, 0.5), box=None):
        f = ImageFont.truetype(FONT, size)
        lines = wrap(s, f, box[0]) if box else s.split("\n")
        lh = int(size * 1.3)
        h = lh * len(lines)
        w = max(f.getlength(line) for line in lines) if lines else 0
        left = x - (box[0] if box else w) * anchor[0]
        top = SH - (y + (box[1] if box and anchor[1] != 0.5 else h) * (1 - anchor[1]))
        d = ImageDraw.Draw(self.im)
        for i, line in enumerate(lines):
            d.text((left, top + i * lh), line, font=f, fill=colour)
        return len(lines)


def wrap(s, f, width):
    lines, cur = [], ""
    for ch in s:
        if ch == "\n" or f.getlength(cur + ch) > width:
            lines.append(cur)
            cur = "" if ch == "\n" else ch
        else:
            cur += ch
    if cur:
        lines.append(cur)
    return lines


def frame_parts(sc, title):
    sc.put("Ads/none.png", 320, 50, scale=(SW, 100))
    fh = img("footer/footer_bg.png").size[1]
    sc.put("footer/footer_bg.png", 320, fh / 2)
    for i, tab in enumerate(("friend", "talk", "present", "other")):
        w, h = img("footer/btn_footer_%s_off.png" % tab).size
        state = "on" if i == 1 else "off"
        sc.put("footer/btn_footer_%s_%s.png" % (tab, state), w * (i + 0.5), fh - h / 2)
        if i in (1, 2):
            mw, mh = img("footer/footer_batch.png").size
            bx, by = w * (i + 0.5) + mw, fh - h / 2 + 0.8 * mh
            sc.put("footer/footer_batch.png", bx, by)
            sc.put(img("talk/nam_talk_batch.png").crop((17 * 3, 0, 17 * 4, 26)), bx, by, scale=(0.8, 0.8))
    hh = img("home/header_bg.png").size[1]
    sc.put("home/header_bg.png", 320, SH - hh / 2)
    sc.text(title, 320, SH - hh / 2 - 8, 30)


def talk_list():
    sc = Screen()
    sc.put("home/home_friend_off.png", 320, 480, scale=(1, SH / 90))
    names = ["ひより", "さやか", "律", "小春", "千景"]
    for p in range(6):
        y = 875 - 118 * (p + 0.5)
        sc.put("talk/talk_friend_off.png", 320, y)
        sc.put("home/list_Border.png", 320, y - (59 - 5), scale=(1, 1))
        if p == 1:
            continue
        n = p if p < 1 else p - 1
        icon = "talk_icon_F_%02d.png" % (n + 1)
        iw = img(icon).size[0]
        sc.put(icon, iw / 2 + 10, y)
        sc.text(names[n], iw / 2 + 10 + iw / 2 + 10, y + 10, 23, (0, 0, 0), anchor=(0, 0))
        sc.text("今日のパン、焼きたてだよ！ちょっと寄っていかない？", iw + 20, y, 20, (128, 128, 128), anchor=(0, 1),
                box=(SW - 250, 50))
        if p in (0, 3):
            sc.put("talk/talk_batch.png", SW - 30 - 20, y)
            sc.put(img("talk/nam_talk_batch.png").crop((17 * 2, 0, 17 * 3, 26)), SW - 50, y)
    frame_parts(sc, "トーク")
    return sc.im


def bubble(sc, x, y, lines, mine, text):
    pre = "TL/fukidashi/tl_fukidashi_player_" if mine else "TL/fukidashi/tl_fukidashi_"
    strip = "TL/fukidashi/tl_fukidashi_player_pxle.png" if mine else "TL/fukidashi/fukidashi_pxle.png"
    sw = 400
    L = len(lines)
    u = 1.0
    if L <= 1:
        c = len(text)
        u = (c * 27 + 27) / sw + 0.1
        u = min(1.0, u)
    shrink = sw - u * sw if u < 1 else 0
    if mine:
        cx = SW - 10 - sw / 2 + shrink / 2
    else:
        cx = x + sw / 2 - shrink / 2
    sx = u
    sc.put(strip, cx, y, scale=(sx, max(1, L * 30 - 30)))
    sc.put(pre + "top.png", cx, y + L * 15 - 15, anchor=(0.5, 0), scale=(sx, 1))
    sc.put(pre + "under.png", cx, y + 15 - L * 15, anchor=(0.5, 1), scale=(sx, 1))
    left = cx - sw * sx / 2 + (14 if not mine else 4) * sx + 10
    sc.text("\n".join(lines), left + (12 if not mine else 0), y + L * 19, 27, (51, 51, 51), anchor=(0, 0.5))
    return cx, shrink


def chat(choice):
    global FRAMES
    sc = Screen()
    sc.put("TL/TL_wallimages/profile_tl_bg_F_01.png", 320, 480)
    hh = img("home/header_bg.png").size[1]
    sc.put("home/header_bg.png", 320, SH - hh / 2)
    hy = SH - hh / 2
    sc.put("talk/btn_back.png", 40, hy)
    sc.text("ひより", 320, hy - 8, 25)
    fh = img("footer/footer_bg.png").size[1]
    sc.put("footer/footer_bg.png", 320, fh / 2)
    sc.put("TL/TL_massage_off.png", 318, fh / 2 + 45)
    fw, fhh = img("TL/heart_EF/tl_hart_frame.png").size
    heart = (SW - 50 - fw / 2, hy - hh / 2 + 20)
    sc.put("TL/heart_EF/tl_hart_frame.png", *heart)
    sc.put("TL/heart_EF/tl_hart_max.png", *heart, crop_bottom=0.6)
    sc.text("60%", heart[0], heart[1] - 5, 25)
    top_of_list = SH - 85 - fhh / 2 + 10 if not choice else SH - 85 - 58
    bottom = 185 if not choice else 440
    iw = img("talk_icon_F_01.png").size[0]
    # a short history, newest last, laid out from the top of the list
    y = 0
    entries = [("q", ["おはよう！"]), ("a", ["おはよう"]), ("q", ["今日ね、新しいパンを焼いた", "んだ。食べに来てくれる？", "感想を聞かせてほしいな"]),
               ("a", ["もちろん、行くよ！", "何時ごろがいい？"])]
    for k, (kind, lines) in enumerate(entries):
        if kind == "q":
            top = y + (100 if k == 0 else 120)
            L = len(lines)
            e = (L * 30 - 60) // 2 if L > 2 else 0
            iy = top_of_list - top
            if iy < bottom:
                break
            sc.put("talk_icon_F_01.png", iw / 2 + 10, iy)
            cx, shrink = bubble(sc, iw + 20, iy - e, lines, False, "".join(lines))
            sc.text("ひより", iw / 2 + 10 + 30 + iw / 2, iy - e + 36 + 20 + L * 15 - 15, 18, anchor=(0, 1))
            sc.text("09 : 30", cx + 200 * (1 if L > 1 else 1) - (400 - (400 - shrink)) / 2 + 4, iy - e, 18, anchor=(0, 0.5))
            if L > 2:
                top += 2 * e
        else:
            top = y + 120
            L = len(lines)
            e = L * 20 - 40 if L > 2 else 0
            by = top_of_list - top - e
            cx, shrink = bubble(sc, 0, by, lines, True, "".join(lines))
            left = SW - 10 - (400 - shrink)
            sc.text("09 : 31", left - 10, by - 5, 18, anchor=(1, 1))
            sc.put("TL/txt_Already_read.png", left - 10, by + 10, anchor=(1, 0.5))
            if L > 2:
                top = int(top + e * 2.5)
        y = top + 20
    if choice:
        ph = img("TL/TL_massage_footer.png").size[1]
        sc.put("TL/TL_massage_footer.png", 320, ph / 2)
        bh = img("TL/TL_massage_ques.jpg").size[1]
        bw = img("TL/TL_massage_ques.jpg").size[0]
        for p, g in enumerate((0, 8, 14)):
            by = ph / 2 + (ph / 2 - 11 - g - bh * (p + 0.5))
            sc.put("TL/TL_massage_ques.jpg" if p != 1 else "TL/TL_massage_anser.png", 320, by)
            sc.text(["十時ごろはどう？", "お昼に行くね", "夕方なら行けるよ、いちばんおいしい時間に合わせたい"][p],
                    320 - bw / 2 + 30, by + 35, 20, (0, 0, 0), anchor=(0, 0), box=(bw - 50, 70))
        sc.put("Ads/none.png", 320, 50, scale=(SW, 100), opacity=0.9)
    return sc.im


def gift_album():
    sc = Screen()
    sc.put("other/bg.jpg", 320, 480, scale=(SW, SH))
    tw, th = img("present_icon_F_01.png").size
    cw, ch = int(int(tw) * 1.5), int(int(th) * 1.16)
    r = c = 0
    for i in range(13):
        if (r % 2 == 0 and c == 3) or (r % 2 == 1 and c == 2):
            c, r = 0, r + 1
        k = c
        c += 1
        x = 320 - cw + k * cw if r % 2 == 0 else 320 - cw // 2 + k * cw
        y = SH - 85 - 5 - th / 2 - r * ch
        locked = i >= 9
        sc.put("present/album_lock.png" if locked else "present_icon_F_%02d.png" % (i + 1), x, y)
        sc.text("???" if locked else ["早瀬ひより", "柊さやか", "水無瀬律", "安藤小春", "鳴海千景", "九条エレナ",
                                      "白石奏", "桐生あかね", "花村しずく"][i], x, y - (th / 2 + 13), 20, (0, 0, 0))
        if i in (2, 5):
            sc.put("present/new.png", x + tw / 2, y + 40)
    frame_parts(sc, "ギフト")
    return sc.im


def profile():
    sc = Screen(); base = talk_list(); sc.im = base
    sc.put("profile/bg_blackout.png", 320, 480, scale=(SW, SH))
    fw, fh = img("profile/profile_frame_01.png").size
    F = (320, 480 + 50)
    sc.put("profile/profile_frame_01.png", *F)
    ww, wh = img("profile_wall_F_07.png").size
    wall = (F[0], F[1] + wh / 2 + 56)
    sc.put("profile_wall_F_07.png", *wall)
    cw_, chh = img("profile/profile_close.png").size
    sc.put("profile/profile_close.png", wall[0] + ww / 2 - cw_ / 2, wall[1] - wh / 2 - chh / 2)
    iw, ih = img("profile_icon_F_07.png").size
    icon = (wall[0], wall[1] - wh / 2)
    sc.put("profile_icon_F_07.png", *icon)
    p = (icon[0], icon[1] - ih / 2 - 30)
    sc.text("白石 奏", p[0], p[1], 25, (0, 0, 0))
    caps = ["年齢", "身長", "職業", "血液型", "星座"]
    vals = ["29歳", "162cm", "ピアノ調律師", "A型", "天秤座"]
    for r_ in range(5):
        if r_ < 2:
            pos = (p[0] - (fw / 2 - 60), p[1] - (50 + 40 * r_))
        else:
            pos = (p[0] + 10, p[1] + 40 - 40 * r_)
        sc.text(caps[r_], pos[0], pos[1], 20, (0, 0, 0), anchor=(0, 0.5))
        sc.text(vals[r_], pos[0] + (80 if r_ == 3 else 60), pos[1], 20, (0, 0, 0), anchor=(0, 0.5))
    bw, bh = img("profile/wall/profile_frame_02.png").size
    bar = (F[0], F[1] - (fh / 2 - bh / 2))
    sc.put("profile/wall/profile_frame_02.png", *bar)
    b0 = img("profile/btn_profile_off.png").size[0]
    for i, b in enumerate(("profile", "twitter", "retry")):
        sc.put("profile/btn_%s_off.png" % b, bar[0] - bw / 2 + b0 / 2 + b0 * i, bar[1])
    return sc.im


def mail():
    sc = Screen(); sc.im = chat(False)
    sc.put("profile/bg_blackout.png", 320, 480, scale=(SW, SH))
    fw, fh = img("TL/mail/prpfile_frame_01.png").size
    F = (320, 480 + 100)
    sc.put("TL/mail/prpfile_frame_01.png", *F)
    hw, hh = img("mail_header_F_01.png").size
    H_ = (F[0], F[1] + fh / 2 - hh / 2)
    sc.put("mail_header_F_01.png", *H_)
    sc.put("TL/mail/mail_close.png", H_[0] + hw / 2 - 30, H_[1] + hh / 2 - 30)
    vx0 = F[0] - hw / 2
    top = F[1] + fh / 2 - hh
    lines = [("s", "こんばんは。今日はお店に来てくれてありがとう！"), ("r", "こちらこそ、パンおいしかった"),
             ("s", "よかった…！実はね、あのパンはあなたのことを考えながら作ったんだ。また来てね。")]
    iw = img("mail_icon_F_01.png").size[0]
    for j, (kind, text) in enumerate(lines):
        y = top - 75 - j * 140
        bw, bh = img("TL/mail/frame_mail.png").size
        if kind == "r":
            bx = vx0 + hw - 30 - bw / 2
            sc.put("TL/mail/frame_mail_re.png", bx, y)
            sc.put("TL/mail/reply.png", bx - (bw / 2 + 50), y)
        else:
            ix = vx0 + iw / 2 + 10
            sc.put("mail_icon_F_01.png", ix, y)
            bx = ix + iw / 2 + 10 + bw / 2
            sc.put("TL/mail/frame_mail.png", bx, y)
        sc.text(text, bx - (bw - 50) / 2, y + 30, 22, (0, 0, 0), anchor=(0, 0), box=(bw - 50, 100))
    return sc.im


def opening():
    sc = Screen()
    sc.put("start/start_bg.png", 320, 480)
    fw, fh = img("start/frame_top2.png").size
    sc.put("start/frame_top2.png", 320, 480)
    lw, lh = img("start/4rogo.png").size
    logo = (320, 480 + fh / 2)
    sc.put("start/4rogo.png", *logo)
    bw, bh = img("start/btn_top_on.png").size
    sc.put("start/btn_top_on.png", 320, 480 - fh / 2 - 20 - bh / 2)
    field = (320, logo[1] - lh / 2 - 50 - 65 / 2)
    sc.put(img("start/frame_top_name.png"), *field)
    sc.text("名前を入力してください", field[0] - 210, field[1], 20, (150, 150, 150), anchor=(0, 0.5))
    gw, gh = img("start/start_icon_F_off.png").size
    fy = field[1] - 65 / 2 - 50 - gh / 2
    fx = field[0] - (gw / 2 + 30)
    sc.put("start/start_icon_F_on.png", fx, fy)
    sc.put("start/start_icon_M_off.png", fx + gw + 60, fy)
    sc.text("女性", fx, fy - gh / 2 - 10, 20, (0, 0, 0), anchor=(0.5, 1))
    sc.text("男性", fx + gw + 60, fy - gh / 2 - 10, 20, (0, 0, 0), anchor=(0.5, 1))
    cap_y = fy - gh / 2 - 10
    sc.text("名前と性別を選んで「はじめる」を押してね。名前はあとから変えられません。", 320 - fw / 2 + 25, cap_y - 35, 20, (0, 0, 0),
            anchor=(0, 1), box=(fw - 50, 60))
    return sc.im


def settings():
    sc = Screen()
    sc.put("other/bg.jpg", 320, 480, scale=(SW, SH))
    w, h = img("other/btn_other_twitter.png").size
    bandh = img("other/list_border_other.png").size[1]
    pushh = img("other/frame_push.png").size[1]
    langh = img("other/frame_other_language.png").size[1]
    view_h = SH - 85 - 185
    inner = 3 * h + bandh + pushh + langh + 50 + 60
    off = inner - view_h          # scrolled to the top
    top = 185 + view_h
    I = lambda y: top - (inner - y) + 0 * off  # noqa: E731
    share = (320 - w, I(inner - h / 2))
    sc.put("other/btn_other_twitter.png", *share)
    sc.put("other/btn_other_review.png", share[0] + 2 * w, share[1])
    mail = (share[0], share[1] - h)
    sc.put("other/btn_other_mail.png", *mail)
    sc.put("other/btn_other_moreApp.png", mail[0] + w, mail[1])
    sc.put("other/btn_other_FB.png", mail[0] + 2 * w, mail[1])
    sc.put("other/line.jpg", 320, share[1] - h / 2, scale=(SW, 1))
    sc.put("other/line.jpg", 320, mail[1] - h / 2, scale=(SW, 1))
    sc.put("other/line.jpg", share[0] + w / 2, mail[1], scale=(1, 3 * h))
    sc.put("other/line.jpg", share[0] + 2 * w - w / 2, mail[1], scale=(1, 3 * h))
    band = (320, share[1] - 2 * h - h / 2 - bandh / 2)
    sc.put("other/list_border_other.png", *band)
    lang = (320, band[1] - bandh / 2 - langh / 2)
    sc.put("other/frame_other_language.png", *lang)
    lbw = img("other/btn_other_language1_off.png").size[0]
    for k in range(3):
        sc.put("other/btn_other_language%d_%s.png" % (k + 1, "on" if k == 0 else "off"),
               lang[0] - 320 + 640 - 30 - (lbw * 0.6 + 20) * (3 - k), lang[1], scale=(0.6, 0.6))
    push = (320, lang[1] - langh / 2 - pushh)
    sc.put("other/frame_push.png", *push)
    sc.put("other/btn_push_on.png", push[0] + 320 - 100, push[1])
    frame_parts(sc, "その他")
    return sc.im


def review():
    sc = Screen(); sc.im = gift_album()
    sc.put("profile/bg_blackout.png", 320, 480, scale=(SW, SH), opacity=0.5)
    fw, fh = img("valuation/frame_evaluation.png").size
    F = (320, 580)
    sc.put("valuation/frame_evaluation.png", *F)
    sc.put("valuation/evaluation_close.png", F[0] + fw / 2 - 20, F[1] + fh / 2 - 20)
    yw, yh = img("valuation/btn_valuation_yes_on.png").size
    yes = (F[0] - yw / 2, F[1] - (fh / 2 + yh / 2))
    sc.put("valuation/btn_valuation_yes_on.png", *yes)
    sc.put("valuation/btn_valuation_no_on.png", yes[0] + yw, yes[1])
    sc.text("Velvetnoteを楽しんでいますか？", F[0], F[1] - (fh / 2 - 30), 23, (0, 0, 0), anchor=(0.5, 0))
    return sc.im


def main():
    global FRAMES
    FRAMES = frames()
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/velvetnote-screens.png"
    shots = [talk_list(), chat(False), chat(True), gift_album(), profile(), mail(), opening(), settings(), review()]
    sheet = Image.new("RGB", (SW * 5 + 40, SH * 2 + 10), (40, 40, 40))
    for i, s in enumerate(shots):
        sheet.paste(s.convert("RGB"), ((i % 5) * (SW + 10), (i // 5) * (SH + 10)))
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main()
