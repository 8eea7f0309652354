"""The prize wheel and the prize bubbles of the prize screen: the wheel disk with its eight
segments, rim, pointer and spin button with its ad mark; the glass bubble; the device pictures of
the wheel's segments (sprites/iPhone12Spin/<segment name>.png, one per device name of the tuning
table's ExtraData_PrizeSpinNames) and of the bubble kinds (sprites/iPhone12Bubble/, in name
order; kinds 0 and 1 are replaced in the game by the wallets' PrizeIcon pictures); and those two
PrizeIcon pictures (imgs/En/P1, imgs/En/P2).

Every device is a generic product of our own: plain rounded shapes, no brand marks, no product
outline copied from a real one.
"""

import math

import gfx as g
from registry import asset
from wallets import _emblem

ICON = 110  # bubble logos and segment pictures are shown at their native size
INK = g.hexc("2a1a2e")

# Segment colours in segment order (segment 0 at the top, the others clockwise).
SEG_COLS = [g.PURPLE, g.GOLD, g.BLUE, g.PINK, g.TEAL_L, g.ORANGE, g.hexc("3a3f4a"), g.GREEN]


def _phone(c, cx, cy, h, screen):
    w = h * 0.52
    body = c.rrect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), w * 0.2)
    c.shadow(body, 0, 3, 3, 0.35, INK)
    c.paint(body, g.Lin([g.hexc("4a5560"), g.hexc("1f262d")]), stroke=2.5, stroke_col=INK)
    scr = c.rrect((cx - w / 2 + 5, cy - h / 2 + 5, cx + w / 2 - 5, cy + h / 2 - 5), w * 0.15)
    c.paint(scr, g.Lin(screen, angle=70))
    for i in range(3):
        for j in range(3):
            x = cx - w * 0.27 + i * w * 0.27
            y = cy - h * 0.22 + j * h * 0.16
            c.paint(c.rrect((x - w * 0.08, y - w * 0.08, x + w * 0.08, y + w * 0.08), 3), g.WHITE,
                    opacity=0.45)
    c.paint(c.circle(cx, cy - h / 2 + 11, 3), g.BLACK)
    c.gloss(scr, frac=0.45, opacity=0.25, inset=3)


def _tablet(c, cx, cy, w):
    h = w * 0.74
    body = c.rrect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), 12)
    c.shadow(body, 0, 3, 3, 0.35, INK)
    c.paint(body, g.Lin([g.hexc("d9dfe5"), g.hexc("98a4ae")]), stroke=2.5, stroke_col=INK)
    scr = c.rrect((cx - w / 2 + 7, cy - h / 2 + 7, cx + w / 2 - 7, cy + h / 2 - 7), 7)
    c.paint(scr, g.Lin([g.hexc("ffb36b"), g.hexc("ff6f91"), g.hexc("8a5cf0")], angle=30))
    c.paint(c.circle(cx - w * 0.18, cy + h * 0.05, h * 0.2), g.WHITE, opacity=0.35)
    c.paint(c.rrect((cx, cy - h * 0.2, cx + w * 0.32, cy - h * 0.08), 4), g.WHITE, opacity=0.5)
    c.paint(c.rrect((cx, cy, cx + w * 0.26, cy + h * 0.1), 4), g.WHITE, opacity=0.4)
    c.gloss(scr, frac=0.4, opacity=0.2, inset=3)


def _buds(c, cx, cy, s):
    case = c.rrect((cx - s * 0.5, cy - s * 0.1, cx + s * 0.5, cy + s * 0.45), s * 0.22)
    c.shadow(case, 0, 3, 3, 0.35, INK)
    c.paint(case, g.Lin([g.WHITE, g.hexc("cfd8df")]), stroke=2.5, stroke_col=INK)
    c.paint(c.rrect((cx - s * 0.5, cy + s * 0.04, cx + s * 0.5, cy + s * 0.07), 0), INK, opacity=0.4)
    for dx in (-0.22, 0.22):
        bud = c.circle(cx + s * dx, cy - s * 0.2, s * 0.17)
        c.paint(bud, g.Lin([g.hexc("9ccfff"), g.hexc("3a8cf0")]), stroke=2.5, stroke_col=INK)
        c.paint(c.circle(cx + s * dx, cy - s * 0.2, s * 0.07), g.hexc("0d3b7a"))
    c.paint(c.circle(cx, cy + s * 0.25, s * 0.035), g.GREEN)


def _laptop(c, cx, cy, w):
    h = w * 0.56
    lid = c.rrect((cx - w * 0.4, cy - h * 0.6, cx + w * 0.4, cy + h * 0.25), 8)
    c.shadow(lid, 0, 3, 3, 0.35, INK)
    c.paint(lid, g.Lin([g.hexc("5a6670"), g.hexc("2a333b")]), stroke=2.5, stroke_col=INK)
    scr = c.rrect((cx - w * 0.35, cy - h * 0.52, cx + w * 0.35, cy + h * 0.18), 4)
    c.paint(scr, g.Lin([g.hexc("2cc4a6"), g.hexc("3a8cf0"), g.hexc("5a2aa0")], angle=60))
    c.paint(c.rrect((cx - w * 0.28, cy - h * 0.4, cx - w * 0.02, cy - h * 0.3), 3), g.WHITE,
            opacity=0.5)
    base = c.poly([(cx - w * 0.5, cy + h * 0.3), (cx + w * 0.5, cy + h * 0.3),
                   (cx + w * 0.44, cy + h * 0.44), (cx - w * 0.44, cy + h * 0.44)])
    c.paint(base, g.Lin([g.hexc("d9dfe5"), g.hexc("8a98a8")]), stroke=2.5, stroke_col=INK)
    c.paint(c.rrect((cx - w * 0.08, cy + h * 0.3, cx + w * 0.08, cy + h * 0.35), 2), INK,
            opacity=0.5)


def _console(c, cx, cy, w):
    h = w * 0.6
    pad = c.union(c.rrect((cx - w * 0.42, cy - h * 0.38, cx + w * 0.42, cy + h * 0.2), h * 0.3),
                  c.circle(cx - w * 0.3, cy + h * 0.18, h * 0.28),
                  c.circle(cx + w * 0.3, cy + h * 0.18, h * 0.28))
    c.shadow(pad, 0, 3, 3, 0.35, INK)
    c.paint(pad, g.Lin([g.hexc("ff9a8a"), g.hexc("c42e35")]), stroke=2.5, stroke_col=INK,
            bevel=(0.4, 0.2))
    dx, dy = cx - w * 0.27, cy - h * 0.05
    cross = c.union(c.rrect((dx - 11, dy - 4, dx + 11, dy + 4), 2), c.rrect((dx - 4, dy - 11, dx + 4, dy + 11), 2))
    c.paint(cross, INK)
    for (ox, oy, col) in ((0.2, -0.16, g.GOLD), (0.32, -0.04, g.GREEN_L), (0.2, 0.08, g.BLUE_L),
                          (0.08, -0.04, g.WHITE)):
        c.paint(c.circle(cx + w * ox, cy + h * oy, 5.5), col, stroke=1.5, stroke_col=INK)


def _watch(c, cx, cy, s):
    strap = c.rrect((cx - s * 0.17, cy - s * 0.5, cx + s * 0.17, cy + s * 0.5), 8)
    c.paint(strap, g.Lin([g.hexc("9a5ce6"), g.hexc("5a2aa0")]), stroke=2.5, stroke_col=INK)
    face = c.circle(cx, cy, s * 0.3)
    c.shadow(face, 0, 3, 3, 0.35, INK)
    c.paint(face, g.Lin([g.hexc("d9dfe5"), g.hexc("8a98a8")]), stroke=2.5, stroke_col=INK)
    c.paint(c.circle(cx, cy, s * 0.24), g.hexc("1f262d"))
    c.paint(c.line([(cx, cy), (cx, cy - s * 0.16)], 3), g.GREEN_L)
    c.paint(c.line([(cx, cy), (cx + s * 0.12, cy + s * 0.04)], 3), g.WHITE)


def _cash(c, cx, cy, s):
    for k, off in enumerate((8, 0)):
        note = c.rrect((cx - s * 0.45 + off, cy - s * 0.25 - off, cx + s * 0.45 + off, cy + s * 0.25 - off), 6)
        c.paint(note, g.Lin([g.GREEN_L, g.GREEN]), stroke=2.5, stroke_col=g.GREEN_D)
    c.paint(c.circle(cx, cy, s * 0.16), g.WHITE, opacity=0.8)
    c.paint(c.text("$", (cx, cy + 1), s * 0.26, g.BOLD), g.GREEN_D)


def _gift_card(c, cx, cy, s):
    card = c.rrect((cx - s * 0.46, cy - s * 0.3, cx + s * 0.46, cy + s * 0.3), 8)
    c.shadow(card, 0, 3, 3, 0.35, INK)
    c.paint(card, g.Lin([g.hexc("4a5060"), g.hexc("1c1f26")]), stroke=2.5, stroke_col=INK)
    c.paint(c.rrect((cx - s * 0.46, cy - s * 0.06, cx + s * 0.46, cy + s * 0.04), 0), g.ORANGE)
    c.paint(c.rrect((cx + s * 0.12, cy - s * 0.3, cx + s * 0.22, cy + s * 0.3), 0), g.ORANGE)
    bow = c.union(c.ellipse((cx + s * 0.02, cy - s * 0.16, cx + s * 0.17, cy)),
                  c.ellipse((cx + s * 0.17, cy - s * 0.16, cx + s * 0.32, cy)))
    c.paint(bow, g.GOLD, stroke=1.5, stroke_col=g.GOLD_DD)


DEVICES = {
    "phone_violet": lambda c: _phone(c, ICON / 2, ICON / 2, 96, [g.hexc("9a5ce6"), g.hexc("3a8cf0"), g.hexc("2cc4a6")]),
    "phone_green": lambda c: _phone(c, ICON / 2, ICON / 2, 96, [g.hexc("93ec78"), g.hexc("2cc4a6"), g.hexc("1d55b0")]),
    "tablet": lambda c: _tablet(c, ICON / 2, ICON / 2, 100),
    "buds": lambda c: _buds(c, ICON / 2, ICON / 2 + 4, 92),
    "laptop": lambda c: _laptop(c, ICON / 2, ICON / 2 + 6, 104),
    "console": lambda c: _console(c, ICON / 2, ICON / 2 + 4, 100),
    "watch": lambda c: _watch(c, ICON / 2, ICON / 2, 100),
    "cash": lambda c: _cash(c, ICON / 2, ICON / 2 + 4, 96),
    "gift_card": lambda c: _gift_card(c, ICON / 2, ICON / 2, 100),
}


def _icon(kind):
    c = g.Canvas(ICON, ICON, ss=4)
    DEVICES[kind](c)
    return c.result()


# The wheel's device segments: the names of ExtraData_PrizeSpinNames (assets/sheets/ExtraDataConfig.csv).
SPIN_DEVICES = {
    "Stack Phone X": "phone_violet",
    "Stack Tab 11": "tablet",
    "Stack Buds": "buds",
    "Stack Book 14": "laptop",
    "Stack Phone S": "phone_green",
    "Stack Play 5": "console",
}

for _name, _kind in SPIN_DEVICES.items():
    asset(f"sprites/iPhone12Spin/{_name}.png", f"wheel segment \"{_name}\": a generic device of our own ({_kind})")(
        lambda _kind=_kind: _icon(_kind))

# Bubble kinds in name order; 0 and 1 stand in for the wallets' pictures the game puts there.
BUBBLE_KINDS = ["cash", "gift_card", "phone_violet", "tablet", "buds", "laptop", "console", "watch"]
for _k, _kind in enumerate(BUBBLE_KINDS):
    asset(f"sprites/iPhone12Bubble/Kind{_k}.png", f"bubble kind {_k}: {_kind}")(lambda _kind=_kind: _icon(_kind))


def _prize_icon(key):
    c = g.Canvas(ICON, ICON, ss=4)
    _emblem(c, ICON / 2, ICON / 2, 46, key)
    return c.result()


@asset("imgs/En/P1/PrizeIcon.png", "first wallet's emblem on the prize wheel and bubbles; English fallback")
def prize_icon_p1():
    return _prize_icon("P1")


@asset("imgs/En/P2/PrizeIcon.png", "second wallet's emblem on the prize wheel and bubbles; English fallback")
def prize_icon_p2():
    return _prize_icon("P2")


@asset("sprites/prizewheel/disk.png", "the prize wheel's turning disk: eight 45-degree segments, segment 0 "
       "at the top, the others clockwise (620 x 620)")
def disk():
    s = 620
    c = g.Canvas(s, s, ss=2)
    cx = cy = s / 2
    r = s / 2 - 4
    for i, col in enumerate(SEG_COLS):
        mid = -90 + 45 * i  # screen angles: 0 is east, clockwise
        wedge = c.pie((cx - r, cy - r, cx + r, cy + r), mid - 22.5, mid + 22.5)
        c.paint(wedge, g.Rad([g.lighten(col, 0.6), g.lighten(col, 0.25), col], center=(cx, cy), radius=r))
    for i in range(8):
        a = math.radians(-90 + 45 * i + 22.5)
        c.paint(c.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], 6), g.WHITE, opacity=0.95)
    c.paint(c.minus(c.circle(cx, cy, r), c.circle(cx, cy, r - 8)), g.WHITE)
    return c.result()


@asset("sprites/prizewheel/rim.png", "golden rim of the prize wheel with light bulbs (700 x 700)")
def rim():
    s = 700
    c = g.Canvas(s, s, ss=2)
    cx = cy = s / 2
    c.shadow(c.circle(cx, cy, s / 2 - 8), 0, 10, 10, 0.5, g.hexc("1d1340"))
    ring = c.minus(c.circle(cx, cy, s / 2 - 8), c.circle(cx, cy, 308))
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=4, stroke_col=g.GOLD_DD, bevel=(0.5, 0.3))
    for k in range(24):
        a = math.radians(k * 15)
        x, y = cx + 326 * math.cos(a), cy + 326 * math.sin(a)
        lit = k % 2 == 0
        if lit:
            c.glow(c.circle(x, y, 12), 5, 0.8, g.hexc("fff6a0"))
        c.paint(c.circle(x, y, 9), g.Lin([g.WHITE, g.hexc("fff1a0") if lit else g.hexc("ffb347")]), stroke=2,
                stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/prizewheel/pointer.png", "the pointer above the prize wheel, tip down")
def pointer():
    w, h = 96, 124
    c = g.Canvas(w, h, ss=3)
    arrow = c.smooth([(48, 120), (12, 48), (16, 20), (48, 6), (80, 20), (84, 48)], 8)
    c.shadow(arrow, 0, 5, 4, 0.45)
    c.paint(arrow, g.Lin([g.hexc("ff9a8a"), g.hexc("ef4b4b"), g.hexc("a8232d")]), stroke=4, stroke_col=g.GOLD_DD)
    c.paint(c.circle(48, 38, 14), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2.5, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/prizewheel/spin_button.png", "the round spin button in the wheel's centre (220 x 220)")
def spin_button():
    s = 220
    c = g.Canvas(s, s, ss=3)
    cx = cy = s / 2
    c.shadow(c.circle(cx, cy, 100), 0, 6, 6, 0.45)
    c.paint(c.circle(cx, cy, 100), g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=4, stroke_col=g.GOLD_DD)
    face = c.circle(cx, cy, 84)
    c.paint(face, g.Lin([g.hexc("ff7a6e"), g.hexc("c42e35")]), stroke=3, stroke_col=g.GOLD_DD, bevel=(0.45, 0.25))
    c.gloss(face, frac=0.45, opacity=0.35, inset=10)
    return c.result()


@asset("sprites/prizewheel/video.png", "the ad mark on the spin button: the next spin costs a video")
def video():
    w, h = 72, 56
    c = g.Canvas(w, h, ss=4)
    body = c.rrect((3, 3, w - 3, h - 3), 12)
    c.paint(body, g.Lin([g.hexc("7ee081"), g.hexc("1d7d35")]), stroke=3, stroke_col=g.WHITE)
    c.paint(c.poly([(28, 16), (28, 40), (48, 28)]), g.WHITE)
    return c.result()


@asset("sprites/prizewheel/bubble.png", "the glass of a prize bubble (170 x 170), under its logo")
def bubble():
    s = 170
    c = g.Canvas(s, s, ss=3)
    cx = cy = s / 2
    ball = c.circle(cx, cy, 82)
    c.paint(ball, g.Rad([g.alpha(g.WHITE, 0.25), g.alpha(g.hexc("bfe8ff"), 0.45), g.alpha(g.hexc("6fb6ff"), 0.85)],
                        center=(cx, cy), radius=82))
    c.paint(c.minus(ball, c.circle(cx, cy, 78)), g.WHITE, opacity=0.9)
    return c.result()


@asset("sprites/prizewheel/bubble_shine.png", "the shine over a prize bubble's logo (170 x 170)")
def bubble_shine():
    s = 170
    c = g.Canvas(s, s, ss=3)
    c.paint(c.ellipse((36, 26, 92, 58)), g.WHITE, opacity=0.75)
    c.paint(c.circle(122, 126, 8), g.WHITE, opacity=0.6)
    arc = c.arc((18, 18, 152, 152), 20, 80, 7)
    c.paint(arc, g.WHITE, opacity=0.5)
    return c.result()


