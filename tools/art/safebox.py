"""The safe box: the safe with its open door, the pieces of the money pile, the shovel, the
panel backdrop, the video mark of the ad buttons and the treasure list's entrance toggle."""

import math

import gfx as g
import panels
import ui
from icons_common import bill, coin, coin_side, sparkle
from registry import asset

STEEL_L = g.hexc("8fa6b8")
STEEL = g.hexc("5b7388")
STEEL_D = g.hexc("33475a")
STEEL_DD = g.hexc("1d2b38")
BRASS = g.hexc("e7b54a")
W = 900


@asset("sprites/safebox/body.png",
       "the safe box widget: steel safe with its door swung open, pile space inside (900 x 900, "
       "shown at scale 0.2 on the game screen and 1 in the panel)")
def body():
    c = g.Canvas(W, W, ss=2)
    box = c.rrect((70, 40, 860, 850), 70)
    c.shadow(box, 0, 16, 14, 0.45, g.hexc("0b1620"))
    c.paint(box, g.Lin([STEEL_L, STEEL, STEEL_D]), stroke=7, stroke_col=STEEL_DD, bevel=(0.45, 0.25))
    # feet
    for x in (150, 720):
        c.paint(c.rrect((x, 820, x + 90, 880), 16), g.Lin([STEEL_D, STEEL_DD]), stroke=5, stroke_col=STEEL_DD)
    # the recess of the open door and the dark inside
    frame = c.rrect((130, 100, 800, 660), 40)
    c.paint(frame, g.Lin([STEEL_D, STEEL]), stroke=6, stroke_col=STEEL_DD)
    inside = c.rrect((160, 130, 770, 630), 28)
    c.paint(inside, g.Lin([g.hexc("2c1d14"), g.hexc("4a3120"), g.hexc("24170f")]))
    c.paint(c.minus(inside, g.shift(inside, 0, 26 * c.ss)), g.BLACK, opacity=0.45)
    c.paint(c.rrect((170, 560, 760, 620), 10), g.hexc("5c3d26"), opacity=0.8)
    c.glow(c.rrect((260, 150, 670, 200), 20), 18, 0.35, g.GOLD_L)
    # bolts of the frame
    for x in (150, 780):
        for y in (150, 380, 610):
            c.paint(c.circle(x, y, 12), g.Lin([g.GREY_L, g.GREY_D]), stroke=3, stroke_col=STEEL_DD)
    # the door, open towards the viewer on the left
    door = c.poly([(18, 70), (140, 110), (140, 650), (18, 700)])
    c.paint(door, g.Lin([STEEL, STEEL_L, STEEL_D], angle=0), stroke=6, stroke_col=STEEL_DD)
    c.paint(c.poly([(26, 90), (128, 122), (128, 300), (26, 290)]), g.WHITE, opacity=0.12)
    dial = c.ellipse((44, 320, 116, 450))
    c.paint(dial, g.Lin([g.GREY_L, g.GREY_D]), stroke=4, stroke_col=STEEL_DD)
    c.paint(c.ellipse((62, 350, 98, 420)), g.Lin([BRASS, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
    for k in range(3):
        c.paint(c.rrect((40, 160 + k * 12, 130, 166 + k * 12), 2), STEEL_DD, opacity=0.5)
    # the brass name plate that carries the amount
    plate = c.rrect((210, 690, 690, 800), 30)
    c.paint(plate, g.Lin([g.hexc("5a3a12"), g.hexc("2e1d08")]), stroke=6, stroke_col=g.hexc("1e1204"))
    c.paint(c.minus(plate, c.shrink(plate, 8)), g.Lin([g.GOLD_L, BRASS, g.GOLD_D]))
    for x in (236, 664):
        c.paint(c.circle(x, 745, 8), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD)
    # handle bar on the right
    c.paint(c.rrect((808, 280, 842, 520), 16), g.Lin([g.GREY_L, g.GREY_D], angle=0), stroke=4,
            stroke_col=STEEL_DD)
    return c.result()


def _piece(kind):
    w, h = 190, 130
    c = g.Canvas(w, h, ss=3)
    if kind == 0:  # a heap of gold coins
        heap = c.smooth([(8, 124), (40, 60), (95, 30), (150, 58), (184, 124)], 10)
        c.paint(heap, g.Lin([g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
        for x, y, r in ((50, 98, 20), (96, 72, 22), (140, 100, 20), (96, 110, 18), (70, 60, 16), (124, 56, 15)):
            coin(c, x, y, r)
        sparkle(c, 120, 30, 12)
    elif kind == 1:  # a bundle of banknotes with its band
        for k in range(4):
            y = 92 - k * 16
            bill(c, 14, y - 30, 176, y + 30, g.GREEN if k % 2 == 0 else g.hexc("4caf6a"))
        c.paint(c.rrect((82, 10, 108, 110), 4), g.Lin([g.hexc("f6e7c2"), g.hexc("d9c08a")]), stroke=2.5,
                stroke_col=g.INK)
    elif kind == 2:  # three stacks of coins
        for cx, n in ((46, 6), (96, 8), (146, 5)):
            for k in range(n):
                coin_side(c, cx, 116 - k * 12, 34, 12)
    else:  # gold bars
        def bar(x0, y0):
            top = c.poly([(x0 + 14, y0), (x0 + 66, y0), (x0 + 80, y0 + 34), (x0, y0 + 34)])
            c.paint(top, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
            c.paint(c.poly([(x0 + 20, y0 + 6), (x0 + 60, y0 + 6), (x0 + 66, y0 + 14), (x0 + 16, y0 + 14)]),
                    g.WHITE, opacity=0.45)

        bar(10, 90)
        bar(98, 90)
        bar(54, 56)
        bar(54, 18)
        sparkle(c, 150, 40, 12)
    return c.result()


for _k, _what in enumerate(("coin heap", "banknote bundle", "coin stacks", "gold bars")):
    asset(f"sprites/safebox/piece_{_k}.png",
          f"a piece of the safe box's money pile: {_what} (pieces fill the safe in child order)")(
              lambda k=_k: _piece(k))


@asset("sprites/safebox/shovel.png", "the shovel that scoops the safe box's money while the panel is open")
def shovel():
    w, h = 240, 400
    c = g.Canvas(w, h, ss=3)
    c.paint(c.rrect((108, 10, 132, 280), 10), g.Lin([g.BROWN_L, g.BROWN, g.BROWN_D], angle=0), stroke=3,
            stroke_col=g.INK)
    grip = c.union(c.rrect((80, 8, 160, 30), 10), c.rrect((108, 8, 132, 60), 8))
    c.paint(grip, g.Lin([g.GREY_L, g.GREY_D]), stroke=3, stroke_col=g.INK)
    blade = c.smooth([(56, 270), (184, 270), (190, 330), (120, 394), (50, 330)], 10)
    c.paint(blade, g.Lin([g.GOLD_L, BRASS, g.GOLD_D]), stroke=3.5, stroke_col=g.GOLD_DD, bevel=(0.4, 0.2))
    c.paint(c.rrect((104, 256, 136, 290), 6), g.Lin([g.GREY_L, g.GREY_D]), stroke=3, stroke_col=g.INK)
    c.gloss(blade, frac=0.4, opacity=0.35, inset=6)
    return c.result()


@asset("sprites/safebox/scoop.png", "coins on the shovel's blade while it lifts")
def scoop():
    w, h = 150, 90
    c = g.Canvas(w, h, ss=3)
    for x, y, r in ((40, 56, 22), (78, 42, 24), (112, 58, 20), (74, 68, 18)):
        coin(c, x, y, r)
    return c.result()


@asset("sprites/safebox/panel_bg.png",
       "backdrop of the open safe box panel: dark veil with golden rays behind the safe "
       "(540 x 1170, stretched over the screen)")
def panel_bg():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    c.paint(c.rrect((0, 0, w, h), 0), g.Lin([g.alpha(g.hexc("0b1a2c"), 0.93), g.alpha(g.hexc("14233a"), 0.88),
                                             g.alpha(g.hexc("0b1a2c"), 0.95)]))
    cx, cy = w / 2, h / 2
    rays = c.mask()
    for k in range(16):
        a0 = math.radians(k * 22.5)
        a1 = math.radians(k * 22.5 + 9)
        rays = c.union(rays, c.poly([(cx, cy), (cx + 900 * math.cos(a0), cy + 900 * math.sin(a0)),
                                     (cx + 900 * math.cos(a1), cy + 900 * math.sin(a1))]))
    glow = g.Rad([g.alpha(g.GOLD_L, 0.55), g.alpha(g.GOLD, 0.18), g.alpha(g.GOLD, 0)], center=(cx, cy),
                 radius=420)
    c.paint(rays, glow)
    c.paint(c.circle(cx, cy, 300), g.Rad([g.alpha(g.GOLD_L, 0.35), g.alpha(g.GOLD_L, 0)], center=(cx, cy),
                                          radius=300))
    return c.result()


@asset("sprites/safebox/video_icon.png", "video mark on the buttons that play a rewarded ad")
def video_icon():
    s = 84
    c = g.Canvas(s, s, ss=3)
    body_m = c.rrect((6, 18, 60, 66), 10)
    c.paint(body_m, g.Lin([g.WHITE, g.hexc("dfe8f0")]), stroke=3, stroke_col=g.INK)
    c.paint(c.poly([(60, 34), (80, 22), (80, 62), (60, 50)]), g.Lin([g.WHITE, g.hexc("dfe8f0")]), stroke=3,
            stroke_col=g.INK)
    c.paint(c.poly([(26, 30), (44, 42), (26, 54)]), g.RED)
    return c.result()


@asset("sprites/safebox/button_blue.png", "blue button (9-slice, borders 56 px left/right, 50 px top/bottom)")
def button_blue():
    return ui._button("blue")


def _safe_symbol(c, cx, cy):
    box = c.rrect((cx - 60, cy - 56, cx + 60, cy + 50), 14)
    c.paint(box, g.Lin([STEEL_L, STEEL, STEEL_D]), stroke=3.5, stroke_col=g.INK)
    c.paint(c.rrect((cx - 46, cy - 42, cx + 46, cy + 36), 8), g.Lin([STEEL, STEEL_D]), stroke=2.5,
            stroke_col=g.INK)
    c.paint(c.circle(cx, cy - 4, 22), g.Lin([g.GREY_L, g.GREY_D]), stroke=2.5, stroke_col=g.INK)
    c.paint(c.circle(cx, cy - 4, 9), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2, stroke_col=g.INK)
    for k in range(8):
        a = math.radians(k * 45)
        c.paint(c.line([(cx + 13 * math.cos(a), cy - 4 + 13 * math.sin(a)),
                        (cx + 20 * math.cos(a), cy - 4 + 20 * math.sin(a))], 2), g.INK)
    for x in (cx - 42, cx + 30):
        c.paint(c.rrect((x, cy + 48, x + 12, cy + 58), 3), g.INK)
    coin(c, cx + 52, cy - 52, 18)


for _on in (False, True):
    asset(f"sprites/entrance/safebox_{'on' if _on else 'off'}.png",
          f"entrance toggle of the treasure list, {'on (list open)' if _on else 'off'}")(
              lambda o=_on: panels._entrance(_safe_symbol, ui.BUTTONS["purple"], o))
