"""Shared interface pieces: buttons, plates, toast, combo badges, hand hint, spinner, round buttons.

Sliced pictures say their 9-slice borders in the manifest; the game stretches them to any size.
"""

import math

import gfx as g
from registry import asset

# face colours (light, mid, dark, base) of the candy buttons
BUTTONS = {
    "green": (g.hexc("a6f07a"), g.hexc("4cc74f"), g.hexc("22923a"), g.hexc("17602a")),
    "yellow": (g.hexc("fff08a"), g.hexc("ffc530"), g.hexc("f09a12"), g.hexc("a85d00")),
    "grey": (g.hexc("eef2f3"), g.hexc("b7c2c6"), g.hexc("8a989d"), g.hexc("5b666a")),
    "blue": (g.hexc("a8dcff"), g.hexc("46a2f5"), g.hexc("2468c8"), g.hexc("173f80")),
    "red": (g.hexc("ffb0a0"), g.hexc("f4584c"), g.hexc("c42e35"), g.hexc("7d1820")),
    "purple": (g.hexc("e4c9ff"), g.hexc("a66cf0"), g.hexc("6f3ac2"), g.hexc("43227a")),
}


def candy(c, box, r, colours, depth=10, ink=None):
    """A raised glossy button face in box (x0, y0, x1, y1); the base shows `depth` below it."""
    light, mid, dark, base = colours
    ink = ink or g.darken(base, 0.35)
    x0, y0, x1, y1 = box
    whole = c.rrect((x0, y0, x1, y1), r)
    c.shadow(whole, 0, 4, 4, 0.3, g.hexc("3a1208"))
    c.paint(whole, base, stroke=3, stroke_col=ink)
    face = c.rrect((x0, y0, x1, y1 - depth), r)
    c.paint(face, g.Lin([light, mid, dark]))
    c.paint(c.minus(face, g.shift(face, 0, 3 * c.ss)), g.WHITE, opacity=0.55)
    c.gloss(face, frac=0.46, opacity=0.4, inset=6)
    return face


def _button(name, w=360, h=140):
    c = g.Canvas(w, h, ss=3)
    candy(c, (6, 6, w - 6, h - 8), 36, BUTTONS[name], depth=14)
    return c.result()


for _n in ("green", "yellow", "grey"):
    asset(f"sprites/ui/button_{_n}.png",
          f"{_n} button (9-slice, borders 56 px left/right, 50 px top/bottom)")(
              lambda n=_n: _button(n))


@asset("sprites/ui/toast_bg.png", "toast background (9-slice, borders 54 px; faded by code)")
def toast_bg():
    w, h = 760, 120
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((8, 8, w - 8, h - 8), 52)
    c.shadow(body, 0, 4, 6, 0.35, g.BLACK)
    c.paint(body, g.Lin([g.alpha(g.hexc("3b2a4f"), 0.95), g.alpha(g.hexc("1d1330"), 0.95)]),
            stroke=2.5, stroke_col=g.alpha(g.GOLD_L, 0.85))
    c.paint(c.minus(body, g.shift(body, 0, 3 * c.ss)), g.WHITE, opacity=0.25)
    return c.result()


def _plate(icon_fn, tint):
    w, h = 480, 124
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((50, 18, w - 8, h - 14), 45)
    c.shadow(body, 0, 5, 5, 0.35, g.hexc("4a1410"))
    c.paint(body, g.Lin([g.alpha(g.hexc("3a1e46"), 0.92), g.alpha(g.hexc("24112e"), 0.92)]),
            stroke=3, stroke_col=g.GOLD_D)
    c.paint(c.minus(body, g.shift(body, 0, 3 * c.ss)), g.WHITE, opacity=0.18)
    disc = c.circle(62, h / 2, 54)
    c.shadow(disc, 0, 4, 3, 0.35, g.hexc("4a1410"))
    c.paint(disc, g.Lin([g.lighten(tint, 0.35), tint, g.darken(tint, 0.25)]), stroke=3.5,
            stroke_col=g.INK, bevel=(0.5, 0.25))
    icon_fn(c, 62, h / 2)
    c.gloss(disc, frac=0.45, opacity=0.3, inset=8)
    return c.result()


def _tap_symbol(c, cx, cy):
    hand_mask = _hand_shape(c, cx - 2, cy + 4, 0.36)
    c.paint(hand_mask, g.Lin([g.WHITE, g.hexc("ffe3c6")]), stroke=2.2, stroke_col=g.INK)
    for a in (-130, -90, -50):
        x = cx - 4 + 34 * math.cos(math.radians(a))
        y = cy - 18 + 30 * math.sin(math.radians(a))
        x2 = cx - 4 + 44 * math.cos(math.radians(a))
        y2 = cy - 18 + 40 * math.sin(math.radians(a))
        c.paint(c.line([(x, y), (x2, y2)], 4), g.WHITE)


def _clock_symbol(c, cx, cy):
    face = c.circle(cx, cy, 30)
    c.paint(face, g.WHITE, stroke=2.5, stroke_col=g.INK)
    for k in range(12):
        a = math.radians(k * 30)
        c.paint(c.circle(cx + 24 * math.cos(a), cy + 24 * math.sin(a), 1.8), g.GREY_D)
    c.paint(c.line([(cx, cy), (cx, cy - 19)], 4.5), g.INK)
    c.paint(c.line([(cx, cy), (cx + 14, cy + 6)], 4.5), g.INK)
    arrow = c.poly([(cx + 14, cy - 40), (cx + 34, cy - 20), (cx + 22, cy - 20), (cx + 22, cy - 6),
                    (cx + 6, cy - 6), (cx + 6, cy - 20), (cx - 6, cy - 20)])
    c.paint(arrow, g.Lin([g.GREEN_L, g.GREEN]), stroke=2.2, stroke_col=g.INK)


@asset("sprites/ui/plate_tap.png", "tap value label plate (text on the right of the hand badge)")
def plate_tap():
    return _plate(_tap_symbol, g.ORANGE)


@asset("sprites/ui/plate_income.png", "income per second label plate (text right of the clock)")
def plate_income():
    return _plate(_clock_symbol, g.TEAL_L)


# ---------------------------------------------------------------------------------------------
# combo badges "2" to "5": each tier louder than the one before

TIERS = {
    2: dict(burst=(g.hexc("ffd9a0"), g.hexc("ff9a3c"), g.hexc("d8601a")), points=10, r=0.9,
            text=(g.WHITE, g.hexc("ffe6b0")), ink=g.hexc("6b2a05")),
    3: dict(burst=(g.hexc("c9f1ff"), g.hexc("41b8f5"), g.hexc("1f6fd0")), points=12, r=0.93,
            text=(g.WHITE, g.hexc("d8f4ff")), ink=g.hexc("0d2f66")),
    4: dict(burst=(g.hexc("fff2a0"), g.hexc("ffc42e"), g.hexc("e88a06")), points=14, r=0.96,
            text=(g.WHITE, g.hexc("fff3c0")), ink=g.hexc("6b3b00")),
    5: dict(burst=(g.hexc("ffc2ef"), g.hexc("f24fb6"), g.hexc("8a2bd6")), points=16, r=1.0,
            text=(g.WHITE, g.hexc("ffe0f6")), ink=g.hexc("3d0e5c")),
}


def combo_badge(n):
    t = TIERS[n]
    w, h = 300, 240
    c = g.Canvas(w, h, ss=3)
    cx, cy = w / 2, h / 2
    R = 108 * t["r"]
    if n >= 4:
        rays = c.mask()
        for k in range(12):
            a = math.radians(k * 30 + 15)
            rays = c.union(rays, c.poly([(cx, cy), (cx + 150 * math.cos(a - 0.09), cy + 150 * math.sin(a - 0.09)),
                                         (cx + 150 * math.cos(a + 0.09), cy + 150 * math.sin(a + 0.09))]))
        c.paint(c.inter(rays, c.circle(cx, cy, 118)), g.Rad([g.alpha(g.WHITE, 0.8),
                                                            g.alpha(t["burst"][0], 0.0)],
                                                           center=(cx, cy), radius=118))
    burst = c.poly(g.star_pts(cx, cy, R, R * 0.78, t["points"], rot=-90 + 180 / t["points"]))
    c.paint(burst, g.Rad([t["burst"][0], t["burst"][1], t["burst"][2]], center=(cx, cy - 20),
                         radius=R * 1.2), stroke=4, stroke_col=t["ink"])
    inner = c.circle(cx, cy, R * 0.66)
    c.paint(inner, g.Lin([g.lighten(t["burst"][1], 0.2), t["burst"][2]]), opacity=0.55)
    if n == 5:
        for k in range(5):
            a = math.radians(-90 + k * 72)
            sx, sy = cx + R * 0.98 * math.cos(a), cy + R * 0.98 * math.sin(a)
            c.paint(c.poly(g.star_pts(sx, sy, 16, 7, 5)), g.Lin([g.WHITE, g.GOLD]), stroke=2,
                    stroke_col=t["ink"])
    label = c.union(c.text("x", (cx - 50, cy + 12), 74, g.DISPLAY_IT),
                    c.text(str(n), (cx + 22, cy - 2), 132, g.DISPLAY_IT))
    c.shadow(label, 0, 6, 0, 0.6, t["ink"])
    c.paint(c.grow(label, 7), t["ink"])
    c.paint(c.grow(label, 4), g.WHITE)
    c.paint(label, g.Lin([t["text"][0], t["text"][1], t["burst"][1]]))
    c.gloss(burst, frac=0.42, opacity=0.25, inset=12)
    return c.result()


for _n in (2, 3, 4, 5):
    asset(f"sprites/combo/{_n}.png", f"combo badge '{_n}' (streak of {_n}"
          f"{' or more' if _n == 5 else ''} swipes)")(lambda n=_n: combo_badge(n))


# ---------------------------------------------------------------------------------------------


def _hand_shape(c, cx, cy, k):
    """A pointing hand, index finger up, centred near (cx, cy), scaled by k (1 = 220 units tall)."""
    def b(x0, y0, x1, y1):
        return (cx + x0 * k, cy + y0 * k, cx + x1 * k, cy + y1 * k)
    finger = c.rrect(b(-20, -108, 20, 10), 20 * k)
    palm = c.rrect(b(-50, -24, 60, 84), 32 * k)
    knuckles = c.union(c.rrect(b(14, -40, 44, 10), 15 * k), c.rrect(b(40, -30, 66, 18), 13 * k))
    thumb = c.ellipse(b(-82, -30, -44, 40)).rotate(28, center=((cx - 63 * k) * c.ss, (cy + 5 * k) * c.ss))
    wrist = c.rrect(b(-40, 60, 50, 112), 18 * k)
    return c.union(finger, palm, knuckles, thumb, wrist)


@asset("sprites/ui/hand_hint.png", "pointing hand that shows how to swipe the stack up")
def hand_hint():
    w, h = 200, 280
    c = g.Canvas(w, h, ss=3)
    cx, cy, k = 104, 150, 0.9
    hand = _hand_shape(c, cx, cy, k)
    c.paint(hand, g.Lin([g.hexc("ffe9d6"), g.SKIN, g.hexc("e9a877")]))
    c.paint(c.rrect((cx - 12, cy - 92, cx + 12, cy - 74), 8), g.WHITE, opacity=0.8)  # nail
    crease = g.hexc("c78455")
    c.paint(c.line([(cx + 16, cy - 4), (cx + 40, cy - 2)], 2.5), crease, opacity=0.7)
    c.paint(c.line([(cx + 42, cy + 2), (cx + 58, cy + 6)], 2.5), crease, opacity=0.7)
    c.paint(c.arc((cx - 60, cy - 10, cx - 20, cy + 40), 300, 30, 2.5), crease, opacity=0.6)
    cuff = c.rrect((cx - 42, cy + 96, cx + 50, cy + 118), 8)
    c.paint(cuff, g.Lin([g.BLUE_L, g.BLUE]))
    out = g.sticker(c, outline=4, shadow_dy=5, shadow_blur=4)
    # motion marks above the finger tip: the swipe goes up
    for x, y0, y1 in ((cx - 30, 40, 14), (cx, 30, 6), (cx + 30, 40, 14)):
        out.paint(out.line([(x, y0), (x, y1)], 6), g.WHITE, opacity=0.9)
    return out.result()


@asset("sprites/ui/loading.png", "spinner of the \"Show Ad\" loading overlay (turned by code)")
def loading():
    w = 160
    c = g.Canvas(w, w, ss=3)
    for k in range(12):
        a = math.radians(-90 + k * 30)
        r = 6 + 8 * (k / 11)
        c.paint(c.circle(w / 2 + 56 * math.cos(a), w / 2 + 56 * math.sin(a), r),
                g.alpha(g.WHITE, 0.25 + 0.75 * k / 11))
    return c.result()


def round_button(size, colours, symbol):
    c = g.Canvas(size, size, ss=3)
    r = size / 2 - 6
    cx = cy = size / 2
    base = c.circle(cx, cy + 4, r)
    c.shadow(base, 0, 3, 3, 0.35, g.hexc("3a1208"))
    c.paint(base, colours[3], stroke=3, stroke_col=g.darken(colours[3], 0.4))
    face = c.circle(cx, cy - 2, r - 2)
    c.paint(face, g.Lin([colours[0], colours[1], colours[2]]))
    c.paint(c.minus(face, g.shift(face, 0, 3 * c.ss)), g.WHITE, opacity=0.5)
    symbol(c, cx, cy - 2, r)
    c.gloss(face, frac=0.45, opacity=0.35, inset=8)
    return c.result()


def _cross(c, cx, cy, r):
    k = r * 0.36
    x = c.union(c.line([(cx - k, cy - k), (cx + k, cy + k)], r * 0.3),
                c.line([(cx - k, cy + k), (cx + k, cy - k)], r * 0.3))
    c.paint(c.grow(x, 3), g.darken(BUTTONS["red"][3], 0.3))
    c.paint(x, g.WHITE)


def gear_mask(c, cx, cy, r, teeth=8, hole=0.38):
    pts = []
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4))
        rr = r if (k % 4) in (1, 2) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return c.minus(c.union(c.poly(pts), c.circle(cx, cy, r * 0.8)), c.circle(cx, cy, r * hole))


def _gear(c, cx, cy, r):
    m = gear_mask(c, cx, cy, r * 0.66)
    c.paint(c.grow(m, 3), g.darken(BUTTONS["blue"][3], 0.3))
    c.paint(m, g.Lin([g.WHITE, g.hexc("d8ecff")]))


@asset("sprites/ui/close_button.png", "round red close button (panels and settings)")
def close_button():
    return round_button(104, BUTTONS["red"], _cross)


@asset("sprites/ui/gear_button.png", "round gear button that opens the settings panel")
def gear_button():
    return round_button(124, BUTTONS["blue"], _gear)


@asset("sprites/ui/streak_badge.png", "fast-streak badge shown instead of the red pulse with reduced motion (9-slice, borders 44 px)")
def streak_badge():
    w, h = 360, 88
    c = g.Canvas(w, h, ss=3)
    face = candy(c, (6, 6, w - 6, h - 8), 36, BUTTONS["red"], depth=8)
    # a small flame at the left end, where the text does not reach
    cx, cy = 44, h / 2 - 4
    flame = c.smooth([(cx, cy - 24), (cx + 14, cy - 4), (cx + 12, cy + 14), (cx, cy + 20), (cx - 12, cy + 14),
                      (cx - 14, cy - 2), (cx - 6, cy - 10)])
    c.paint(flame, g.Lin([g.GOLD_L, g.ORANGE]), stroke=2, stroke_col=g.darken(BUTTONS["red"][3], 0.2))
    return c.result()
