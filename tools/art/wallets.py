"""Wallet art of the reward layer: the three localised currency sets (first wallet blue cash,
second wallet dark gift card, third wallet orange crypto coin) under imgs/En/P1..P3, and the
shared pieces of the reward popups and effects under sprites/cashout/.

Every wallet is our own generic design: a coin or card emblem, no brand marks. The pictures carry
no words: the wallet's name is a text of the template over them, so it follows the language.
"""

import math

import gfx as g
from money import _coin_sprite
from registry import asset

# (light, mid, dark, ink) of each wallet set.
SETS = {
    "P1": (g.hexc("9ccfff"), g.hexc("2f7fe0"), g.hexc("1869d0"), g.hexc("0d3b7a")),
    "P2": (g.hexc("ffd08a"), g.hexc("3a3f4a"), g.hexc("1c1f26"), g.hexc("0b0b0b")),
    "P3": (g.hexc("ffe0a0"), g.hexc("f6a530"), g.hexc("f18f10"), g.hexc("7a4300")),
}


def _emblem(c, cx, cy, r, key):
    """The wallet's round emblem: a coin disc with its sign."""
    light, mid, dark, ink = SETS[key]
    disc = c.circle(cx, cy, r)
    c.shadow(disc, 0, r * 0.08, r * 0.06, 0.35, ink)
    c.paint(disc, g.Lin([light, mid, dark]), stroke=r * 0.08, stroke_col=ink, bevel=(0.5, 0.25))
    inner = c.circle(cx, cy, r * 0.72)
    c.paint(c.minus(c.circle(cx, cy, r * 0.78), inner), g.WHITE, opacity=0.55)
    if key == "P1":
        s = c.text("$", (cx, cy + r * 0.02), r * 1.1, g.BOLD)
        c.paint(s, g.WHITE)
    elif key == "P2":
        box = c.rrect((cx - r * 0.45, cy - r * 0.1, cx + r * 0.45, cy + r * 0.45), r * 0.06)
        lid = c.rrect((cx - r * 0.52, cy - r * 0.3, cx + r * 0.52, cy - r * 0.08), r * 0.06)
        c.paint(box, g.WHITE)
        c.paint(lid, g.WHITE)
        c.paint(c.rrect((cx - r * 0.08, cy - r * 0.3, cx + r * 0.08, cy + r * 0.45), 0),
                g.hexc("ff9a2a"))
    else:
        s = c.text("B", (cx, cy + r * 0.02), r * 1.0, g.BOLD)
        bars = c.union(c.rrect((cx - r * 0.16, cy - r * 0.62, cx - r * 0.04, cy + r * 0.62), 0),
                       c.rrect((cx + r * 0.04, cy - r * 0.62, cx + r * 0.16, cy + r * 0.62), 0))
        c.paint(c.union(s, bars), g.WHITE)
    c.gloss(disc, frac=0.45, opacity=0.3, inset=r * 0.12)


def _bg(key):
    light, mid, dark, ink = SETS[key]
    w, h = 920, 1240
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((14, 14, w - 14, h - 20), 60)
    c.shadow(body, 0, 8, 10, 0.45, g.BLACK)
    c.paint(body, g.Lin([g.WHITE, g.hexc("eef3f8")]), stroke=5, stroke_col=ink)
    band = c.inter(body, c.rrect((0, 0, w, 330), 0))
    c.paint(band, g.Lin([light, mid, dark], angle=90))
    # soft rays behind the emblem area
    for k in range(12):
        a0 = k * 30
        ray = c.pie((w / 2 - 520, 170 - 520, w / 2 + 520, 170 + 520), a0, a0 + 12)
        c.paint(c.inter(ray, band), g.WHITE, opacity=0.12)
    c.paint(c.minus(body, g.shift(body, 0, 4 * c.ss)), g.WHITE, opacity=0.4)
    # the amount well in the middle of the card
    well = c.rrect((90, 560, w - 90, 760), 40)
    c.paint(well, g.alpha(dark, 40))
    return c.result()


def _logo(key):
    """The popup's wallet plate: the emblem on the left, room on the right for the wallet's word."""
    light, mid, dark, ink = SETS[key]
    w, h = 420, 140
    c = g.Canvas(w, h, ss=3)
    pill = c.rrect((8, 14, w - 8, h - 14), (h - 28) / 2)
    c.shadow(pill, 0, 4, 4, 0.3, ink)
    c.paint(pill, g.WHITE, stroke=4, stroke_col=ink)
    _emblem(c, 70, h / 2, 52, key)
    return c.result()


def _video(key):
    w, h = 84, 60
    c = g.Canvas(w, h, ss=4)
    body = c.rrect((4, 10, 56, 50), 9)
    lens = c.poly([(58, 30), (80, 14), (80, 46)])
    shape = c.union(body, lens)
    c.paint(shape, g.WHITE, stroke=3, stroke_col=SETS[key][3])
    c.paint(c.poly([(24, 20), (24, 40), (40, 30)]), SETS[key][2])
    return c.result()


def _double(key):
    light, mid, dark, ink = SETS[key]
    w, h = 132, 84
    c = g.Canvas(w, h, ss=3)
    tag = c.rrect((6, 6, w - 6, h - 8), 24)
    c.shadow(tag, 0, 3, 3, 0.35, g.BLACK)
    c.paint(tag, g.Lin([g.hexc("ff9a8a"), g.hexc("ef4b4b"), g.hexc("a8232d")]), stroke=3.5,
            stroke_col=g.hexc("5a0e14"), bevel=(0.5, 0.25))
    t = c.text("x2", (w / 2, h / 2 - 2), 54, g.BOLD)
    c.paint(t, g.WHITE, stroke=2.5, stroke_col=g.hexc("5a0e14"))
    c.gloss(tag, frac=0.45, opacity=0.3, inset=6)
    return c.result()


def _btn(key):
    """The wallet button on the game screen: an emblem and a plate for the balance."""
    light, mid, dark, ink = SETS[key]
    w, h = 330, 116
    c = g.Canvas(w, h, ss=3)
    plate = c.rrect((48, 22, w - 8, h - 16), (h - 38) / 2)
    c.shadow(plate, 0, 5, 5, 0.4, g.BLACK)
    c.paint(plate, g.Lin([g.alpha(g.hexc("23303a"), 235), g.alpha(g.hexc("10171d"), 235)]),
            stroke=4, stroke_col=dark)
    c.paint(c.minus(plate, g.shift(plate, 0, 3 * c.ss)), g.WHITE, opacity=0.2)
    plus = c.circle(w - 40, h / 2 + 3, 20)
    c.paint(plus, g.Lin([g.hexc("a6f07a"), g.hexc("4cc74f")]), stroke=2.5, stroke_col=g.hexc("17602a"))
    cross = c.union(c.rrect((w - 52, h / 2, w - 28, h / 2 + 6), 2),
                    c.rrect((w - 43, h / 2 - 9, w - 37, h / 2 + 15), 2))
    c.paint(cross, g.WHITE)
    _emblem(c, 56, h / 2, 48, key)
    return c.result()


def _top(key, variant):
    """Header banner of a wallet's order list; the second variant carries a progress ribbon, the
    first leaves the band under the emblem free for the wallet's name."""
    light, mid, dark, ink = SETS[key]
    w, h = 1080, 380
    c = g.Canvas(w, h, ss=2)
    band = c.rrect((0, 0, w, h - 20), 0)
    c.paint(band, g.Lin([light, mid, dark], angle=90))
    for k in range(16):
        a0 = k * 22.5
        ray = c.pie((w / 2 - 800, 150 - 800, w / 2 + 800, 150 + 800), a0, a0 + 9)
        c.paint(c.inter(ray, band), g.WHITE, opacity=0.1)
    edge = c.poly([(0, h - 60), (w, h - 110), (w, h), (0, h)])
    c.paint(edge, g.WHITE)
    _emblem(c, w / 2, 150, 96 if variant == 2 else 84, key)
    if variant == 4:
        ribbon = c.rrect((240, 262, w - 240, 330), 34)
        c.shadow(ribbon, 0, 4, 4, 0.35, ink)
        c.paint(ribbon, g.Lin([g.hexc("fff08a"), g.hexc("ffc530"), g.hexc("f09a12")]), stroke=3,
                stroke_col=ink)
        for i in range(5):
            star = c.poly(g.star_pts(340 + i * 100, 296, 22, 10, 5))
            c.paint(star, g.WHITE, stroke=2, stroke_col=ink)
    return c.result()


def _email(key):
    light, mid, dark, ink = SETS[key]
    w, h = 104, 78
    c = g.Canvas(w, h, ss=4)
    body = c.rrect((6, 8, w - 6, h - 8), 10)
    c.paint(body, g.WHITE, stroke=3.5, stroke_col=dark)
    flap = c.poly([(12, 12), (w / 2, 42), (w - 12, 12)])
    c.paint(flap, g.Lin([light, mid]), stroke=2.5, stroke_col=dark)
    return c.result()


for _key in SETS:
    _name = {"P1": "first", "P2": "second", "P3": "third"}[_key]
    asset(f"imgs/En/{_key}/Bg.png", f"{_name} wallet's reward popup card; English fallback")(
        lambda k=_key: _bg(k))
    asset(f"imgs/En/{_key}/paypal_icon_001.png",
          f"{_name} wallet's emblem on the reward popup (native size; the word beside it is a "
          f"text of the template)")(
              lambda k=_key: _logo(k))
    asset(f"imgs/En/{_key}/Video.png", f"video mark on the {_name} wallet's ad buttons")(
        lambda k=_key: _video(k))
    asset(f"imgs/En/{_key}/Double.png", f"x2 tag on the {_name} wallet's doubling button")(
        lambda k=_key: _double(k))
    # The third wallet's button is a compact chip of the bitcoin art (btc.py): four wallets
    # share the top band.
    if _key != "P3":
        asset(f"imgs/En/{_key}/Btn.png", f"{_name} wallet's button on the game screen")(
            lambda k=_key: _btn(k))
    asset(f"imgs/En/{_key}/PaypalTop2.png",
          f"{_name} wallet's order list header (the wallet's name is a text over its lower band)")(
        lambda k=_key: _top(k, 2))
    asset(f"imgs/En/{_key}/PaypalTop4.png",
          f"{_name} wallet's order list header with the progress ribbon")(lambda k=_key: _top(k, 4))
    asset(f"imgs/En/{_key}/Email_Icon.png", f"envelope of the {_name} wallet's e-mail field")(
        lambda k=_key: _email(k))


@asset("imgs/En/P3/Coin.png", "third wallet's coin (orange, crypto sign); English fallback")
def coin_p3():
    def sym(c, cx, cy, r):
        s = c.text("B", (cx, cy + r * 0.02), r * 1.05, g.BOLD)
        bars = c.union(c.rrect((cx - r * 0.16, cy - r * 0.66, cx - r * 0.04, cy + r * 0.66), 0),
                       c.rrect((cx + r * 0.04, cy - r * 0.66, cx + r * 0.16, cy + r * 0.66), 0))
        c.paint(c.union(s, bars), g.Lin([g.WHITE, g.hexc("ffe0a0")]))

    return _coin_sprite(160, g.hexc("ffb845"), g.hexc("f18f10"), g.hexc("7a4300"), sym)


@asset("sprites/cashout/sparkle.png", "celebration sparkle of the reward popups")
def sparkle():
    s = 96
    c = g.Canvas(s, s, ss=4)
    star = c.poly(g.star_pts(s / 2, s / 2, s * 0.48, s * 0.1, 4))
    c.glow(star, 6, 0.6, g.GOLD_L)
    c.paint(star, g.Lin([g.WHITE, g.GOLD_L]))
    return c.result()


@asset("sprites/cashout/halo.png", "turning halo behind the diamond reward")
def halo():
    s = 900
    c = g.Canvas(s, s, ss=2)
    rays = c.mask()
    for k in range(18):
        rays = c.union(rays, c.pie((0, 0, s, s), k * 20, k * 20 + 9))
    fade = c.circle(s / 2, s / 2, s / 2)
    c.paint(c.inter(rays, fade), g.Rad([g.alpha(g.WHITE, 230), g.alpha(g.hexc("9ccfff"), 0)]))
    return c.result()


@asset("sprites/cashout/diamond.png", "the diamond of the diamond reward popup")
def diamond():
    w, h = 300, 260
    c = g.Canvas(w, h, ss=3)
    outline = c.poly([(60, 20), (240, 20), (290, 90), (150, 245), (10, 90)])
    c.shadow(outline, 0, 8, 6, 0.35, g.hexc("0d3b7a"))
    c.paint(outline, g.Lin([g.hexc("dff4ff"), g.hexc("6cc4ff"), g.hexc("2f7fe0")], angle=90),
            stroke=5, stroke_col=g.hexc("0d3b7a"))
    facets = [
        [(60, 20), (110, 90), (10, 90)],
        [(150, 20), (110, 90), (190, 90)],
        [(240, 20), (190, 90), (290, 90)],
        [(110, 90), (150, 245), (190, 90)],
    ]
    for i, f in enumerate(facets):
        c.paint(c.poly(f), g.WHITE, opacity=0.45 if i % 2 == 0 else 0.2)
    return c.result()


@asset("sprites/cashout/diamond_coin.png", "small diamond flown to the diamond wallet")
def diamond_coin():
    w = 120
    c = g.Canvas(w, w, ss=4)
    outline = c.poly([(24, 22), (96, 22), (114, 48), (60, 106), (6, 48)])
    c.paint(outline, g.Lin([g.hexc("dff4ff"), g.hexc("6cc4ff"), g.hexc("2f7fe0")], angle=90),
            stroke=3.5, stroke_col=g.hexc("0d3b7a"))
    c.paint(c.poly([(24, 22), (44, 48), (6, 48)]), g.WHITE, opacity=0.5)
    return c.result()


@asset("sprites/cashout/prize.png", "the generic phone of the prize reward popup")
def prize():
    w, h = 340, 560
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((30, 20, w - 30, h - 20), 52)
    c.shadow(body, 0, 10, 10, 0.45, g.BLACK)
    c.paint(body, g.Lin([g.hexc("5a6670"), g.hexc("23303a")]), stroke=5, stroke_col=g.BLACK)
    screen = c.rrect((48, 40, w - 48, h - 40), 38)
    c.paint(screen, g.Lin([g.hexc("9a5ce6"), g.hexc("3a8cf0"), g.hexc("2cc4a6")], angle=70))
    for i in range(4):
        for j in range(5):
            app = c.rrect((76 + i * 50, 110 + j * 62, 112 + i * 50, 146 + j * 62), 10)
            c.paint(app, g.WHITE, opacity=0.35)
    c.paint(c.rrect((w / 2 - 40, 52, w / 2 + 40, 68), 8), g.BLACK)
    c.gloss(screen, frac=0.4, opacity=0.25, inset=6)
    return c.result()


@asset("sprites/cashout/prize_coin.png", "small gift flown to the prize wallet")
def prize_coin():
    w = 120
    c = g.Canvas(w, w, ss=4)
    box = c.rrect((18, 46, 102, 108), 8)
    lid = c.rrect((12, 30, 108, 50), 6)
    c.paint(box, g.Lin([g.hexc("d4b5ff"), g.hexc("9a5ce6")]), stroke=3, stroke_col=g.hexc("43227a"))
    c.paint(lid, g.Lin([g.hexc("e4c9ff"), g.hexc("a66cf0")]), stroke=3, stroke_col=g.hexc("43227a"))
    c.paint(c.rrect((52, 30, 68, 108), 0), g.GOLD)
    bow = c.union(c.ellipse((28, 8, 60, 34)), c.ellipse((60, 8, 92, 34)))
    c.paint(bow, g.GOLD, stroke=2.5, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/cashout/popup_panel.png", "plain card of the diamond and prize popups")
def popup_panel():
    w, h = 920, 1300
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((14, 14, w - 14, h - 20), 64)
    c.shadow(body, 0, 8, 10, 0.45, g.BLACK)
    c.paint(body, g.Lin([g.hexc("3b2a6f"), g.hexc("1d1340")]), stroke=5, stroke_col=g.GOLD_D)
    c.paint(c.minus(body, g.shift(body, 0, 4 * c.ss)), g.WHITE, opacity=0.25)
    return c.result()


@asset("sprites/cashout/bar_back.png", "track of the popup's progress bar (9-slice, borders 30 px)")
def bar_back():
    w, h = 700, 64
    c = g.Canvas(w, h, ss=3)
    c.paint(c.rrect((4, 4, w - 4, h - 4), 28), g.hexc("d8e2ea"), stroke=3, stroke_col=g.hexc("8a98a8"))
    return c.result()


@asset("sprites/cashout/bar_fill.png", "fill of the popup's progress bar (filled horizontally)")
def bar_fill():
    w, h = 700, 64
    c = g.Canvas(w, h, ss=3)
    fill = c.rrect((8, 8, w - 8, h - 8), 24)
    c.paint(fill, g.Lin([g.hexc("a6f07a"), g.hexc("4cc74f"), g.hexc("22923a")], angle=90))
    c.gloss(fill, frac=0.5, opacity=0.35, inset=4)
    return c.result()
