"""Prize screen: the eight device pictures of the prize orders (generic products of our own, no
maker's shape or mark), the violet backdrop and header band, the strip's panel and cards, the
order row card, the progress fill, the bubble area's glass, the speed-up cooldown cover, the
address form's missing-field rim and the prize entrance of the game screen."""

import gfx as g
import ui
from boosts import _badge
from registry import asset

VIOLET_DD = g.hexc("1c0b3f")
VIOLET_D = g.hexc("2a1459")
VIOLET = g.hexc("5b2bb5")
VIOLET_L = g.hexc("9b74f0")
TRIM = g.hexc("e7b23a")
TRIM_D = g.hexc("9a6a10")
INK = g.hexc("1a1033")
SCREEN = [g.hexc("5fe3ff"), g.hexc("3a7cf0"), g.hexc("6a3fd6")]
DEVICE = 112


def _device_canvas():
    return g.Canvas(DEVICE, DEVICE, ss=4)


def _glow_screen(c, m):
    c.paint(m, g.Lin(SCREEN, angle=60))
    c.gloss(m, frac=0.5, opacity=0.3)


def _phone(c, x0, y0, x1, y1, body, r=13):
    shell = c.rrect((x0, y0, x1, y1), r)
    c.shadow(shell, 0, 3, 3, 0.35, INK)
    c.paint(shell, g.Lin(body), stroke=2.5, stroke_col=INK, bevel=(0.4, 0.2))
    screen = c.rrect((x0 + 5, y0 + 9, x1 - 5, y1 - 9), r - 5)
    _glow_screen(c, screen)
#A slim speaker slot and one round lens on the front : nothing a maker calls its own.
    cx = (x0 + x1) / 2
    c.paint(c.rrect((cx - 7, y0 + 3.5, cx + 7, y0 + 6), 1.2), INK, opacity=0.7)
    c.paint(c.circle(cx + 11, y0 + 4.8, 1.6), INK, opacity=0.8)
    return screen


@asset("sprites/iPhone12/0_smartphone.png", "prize 0: a large smartphone (generic)")
def smartphone():
    c = _device_canvas()
    screen = _phone(c, 30, 8, 82, 104, [g.hexc("f2f4f8"), g.hexc("c4cad6"), g.hexc("8f97a8")])
    c.paint(c.circle(56, 52, 14), g.WHITE, opacity=0.25)
    c.paint(c.inter(screen, c.rrect((35, 80, 77, 92), 5)), g.WHITE, opacity=0.35)
    return c.result()


@asset("sprites/iPhone12/1_tablet.png", "prize 1: a tablet (generic)")
def tablet():
    c = _device_canvas()
    shell = c.rrect((12, 14, 100, 100), 12)
    c.shadow(shell, 0, 3, 3, 0.35, INK)
    c.paint(shell, g.Lin([g.hexc("5a5f70"), g.hexc("32364a"), g.hexc("1f2233")]), stroke=2.5,
            stroke_col=INK, bevel=(0.4, 0.2))
    screen = c.rrect((19, 21, 93, 93), 7)
    _glow_screen(c, screen)
    for k in range(3):
        for j in range(3):
            c.paint(c.rrect((28 + j * 20, 30 + k * 20, 40 + j * 20, 42 + k * 20), 3), g.WHITE,
                    opacity=0.45)
    return c.result()


@asset("sprites/iPhone12/2_earbuds.png", "prize 2: wireless earbuds lying before their open "
       "charging case (generic)")
def earbuds():
    c = _device_canvas()
    case = c.rrect((22, 20, 90, 78), 22)
    c.shadow(case, 0, 3, 3, 0.35, INK)
    c.paint(case, g.Lin([g.hexc("7be3c4"), g.hexc("2cb08f"), g.hexc("17705c")]), stroke=2.5,
            stroke_col=INK, bevel=(0.45, 0.2))
    c.paint(c.rrect((24, 42, 88, 45), 1.5), INK, opacity=0.4)
    c.paint(c.circle(56, 62, 3), g.hexc("c8ffe9"))
    for cx, tip in ((36, g.hexc("ff9ab8")), (76, g.hexc("ffd36a"))):
        bud = c.ellipse((cx - 19, 72, cx + 19, 104))
        c.shadow(bud, 0, 2, 2, 0.3, INK)
        c.paint(bud, g.Lin([g.WHITE, g.hexc("dfe6ee"), g.hexc("aab4c2")]), stroke=2.2,
                stroke_col=INK, bevel=(0.5, 0.2))
        c.paint(c.ellipse((cx - 9, 80, cx + 9, 96)), tip, stroke=1.5, stroke_col=INK)
    return c.result()


@asset("sprites/iPhone12/3_laptop.png", "prize 3: a laptop (generic, no mark on the lid)")
def laptop():
    c = _device_canvas()
    lid = c.rrect((18, 18, 94, 76), 6)
    c.shadow(lid, 0, 3, 3, 0.35, INK)
    c.paint(lid, g.Lin([g.hexc("c9cfda"), g.hexc("8d95a6")]), stroke=2.5, stroke_col=INK)
    _glow_screen(c, c.rrect((23, 23, 89, 71), 3))
    base = c.poly([(10, 80), (102, 80), (108, 94), (4, 94)])
    c.shadow(base, 0, 2, 2, 0.35, INK)
    c.paint(base, g.Lin([g.hexc("e1e6ee"), g.hexc("9ba3b3")]), stroke=2.5, stroke_col=INK)
    c.paint(c.rrect((44, 84, 68, 88), 2), INK, opacity=0.35)
    return c.result()


@asset("sprites/iPhone12/4_compact_phone.png", "prize 4: a compact phone (generic)")
def compact_phone():
    c = _device_canvas()
    _phone(c, 34, 18, 78, 98, [g.hexc("ffb0c8"), g.hexc("f06a96"), g.hexc("b8335f")], r=11)
    c.paint(c.circle(56, 58, 10), g.WHITE, opacity=0.3)
    return c.result()


@asset("sprites/iPhone12/5_game_console.png", "prize 5: a game console box with its pad "
       "(generic)")
def game_console():
    c = _device_canvas()
    box = c.rrect((14, 16, 98, 70), 10)
    c.shadow(box, 0, 3, 3, 0.35, INK)
    c.paint(box, g.Lin([g.hexc("3b3f55"), g.hexc("23263a")]), stroke=2.5, stroke_col=INK,
            bevel=(0.35, 0.2))
    c.paint(c.rrect((22, 28, 70, 34), 3), g.hexc("6ee0ff"), opacity=0.9)
    c.paint(c.circle(84, 31, 4), g.hexc("7cf58a"))
    pad = c.union(c.circle(38, 88, 15), c.circle(74, 88, 15), c.rrect((38, 74, 74, 100), 10))
    c.shadow(pad, 0, 2, 2, 0.35, INK)
    c.paint(pad, g.Lin([g.hexc("fafbff"), g.hexc("cdd3e0")]), stroke=2.3, stroke_col=INK)
    c.paint(c.union(c.rrect((31, 85, 45, 90), 1.5), c.rrect((35.5, 80.5, 40.5, 94.5), 1.5)), INK)
    for dx, dy, col in ((74, 82, g.RED), (80, 88, g.BLUE), (68, 88, g.GREEN), (74, 94, g.GOLD)):
        c.paint(c.circle(dx, dy, 2.8), col, stroke=1, stroke_col=INK)
    return c.result()


@asset("sprites/iPhone12/6_handheld_console.png", "prize 6: a one-piece handheld console "
       "(generic)")
def handheld_console():
    c = _device_canvas()
    body = c.rrect((6, 30, 106, 84), 24)
    c.shadow(body, 0, 3, 3, 0.35, INK)
    c.paint(body, g.Lin([g.hexc("ffd35a"), g.hexc("f0a21c"), g.hexc("c07406")]), stroke=2.5,
            stroke_col=INK, bevel=(0.45, 0.2))
    _glow_screen(c, c.rrect((32, 36, 80, 78), 5))
    c.paint(c.union(c.rrect((12, 54, 28, 60), 1.5), c.rrect((17, 49, 23, 65), 1.5)), INK)
    for dx, dy in ((93, 50), (99, 57), (87, 57), (93, 64)):
        c.paint(c.circle(dx, dy, 3), g.WHITE, stroke=1, stroke_col=INK)
    return c.result()


@asset("sprites/iPhone12/7_vr_headset.png", "prize 7: a VR headset with its strap (generic)")
def vr_headset():
    c = _device_canvas()
    strap = c.minus(c.ellipse((4, 28, 108, 92)), c.ellipse((12, 36, 100, 84)))
    c.paint(strap, g.hexc("39404f"), stroke=1.5, stroke_col=INK)
    visor = c.rrect((16, 36, 96, 84), 20)
    c.shadow(visor, 0, 3, 3, 0.35, INK)
    c.paint(visor, g.Lin([g.WHITE, g.hexc("dde3ee"), g.hexc("a6b0c2")]), stroke=2.5,
            stroke_col=INK, bevel=(0.5, 0.2))
    glass = c.rrect((22, 44, 90, 70), 12)
    c.paint(glass, g.Lin([g.hexc("2a2f45"), g.hexc("141726")]))
    c.paint(c.rrect((28, 48, 60, 53), 2.5), g.hexc("8fd8ff"), opacity=0.55)
    c.paint(c.minus(c.rrect((46, 76, 66, 86), 6), c.circle(56, 86, 6)), INK, opacity=0.4)
    return c.result()


@asset("sprites/prizes/screen_bg.png",
       "full-screen violet backdrop of the prize screen (half size, stretched over 1080 x 2340)")
def screen_bg():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, g.Lin([g.hexc("6a36cf"), VIOLET_D, VIOLET_DD]))
#soft rays from behind the wheel
    cx, cy = w / 2, h * 0.3
    for k in range(16):
        a0 = k * 22.5
        ray = c.pie((cx - 900, cy - 900, cx + 900, cy + 900), a0, a0 + 9)
        c.paint(ray, g.WHITE, opacity=0.045)
    c.paint(full, g.Rad([g.alpha(g.hexc("ffd2ff"), 0.25), g.alpha(g.WHITE, 0.0)],
                        center=(cx, cy), radius=(w * 0.8, h * 0.35)))
    return c.result()


@asset("sprites/prizes/header_band.png", "header band of the prize screen (9-slice, 30 px)")
def header_band():
    w, h = 240, 110
    c = g.Canvas(w, h, ss=2)
    band = c.rrect((0, 4, w, h - 10), 30)
    c.shadow(band, 0, 5, 5, 0.45, g.BLACK)
    c.paint(band, g.Lin([VIOLET_L, VIOLET, VIOLET_D]), stroke=3, stroke_col=TRIM_D)
    c.gloss(band, frac=0.45, opacity=0.25, inset=4)
    return c.result()


def _panel(w, h, r, top, bottom, rim, rim_w=3):
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 8), r)
    c.shadow(body, 0, 5, 4, 0.4, g.BLACK)
    c.paint(body, g.Lin([top, bottom]), stroke=rim_w, stroke_col=rim)
    return c, body


@asset("sprites/prizes/strip_bg.png", "panel behind the prize strip (9-slice, 40 px)")
def strip_bg():
    c, body = _panel(160, 160, 36, g.hexc("7a48e0"), VIOLET_D, TRIM, 4)
    c.paint(c.minus(c.shrink(body, 6), c.shrink(body, 8)), TRIM, opacity=0.5)
    return c.result()


@asset("sprites/prizes/card.png", "one card of the prize strip (9-slice, 30 px)")
def card():
    c, body = _panel(120, 120, 24, g.WHITE, g.hexc("efe6ff"), TRIM_D, 3)
    c.gloss(body, frac=0.35, opacity=0.25, inset=3)
    return c.result()


@asset("sprites/prizes/row_bg.png", "card of one prize order row (9-slice, 40 px)")
def row_bg():
    c, body = _panel(160, 160, 32, g.WHITE, g.hexc("f1ebff"), TRIM, 4)
    c.paint(c.minus(c.shrink(body, 7), c.shrink(body, 9)), VIOLET_L, opacity=0.35)
    return c.result()


@asset("sprites/prizes/bar_fill.png", "fill of the prize progress bars (violet to gold)")
def bar_fill():
    w, h = 300, 24
    c = g.Canvas(w, h, ss=2)
    bar = c.rrect((0, 0, w, h), h / 2)
    c.paint(bar, g.Lin([VIOLET_L, VIOLET, TRIM], angle=0))
    c.gloss(bar, frac=0.5, opacity=0.4)
    return c.result()


@asset("sprites/prizes/bubble_bg.png", "glass of the prize bubble area (9-slice, 40 px)")
def bubble_bg():
    w = h = 200
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 4), 44)
    c.paint(body, g.Lin([g.alpha(g.hexc("b9e8ff"), 0.35), g.alpha(g.hexc("6a3fd6"), 0.35)]),
            stroke=3, stroke_col=g.alpha(g.WHITE, 0.6))
    c.gloss(body, frac=0.3, opacity=0.2, inset=6)
    return c.result()


@asset("sprites/prizes/cooldown_cover.png", "dark cover of a speed-up button cooling down "
       "(9-slice, 40 px)")
def cooldown_cover():
    w, h = 160, 104
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((2, 2, w - 2, h - 2), 40)
    c.paint(body, g.alpha(VIOLET_DD, 0.82), stroke=2.5, stroke_col=g.alpha(g.WHITE, 0.5))
    return c.result()


@asset("sprites/prizes/field_missing.png", "red rim round an address field left empty "
       "(9-slice, 40 px)")
def field_missing():
    w, h = 160, 112
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((2, 2, w - 2, h - 2), 40)
    c.paint(c.minus(outer, c.shrink(outer, 5)), g.RED)
    c.paint(c.minus(c.grow(c.shrink(outer, 5), 0), c.shrink(outer, 9)), g.RED_L, opacity=0.5)
    return c.result()


def _gift_symbol(c, cx, cy):
    box = c.rrect((cx - 46, cy - 6, cx + 46, cy + 50), 8)
    lid = c.rrect((cx - 54, cy - 28, cx + 54, cy - 2), 8)
    for m in (box, lid):
        c.paint(c.grow(m, 4), g.hexc("3a1046"))
        c.paint(m, g.Lin([g.WHITE, g.hexc("e3d3ff")]))
    ribbon = c.union(c.rrect((cx - 9, cy - 28, cx + 9, cy + 50), 2))
    c.paint(ribbon, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]))
    for sx in (-1, 1):
        loop = c.ellipse((cx + sx * 26 - 18, cy - 54, cx + sx * 26 + 18, cy - 26))
        c.paint(c.minus(loop, c.ellipse((cx + sx * 26 - 8, cy - 46, cx + sx * 26 + 8, cy - 34))),
                g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD)
#a small phone peeking out of the box
    c.paint(c.rrect((cx + 14, cy + 4, cx + 38, cy + 44), 5), g.hexc("2a2f45"))
    c.paint(c.rrect((cx + 17, cy + 9, cx + 35, cy + 39), 3), g.Lin(SCREEN))


@asset("sprites/prizes/entrance.png", "prize entrance \"PrizeEntrance\" of the game screen (a "
       "gift box with a device on a violet disc)")
def entrance():
    return _badge(ui.BUTTONS["purple"], _gift_symbol)
