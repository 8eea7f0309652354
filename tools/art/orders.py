"""Wallet order screens: the order list's backdrop and panel, the order row card, the stage and
ad progress bars, the countdown clock and video marks, the address form's field, error mark and
envelope, the waiting screen's hourglass and the glowing ring of the PayPal wallet hint. The
currency pictures themselves (headers, logos) belong to the wallet art."""

import math

import gfx as g
from registry import asset

# The reward layer's own family: deep green money paper with gold trim, white cards.
DEEP = g.hexc("0c3b2e")
DEEP_L = g.hexc("17604a")
TRIM = g.hexc("e7b23a")
TRIM_D = g.hexc("9a6a10")
CARD = g.hexc("ffffff")
CARD_D = g.hexc("eef6f1")
LINE = g.hexc("c7ddd2")
ORANGE = g.hexc("ff8013")
ORANGE_L = g.hexc("ffb15a")


@asset("sprites/orders/screen_bg.png",
       "full-screen backdrop of the wallet screens (half size, stretched over 1080 x 2340)")
def screen_bg():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, g.Lin([g.hexc("1f7a5c"), g.hexc("0f4a39"), g.hexc("082a21")]))
    # faint guilloche rings, like the paper of a cheque
    for k in range(18):
        r = 60 + k * 34
        ring = c.minus(c.circle(w / 2, h * 0.32, r + 1.2), c.circle(w / 2, h * 0.32, r))
        c.paint(ring, g.WHITE, opacity=0.05)
    c.paint(full, g.Rad([g.alpha(g.WHITE, 0.16), g.alpha(g.WHITE, 0.0)],
                        center=(w / 2, h * 0.18), radius=(w * 0.9, h * 0.4)))
    return c.result()


@asset("sprites/orders/panel.png",
       "body of the order list, the address form and the waiting screen (9-slice, borders 90 px)")
def panel():
    w = h = 300
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((6, 6, w - 6, h - 12), 60)
    c.shadow(outer, 0, 8, 8, 0.45, g.BLACK)
    c.paint(outer, g.Lin([g.hexc("ffe58a"), TRIM, TRIM_D]), stroke=3, stroke_col=g.hexc("5a3a04"),
            bevel=(0.5, 0.3))
    inner = c.rrect((22, 22, w - 22, h - 28), 44)
    c.paint(inner, g.Lin([g.hexc("f7fffb"), g.hexc("dff2e8")]), stroke=2.5,
            stroke_col=g.hexc("7a5a10"))
    c.paint(c.minus(inner, g.shift(inner, 0, 8 * c.ss)), DEEP, opacity=0.12)
    return c.result()


@asset("sprites/orders/title_plate.png",
       "title plate at the top of the wallet panels (9-slice, borders 70 px left/right)")
def title_plate():
    w, h = 600, 140
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((8, 8, w - 8, h - 14), 56)
    c.shadow(body, 0, 5, 5, 0.4, g.BLACK)
    c.paint(body, g.Lin([DEEP_L, DEEP]), stroke=3, stroke_col=g.hexc("03170f"))
    c.paint(c.minus(c.grow(body, -6), c.grow(body, -9)), TRIM, opacity=0.9)
    c.gloss(body, frac=0.45, opacity=0.25, inset=10)
    return c.result()


@asset("sprites/orders/balance_plate.png",
       "plate of the wallet balance in the order list and the waiting screen (9-slice, 60 px)")
def balance_plate():
    w, h = 400, 130
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 8), 50)
    c.paint(body, g.Lin([g.hexc("08261d"), g.hexc("0f3d2f")]), stroke=3, stroke_col=TRIM)
    c.paint(c.minus(body, g.shift(body, 0, -5 * c.ss)), g.WHITE, opacity=0.12)
    return c.result()


@asset("sprites/orders/row_bg.png", "card of one order row (9-slice, borders 70 px)")
def row_bg():
    w, h = 260, 260
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 12), 44)
    c.shadow(body, 0, 6, 5, 0.3, DEEP)
    c.paint(body, g.Lin([CARD, CARD_D]), stroke=3, stroke_col=LINE)
    c.paint(c.minus(body, g.shift(body, 0, -6 * c.ss)), LINE, opacity=0.8)
    return c.result()


@asset("sprites/orders/header_band.png",
       "coloured band behind a row's header artwork (9-slice, borders 40 px; tinted per stage)")
def header_band():
    w, h = 200, 120
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 4), 36)
    c.paint(body, g.Lin([g.hexc("2a9a74"), g.hexc("17604a")]))
    c.gloss(body, frac=0.5, opacity=0.3, inset=6)
    return c.result()


def _bar(colours, h=44, w=240, ring=None):
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((2, 2, w - 2, h - 2), (h - 4) / 2)
    c.paint(body, g.Lin(colours), stroke=2 if ring else 0, stroke_col=ring or g.INK)
    if not ring:
        c.gloss(body, frac=0.5, opacity=0.45, inset=3)
    return c.result()


@asset("sprites/orders/bar_track.png",
       "track of the order progress bars (9-slice, borders 22 px)")
def bar_track():
    return _bar([g.hexc("cfe0d8"), g.hexc("e6f0eb")], ring=g.hexc("9fbcae"))


@asset("sprites/orders/stage_fill.png",
       "fill of the stage progress bar, filled horizontally by code (quarter per stage)")
def stage_fill():
    img = _bar([g.hexc("7ef0a8"), g.hexc("2cc46c"), g.hexc("1b8f4b")], w=900, h=44)
    c = g.Canvas(900, 44, ss=1)
    c.img = img
    # stripes, so the bar reads as "in progress"
    for x in range(-40, 940, 36):
        stripe = c.poly([(x, 2), (x + 16, 2), (x - 4, 42), (x - 20, 42)])
        c.paint(c.inter(stripe, c.rrect((2, 2, 898, 42), 20)), g.WHITE, opacity=0.16)
    return c.result()


@asset("sprites/orders/videos_fill.png",
       "fill of the watched-ads bar, filled horizontally by code")
def videos_fill():
    return _bar([ORANGE_L, ORANGE, g.hexc("c95b06")], w=560, h=44)


@asset("sprites/orders/step_dot.png", "milestone dot on the stage progress bar")
def step_dot():
    s = 64
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 4)
    c.paint(disc, g.Lin([g.WHITE, g.hexc("dff2e8")]), stroke=3, stroke_col=g.hexc("1b8f4b"))
    c.paint(c.circle(s / 2, s / 2, s / 2 - 18), g.Lin([g.hexc("7ef0a8"), g.hexc("1b8f4b")]))
    return c.result()


@asset("sprites/orders/clock.png", "small clock before an order's countdown")
def clock():
    s = 72
    c = g.Canvas(s, s, ss=3)
    face = c.circle(s / 2, s / 2, s / 2 - 5)
    c.paint(face, g.Lin([g.WHITE, g.hexc("fff1d6")]), stroke=4, stroke_col=g.hexc("b2842f"))
    hands = c.union(c.line([(s / 2, s / 2), (s / 2, 16)], 5), c.line([(s / 2, s / 2), (52, s / 2)], 5))
    c.paint(hands, g.hexc("6b4a10"))
    c.paint(c.circle(s / 2, s / 2, 4), g.hexc("6b4a10"))
    return c.result()


@asset("sprites/orders/video.png", "video mark before an order's ad counter")
def video():
    w, h = 84, 64
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 6, w - 4, h - 6), 14)
    c.paint(body, g.Lin([ORANGE_L, ORANGE]), stroke=3, stroke_col=g.hexc("8a3a02"))
    c.paint(c.poly([(34, 20), (34, 44), (56, 32)]), g.WHITE)
    return c.result()


@asset("sprites/orders/field_bg.png", "address input field (9-slice, borders 40 px)")
def field_bg():
    w, h = 240, 120
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 6), 30)
    c.paint(body, g.Lin([g.hexc("f3f7f5"), g.WHITE]), stroke=3, stroke_col=g.hexc("9fbcae"))
    c.paint(c.minus(body, g.shift(body, 0, 5 * c.ss)), g.hexc("9fbcae"), opacity=0.4)
    return c.result()


@asset("sprites/orders/error_mark.png", "red mark beside an address field that is wrong")
def error_mark():
    s = 72
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 4)
    c.shadow(disc, 0, 2, 2, 0.3, g.BLACK)
    c.paint(disc, g.Lin([g.RED_L, g.RED, g.RED_D]), stroke=3, stroke_col=g.hexc("5a0f14"))
    c.paint(c.rrect((s / 2 - 5, 16, s / 2 + 5, 42), 5), g.WHITE)
    c.paint(c.circle(s / 2, 52, 5.5), g.WHITE)
    return c.result()


@asset("sprites/orders/envelope.png", "envelope of the address form's header")
def envelope():
    w, h = 200, 150
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((10, 20, w - 10, h - 10), 16)
    c.shadow(body, 0, 5, 4, 0.35, DEEP)
    c.paint(body, g.Lin([g.WHITE, g.hexc("e3efe9")]), stroke=4, stroke_col=DEEP)
    flap = c.poly([(14, 26), (w / 2, 88), (w - 14, 26)])
    c.paint(flap, g.Lin([g.hexc("dff2e8"), g.hexc("b7d8c8")]), stroke=4, stroke_col=DEEP)
    c.paint(c.circle(w / 2, 86, 16), g.Lin([TRIM, TRIM_D]), stroke=3, stroke_col=g.hexc("5a3a04"))
    return c.result()


@asset("sprites/orders/hourglass.png", "hourglass of the PayPal waiting screen")
def hourglass():
    w, h = 220, 300
    c = g.Canvas(w, h, ss=3)
    glass = c.smooth([(50, 40), (170, 40), (166, 80), (118, 146), (118, 154), (166, 220),
                      (170, 260), (50, 260), (54, 220), (102, 154), (102, 146), (54, 80)], 6)
    c.paint(glass, g.Lin([g.alpha(g.hexc("e6fff6"), 0.9), g.alpha(g.hexc("a9e6d0"), 0.9)]),
            stroke=4, stroke_col=DEEP)
    sand_top = c.inter(glass, c.poly([(60, 92), (160, 92), (112, 148), (108, 148)]))
    c.paint(sand_top, g.Lin([g.GOLD_L, g.GOLD]))
    sand_bottom = c.inter(glass, c.poly([(60, 256), (110, 196), (160, 256)]))
    c.paint(sand_bottom, g.Lin([g.GOLD, g.GOLD_D]))
    c.paint(c.rrect((108, 148, 112, 230), 2), g.GOLD)
    for y in (18, 252):
        cap = c.rrect((28, y, 192, y + 30), 12)
        c.paint(cap, g.Lin([g.BROWN_L, g.BROWN, g.BROWN_D]), stroke=4, stroke_col=g.hexc("3a1a08"))
    return c.result()


@asset("sprites/orders/hint_ring.png", "glowing ring of the PayPal wallet hint")
def hint_ring():
    s = 320
    c = g.Canvas(s, s, ss=2)
    ring = c.minus(c.circle(s / 2, s / 2, 130), c.circle(s / 2, s / 2, 112))
    c.glow(ring, 16, 0.8, g.GOLD)
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]))
    for k in range(8):
        a = math.radians(k * 45)
        x, y = s / 2 + 146 * math.cos(a), s / 2 + 146 * math.sin(a)
        c.paint(c.poly(g.star_pts(x, y, 10, 4, 4)), g.WHITE, opacity=0.9)
    return c.result()


@asset("sprites/orders/done_badge.png", "tick of a completed order")
def done_badge():
    s = 120
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 6)
    c.shadow(disc, 0, 3, 3, 0.3, DEEP)
    c.paint(disc, g.Lin([g.hexc("7ef0a8"), g.hexc("2cc46c"), g.hexc("1b8f4b")]), stroke=4,
            stroke_col=g.hexc("0b4d2a"))
    c.paint(c.line([(34, 62), (52, 80), (88, 42)], 12), g.WHITE)
    return c.result()
