"""Small vector-style drawing kit on top of Pillow.

Everything is drawn supersampled (ss times the final size) and reduced with a box filter, so edges
are smooth without any antialiasing support in the primitives themselves. Coordinates passed to a
Canvas are in final pixels (reference units); the canvas scales them.
"""

import functools
import math
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# ---------------------------------------------------------------------------------------------
# Palette: one place, so every asset shares the same teal/gold family.


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


INK = hexc("0f3431")  # outline colour of every illustration
TEAL_DD = hexc("062b29")
TEAL_D = hexc("0b4d47")
TEAL = hexc("13877a")
TEAL_L = hexc("2cc4a6")
MINT = hexc("9cf2d7")
MINT_L = hexc("dcfbf0")
GREEN_D = hexc("1d7d35")
GREEN = hexc("3cbf55")
GREEN_L = hexc("93ec78")
GOLD_DD = hexc("8e5300")
GOLD_D = hexc("d4870a")
GOLD = hexc("ffc430")
GOLD_L = hexc("ffe98c")
CREAM = hexc("fff7e2")
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
RED_D = hexc("a8232d")
RED = hexc("ef4b4b")
RED_L = hexc("ff9a8a")
BLUE_D = hexc("1d55b0")
BLUE = hexc("3a8cf0")
BLUE_L = hexc("9ccfff")
ORANGE_D = hexc("c95b06")
ORANGE = hexc("ff9a2a")
ORANGE_L = hexc("ffd08a")
PURPLE_D = hexc("5a2aa0")
PURPLE = hexc("9a5ce6")
PURPLE_L = hexc("d4b5ff")
PINK = hexc("ff86b0")
PINK_L = hexc("ffc6dc")
BROWN_D = hexc("6b3b1c")
BROWN = hexc("a8663a")
BROWN_L = hexc("d9a06a")
GREY_D = hexc("56666a")
GREY = hexc("a7b5b8")
GREY_L = hexc("e3eaeb")
SKIN = hexc("f6c9a0")


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lighten(c, t):
    return mix(c, (255, 255, 255, c[3]), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], int(round(a * 255)) if isinstance(a, float) else a)


def shade(c, top=0.28, bottom=0.18):
    """Default two-stop shading of a flat colour: lit from above."""
    return Lin([lighten(c, top), darken(c, bottom)])


# ---------------------------------------------------------------------------------------------
# Fonts: only Debian's Noto, located through fontconfig.


@functools.lru_cache(maxsize=None)
def font_path(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True)
    path = out.stdout.strip()
    if "Noto" not in path:
        raise SystemExit(f"fonts-noto-core is needed (fc-match {pattern!r} gave {path!r})")
    return path


BOLD = "Noto Sans:bold"
REGULAR = "Noto Sans"
DISPLAY = "Noto Sans Display:bold"
DISPLAY_IT = "Noto Sans Display:bold:italic"
SERIF = "Noto Serif:bold"


@functools.lru_cache(maxsize=None)
def font(pattern, px):
    return ImageFont.truetype(font_path(pattern), max(1, int(round(px))))


# ---------------------------------------------------------------------------------------------
# Fills


class Lin:
    """Linear gradient; angle 90 runs top to bottom. box defaults to the shape's bounding box."""

    def __init__(self, stops, angle=90, box=None):
        self.stops, self.angle, self.box = _stops(stops), angle, box


class Rad:
    """Radial gradient from centre (t = 0) to radius (t = 1); units are final pixels."""

    def __init__(self, stops, center=None, radius=None):
        self.stops, self.center, self.radius = _stops(stops), center, radius


def _stops(stops):
    if isinstance(stops[0][0], (int, float)) and len(stops[0]) == 2 and isinstance(
            stops[0][1], tuple):
        return list(stops)
    n = len(stops)
    return [(i / (n - 1), c) for i, c in enumerate(stops)]


def _luts(stops):
    luts = [[], [], [], []]
    for i in range(256):
        t = i / 255
        for k in range(len(stops) - 1):
            t0, c0 = stops[k]
            t1, c1 = stops[k + 1]
            if t <= t1 or k == len(stops) - 2:
                u = 0 if t1 == t0 else min(1, max(0, (t - t0) / (t1 - t0)))
                c = mix(c0, c1, u) if t >= t0 else c0
                break
        for ch in range(4):
            luts[ch].append(c[ch])
    return luts


def _colourise(t_img, stops):
    luts = _luts(stops)
    return Image.merge("RGBA", [t_img.point(lut) for lut in luts])


_PAD = 8192
_RAMP = None


def _ramp():
    global _RAMP
    if _RAMP is None:
        row = [0] * _PAD + list(range(256)) + [255] * _PAD
        _RAMP = Image.new("L", (len(row), 1))
        _RAMP.putdata(row)
    return _RAMP


@functools.lru_cache(maxsize=None)
def _radial_src():
    n = 1024
    c = (n - 1) / 2
    data = []
    for y in range(n):
        dy = (y - c) / (n / 2)
        for x in range(n):
            dx = (x - c) / (n / 2)
            data.append(min(255, int(math.sqrt(dx * dx + dy * dy) * 255 + 0.5)))
    img = Image.new("L", (n, n))
    img.putdata(data)
    return img


# ---------------------------------------------------------------------------------------------
# Mask helpers (all on 'L' images)


def shift(mask, dx, dy):
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (int(dx), int(dy)))
    return out


def dilate(mask, px):
    """Grows a mask by px pixels (octagonal: alternating square and plus steps)."""
    m = mask
    for i in range(int(round(px))):
        if i % 2 == 0:
            m = m.filter(ImageFilter.MaxFilter(3))
        else:
            m = ImageChops.lighter(
                ImageChops.lighter(shift(m, 1, 0), shift(m, -1, 0)),
                ImageChops.lighter(ImageChops.lighter(shift(m, 0, 1), shift(m, 0, -1)), m))
    return m


def erode(mask, px):
    return ImageChops.invert(dilate(ImageChops.invert(mask), px))


def scale_mask(mask, f):
    return mask.point(lambda v: int(v * f + 0.5))


def catmull(pts, closed=True, n=14):
    """Smooth curve through the points (Catmull-Rom)."""
    out = []
    m = len(pts)
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = pts[(i - 1) % m] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if closed or i + 2 < m else pts[-1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    if not closed:
        out.append(pts[-1])
    return out


def arc_pts(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def star_pts(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


# ---------------------------------------------------------------------------------------------


class Canvas:
    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = int(round(w * ss)), int(round(h * ss))
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))

    # -- coordinates
    def s(self, v):
        return v * self.ss

    def pts(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def box(self, b):
        return [b[0] * self.ss, b[1] * self.ss, b[2] * self.ss - 1, b[3] * self.ss - 1]

    # -- masks
    def mask(self):
        return Image.new("L", (self.W, self.H), 0)

    def rrect(self, b, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(b), radius=max(0, r * self.ss), fill=255)
        return m

    def ellipse(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def poly(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(pts), fill=255)
        return m

    def smooth(self, pts, n=14):
        return self.poly(catmull(pts, True, n))

    def line(self, pts, width, round_caps=True, smooth=False):
        if smooth:
            pts = catmull(pts, False)
        m = self.mask()
        d = ImageDraw.Draw(m)
        sp = self.pts(pts)
        d.line(sp, fill=255, width=max(1, int(round(width * self.ss))), joint="curve")
        if round_caps:
            r = width * self.ss / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def arc(self, b, a0, a1, width):
        m = self.mask()
        d = ImageDraw.Draw(m)
        d.arc(self.box(b), a0, a1, fill=255, width=max(1, int(round(width * self.ss))))
        # round caps
        cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
        rx, ry = (b[2] - b[0]) / 2 - width / 2, (b[3] - b[1]) / 2 - width / 2
        for a in (a0, a1):
            x = cx + rx * math.cos(math.radians(a))
            y = cy + ry * math.sin(math.radians(a))
            r = width * self.ss / 2
            d.ellipse([x * self.ss - r, y * self.ss - r, x * self.ss + r, y * self.ss + r],
                      fill=255)
        return m

    def pie(self, b, a0, a1):
        m = self.mask()
        ImageDraw.Draw(m).pieslice(self.box(b), a0, a1, fill=255)
        return m

    def text(self, s, xy, size, face=BOLD, anchor="mm", stroke=0, spacing=0):
        m = self.mask()
        d = ImageDraw.Draw(m)
        f = font(face, size * self.ss)
        if spacing:
            # manual letter spacing, centred on xy
            widths = [d.textlength(ch, font=f) for ch in s]
            total = sum(widths) + spacing * self.ss * (len(s) - 1)
            x = xy[0] * self.ss - total / 2 if anchor[0] == "m" else xy[0] * self.ss
            for ch, w in zip(s, widths):
                d.text((x, xy[1] * self.ss), ch, font=f, fill=255, anchor="l" + anchor[1],
                       stroke_width=int(round(stroke * self.ss)), stroke_fill=255)
                x += w + spacing * self.ss
        else:
            d.text((xy[0] * self.ss, xy[1] * self.ss), s, font=f, fill=255, anchor=anchor,
                   stroke_width=int(round(stroke * self.ss)), stroke_fill=255)
        return m

    def text_width(self, s, size, face=BOLD):
        return ImageDraw.Draw(self.mask()).textlength(s, font=font(face, size * self.ss)) / self.ss

    # -- mask algebra
    @staticmethod
    def union(*ms):
        out = ms[0]
        for m in ms[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def minus(a, b):
        return ImageChops.subtract(a, b)

    @staticmethod
    def inter(a, b):
        return ImageChops.multiply(a, b)

    def grow(self, m, units):
        return dilate(m, units * self.ss)

    def shrink(self, m, units):
        return erode(m, units * self.ss)

    # -- painting
    def _fill_region(self, fill, region, shape_bb):
        x0, y0, x1, y1 = region
        w, h = x1 - x0, y1 - y0
        if isinstance(fill, tuple):
            return Image.new("RGBA", (w, h), fill)
        if isinstance(fill, Lin):
            b = [v * self.ss for v in fill.box] if fill.box else shape_bb
            cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
            a = math.radians(fill.angle)
            dx, dy = math.cos(a), math.sin(a)
            length = abs((b[2] - b[0]) * dx) + abs((b[3] - b[1]) * dy)
            length = max(length, 1e-6)
            k = 255 / length
            # u(x, y) in ramp pixels for output pixel (x, y) of the region
            cu = _PAD + 127.5 + k * (dx * (x0 - cx) + dy * (y0 - cy))
            t = _ramp().transform((w, h), Image.AFFINE, (k * dx, k * dy, cu, 0, 0, 0),
                                  resample=Image.BILINEAR)
            return _colourise(t, fill.stops)
        if isinstance(fill, Rad):
            if fill.center:
                cx, cy = fill.center[0] * self.ss, fill.center[1] * self.ss
            else:
                cx, cy = (shape_bb[0] + shape_bb[2]) / 2, (shape_bb[1] + shape_bb[3]) / 2
            if fill.radius is None:
                rx = ry = math.hypot(shape_bb[2] - shape_bb[0], shape_bb[3] - shape_bb[1]) / 2
            elif isinstance(fill.radius, tuple):
                rx, ry = fill.radius[0] * self.ss, fill.radius[1] * self.ss
            else:
                rx = ry = fill.radius * self.ss
            t = Image.new("L", (w, h), 255)
            src = _radial_src()
            sw, sh = max(1, int(round(2 * rx))), max(1, int(round(2 * ry)))
            # only the part that lands inside the region
            ox, oy = int(round(cx - rx)) - x0, int(round(cy - ry)) - y0
            crop_l, crop_t = max(0, -ox), max(0, -oy)
            crop_r, crop_b = min(sw, w - ox), min(sh, h - oy)
            if crop_r > crop_l and crop_b > crop_t:
                fx, fy = src.width / sw, src.height / sh
                part = src.resize((crop_r - crop_l, crop_b - crop_t), Image.BILINEAR,
                                  box=(crop_l * fx, crop_t * fy, crop_r * fx, crop_b * fy))
                t.paste(part, (ox + crop_l, oy + crop_t))
            return _colourise(t, fill.stops)
        raise TypeError(fill)

    def paint(self, mask, fill, opacity=1.0, bevel=None, stroke=None, stroke_col=INK):
        """Fills a mask. bevel=(highlight, shadow) strengths adds a lit top rim and a shaded
        bottom rim inside the shape; stroke=units draws an ink outline behind it."""
        if stroke:
            self.paint(self.grow(mask, stroke), stroke_col)
        bb = mask.getbbox()
        if not bb:
            return
        fill_img = self._fill_region(fill, bb, bb)
        m = mask.crop(bb)
        if opacity < 1:
            m = scale_mask(m, opacity)
        fill_img.putalpha(ImageChops.multiply(fill_img.getchannel("A"), m))
        self.img.alpha_composite(fill_img, (bb[0], bb[1]))
        if bevel:
            self.bevel(mask, *bevel)

    def bevel(self, mask, hi=0.45, lo=0.22, width=None):
        w = width if width is not None else max(1.5, min(4, (mask.getbbox()[3] - mask.getbbox()[1])
                                                        / self.ss * 0.08))
        k = int(round(w * self.ss))
        if hi:
            band = ImageChops.subtract(mask, shift(mask, 0, k))
            band = band.filter(ImageFilter.GaussianBlur(k * 0.45))
            band = ImageChops.multiply(band, mask)
            self.paint(band, WHITE, opacity=hi)
        if lo:
            band = ImageChops.subtract(mask, shift(mask, 0, -k))
            band = band.filter(ImageFilter.GaussianBlur(k * 0.45))
            band = ImageChops.multiply(band, mask)
            self.paint(band, BLACK, opacity=lo)

    def shadow(self, mask, dx=0, dy=4, blur=6, opacity=0.35, col=TEAL_DD):
        m = shift(mask, dx * self.ss, dy * self.ss)
        if blur:
            m = m.filter(ImageFilter.GaussianBlur(blur * self.ss))
        self.paint(m, col, opacity=opacity)

    def glow(self, mask, blur, opacity, col):
        self.paint(mask.filter(ImageFilter.GaussianBlur(blur * self.ss)), col, opacity=opacity)

    def gloss(self, mask, frac=0.5, opacity=0.35, inset=0.0):
        """Glassy reflection on the upper part of a shape."""
        bb = mask.getbbox()
        if not bb:
            return
        x0, y0, x1, y1 = [v / self.ss for v in bb]
        h = y1 - y0
        i = inset
        g = self.rrect((x0 + i, y0 + i, x1 - i, y0 + h * frac), h * frac / 2)
        g = ImageChops.multiply(g, self.shrink(mask, max(i, 0.5)) if i else mask)
        self.paint(g, Lin([alpha(WHITE, 0.95), alpha(WHITE, 0.15)],
                          box=(x0, y0, x1, y0 + h * frac)), opacity=opacity)

    def paste(self, img, xy):
        """Pastes a final-resolution RGBA image (scaled up to the canvas)."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.BICUBIC)
        self.img.alpha_composite(big, (int(xy[0] * self.ss), int(xy[1] * self.ss)))

    def composite(self, other, xy=(0, 0)):
        self.img.alpha_composite(other.img, (int(xy[0] * self.ss), int(xy[1] * self.ss)))

    def result(self):
        img = self.img
        if self.ss != 1:
            img = img.convert("RGBa").reduce(self.ss).convert("RGBA")
        return img


def scale_to(img, w, h):
    return img.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def sticker(c, outline=3.5, shadow_dy=3.0, shadow_blur=2.5, shadow_op=0.35, ink=INK):
    """Puts an ink outline and a soft drop shadow around everything drawn on c."""
    art = c.img
    sil = art.getchannel("A").point(lambda v: 255 if v > 8 else 0)
    out = Canvas(c.w, c.h, c.ss)
    ring = out.grow(sil, outline)
    ring = ring.filter(ImageFilter.GaussianBlur(0.6 * c.ss))
    out.shadow(ring, 0, shadow_dy, shadow_blur, shadow_op)
    out.paint(ring, ink)
    out.img.alpha_composite(art)
    return out
