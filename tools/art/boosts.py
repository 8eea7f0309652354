"""Frenzy and boosts: the fire overlay of the heating look, the frenzy bar, the two boost
entrance buttons with their countdown plate, and the pictures of the two boost popups."""

import math
import random

from PIL import Image, ImageChops, ImageFilter

import gfx as g
import ui
from registry import asset

FLAME = [g.hexc("fff6c0"), g.hexc("ffd23a"), g.hexc("ff8a1c"), g.hexc("e2341c"), g.hexc("8a1008")]


def _flame(c, x, base, w, h, lean=0.0):
    """One tongue of fire standing on y = base: a teardrop that narrows to a leaning tip."""
    tip = (x + lean * h, base - h)
    pts = [(x - w / 2, base), (x - w * 0.46, base - h * 0.35), (x - w * 0.22 + lean * h * 0.4,
                                                              base - h * 0.7),
           tip, (x + w * 0.2 + lean * h * 0.5, base - h * 0.66), (x + w * 0.48, base - h * 0.32),
           (x + w / 2, base)]
    return c.smooth(pts, 10)


def _fire_band(c, length, depth, seed, rows=3):
    """Layers of flames along the bottom edge of a canvas length x depth: dark red at the back,
    yellow-white in front, each layer shorter."""
    rnd = random.Random(seed)
    layers = [(1.0, [g.alpha(FLAME[4], 0.0), FLAME[3], FLAME[2]]),
              (0.72, [g.alpha(FLAME[3], 0.0), FLAME[2], FLAME[1]]),
              (0.45, [g.alpha(FLAME[2], 0.0), FLAME[1], FLAME[0]])][:rows]
    for scale, stops in layers:
        m = c.mask()
        x = -20.0
        while x < length + 40:
            w = rnd.uniform(60, 120) * (0.7 + scale * 0.4)
            h = depth * scale * rnd.uniform(0.55, 1.0)
            m = c.union(m, _flame(c, x, depth + 10, w, h, rnd.uniform(-0.18, 0.18)))
            x += w * rnd.uniform(0.45, 0.7)
        m = m.filter(ImageFilter.GaussianBlur(2 * c.ss))
        c.glow(m, 14, 0.55, FLAME[2])
        c.paint(m, g.Lin(stops, box=(0, depth * (1 - scale), length, depth)))


@asset("sprites/boosts/fire.png",
       "heating-mode fire overlay \"Fire\" (half size, stretched over the whole screen; faded "
       "in by code)")
def fire():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=2)
    full = c.rrect((0, 0, w, h), 0)
    # hot vignette: the screen's edges glow red, the middle stays clear
    c.paint(full, g.Rad([g.alpha(FLAME[3], 0.0), g.alpha(FLAME[3], 0.0), g.alpha(FLAME[3], 0.35),
                         g.alpha(FLAME[4], 0.7)], center=(w / 2, h * 0.52),
                        radius=(w * 0.95, h * 0.72)))
    # flames along the bottom
    bottom = g.Canvas(w, 330, ss=2)
    _fire_band(bottom, w, 330, 11)
    c.composite(bottom, (0, h - 330))
    # lower, thinner flames licking up both sides
    for side, seed in ((0, 21), (1, 22)):
        band = g.Canvas(h * 0.62, 90, ss=2)
        _fire_band(band, h * 0.62, 90, seed, rows=2)
        img = band.img.rotate(-90 if side == 0 else 90, expand=True)
        # the side flames grow out of nothing towards the bottom instead of starting on a cut
        ramp = Image.linear_gradient("L").resize(img.size)
        ramp = ramp.point(lambda v: min(255, int(v * 2.4)))
        img.putalpha(ImageChops.multiply(img.getchannel("A"), ramp))
        x = 0 if side == 0 else (w - 90) * c.ss
        c.img.alpha_composite(img, (int(x), int(h * 0.38 * c.ss)))
    # sparks
    rnd = random.Random(5)
    for _ in range(60):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(h * 0.45, h - 60)
        if 80 < x < w - 80 and y < h - 340:
            continue
        r = rnd.uniform(1.2, 3.2)
        c.glow(c.circle(x, y, r * 2), 3, 0.6, FLAME[1])
        c.paint(c.circle(x, y, r), FLAME[0])
    return c.result()


def _flame_symbol(c, cx, cy, k):
    outer = _flame(c, cx, cy + 34 * k, 62 * k, 86 * k, 0.05)
    inner = _flame(c, cx + 2 * k, cy + 32 * k, 32 * k, 46 * k, -0.05)
    c.paint(outer, g.Lin([FLAME[1], FLAME[2], FLAME[3]]), stroke=2.5, stroke_col=g.INK)
    c.paint(inner, g.Lin([FLAME[0], FLAME[1]]))


@asset("sprites/boosts/fixbar_track.png", "frenzy bar track, FixBar (9-slice, borders 40 px)")
def fixbar_track():
    w, h = 240, 80
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 6, w - 4, h - 6), 34)
    c.shadow(body, 0, 4, 4, 0.35, g.hexc("4a1410"))
    c.paint(body, g.Lin([g.hexc("2a1230"), g.hexc("44203f")]), stroke=3, stroke_col=g.GOLD_D)
    c.paint(c.minus(body, g.shift(body, 0, -4 * c.ss)), g.BLACK, opacity=0.35)
    return c.result()


@asset("sprites/boosts/fixbar_fill.png",
       "frenzy bar fill, FixBar/Track/Fill (stretched; filled from the left by code)")
def fixbar_fill():
    w, h = 760, 48
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((0, 0, w, h), 24)
    c.paint(body, g.Lin([FLAME[1], FLAME[2], FLAME[3]], angle=0))
    # diagonal heat stripes
    stripes = c.mask()
    for x in range(-40, w + 40, 44):
        stripes = c.union(stripes, c.poly([(x, h), (x + 18, h), (x + 42, 0), (x + 24, 0)]))
    c.paint(c.inter(stripes, body), g.WHITE, opacity=0.18)
    c.gloss(body, frac=0.5, opacity=0.45, inset=3)
    return c.result()


@asset("sprites/boosts/fixbar_icon.png", "flame badge at the left end of the frenzy bar")
def fixbar_icon():
    s = 120
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 8)
    c.shadow(disc, 0, 4, 3, 0.4, g.hexc("4a1410"))
    c.paint(disc, g.Lin([g.hexc("ff7a4a"), g.hexc("d62828"), g.hexc("7d1018")]), stroke=3.5,
            stroke_col=g.INK, bevel=(0.45, 0.25))
    _flame_symbol(c, s / 2, s / 2 - 4, 0.78)
    c.gloss(disc, frac=0.45, opacity=0.3, inset=8)
    return c.result()


def _badge(colours, symbol):
    """A round boost entrance: candy disc with a gold rim and a symbol."""
    s = 200
    c = g.Canvas(s, s, ss=3)
    cx = cy = s / 2
    rim = c.circle(cx, cy + 3, s / 2 - 8)
    c.shadow(rim, 0, 5, 4, 0.4, g.hexc("3a1208"))
    c.paint(rim, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3.5, stroke_col=g.GOLD_DD,
            bevel=(0.5, 0.3))
    face = c.circle(cx, cy, s / 2 - 22)
    c.paint(face, g.Lin([colours[0], colours[1], colours[2]]), stroke=2, stroke_col=colours[3])
    symbol(c, cx, cy)
    c.gloss(face, frac=0.45, opacity=0.32, inset=6)
    return c.result()


def _x2_symbol(c, cx, cy):
    bolt = c.poly([(cx + 6, cy - 62), (cx - 30, cy + 6), (cx - 4, cy + 6), (cx - 14, cy + 62),
                   (cx + 30, cy - 10), (cx + 4, cy - 10)])
    c.paint(bolt, g.alpha(g.GOLD_L, 0.55))
    t = c.text("x2", (cx, cy + 2), 76, g.DISPLAY_IT)
    c.paint(c.grow(t, 5), g.hexc("5a0f14"))
    c.paint(t, g.Lin([g.WHITE, g.GOLD_L, g.GOLD]))


def _auto_symbol(c, cx, cy):
    # two arrows chasing round a hand: swiping by itself
    for a0 in (200, 20):
        ring = c.arc((cx - 58, cy - 58, cx + 58, cy + 58), a0, a0 + 130, 12)
        c.paint(c.grow(ring, 3), g.hexc("0d3a2a"))
        c.paint(ring, g.WHITE)
        a = math.radians(a0 + 130)
        hx, hy = cx + 52 * math.cos(a), cy + 52 * math.sin(a)
        d = math.radians(a0 + 130 + 90)
        head = c.poly([(hx + 18 * math.cos(d), hy + 18 * math.sin(d)),
                       (hx + 14 * math.cos(a), hy + 14 * math.sin(a)),
                       (hx - 14 * math.cos(a), hy - 14 * math.sin(a))])
        c.paint(c.grow(head, 3), g.hexc("0d3a2a"))
        c.paint(head, g.WHITE)
    hand = ui._hand_shape(c, cx - 2, cy + 8, 0.34)
    c.paint(hand, g.Lin([g.WHITE, g.hexc("ffe3c6")]), stroke=2.4, stroke_col=g.INK)


@asset("sprites/boosts/double_entrance.png",
       "double boost entrance button \"FlashTwiceEntrance\" (x2 on a red disc)")
def double_entrance():
    return _badge(ui.BUTTONS["red"], _x2_symbol)


@asset("sprites/boosts/auto_entrance.png",
       "auto boost entrance button \"AutoEntrance\" (self-swiping hand on a green disc)")
def auto_entrance():
    return _badge(ui.BUTTONS["green"], _auto_symbol)


@asset("sprites/boosts/countdown_bg.png",
       "countdown plate under a running boost's entrance (9-slice, borders 30 px)")
def countdown_bg():
    w, h = 170, 66
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 6), 28)
    c.shadow(body, 0, 3, 3, 0.4, g.hexc("3a1208"))
    c.paint(body, g.Lin([g.hexc("3a1e46"), g.hexc("1d1330")]), stroke=3, stroke_col=g.GOLD)
    c.paint(c.minus(body, g.shift(body, 0, 3 * c.ss)), g.WHITE, opacity=0.22)
    return c.result()


@asset("sprites/boosts/ad_icon.png", "video camera on the get buttons of the boost popups")
def ad_icon():
    w, h = 84, 60
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 10, 58, 52), 10)
    lens = c.poly([(56, 26), (80, 14), (80, 48), (56, 36)])
    shape = c.union(body, lens)
    c.paint(c.grow(shape, 3), g.hexc("17602a"))
    c.paint(shape, g.WHITE)
    c.paint(c.poly([(24, 20), (24, 42), (42, 31)]), g.hexc("22923a"))
    return c.result()


def _note(c, x, y, w, h, angle, tint):
    """A small banknote card, rotated about its centre."""
    cx, cy = x + w / 2, y + h / 2
    corners = g.rot_pts([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], cx, cy, angle)
    m = c.poly(corners)
    c.shadow(m, 0, 4, 4, 0.3, g.hexc("3a1208"))
    c.paint(m, g.Lin([g.lighten(tint, 0.45), tint]), stroke=3, stroke_col=g.darken(tint, 0.55))
    inner = c.poly(g.rot_pts([(x + 10, y + 10), (x + w - 10, y + 10), (x + w - 10, y + h - 10),
                              (x + 10, y + h - 10)], cx, cy, angle))
    c.paint(c.minus(inner, c.shrink(inner, 2.5)), g.darken(tint, 0.35), opacity=0.6)
    c.paint(c.circle(cx, cy, h * 0.26), g.lighten(tint, 0.6), stroke=2.5,
            stroke_col=g.darken(tint, 0.45))
    c.paint(c.text("$", (cx, cy + 1), h * 0.34, g.BOLD), g.darken(tint, 0.5))


@asset("sprites/boosts/popup_double.png", "picture of the double boost popup (two stacks, x2)")
def popup_double():
    w, h = 520, 320
    c = g.Canvas(w, h, ss=2)
    c.paint(c.circle(w / 2, h / 2 + 10, 150), g.Rad([g.alpha(g.GOLD_L, 0.9), g.alpha(g.GOLD, 0)]))
    for k in range(4):
        _note(c, 70 + k * 6, 160 - k * 26, 170, 96, -8, g.hexc("6fcf6a"))
        _note(c, 280 - k * 6, 160 - k * 26, 170, 96, 8, g.hexc("6fcf6a"))
    burst = c.poly(g.star_pts(w / 2, 150, 92, 70, 14))
    c.shadow(burst, 0, 5, 4, 0.4, g.hexc("3a1208"))
    c.paint(burst, g.Lin([g.hexc("ffb0a0"), g.hexc("f4584c"), g.hexc("c42e35")]), stroke=3.5,
            stroke_col=g.hexc("5a0f14"))
    t = c.text("x2", (w / 2, 152), 92, g.DISPLAY_IT)
    c.paint(c.grow(t, 5), g.hexc("5a0f14"))
    c.paint(t, g.Lin([g.WHITE, g.GOLD_L, g.GOLD]))
    return c.result()


@asset("sprites/boosts/popup_auto.png", "picture of the auto boost popup (notes flying off a stack)")
def popup_auto():
    w, h = 520, 320
    c = g.Canvas(w, h, ss=2)
    c.paint(c.circle(w / 2, h / 2 + 10, 150), g.Rad([g.alpha(g.MINT, 0.9), g.alpha(g.MINT, 0)]))
    for k in range(4):
        _note(c, 175, 210 - k * 14, 170, 96, 0, g.hexc("6fcf6a"))
    for k, (x, y, a) in enumerate(((120, 70, -24), (250, 30, 6), (330, 90, 28))):
        _note(c, x, y, 120, 68, a, g.hexc("8fe08a"))
        for j in range(3):
            c.paint(c.line([(x + 40 + j * 20, y + 90), (x + 30 + j * 20, y + 120)], 5),
                    g.WHITE, opacity=0.8)
    hand = ui._hand_shape(c, 300, 250, 0.62)
    c.paint(hand, g.Lin([g.WHITE, g.hexc("ffe3c6")]), stroke=3, stroke_col=g.INK)
    return c.result()
