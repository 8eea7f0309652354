"""Banknotes (three invented designs), the stack's side and shadow, and the coin pictures."""

import math
import random

from PIL import ImageDraw, ImageFilter

import gfx as g
from registry import asset

NOTE_W, NOTE_H = 560, 1180

# One colour family per design; the rarer the note, the richer the colours.
NOTES = [
    dict(value="100", seed=100, paper=g.hexc("eafbe6"), light=g.hexc("b9eab0"), mid=g.hexc("5cbf6a"),
         dark=g.hexc("1f6e3a"), ink=g.hexc("0f3d22"), accent=g.GOLD),
    dict(value="500", seed=500, paper=g.hexc("e6f2ff"), light=g.hexc("a9d2ff"), mid=g.hexc("4d8fe0"),
         dark=g.hexc("1f4a9a"), ink=g.hexc("10275a"), accent=g.hexc("ffb347")),
    dict(value="1000", seed=1000, paper=g.hexc("f5ecff"), light=g.hexc("d9c2ff"),
         mid=g.hexc("9a66e0"), dark=g.hexc("51278f"), ink=g.hexc("2b1152"), accent=g.GOLD),
]


def _wave_lines(c, box, n, amp, period, phase, width, vertical=False):
    """A field of parallel sine lines, the engraved look of a note."""
    m = c.mask()
    d = ImageDraw.Draw(m)
    x0, y0, x1, y1 = box
    for k in range(n):
        pts = []
        if not vertical:
            y = y0 + (y1 - y0) * (k + 0.5) / n
            for i in range(0, 121):
                x = x0 + (x1 - x0) * i / 120
                pts.append((x * c.ss, (y + amp * math.sin(2 * math.pi * x / period + phase + k * 0.35))
                            * c.ss))
        else:
            x = x0 + (x1 - x0) * (k + 0.5) / n
            for i in range(0, 121):
                y = y0 + (y1 - y0) * i / 120
                pts.append(((x + amp * math.sin(2 * math.pi * y / period + phase + k * 0.35)) * c.ss,
                            y * c.ss))
        d.line(pts, fill=255, width=max(1, int(round(width * c.ss))))
    return m


def _rosette(c, cx, cy, r, loops, width):
    """Guilloche rosette: an epitrochoid-like closed curve traced as a thin line."""
    m = c.mask()
    d = ImageDraw.Draw(m)
    for ring, (rr, kk, amp) in enumerate(((r, loops, 0.16), (r * 0.78, loops + 6, 0.12),
                                          (r * 0.56, loops - 4, 0.18))):
        pts = []
        for i in range(0, 1441):
            t = 2 * math.pi * i / 1440
            rad = rr * (1 - amp + amp * math.cos(kk * t))
            pts.append(((cx + rad * math.cos(t)) * c.ss, (cy + rad * math.sin(t)) * c.ss))
        d.line(pts, fill=255, width=max(1, int(round(width * c.ss))))
        pts = []
        for i in range(0, 1441):
            t = 2 * math.pi * i / 1440
            rad = rr * (1 - amp + amp * math.cos(kk * t + math.pi))
            pts.append(((cx + rad * math.cos(t)) * c.ss, (cy + rad * math.sin(t)) * c.ss))
        d.line(pts, fill=255, width=max(1, int(round(width * c.ss))))
    return m


def _emblem(c, cx, cy, r, col):
    """The bank's emblem: a crowned stack of three bills inside a laurel ring."""
    ink = col["ink"]
    # laurel leaves around
    leaves = c.mask()
    for side in (-1, 1):
        for k in range(7):
            a = math.radians(90 + side * (30 + k * 19))
            lx, ly = cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a)
            leaf = c.ellipse((lx - r * 0.09, ly - r * 0.2, lx + r * 0.09, ly + r * 0.2))
            leaf = leaf.rotate(-math.degrees(a) + side * 45, center=(lx * c.ss, ly * c.ss))
            leaves = c.union(leaves, leaf)
    c.paint(leaves, g.Lin([col["mid"], col["dark"]]), stroke=1.2, stroke_col=ink)
    disc = c.circle(cx, cy, r * 0.62)
    c.paint(disc, g.Rad([col["paper"], col["light"]]), stroke=2.5, stroke_col=ink)
    # three stacked bills
    for k, dy in enumerate((0.22, 0.04, -0.14)):
        b = (cx - r * 0.36, cy + r * dy - r * 0.08, cx + r * 0.36, cy + r * dy + r * 0.08)
        bill = c.rrect(b, r * 0.03)
        c.paint(bill, col["mid"] if k != 1 else col["dark"], stroke=1.6, stroke_col=ink)
        c.paint(c.circle(cx, cy + r * dy, r * 0.045), col["paper"], opacity=0.9)
    # crown
    crown = c.poly([(cx - r * 0.3, cy - r * 0.24), (cx - r * 0.34, cy - r * 0.48),
                    (cx - r * 0.16, cy - r * 0.34), (cx, cy - r * 0.56), (cx + r * 0.16, cy - r * 0.34),
                    (cx + r * 0.34, cy - r * 0.48), (cx + r * 0.3, cy - r * 0.24)])
    c.paint(crown, g.Lin([g.GOLD_L, col["accent"], g.GOLD_D]), stroke=1.8, stroke_col=ink)
    for x in (-0.34, 0, 0.34):
        y = -0.5 if x else -0.58
        c.paint(c.circle(cx + r * x, cy + r * y, r * 0.045), g.GOLD_L, stroke=1.2, stroke_col=ink)


def _corner_value(c, cx, cy, value, col, size):
    w = c.text_width(value, size, g.DISPLAY) + size * 0.6
    oval = c.ellipse((cx - w / 2, cy - size * 0.62, cx + w / 2, cy + size * 0.62))
    c.paint(oval, g.Lin([col["light"], col["mid"]]), stroke=2, stroke_col=col["ink"])
    c.paint(c.text(value, (cx, cy + size * 0.02), size, g.DISPLAY), col["ink"])


def banknote(col):
    rnd = random.Random(col["seed"])
    W, H = NOTE_W, NOTE_H
    c = g.Canvas(W, H, ss=2)
    ink, dark, mid, light, paper = col["ink"], col["dark"], col["mid"], col["light"], col["paper"]
    outer = c.rrect((4, 4, W - 4, H - 4), 22)
    c.paint(outer, g.Lin([g.lighten(paper, 0.3), paper, g.mix(paper, light, 0.4)]))
    # engraved border band
    band = c.minus(c.rrect((18, 18, W - 18, H - 18), 16), c.rrect((52, 52, W - 52, H - 52), 10))
    c.paint(band, g.Lin([mid, dark, mid], angle=0))
    lines = _wave_lines(c, (18, 18, W - 18, H - 18), 70, 3.5, 40, 0.0, 1.1)
    c.paint(c.inter(lines, band), light, opacity=0.65)
    c.paint(c.minus(c.rrect((46, 46, W - 46, H - 46), 12), c.rrect((52, 52, W - 52, H - 52), 10)),
            paper, opacity=0.9)
    # inner field with fine engraving
    field = c.rrect((52, 52, W - 52, H - 52), 10)
    c.paint(field, g.Lin([g.lighten(light, 0.55), g.lighten(light, 0.2), g.lighten(light, 0.5)]))
    c.paint(c.inter(_wave_lines(c, (52, 52, W - 52, H - 52), 120, 6, 160, 1.3, 0.9), field), mid,
            opacity=0.22)
    c.paint(c.inter(_wave_lines(c, (52, 52, W - 52, H - 52), 38, 10, 220, 0.4, 0.8, vertical=True),
                    field), mid, opacity=0.14)
    # security thread
    tx = 128
    thread = c.rrect((tx - 9, 52, tx + 9, H - 52), 0)
    c.paint(thread, g.Lin([g.GREY_L, g.GREY, g.WHITE, g.GREY], angle=0))
    for y in range(70, H - 60, 46):
        c.paint(c.rrect((tx - 5, y, tx + 5, y + 20), 3), dark, opacity=0.55)
    # header banner with the bank name
    head = c.rrect((150, 92, W - 92, 176), 40)
    c.paint(head, g.Lin([mid, dark]), stroke=2.5, stroke_col=ink, bevel=(0.35, 0.2))
    c.paint(c.text("BILLSTACK", ((150 + W - 92) / 2, 134), 44, g.SERIF, spacing=4), paper)
    # big value
    vx = (150 + W - 92) / 2
    big = c.text(col["value"], (vx, 300), 150 if len(col["value"]) < 4 else 124, g.DISPLAY)
    c.shadow(big, 0, 5, 0, 0.35, ink)
    c.paint(big, g.Lin([g.lighten(mid, 0.25), dark]), stroke=3.5, stroke_col=ink)
    c.paint(c.shrink(big, 6), g.WHITE, opacity=0.18)
    # central medallion
    mcx, mcy, mr = vx, 640, 200
    c.paint(c.circle(mcx, mcy, mr + 18), g.Rad([g.alpha(paper, 1.0), g.alpha(light, 0.9)]))
    c.paint(_rosette(c, mcx, mcy, mr + 10, 18, 1.5), mid, opacity=0.75)
    c.paint(c.minus(c.circle(mcx, mcy, mr + 20), c.circle(mcx, mcy, mr + 15)), dark, opacity=0.8)
    _emblem(c, mcx, mcy, mr * 0.78, col)
    # motto ribbon
    rib = c.smooth([(150, 890), (vx, 872), (W - 92, 890), (W - 92, 944), (vx, 926), (150, 944)], 10)
    c.paint(rib, g.Lin([col["accent"], g.darken(col["accent"], 0.25)]), stroke=2, stroke_col=ink,
            bevel=(0.4, 0.15))
    c.paint(c.text("IN STACKS WE TRUST", (vx, 910), 26, g.BOLD, spacing=2), ink)
    # serial numbers and small values
    serial = "BS " + "".join(str(rnd.randrange(10)) for _ in range(7))
    c.paint(c.text(serial, (vx, 1000), 30, g.BOLD, spacing=3), g.RED_D, opacity=0.9)
    _corner_value(c, 196, 1090, col["value"], col, 46)
    _corner_value(c, W - 150, 1090, col["value"], col, 46)
    # holographic star
    star = c.poly(g.star_pts(W - 100, 248, 30, 13, 8))
    c.paint(star, g.Lin([g.hexc("ffd6f0"), g.hexc("c6f5ff"), g.hexc("fff0b0")], angle=45),
            stroke=1.5, stroke_col=g.GREY_D)
    # paper sheen and slight wear at the edge
    c.gloss(outer, frac=0.42, opacity=0.12, inset=6)
    rim = c.minus(outer, c.shrink(outer, 3))
    c.paint(rim, ink, opacity=0.55)
    return c.result()


for _i, _col in enumerate(NOTES):
    asset(f"sprites/money/banknote_{_i + 1}.png",
          f"banknote '{_col['value']}' (stack front, flying and falling copies; drawn by swipe "
          f"odds {['50', '30', '20'][_i]} %)")(lambda col=_col: banknote(col))


@asset("sprites/money/stack_edge.png",
       "side of the banknote stack, shown under the front note (paper edges)")
def stack_edge():
    W, H = NOTE_W + 20, 120
    c = g.Canvas(W, H, ss=3)
    rnd = random.Random(7)
    body = c.rrect((10, 0, W - 10, H - 14), 14)
    c.shadow(body, 0, 8, 6, 0.35, g.hexc("4a1410"))
    c.paint(body, g.Lin([g.hexc("cfe9c8"), g.hexc("9ccc94")]))
    lines = c.mask()
    d = ImageDraw.Draw(lines)
    y = 4.0
    while y < H - 16:
        wob = [(x * c.ss, (y + 1.2 * math.sin(x / (30 + rnd.random() * 40) + rnd.random() * 6)) * c.ss)
               for x in range(12, W - 11, 6)]
        d.line(wob, fill=255, width=max(1, int(1.1 * c.ss)))
        y += 3.2 + rnd.random() * 2.2
    c.paint(c.inter(lines, body), g.hexc("4d8a50"), opacity=0.7)
    # a band of tinted sheets where the rarer notes sit in the stack
    for y0, col in ((34, g.hexc("8fb8f0")), (70, g.hexc("c3a6f0"))):
        c.paint(c.inter(c.rrect((10, y0, W - 10, y0 + 6), 0), body), col, opacity=0.8)
    c.paint(c.minus(body, c.shrink(body, 2.5)), g.hexc("1f5a30"), opacity=0.8)
    return c.result()


@asset("sprites/money/stack_shadow.png", "soft shadow on the floor under the banknote stack")
def stack_shadow():
    W, H = 720, 200
    c = g.Canvas(W, H, ss=1)
    m = c.ellipse((60, 50, W - 60, H - 50)).filter(ImageFilter.GaussianBlur(26))
    c.paint(m, g.hexc("4a1410"), opacity=0.55)
    return c.result()


def coin(c, cx, cy, r, face, rim, deep, symbol_fn=None):
    """A fat coin seen from the front: rim, face, a glint; symbol_fn draws the face motif."""
    edge = c.circle(cx, cy + r * 0.08, r)
    c.paint(edge, deep)
    outer = c.circle(cx, cy, r)
    c.paint(outer, g.Lin([g.lighten(rim, 0.35), rim, g.darken(rim, 0.2)]))
    inner = c.circle(cx, cy, r * 0.8)
    c.paint(inner, g.Lin([g.darken(face, 0.12), g.lighten(face, 0.2)]))
    c.paint(c.minus(c.circle(cx, cy, r * 0.8), c.circle(cx, cy + r * 0.04, r * 0.78)), deep,
            opacity=0.6)
    if symbol_fn:
        symbol_fn(c, cx, cy, r)
    c.gloss(outer, frac=0.5, opacity=0.35, inset=r * 0.08)
    c.paint(c.poly(g.star_pts(cx - r * 0.52, cy - r * 0.52, r * 0.2, r * 0.05, 4, rot=0)), g.WHITE,
            opacity=0.9)


def _dollar(col):
    def draw(c, cx, cy, r):
        s = c.text("$", (cx, cy + r * 0.02), r * 1.15, g.DISPLAY)
        c.shadow(s, 0, r * 0.05, 0, 0.45, g.darken(col, 0.4))
        c.paint(s, g.Lin([g.WHITE, g.lighten(col, 0.6)]))
    return draw


def _gift(c, cx, cy, r):
    box = c.rrect((cx - r * 0.42, cy - r * 0.12, cx + r * 0.42, cy + r * 0.44), r * 0.06)
    lid = c.rrect((cx - r * 0.5, cy - r * 0.3, cx + r * 0.5, cy - r * 0.08), r * 0.06)
    c.paint(box, g.Lin([g.WHITE, g.hexc("ffe3c2")]), stroke=r * 0.04, stroke_col=g.ORANGE_D)
    c.paint(lid, g.Lin([g.WHITE, g.hexc("ffe3c2")]), stroke=r * 0.04, stroke_col=g.ORANGE_D)
    c.paint(c.rrect((cx - r * 0.07, cy - r * 0.3, cx + r * 0.07, cy + r * 0.44), 0), g.RED)
    bow = c.union(c.ellipse((cx - r * 0.32, cy - r * 0.52, cx - r * 0.02, cy - r * 0.28)),
                  c.ellipse((cx + r * 0.02, cy - r * 0.52, cx + r * 0.32, cy - r * 0.28)))
    c.paint(bow, g.RED, stroke=r * 0.04, stroke_col=g.RED_D)


def _coin_sprite(size, face, rim, deep, sym, pad=0.1):
    c = g.Canvas(size, size, ss=3)
    r = size * (0.5 - pad)
    coin(c, size / 2, size / 2 - r * 0.04, r, face, rim, deep, sym)
    return g.sticker(c, outline=size * 0.02, shadow_dy=size * 0.025, shadow_blur=size * 0.02).result()


@asset("sprites/money/coin.png", "gold coin icon (rewards, price tags, floating coins)")
def coin_gold():
    return _coin_sprite(96, g.GOLD, g.GOLD_D, g.GOLD_DD, _dollar(g.GOLD_D))


@asset("sprites/money/cashout_icon.png",
       "coin icon on the banknote stack (Frame/Image/CashoutIcon) before a wallet picture is set")
def cashout_icon():
    return _coin_sprite(160, g.GOLD, g.GOLD_D, g.GOLD_DD, _dollar(g.GOLD_D))


@asset("imgs/En/P1/Coin.png", "first wallet's coin on the stack (blue, dollar); English fallback")
def coin_p1():
    return _coin_sprite(160, g.hexc("4aa3ff"), g.BLUE_D, g.hexc("133a80"), _dollar(g.BLUE_D))


@asset("imgs/En/P2/Coin.png", "second wallet's coin on the stack (orange, gift); English fallback")
def coin_p2():
    return _coin_sprite(160, g.ORANGE, g.ORANGE_D, g.hexc("7a3300"), _gift)
