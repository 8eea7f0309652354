"""The idle wheel: the wheel disk with its eight coloured segments, rim, hub and pointer, the
title plate, and the five invented characters (two pictures each) that the wheel picks and that
speak from the bubble."""

import math

import gfx as g
import ui
from registry import asset

SEGMENTS = ["secretary", "robber", "blackmail", "judge", "grandfather", "robber", "blackmail", "judge"]
SEG_COL = {
    "secretary": g.hexc("ffd35a"),
    "grandfather": g.hexc("7ee081"),
    "robber": g.hexc("ff7a6e"),
    "blackmail": g.hexc("b58cf2"),
    "judge": g.hexc("6fb6ff"),
}
INK = g.hexc("2a1a2e")


@asset("sprites/wheel/disk.png", "the turning wheel: eight 45-degree segments, segment 0 at the top, "
       "the others clockwise (820 x 820)")
def disk():
    s = 820
    c = g.Canvas(s, s, ss=2)
    cx = cy = s / 2
    r = s / 2 - 6
    for i, name in enumerate(SEGMENTS):
        # screen angles: 0 is east, clockwise; segment 0 is centred on north
        mid = -90 + 45 * i
        wedge = c.pie((cx - r, cy - r, cx + r, cy + r), mid - 22.5, mid + 22.5)
        col = SEG_COL[name]
        c.paint(wedge, g.Rad([g.lighten(col, 0.55), col, g.darken(col, 0.12)], center=(cx, cy), radius=r))
    for i in range(8):
        a = math.radians(-90 + 45 * i + 22.5)
        c.paint(c.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], 7), g.WHITE, opacity=0.95)
    c.paint(c.minus(c.circle(cx, cy, r), c.circle(cx, cy, r - 10)), g.WHITE)
    return c.result()


@asset("sprites/wheel/rim.png", "golden rim of the wheel with light bulbs (940 x 940)")
def rim():
    s = 940
    c = g.Canvas(s, s, ss=2)
    cx = cy = s / 2
    ring = c.minus(c.circle(cx, cy, s / 2 - 8), c.circle(cx, cy, 404))
    c.shadow(c.circle(cx, cy, s / 2 - 8), 0, 14, 14, 0.5, g.hexc("0b1620"))
    c.paint(c.circle(cx, cy, 410), g.hexc("3a1e0a"))
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=5, stroke_col=g.GOLD_DD, bevel=(0.5, 0.3))
    for k in range(24):
        a = math.radians(k * 15)
        x, y = cx + 438 * math.cos(a), cy + 438 * math.sin(a)
        lit = k % 2 == 0
        if lit:
            c.glow(c.circle(x, y, 16), 6, 0.8, g.hexc("fff6a0"))
        c.paint(c.circle(x, y, 12), g.Lin([g.WHITE, g.hexc("fff1a0") if lit else g.hexc("ffb347")]), stroke=2.5,
                stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/wheel/hub.png", "centre cap of the wheel")
def hub():
    s = 170
    c = g.Canvas(s, s, ss=3)
    c.shadow(c.circle(85, 85, 74), 0, 5, 5, 0.4)
    c.paint(c.circle(85, 85, 74), g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=4, stroke_col=g.GOLD_DD)
    c.paint(c.circle(85, 85, 52), g.Lin([g.hexc("ff7a6e"), g.hexc("c42e35")]), stroke=3, stroke_col=g.GOLD_DD)
    c.paint(c.poly(g.star_pts(85, 87, 34, 15, 5)), g.Lin([g.WHITE, g.GOLD_L]), stroke=2, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/wheel/pointer.png", "the pointer above the wheel, tip down")
def pointer():
    w, h = 130, 170
    c = g.Canvas(w, h, ss=3)
    arrow = c.smooth([(65, 164), (16, 64), (22, 28), (65, 8), (108, 28), (114, 64)], 8)
    c.shadow(arrow, 0, 6, 5, 0.45)
    c.paint(arrow, g.Lin([g.hexc("ff9a8a"), g.hexc("ef4b4b"), g.hexc("a8232d")]), stroke=5, stroke_col=g.GOLD_DD)
    c.paint(c.circle(65, 50, 20), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
    c.gloss(arrow, frac=0.45, opacity=0.35, inset=6)
    return c.result()


@asset("sprites/wheel/title.png", "title plate above the wheel (the text is set by the template)")
def title():
    w, h = 900, 150
    c = g.Canvas(w, h, ss=2)
    plate = c.smooth([(60, 24), (w / 2, 8), (w - 60, 24), (w - 30, 75), (w - 60, 128), (w / 2, 142), (60, 128),
                      (30, 75)], 10)
    c.shadow(plate, 0, 8, 6, 0.45)
    c.paint(plate, g.Lin([g.hexc("b66cf0"), g.hexc("7a3ac2"), g.hexc("4a2282")]), stroke=5, stroke_col=g.GOLD_DD)
    c.paint(c.minus(plate, c.shrink(plate, 7)), g.Lin([g.GOLD_L, g.GOLD_D]))
    c.gloss(plate, frac=0.45, opacity=0.3, inset=10)
    return c.result()


@asset("sprites/wheel/rays.png", "soft golden rays behind a character")
def rays():
    s = 1080
    c = g.Canvas(s, s, ss=1)
    cx = cy = s / 2
    m = c.mask()
    for k in range(14):
        a0 = math.radians(k * 360 / 14)
        a1 = a0 + math.radians(11)
        m = c.union(m, c.poly([(cx, cy), (cx + 760 * math.cos(a0), cy + 760 * math.sin(a0)),
                               (cx + 760 * math.cos(a1), cy + 760 * math.sin(a1))]))
    c.paint(m, g.Rad([g.alpha(g.GOLD_L, 0.6), g.alpha(g.GOLD, 0.2), g.alpha(g.GOLD, 0)], center=(cx, cy),
                     radius=540))
    return c.result()


@asset("sprites/wheel/bubble.png", "speech bubble of the wheel's character, tail at the bottom")
def bubble():
    w, h = 900, 440
    c = g.Canvas(w, h, ss=2)
    body_m = c.union(c.rrect((20, 16, w - 20, h - 80), 90),
                     c.poly([(w / 2 - 70, h - 100), (w / 2 + 40, h - 100), (w / 2 - 20, h - 8)]))
    c.shadow(body_m, 0, 10, 8, 0.4)
    c.paint(body_m, g.Lin([g.WHITE, g.hexc("fff3da")]), stroke=6, stroke_col=g.hexc("6b3010"))
    return c.result()


@asset("sprites/wheel/wallet_chip.png", "PayPal wallet chip that shows while the wheel's charge plays")
def wallet_chip():
    w, h = 340, 110
    c = g.Canvas(w, h, ss=3)
    chip = c.rrect((6, 8, w - 6, h - 8), 46)
    c.paint(chip, g.Lin([g.hexc("3a8cf0"), g.hexc("1d55b0")]), stroke=4, stroke_col=g.hexc("0e2f66"))
    c.paint(c.circle(56, h / 2, 36), g.Lin([g.WHITE, g.hexc("dfe8f0")]), stroke=3, stroke_col=g.hexc("0e2f66"))
    c.paint(c.text("P", (56, h / 2 + 1), 46, g.DISPLAY), g.hexc("1d55b0"))
    return c.result()


@asset("sprites/wheel/button_red.png", "red button (9-slice, borders 56 px left/right, 50 px top/bottom)")
def button_red():
    return ui._button("red")


# ---------------------------------------------------------------------------------------------
# characters: big round heads on small bodies, all on a 560 x 700 canvas

CW, CH = 560, 700
SKINS = [g.hexc("f6c9a0"), g.hexc("d9a06a")]


def _eyes(c, cx, cy, variant, closed=False, glint=True):
    for sx in (-1, 1):
        x = cx + sx * 62
        if closed or (variant == 2 and sx == 1):
            c.paint(c.arc((x - 22, cy - 18, x + 22, cy + 18), 200, 340, 8), INK)
        else:
            c.paint(c.ellipse((x - 20, cy - 26, x + 20, cy + 26)), INK)
            if glint:
                c.paint(c.circle(x - 6, cy - 10, 7), g.WHITE)


def _mouth(c, cx, cy, mood):
    if mood == "smile":
        c.paint(c.pie((cx - 36, cy - 30, cx + 36, cy + 34), 0, 180), g.hexc("8a2030"), stroke=4, stroke_col=INK)
        c.paint(c.ellipse((cx - 16, cy + 12, cx + 16, cy + 30)), g.hexc("ff8a9a"))
    elif mood == "grin":
        c.paint(c.pie((cx - 44, cy - 24, cx + 44, cy + 40), 0, 180), g.WHITE, stroke=4, stroke_col=INK)
        c.paint(c.line([(cx - 38, cy + 8), (cx + 38, cy + 8)], 3), INK)
    elif mood == "shout":
        c.paint(c.ellipse((cx - 24, cy - 12, cx + 24, cy + 36)), g.hexc("8a2030"), stroke=4, stroke_col=INK)
    else:  # stern
        c.paint(c.line([(cx - 28, cy + 6), (cx + 28, cy)], 8), INK)


def _cheeks(c, cx, cy):
    for sx in (-1, 1):
        c.paint(c.ellipse((cx + sx * 104 - 26, cy - 14, cx + sx * 104 + 26, cy + 14)), g.hexc("ff8a8a"), opacity=0.55)


def _head(c, cx, cy, r, skin):
    for sx in (-1, 1):
        c.paint(c.circle(cx + sx * r * 0.98, cy + 10, r * 0.2), skin, stroke=5, stroke_col=INK)
    face = c.circle(cx, cy, r)
    c.paint(face, g.Lin([g.lighten(skin, 0.2), skin, g.darken(skin, 0.08)]), stroke=6, stroke_col=INK)
    return face


def _body(c, cx, top, col, collar=None):
    torso = c.smooth([(cx - 150, CH - 10), (cx - 140, top + 60), (cx - 80, top), (cx + 80, top), (cx + 140, top + 60),
                      (cx + 150, CH - 10)], 10)
    c.paint(torso, g.Lin([g.lighten(col, 0.2), col, g.darken(col, 0.2)]), stroke=6, stroke_col=INK)
    if collar:
        c.paint(c.poly([(cx - 56, top), (cx, top + 70), (cx + 56, top)]), collar, stroke=5, stroke_col=INK)
    return torso


def _hands(c, cx, y, skin):
    for sx in (-1, 1):
        c.paint(c.circle(cx + sx * 150, y, 34), skin, stroke=5, stroke_col=INK)


def secretary(variant):
    c = g.Canvas(CW, CH, ss=2)
    cx, cy, r = 280, 250, 170
    hair = g.hexc("6b3b1c") if variant == 1 else g.hexc("e8b04a")
    c.paint(c.circle(cx, cy - 150, 70), hair, stroke=6, stroke_col=INK)  # bun
    c.paint(c.smooth([(cx - 190, cy + 120), (cx - 180, cy - 60), (cx, cy - 180), (cx + 180, cy - 60),
                      (cx + 190, cy + 120)], 10), hair, stroke=6, stroke_col=INK)
    _body(c, cx, 440, g.hexc("ff86b0"), collar=g.WHITE)
    _head(c, cx, cy, r, SKINS[0])
    c.paint(c.smooth([(cx - 170, cy - 10), (cx - 120, cy - 130), (cx + 40, cy - 170), (cx + 170, cy - 40),
                      (cx + 60, cy - 100), (cx - 60, cy - 80)], 10), hair, stroke=6, stroke_col=INK)
    _eyes(c, cx, cy + 20, variant)
    glasses = c.union(c.minus(c.circle(cx - 62, cy + 20, 42), c.circle(cx - 62, cy + 20, 34)),
                      c.minus(c.circle(cx + 62, cy + 20, 42), c.circle(cx + 62, cy + 20, 34)),
                      c.rrect((cx - 22, cy + 14, cx + 22, cy + 22), 3))
    c.paint(glasses, g.hexc("c42e35"))
    _cheeks(c, cx, cy + 70)
    _mouth(c, cx, cy + 96, "smile")
    # clipboard
    c.paint(c.rrect((330, 480, 480, 680), 12), g.BROWN, stroke=5, stroke_col=INK)
    c.paint(c.rrect((345, 500, 465, 665), 6), g.WHITE)
    for k in range(4):
        c.paint(c.rrect((360, 530 + k * 30, 450, 538 + k * 30), 3), g.GREY)
    c.paint(c.rrect((375, 470, 435, 500), 8), g.GREY_D, stroke=4, stroke_col=INK)
    _hands(c, cx, 560, SKINS[0])
    return c.result()


def grandfather(variant):
    c = g.Canvas(CW, CH, ss=2)
    cx, cy, r = 280, 250, 170
    _body(c, cx, 440, g.hexc("a8663a") if variant == 1 else g.hexc("5b8c5a"), collar=g.hexc("fff7e2"))
    for k in range(3):
        c.paint(c.circle(cx, 520 + k * 50, 9), g.GOLD_D, stroke=3, stroke_col=INK)
    _head(c, cx, cy, r, SKINS[0])
    for sx in (-1, 1):  # white tufts over the ears
        c.paint(c.smooth([(cx + sx * 120, cy - 90), (cx + sx * 190, cy - 40), (cx + sx * 180, cy + 40),
                          (cx + sx * 140, cy + 10)], 8), g.WHITE, stroke=5, stroke_col=INK)
    _eyes(c, cx, cy + 10, variant, closed=variant == 2)
    for sx in (-1, 1):  # bushy brows
        c.paint(c.smooth([(cx + sx * 30, cy - 40), (cx + sx * 70, cy - 60), (cx + sx * 100, cy - 36),
                          (cx + sx * 60, cy - 30)], 6), g.WHITE, stroke=4, stroke_col=INK)
    _cheeks(c, cx, cy + 60)
    beard = c.smooth([(cx - 130, cy + 70), (cx - 40, cy + 120), (cx, cy + 110), (cx + 40, cy + 120),
                      (cx + 130, cy + 70), (cx + 60, cy + 220), (cx, cy + 240), (cx - 60, cy + 220)], 10)
    c.paint(beard, g.Lin([g.WHITE, g.hexc("e3eaeb")]), stroke=5, stroke_col=INK)
    stache = c.smooth([(cx - 90, cy + 100), (cx, cy + 70), (cx + 90, cy + 100), (cx, cy + 118)], 8)
    c.paint(stache, g.WHITE, stroke=5, stroke_col=INK)
    _mouth(c, cx, cy + 130, "smile")
    # a gift of cash in his hand
    c.paint(c.rrect((380, 500, 520, 580), 8), g.GREEN, stroke=5, stroke_col=INK)
    c.paint(c.text("$", (450, 540), 60, g.DISPLAY), g.GREEN_D)
    _hands(c, cx, 560, SKINS[0])
    return c.result()


def robber(variant):
    c = g.Canvas(CW, CH, ss=2)
    cx, cy, r = 280, 250, 170
    body = _body(c, cx, 440, g.WHITE)
    for k in range(5):
        c.paint(c.inter(body, c.rrect((0, 470 + k * 48, CW, 494 + k * 48), 0)), g.hexc("2a2a3a"))
    _head(c, cx, cy, r, SKINS[variant - 1])
    beanie = c.union(c.smooth([(cx - 172, cy - 30), (cx - 150, cy - 140), (cx, cy - 196), (cx + 150, cy - 140),
                               (cx + 172, cy - 30)], 10), c.circle(cx, cy - 200, 34))
    c.paint(beanie, g.Lin([g.hexc("3a3f4a"), g.hexc("1f232b")]), stroke=6, stroke_col=INK)
    c.paint(c.rrect((cx - 178, cy - 60, cx + 178, cy - 14), 20), g.hexc("2a2e36"), stroke=5, stroke_col=INK)
    mask = c.rrect((cx - 170, cy - 6, cx + 170, cy + 66), 34)
    c.paint(mask, g.hexc("15161c"), stroke=5, stroke_col=INK)
    for sx in (-1, 1):
        x = cx + sx * 66
        c.paint(c.ellipse((x - 30, cy + 4, x + 30, cy + 58)), g.WHITE)
        c.paint(c.circle(x + sx * (4 if variant == 1 else -6), cy + 34, 13), INK)
    c.paint(c.smooth([(cx - 40, cy + 130), (cx, cy + 120), (cx + 40, cy + 130), (cx, cy + 138)], 6), INK)
    _mouth(c, cx, cy + 110, "grin" if variant == 1 else "shout")
    # money bag
    bag = c.smooth([(370, 520), (420, 470), (470, 520), (520, 620), (445, 690), (350, 650), (350, 580)], 10)
    c.paint(bag, g.Lin([g.hexc("e8d3a0"), g.hexc("b89660")]), stroke=5, stroke_col=INK)
    c.paint(c.text("$", (440, 600), 80, g.DISPLAY), g.hexc("6b4a1c"))
    _hands(c, cx, 560, SKINS[variant - 1])
    return c.result()


def blackmail(variant):
    c = g.Canvas(CW, CH, ss=2)
    cx, cy, r = 280, 260, 170
    coat = g.hexc("4a3f5e") if variant == 1 else g.hexc("3b4a3f")
    hood = c.smooth([(cx - 230, cy + 220), (cx - 210, cy - 120), (cx, cy - 240), (cx + 210, cy - 120),
                     (cx + 230, cy + 220)], 10)
    c.paint(hood, g.Lin([g.lighten(coat, 0.15), coat]), stroke=6, stroke_col=INK)
    _body(c, cx, 450, coat, collar=g.hexc("2a2438"))
    _head(c, cx, cy, r - 10, SKINS[0])
    shades = c.union(c.rrect((cx - 130, cy - 20, cx - 14, cy + 40), 20), c.rrect((cx + 14, cy - 20, cx + 130, cy + 40), 20),
                     c.rrect((cx - 20, cy - 6, cx + 20, cy + 4), 2))
    c.paint(shades, g.hexc("15161c"))
    c.paint(c.line([(cx - 110, cy - 6), (cx - 80, cy - 6)], 6), g.WHITE, opacity=0.6)
    # a sly half smile
    c.paint(c.arc((cx - 50, cy + 40, cx + 60, cy + 120), 20, 120, 8), INK)
    # envelope with a red seal
    env = c.rrect((340, 500, 520, 620), 8)
    c.paint(env, g.Lin([g.WHITE, g.hexc("e3eaeb")]), stroke=5, stroke_col=INK)
    c.paint(c.line([(342, 502), (430, 570), (518, 502)], 5), INK)
    c.paint(c.circle(430, 572, 20), g.RED, stroke=3, stroke_col=INK)
    if variant == 2:
        c.paint(c.text("?", (470, 450), 90, g.DISPLAY), g.PURPLE_L)
    _hands(c, cx, 570, SKINS[0])
    return c.result()


def judge(variant):
    c = g.Canvas(CW, CH, ss=2)
    cx, cy, r = 280, 250, 165
    wig = g.hexc("f2efe8")
    for sx in (-1, 1):
        for k in range(4):
            c.paint(c.circle(cx + sx * 180, cy - 40 + k * 70, 44), wig, stroke=5, stroke_col=INK)
    _body(c, cx, 440, g.hexc("1f1f2a"), collar=g.WHITE)
    _head(c, cx, cy, r, SKINS[variant - 1])
    top = c.union(*[c.circle(cx - 120 + k * 60, cy - 140 - (10 if k in (1, 3) else 0), 46) for k in range(5)])
    c.paint(top, wig, stroke=5, stroke_col=INK)
    for sx in (-1, 1):  # frowning brows
        c.paint(c.line([(cx + sx * 30, cy - 14), (cx + sx * 100, cy - 40)], 12), INK)
    _eyes(c, cx, cy + 24, 1, glint=variant == 1)
    _mouth(c, cx, cy + 100, "stern" if variant == 1 else "shout")
    # gavel
    c.paint(c.rrect((360, 560, 520, 586), 10), g.BROWN, stroke=4, stroke_col=INK)
    c.paint(c.rrect((470, 490, 540, 600), 14), g.Lin([g.BROWN_L, g.BROWN_D]), stroke=5, stroke_col=INK)
    _hands(c, cx, 560, SKINS[variant - 1])
    return c.result()


CHARACTERS = {
    "secretary": (secretary, "the secretary (rewarding)"),
    "grandfather": (grandfather, "the grandfather (rewarding)"),
    "robber": (robber, "the robber (threatening)"),
    "blackmail": (blackmail, "the blackmailer (threatening)"),
    "judge": (judge, "the judge (threatening)"),
}

for _name, (_fn, _what) in CHARACTERS.items():
    for _v in (1, 2):
        asset(f"sprites/wheel/npc/{_name}_{_v}.png", f"wheel character picture: {_what}, look {_v}")(
            lambda f=_fn, v=_v: f(v))
