"""Weekly outlet: the eight goods of the outlet rows (generic products of our own, no maker's
shape or mark), the outlet's shop mark (a parcel with a price tag), the game screen's outlet
entrance and the pictures of the two sale announcements."""

import math

import gfx as g
import ui
from boosts import _badge
from registry import asset

INK = g.hexc("1a1033")
TEAL = [g.hexc("7ff0d8"), g.hexc("27b59a"), g.hexc("137a68")]
ORANGE = [g.hexc("ffd08a"), g.hexc("ff9a3c"), g.hexc("d8621c")]
CARD = [g.hexc("f7e2b8"), g.hexc("e0b878"), g.hexc("b88848")]
RED = [g.hexc("ff9b8e"), g.hexc("f0504a"), g.hexc("b02a30")]
BLUE = [g.hexc("a8dcff"), g.hexc("46a2f5"), g.hexc("2468c8")]
GREY = [g.hexc("f2f4f8"), g.hexc("c4cad6"), g.hexc("8f97a8")]
DARK = [g.hexc("5a5f70"), g.hexc("32364a"), g.hexc("1f2233")]
GOODS = 112


def _canvas():
    return g.Canvas(GOODS, GOODS, ss=4)


def _body(c, m, colours, shadow=True):
    if shadow:
        c.shadow(m, 0, 3, 3, 0.35, INK)
    c.paint(m, g.Lin(colours), stroke=2.5, stroke_col=INK, bevel=(0.4, 0.2))


@asset("sprites/outlet/0_backpack.png", "outlet good 0: a backpack (generic)")
def backpack():
    c = _canvas()
    strap = c.arc((36, 8, 76, 40), 180, 360, 6)
    c.paint(c.grow(strap, 2), INK)
    c.paint(strap, g.Lin(TEAL))
    bag = c.rrect((22, 22, 90, 104), 20)
    _body(c, bag, TEAL)
    pocket = c.rrect((34, 62, 78, 96), 10)
    c.paint(pocket, g.Lin([g.hexc("5fd8be"), g.hexc("1d9a82")]), stroke=2, stroke_col=INK)
    c.paint(c.rrect((40, 60, 72, 66), 3), INK, opacity=0.8)
    c.paint(c.circle(56, 44, 4), g.GOLD)
    c.gloss(bag, frac=0.45, opacity=0.28, inset=3)
    return c.result()


@asset("sprites/outlet/1_headphones.png", "outlet good 1: over-ear headphones (generic)")
def headphones():
    c = _canvas()
    band = c.arc((18, 14, 94, 90), 180, 360, 9)
    c.paint(c.grow(band, 2), INK)
    c.paint(band, g.Lin(DARK))
    for x in (16, 72):
        cup = c.rrect((x, 52, x + 24, 96), 10)
        _body(c, cup, RED)
        c.paint(c.rrect((x + (14 if x < 50 else 2), 58, x + (22 if x < 50 else 10), 90), 4), INK,
                opacity=0.65)
    return c.result()


@asset("sprites/outlet/2_sneakers.png", "outlet good 2: a running shoe (generic)")
def sneakers():
    c = _canvas()
    upper = c.smooth([(14, 78), (20, 44), (42, 40), (56, 58), (84, 66), (100, 76), (98, 88), (14, 88)])
    _body(c, upper, BLUE)
    sole = c.rrect((10, 84, 102, 98), 6)
    c.paint(sole, g.Lin([g.WHITE, g.hexc("d6dce6")]), stroke=2.5, stroke_col=INK)
    for i in range(3):
        c.paint(c.line([(34 + i * 9, 52 + i * 3), (44 + i * 9, 56 + i * 3)], 2.5), g.WHITE)
    c.paint(c.smooth([(26, 70), (50, 66), (78, 74), (60, 80), (30, 80)]), g.WHITE, opacity=0.8)
    return c.result()


@asset("sprites/outlet/3_watch.png", "outlet good 3: a wristwatch (generic)")
def watch():
    c = _canvas()
    strap = c.rrect((40, 6, 72, 106), 10)
    c.paint(strap, g.Lin(DARK), stroke=2.5, stroke_col=INK)
    case = c.circle(56, 56, 32)
    _body(c, case, [g.GOLD_L, g.GOLD, g.GOLD_D])
    face = c.circle(56, 56, 25)
    c.paint(face, g.Lin([g.WHITE, g.hexc("e6ecf4")]), stroke=2, stroke_col=INK)
    for k in range(12):
        a = math.radians(k * 30)
        c.paint(c.circle(56 + 20 * math.sin(a), 56 - 20 * math.cos(a), 1.6), INK)
    c.paint(c.line([(56, 56), (56, 38)], 3), INK)
    c.paint(c.line([(56, 56), (68, 60)], 3), INK)
    c.paint(c.circle(56, 56, 3), g.hexc("c42e35"))
    return c.result()


@asset("sprites/outlet/4_blender.png", "outlet good 4: a kitchen blender (generic)")
def blender():
    c = _canvas()
    jar = c.poly([(30, 14), (82, 14), (74, 70), (38, 70)])
    c.paint(jar, g.Lin([g.hexc("dff6ff"), g.hexc("a6d8f0")]), opacity=0.9, stroke=2.5,
            stroke_col=INK)
    c.paint(c.poly([(36, 40), (76, 40), (73, 68), (39, 68)]), g.Lin(ORANGE), opacity=0.9)
    c.paint(c.rrect((28, 8, 84, 18), 4), g.Lin(DARK), stroke=2, stroke_col=INK)
    base = c.rrect((26, 70, 86, 104), 10)
    _body(c, base, RED)
    c.paint(c.circle(56, 87, 7), g.WHITE, stroke=2, stroke_col=INK)
    c.gloss(jar, frac=0.5, opacity=0.35, inset=3)
    return c.result()


@asset("sprites/outlet/5_camera.png", "outlet good 5: a compact camera (generic)")
def camera():
    c = _canvas()
    c.paint(c.rrect((26, 24, 50, 36), 4), g.Lin(DARK), stroke=2, stroke_col=INK)
    body = c.rrect((10, 32, 102, 94), 14)
    _body(c, body, GREY)
    c.paint(c.rrect((10, 44, 102, 80), 2), g.Lin(DARK), opacity=0.9)
    lens = c.circle(58, 62, 24)
    c.paint(lens, g.Lin(DARK), stroke=3, stroke_col=INK)
    c.paint(c.circle(58, 62, 15), g.Lin([g.hexc("5fe3ff"), g.hexc("3a7cf0"), g.hexc("1c2a60")]))
    c.paint(c.circle(52, 56, 4), g.WHITE, opacity=0.8)
    c.paint(c.circle(90, 40, 4), g.hexc("f4584c"))
    return c.result()


@asset("sprites/outlet/6_tablet.png", "outlet good 6: a drawing tablet with its pen (generic)")
def drawing_tablet():
    c = _canvas()
    pad = c.rrect((10, 20, 96, 92), 12)
    _body(c, pad, DARK)
    area = c.rrect((20, 30, 86, 82), 6)
    c.paint(area, g.Lin([g.hexc("3a4260"), g.hexc("252b44")]))
    c.paint(c.line([(28, 70), (42, 50), (56, 64), (74, 40)], 3.5, smooth=True), g.hexc("5fe3ff"))
    pen = c.poly([(92, 14), (102, 24), (70, 86), (62, 90), (62, 80)])
    c.paint(pen, g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2, stroke_col=INK)
    return c.result()


@asset("sprites/outlet/7_bicycle.png", "outlet good 7: a bicycle (generic)")
def bicycle():
    c = _canvas()
    for x in (28, 84):
        tyre = c.minus(c.circle(x, 72, 22), c.circle(x, 72, 16))
        c.paint(c.grow(tyre, 1), INK)
        c.paint(c.circle(x, 72, 3), INK)
        for k in range(6):
            a = math.radians(k * 60)
            c.paint(c.line([(x, 72), (x + 15 * math.cos(a), 72 + 15 * math.sin(a))], 1.2), INK,
                    opacity=0.6)
    frame = [(28, 72), (50, 44), (78, 44), (84, 72), (56, 74), (28, 72)]
    c.paint(c.line(frame, 6), INK)
    c.paint(c.line(frame, 4), g.hexc("f0504a"))
    c.paint(c.line([(56, 74), (50, 44)], 4), g.hexc("f0504a"))
    c.paint(c.rrect((42, 34, 60, 40), 3), INK)
    c.paint(c.line([(78, 44), (74, 28), (86, 26)], 4), INK)
    return c.result()


def _parcel(c, cx, cy, w, h):
    """A closed carton with tape, seen from the front."""
    box = c.rrect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), w * 0.08)
    c.shadow(box, 0, 4, 4, 0.35, INK)
    c.paint(box, g.Lin(CARD), stroke=3, stroke_col=g.hexc("5a3a14"), bevel=(0.35, 0.2))
    c.paint(c.rrect((cx - w * 0.09, cy - h / 2, cx + w * 0.09, cy + h / 2), 2),
            g.Lin([g.hexc("fff3d0"), g.hexc("e8d09a")]), opacity=0.9)
    c.paint(c.rrect((cx - w / 2, cy - h * 0.12, cx + w / 2, cy - h * 0.06), 1), g.hexc("5a3a14"),
            opacity=0.35)
    return box


def _tag(c, cx, cy, s, rot=-20):
    """A round-cornered price tag with its eyelet and a percent sign."""
    pts = [(cx - s, cy - s * 0.6), (cx + s * 0.55, cy - s * 0.6), (cx + s, cy),
           (cx + s * 0.55, cy + s * 0.6), (cx - s, cy + s * 0.6)]
    tag = c.poly(g.rot_pts(pts, cx, cy, rot))
    c.paint(c.grow(tag, 3), INK)
    c.paint(tag, g.Lin(RED), bevel=(0.4, 0.2))
    ex, ey = g.rot_pts([(cx + s * 0.55, cy)], cx, cy, rot)[0]
    c.paint(c.circle(ex, ey, s * 0.13), g.WHITE)
    pct = c.text("%", (cx - s * 0.2, cy + s * 0.02), int(s * 1.0), g.DISPLAY)
    c.paint(pct, g.WHITE)


def _shop_symbol(c, cx, cy):
    _parcel(c, cx - 6, cy + 10, 100, 78)
    _tag(c, cx + 34, cy - 34, 30)


@asset("sprites/outlet/entrance.png",
       "outlet entrance \"AmazonOutletEntrance\" of the game screen (a parcel with a sale tag on "
       "a teal disc)")
def entrance():
    return _badge((g.hexc("b8fff0"), g.hexc("3cc8aa"), g.hexc("178a74"), g.hexc("0e5a4c")),
                  _shop_symbol)


@asset("sprites/outlet/mark.png", "the outlet's shop mark: a parcel with a sale tag")
def mark():
    c = g.Canvas(160, 160, ss=4)
    _parcel(c, 72, 92, 116, 90)
    _tag(c, 116, 44, 34)
    return c.result()


def _rays(c, w, h, cx, cy, colour, clip, n=16, opacity=0.18):
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + math.pi / n
        r = max(w, h)
        ray = c.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                      (cx + r * math.cos(a1), cy + r * math.sin(a1))])
        c.paint(c.inter(ray, clip), colour, opacity=opacity)


def _banner(colours, stack):
    w, h = 640, 340
    c = g.Canvas(w, h, ss=2)
    frame = c.rrect((6, 6, w - 6, h - 10), 36)
    c.shadow(frame, 0, 5, 5, 0.4, INK)
    c.paint(frame, g.Lin(colours, angle=70), stroke=4, stroke_col=g.GOLD_D)
    inner = c.shrink(frame, 10)
    _rays(c, w, h, w / 2, h * 0.62, g.WHITE, inner)
    c.paint(c.minus(frame, inner), g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]))
    stack(c, w, h)
    c.gloss(inner, frac=0.4, opacity=0.18, inset=14)
    return c.result()


def _sale_stack(c, w, h):
    # parcels piled up, waiting for the week's sale
    _parcel(c, w * 0.34, h * 0.70, 150, 110)
    _parcel(c, w * 0.64, h * 0.72, 130, 100)
    _parcel(c, w * 0.50, h * 0.40, 120, 90)
    _tag(c, w * 0.80, h * 0.30, 44, rot=-16)
    for x, y, r in ((90, 70, 14), (560, 210, 10), (140, 250, 9)):
        c.paint(c.poly(g.star_pts(x, y, r, r * 0.45, 5)), g.GOLD_L)


def _deal_stack(c, w, h):
    # an open carton with the goods rising out of it
    box = _parcel(c, w * 0.5, h * 0.70, 230, 140)
    for dx, dy, s in ((-70, -120, 1.0), (70, -120, 1.0), (0, -150, 1.2)):
        c.paint(c.circle(w * 0.5 + dx, h * 0.70 + dy, 40 * s), g.WHITE, opacity=0.35)
    c.paint(c.poly([(w * 0.5 - 115, h * 0.70 - 70), (w * 0.5 - 160, h * 0.70 - 110),
                    (w * 0.5 - 40, h * 0.70 - 110), (w * 0.5, h * 0.70 - 70)]), g.Lin(CARD),
            stroke=3, stroke_col=g.hexc("5a3a14"))
    c.paint(c.poly([(w * 0.5 + 115, h * 0.70 - 70), (w * 0.5 + 160, h * 0.70 - 110),
                    (w * 0.5 + 40, h * 0.70 - 110), (w * 0.5, h * 0.70 - 70)]), g.Lin(CARD),
            stroke=3, stroke_col=g.hexc("5a3a14"))
    del box
    _tag(c, w * 0.18, h * 0.30, 46, rot=14)
    _tag(c, w * 0.82, h * 0.32, 40, rot=-18)
    for x, y, r in ((w * 0.5, 46, 16), (240, 96, 10), (400, 90, 12), (80, 250, 10),
                    (566, 250, 9)):
        c.paint(c.poly(g.star_pts(x, y, r, r * 0.45, 5)), g.GOLD_L)


@asset("sprites/outlet/sale_banner.png",
       "picture of the super-sale announcement (parcels piled up for the week's sale)")
def sale_banner():
    return _banner([g.hexc("3cc8aa"), g.hexc("178a74"), g.hexc("0e4a44")], _sale_stack)


@asset("sprites/outlet/deals_banner.png",
       "picture of the deal-days announcement (an open parcel with sale tags and stars)")
def deals_banner():
    return _banner([g.hexc("ffb85c"), g.hexc("f0702c"), g.hexc("a8361c")], _deal_stack)


@asset("sprites/outlet/header_band.png", "the outlet's header band (9-slice, 30 px)")
def header_band():
    w, h = 240, 110
    c = g.Canvas(w, h, ss=3)
    band = c.rrect((0, 4, w, h - 4), 30)
    c.shadow(band, 0, 4, 4, 0.4, INK)
    c.paint(band, g.Lin([g.hexc("27b59a"), g.hexc("137a68"), g.hexc("0b4a40")]), stroke=3,
            stroke_col=g.GOLD_D)
    c.gloss(band, frac=0.45, opacity=0.25, inset=4)
    return c.result()


@asset("sprites/outlet/screen_bg.png", "backdrop of the outlet panel (deep teal with parcels)")
def screen_bg():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, g.Lin([g.hexc("1c6e66"), g.hexc("0f4a48"), g.hexc("082c30")], angle=90))
    for row in range(9):
        for col in range(5):
            x = col * 120 + (60 if row % 2 else 0) + 10
            y = row * 140 + 40
            m = c.rrect((x, y, x + 46, y + 36), 5)
            c.paint(m, g.WHITE, opacity=0.05)
            c.paint(c.rrect((x + 19, y, x + 27, y + 36), 1), g.WHITE, opacity=0.05)
    return c.result()
