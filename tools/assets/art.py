"""Drawing primitives of the asset generator: a supersampled canvas with translucent shapes,
gradients and text, and the small shape library (hearts, stars, petals, ...) the art uses.

Coordinates are design points with the origin at the top left and y pointing down; the
canvas draws at `ss` times the size and shrinks at the end, which anti-aliases every edge.
"""
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

NOTO = "/usr/share/fonts/opentype/noto/"
# Face index inside the Noto CJK collections for each language of the drawn words.
FACE = {"ja": 0, "sh": 2, "zh": 3}
_fonts = {}


def font(size, lang="ja", bold=False, serif=False):
    family = "NotoSerifCJK" if serif else "NotoSansCJK"
    path = NOTO + family + ("-Bold.ttc" if bold else "-Regular.ttc")
    key = (path, size, FACE[lang])
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size, index=FACE[lang])
    return _fonts[key]


# --------------------------------------------------------------------------------------
# colour helpers

def rgba(c, a=None):
    if len(c) == 4 and a is None:
        return tuple(c)
    return (c[0], c[1], c[2], 255 if a is None else int(a))


def mix(a, b, t):
    """Linear mix of two colours (t = 0 gives a)."""
    n = max(len(a), len(b))
    a = rgba(a) if n == 4 else a
    b = rgba(b) if n == 4 else b
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(n))


def shade(c, t):
    """Darker (t < 0, towards black) or lighter (t > 0, towards white)."""
    base = c[:3]
    out = mix(base, (0, 0, 0), -t) if t < 0 else mix(base, (255, 255, 255), t)
    return out + tuple(c[3:])


def alpha(c, a):
    return (c[0], c[1], c[2], int(a))


class Linear:
    """Linear gradient paint between two points (design coordinates)."""

    def __init__(self, p0, p1, c0, c1):
        self.p0, self.p1, self.c0, self.c1 = p0, p1, rgba(c0), rgba(c1)

    def render(self, size, origin, ss):
        w, h = size
        (x0, y0), (x1, y1) = self.p0, self.p1
        dx, dy = (x1 - x0) * ss, (y1 - y0) * ss
        length2 = dx * dx + dy * dy or 1.0
        # A 1-D ramp sampled along the gradient direction; axis-aligned cases are exact.
        if abs(dx) < 1e-6:
            col = Image.new("RGBA", (1, h))
            px = col.load()
            for j in range(h):
                t = ((origin[1] + j) - y0 * ss) * dy / length2
                px[0, j] = mix(self.c0, self.c1, min(1, max(0, t)))
            return col.resize((w, h))
        if abs(dy) < 1e-6:
            row = Image.new("RGBA", (w, 1))
            px = row.load()
            for i in range(w):
                t = ((origin[0] + i) - x0 * ss) * dx / length2
                px[i, 0] = mix(self.c0, self.c1, min(1, max(0, t)))
            return row.resize((w, h))
        small = Image.new("RGBA", (max(1, w // 8), max(1, h // 8)))
        px = small.load()
        for j in range(small.size[1]):
            for i in range(small.size[0]):
                X = origin[0] + i * 8 - x0 * ss
                Y = origin[1] + j * 8 - y0 * ss
                t = (X * dx + Y * dy) / length2
                px[i, j] = mix(self.c0, self.c1, min(1, max(0, t)))
        return small.resize((w, h), Image.BILINEAR)


def vgrad(y0, y1, c0, c1):
    return Linear((0, y0), (0, y1), c0, c1)


def hgrad(x0, x1, c0, c1):
    return Linear((x0, 0), (x1, 0), c0, c1)


# --------------------------------------------------------------------------------------
# the canvas

class Canvas:
    def __init__(self, w, h, ss=4, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (int(round(w * ss)), int(round(h * ss))), rgba(bg))

    # core: composite a paint through a mask drawn by `draw_fn` inside a design-space box
    def _fill(self, box, paint, draw_fn):
        ss = self.ss
        x0 = max(0, int(math.floor(box[0] * ss)) - 2)
        y0 = max(0, int(math.floor(box[1] * ss)) - 2)
        x1 = min(self.img.size[0], int(math.ceil(box[2] * ss)) + 2)
        y1 = min(self.img.size[1], int(math.ceil(box[3] * ss)) + 2)
        if x1 <= x0 or y1 <= y0:
            return
        size = (x1 - x0, y1 - y0)
        mask = Image.new("L", size, 0)
        draw_fn(ImageDraw.Draw(mask), lambda x, y: (x * ss - x0, y * ss - y0))
        if isinstance(paint, tuple):
            c = rgba(paint)
            layer = Image.new("RGBA", size, c[:3] + (0,))
            a = mask if c[3] == 255 else mask.point(lambda v, k=c[3]: v * k // 255)
            layer.putalpha(a)
        else:
            layer = paint.render(size, (x0, y0), ss)
            base_alpha = layer.getchannel("A")
            layer.putalpha(Image.composite(base_alpha, Image.new("L", size, 0), mask))
        region = self.img.crop((x0, y0, x1, y1))
        self.img.paste(Image.alpha_composite(region, layer), (x0, y0))

    def ellipse(self, cx, cy, rx, ry, paint):
        self._fill((cx - rx, cy - ry, cx + rx, cy + ry), paint,
                   lambda d, P: d.ellipse([P(cx - rx, cy - ry), P(cx + rx, cy + ry)], fill=255))

    def circle(self, cx, cy, r, paint):
        self.ellipse(cx, cy, r, r, paint)

    def rect(self, x0, y0, x1, y1, paint, r=0):
        def fn(d, P):
            a, b = P(x0, y0), P(x1, y1)
            if r > 0:
                d.rounded_rectangle([a, b], radius=r * self.ss, fill=255)
            else:
                d.rectangle([a, (b[0] - 1, b[1] - 1)], fill=255)
        self._fill((x0, y0, x1, y1), paint, fn)

    def poly(self, pts, paint):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self._fill((min(xs), min(ys), max(xs), max(ys)), paint,
                   lambda d, P: d.polygon([P(x, y) for x, y in pts], fill=255))

    def polys(self, shapes, paint):
        """Several polygons as one mask (no double alpha where they overlap)."""
        pts = [p for s in shapes for p in s]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def fn(d, P):
            for s in shapes:
                if len(s) == 3 and not isinstance(s[0], tuple):
                    continue
                d.polygon([P(x, y) for x, y in s], fill=255)
        self._fill((min(xs), min(ys), max(xs), max(ys)), paint, fn)

    def line(self, pts, width, paint, caps=True):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        w = width / 2.0

        def fn(d, P):
            d.line([P(x, y) for x, y in pts], fill=255, width=max(1, int(round(width * self.ss))),
                   joint="curve")
            if caps:
                for x, y in (pts[0], pts[-1]):
                    a, b = P(x - w, y - w), P(x + w, y + w)
                    d.ellipse([a, b], fill=255)
        self._fill((min(xs) - w, min(ys) - w, max(xs) + w, max(ys) + w), paint, fn)

    def ring(self, cx, cy, rx, ry, width, paint):
        self._fill((cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width), paint,
                   lambda d, P: d.ellipse([P(cx - rx, cy - ry), P(cx + rx, cy + ry)], outline=255,
                                          width=max(1, int(round(width * self.ss)))))

    def rrect_outline(self, x0, y0, x1, y1, r, width, paint):
        self._fill((x0, y0, x1, y1), paint,
                   lambda d, P: d.rounded_rectangle([P(x0, y0), P(x1, y1)], radius=r * self.ss,
                                                    outline=255,
                                                    width=max(1, int(round(width * self.ss)))))

    def text(self, x, y, s, size, paint, lang="ja", bold=False, serif=False, anchor="mm",
             spacing=0):
        f = font(int(round(size * self.ss)), lang, bold, serif)
        probe = ImageDraw.Draw(Image.new("L", (1, 1)))
        X, Y = x * self.ss, y * self.ss
        if spacing:
            # letter-spaced single line, centred on x
            widths = [probe.textlength(ch, font=f) for ch in s]
            total = sum(widths) + spacing * self.ss * (len(s) - 1)
            cur = X - total / 2 if anchor[0] == "m" else X
            for ch, wch in zip(s, widths):
                self.text(cur / self.ss, y, ch, size, paint, lang, bold, serif, "l" + anchor[1])
                cur += wch + spacing * self.ss
            return
        bb = probe.textbbox((X, Y), s, font=f, anchor=anchor)
        box = (bb[0] / self.ss - 2, bb[1] / self.ss - 2, bb[2] / self.ss + 2, bb[3] / self.ss + 2)
        self._fill(box, paint, lambda d, P: d.text(P(x, y), s, font=f, fill=255, anchor=anchor))

    def text_width(self, s, size, lang="ja", bold=False, serif=False):
        f = font(int(round(size * self.ss)), lang, bold, serif)
        return ImageDraw.Draw(Image.new("L", (1, 1))).textlength(s, font=f) / self.ss

    def fit_text(self, x, y, s, size, max_w, paint, **kw):
        """Text shrunk until it is at most max_w wide."""
        while size > 8 and self.text_width(s, size, kw.get("lang", "ja"), kw.get("bold", False),
                                           kw.get("serif", False)) > max_w:
            size -= 1
        self.text(x, y, s, size, paint, **kw)

    # layers
    def layer(self):
        return Canvas(self.w, self.h, self.ss)

    def over(self, other, opacity=1.0, tint=None):
        """Composites another canvas of the same size over this one; `tint` flattens it to
        one colour (a silhouette)."""
        img = other.img
        if tint is not None:
            flat = Image.new("RGBA", img.size, rgba(tint)[:3] + (0,))
            a = img.getchannel("A")
            k = rgba(tint)[3] * opacity / 255.0
            flat.putalpha(a.point(lambda v: int(v * k)))
            img = flat
        elif opacity < 1.0:
            img = img.copy()
            img.putalpha(img.getchannel("A").point(lambda v: int(v * opacity)))
        self.img = Image.alpha_composite(self.img, img)

    def clip_ellipse(self, cx, cy, rx, ry):
        mask = Image.new("L", self.img.size, 0)
        s = self.ss
        ImageDraw.Draw(mask).ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s],
                                     fill=255)
        self._clip(mask)

    def clip_rrect(self, x0, y0, x1, y1, r):
        mask = Image.new("L", self.img.size, 0)
        s = self.ss
        ImageDraw.Draw(mask).rounded_rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1],
                                               radius=r * s, fill=255)
        self._clip(mask)

    def clip_poly(self, pts):
        mask = Image.new("L", self.img.size, 0)
        s = self.ss
        ImageDraw.Draw(mask).polygon([(x * s, y * s) for x, y in pts], fill=255)
        self._clip(mask)

    def _clip(self, mask):
        a = self.img.getchannel("A")
        self.img.putalpha(Image.composite(a, Image.new("L", a.size, 0), mask))

    def result(self):
        size = (int(round(self.w)), int(round(self.h)))
        if self.ss == 1:
            return self.img.copy()
        return self.img.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


# --------------------------------------------------------------------------------------
# shape library (polygons in design coordinates)

def ellipse_pts(cx, cy, rx, ry, a0=0.0, a1=360.0, n=48):
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def heart_pts(cx, cy, size, n=60):
    """A heart whose width is about `size`, centred on (cx, cy)."""
    out = []
    k = size / 34.0
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((cx + x * k, cy - (y + 2.5) * k))
    return out


def star_pts(cx, cy, r, points=5, inner=0.45, rot=-90.0):
    out = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180.0 * i / points)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rotated(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def petal_pts(cx, cy, length, width, deg):
    """A lens-shaped petal or leaf from (cx, cy) outwards at angle deg."""
    pts = []
    n = 16
    for i in range(n + 1):
        t = i / n
        pts.append((cx + length * t, cy - width * math.sin(math.pi * t)))
    for i in range(n, -1, -1):
        t = i / n
        pts.append((cx + length * t, cy + width * math.sin(math.pi * t)))
    return rotated(pts, cx, cy, deg)


def crescent_pts(cx, cy, r, deg=0.0):
    outer = ellipse_pts(cx, cy, r, r, 90, 270 + 360 - 360, 24)
    outer = ellipse_pts(cx, cy, r, r, 60, 300, 32)
    inner = ellipse_pts(cx + r * 0.45, cy, r * 0.78, r * 0.78, 300, 60, 32)
    inner = [(x, y) for x, y in inner]
    return rotated(outer + inner, cx, cy, deg)


def draw_heart(cv, cx, cy, size, paint):
    cv.poly(heart_pts(cx, cy, size), paint)


def draw_flower(cv, cx, cy, r, petal, center, petals=5, rot=0.0):
    for i in range(petals):
        a = rot + i * 360.0 / petals
        px = cx + math.cos(math.radians(a)) * r * 0.55
        py = cy + math.sin(math.radians(a)) * r * 0.55
        cv.circle(px, py, r * 0.48, petal)
    cv.circle(cx, cy, r * 0.3, center)


def draw_sparkle(cv, cx, cy, r, paint):
    cv.poly(star_pts(cx, cy, r, 4, 0.22, -90), paint)


def draw_note(cv, cx, cy, s, paint):
    cv.ellipse(cx, cy, s * 0.32, s * 0.24, paint)
    cv.line([(cx + s * 0.28, cy), (cx + s * 0.28, cy - s)], s * 0.1, paint, caps=False)
    cv.poly([(cx + s * 0.24, cy - s), (cx + s * 0.7, cy - s * 0.65), (cx + s * 0.7, cy - s * 0.45),
             (cx + s * 0.24, cy - s * 0.75)], paint)


def draw_paw(cv, cx, cy, s, paint):
    cv.ellipse(cx, cy + s * 0.15, s * 0.32, s * 0.26, paint)
    for dx, dy in ((-0.36, -0.22), (-0.13, -0.42), (0.13, -0.42), (0.36, -0.22)):
        cv.ellipse(cx + dx * s, cy + dy * s, s * 0.11, s * 0.14, paint)


def draw_cloud(cv, cx, cy, s, paint):
    for dx, dy, r in ((-0.35, 0.05, 0.25), (0, -0.1, 0.33), (0.35, 0.05, 0.25)):
        cv.circle(cx + dx * s, cy + dy * s, r * s, paint)
    cv.rect(cx - 0.35 * s, cy, cx + 0.35 * s, cy + 0.3 * s, paint, r=0.12 * s)


def draw_cross(cv, cx, cy, s, paint):
    t = s * 0.17
    cv.polys([[(cx - t, cy - s / 2), (cx + t, cy - s / 2), (cx + t, cy + s / 2), (cx - t, cy + s / 2)],
              [(cx - s / 2, cy - t), (cx + s / 2, cy - t), (cx + s / 2, cy + t), (cx - s / 2, cy + t)]],
             paint)


def draw_pattern(cv, box, kind, paint, rng, step=60, size=16):
    """Scatters a motif over `box` on a jittered grid (rng: a seeded random.Random)."""
    x0, y0, x1, y1 = box
    if kind == "grid":
        x = x0
        while x <= x1:
            cv.line([(x, y0), (x, y1)], 1.2, paint, caps=False)
            x += step
        y = y0
        while y <= y1:
            cv.line([(x0, y), (x1, y)], 1.2, paint, caps=False)
            y += step
        return
    if kind == "stripes":
        x = x0 - (y1 - y0)
        while x < x1:
            cv.poly([(x, y1), (x + step * 0.35, y1), (x + step * 0.35 + (y1 - y0), y0),
                     (x + (y1 - y0), y0)], paint)
            x += step
        return
    if kind == "waves":
        y = y0 + step / 2
        while y < y1 + step:
            pts = [(x, y + math.sin((x - x0) / step * 2 * math.pi) * size * 0.5)
                   for x in range(int(x0) - 4, int(x1) + 8, 6)]
            cv.line(pts, max(1.5, size * 0.16), paint)
            y += step
        return
    if kind == "zigzag":
        y = y0 + step / 2
        while y < y1 + step:
            pts = []
            x, up = x0 - step, True
            while x < x1 + step:
                pts.append((x, y - size / 2 if up else y + size / 2))
                x += step / 3
                up = not up
            cv.line(pts, max(1.5, size * 0.16), paint)
            y += step
        return
    row = 0
    y = y0 + step / 2
    while y < y1 + step / 2:
        x = x0 + step / 2 + (step / 2 if row % 2 else 0)
        while x < x1 + step / 2:
            jx = x + rng.uniform(-step * 0.18, step * 0.18)
            jy = y + rng.uniform(-step * 0.18, step * 0.18)
            s = size * rng.uniform(0.75, 1.2)
            rot = rng.uniform(-30, 30)
            draw_motif(cv, kind, jx, jy, s, paint, rot, rng)
            x += step
        y += step * 0.87
        row += 1


def draw_motif(cv, kind, x, y, s, paint, rot=0.0, rng=None):
    if kind == "dots":
        cv.circle(x, y, s * 0.3, paint)
    elif kind == "beans":
        cv.poly(rotated(ellipse_pts(x, y, s * 0.42, s * 0.3, n=24), x, y, rot), paint)
    elif kind == "stars":
        cv.poly(star_pts(x, y, s * 0.5, 5, 0.45, -90 + rot), paint)
    elif kind == "hearts":
        cv.poly(rotated(heart_pts(x, y, s), x, y, rot), paint)
    elif kind == "sparkles":
        draw_sparkle(cv, x, y, s * 0.55, paint)
    elif kind == "petals":
        cv.poly(petal_pts(x - s * 0.4, y, s * 0.8, s * 0.28, rot + 20), paint)
    elif kind == "leaves":
        cv.poly(petal_pts(x - s * 0.45, y, s * 0.9, s * 0.3, rot - 35), paint)
    elif kind == "flowers":
        draw_flower(cv, x, y, s * 0.5, paint, paint, 5, rot)
    elif kind == "notes":
        draw_note(cv, x, y + s * 0.4, s * 0.8, paint)
    elif kind == "crosses":
        draw_cross(cv, x, y, s * 0.7, paint)
    elif kind == "moons":
        cv.poly(crescent_pts(x, y, s * 0.45, rot - 30), paint)
    elif kind == "paws":
        draw_paw(cv, x, y, s * 0.8, paint)
    elif kind == "clouds":
        draw_cloud(cv, x, y, s * 0.9, paint)
    elif kind == "diamonds":
        cv.poly([(x, y - s * 0.5), (x + s * 0.32, y), (x, y + s * 0.5), (x - s * 0.32, y)], paint)
    elif kind == "snow":
        for a in (0, 60, 120):
            pts = rotated([(x - s * 0.45, y), (x + s * 0.45, y)], x, y, a + rot)
            cv.line(pts, max(1.0, s * 0.08), paint)
    else:
        cv.circle(x, y, s * 0.3, paint)


def glow(cv, cx, cy, r, colour, peak=120, steps=None):
    """A soft round glow fading out at about radius r (a blurred disc)."""
    ss = cv.ss
    half = int(r * 1.3 * ss)
    size = 2 * half
    mask = Image.new("L", (size, size), 0)
    inner = r * 0.62 * ss
    ImageDraw.Draw(mask).ellipse([half - inner, half - inner, half + inner, half + inner], fill=int(peak))
    mask = mask.filter(ImageFilter.GaussianBlur(r * 0.3 * ss))
    layer = Image.new("RGBA", (size, size), tuple(colour[:3]) + (0,))
    layer.putalpha(mask)
    x0, y0 = int(cx * ss) - half, int(cy * ss) - half
    full = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    full.paste(layer, (x0, y0))
    cv.img = Image.alpha_composite(cv.img, full)
