"""The bitcoin wallet's screens: the screen's night-sky backdrop with amber glow, the amber-trimmed
panel and title plate, the balance card, the big golden coin with our own crossed-B mark, the
address form's key badge and the confirmation's question seal. The wallet button, coin and row
headers of the third wallet belong to the wallet art."""

import math

import gfx as g
from money import _coin_sprite
from registry import asset

NIGHT = g.hexc("141b33")
NIGHT_L = g.hexc("26305a")
AMBER = g.hexc("f7a325")
AMBER_L = g.hexc("ffd27a")
AMBER_D = g.hexc("b0650a")
AMBER_DD = g.hexc("5a3204")
CREAM = g.hexc("fffaf0")
CREAM_D = g.hexc("f6ead2")


def _crossed_b(c, cx, cy, r, ink_top, ink_bottom):
    """Our own bitcoin-like mark: a bold B crossed by two short bars above and below."""
    letter = c.text("B", (cx + r * 0.03, cy - r * 0.06), r * 1.15, g.BOLD)
    bars = c.mask()
    for dx in (-0.14, 0.1):
        bars = c.union(bars,
                       c.rrect((cx + r * (dx - 0.05), cy - r * 0.76, cx + r * (dx + 0.05),
                                cy - r * 0.4), r * 0.03),
                       c.rrect((cx + r * (dx - 0.05), cy + r * 0.3, cx + r * (dx + 0.05),
                                cy + r * 0.66), r * 0.03))
    c.paint(c.union(letter, bars), g.Lin([ink_top, ink_bottom]))


@asset("sprites/btc/screen_bg.png",
       "full-screen backdrop of the bitcoin screens (half size, stretched over 1080 x 2340)")
def screen_bg():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, g.Lin([NIGHT_L, NIGHT, g.hexc("0a0e1e")]))
    # a faint ledger grid with nodes at the crossings, like a chain of blocks
    for x in range(30, w, 60):
        c.paint(c.rrect((x, 0, x + 1.2, h), 0), g.WHITE, opacity=0.04)
    for y in range(30, h, 60):
        c.paint(c.rrect((0, y, w, y + 1.2), 0), g.WHITE, opacity=0.04)
    for i, x in enumerate(range(30, w, 60)):
        for j, y in enumerate(range(30, h, 60)):
            if (i * 7 + j * 3) % 5 == 0:
                c.paint(c.circle(x + 0.6, y + 0.6, 3), AMBER_L, opacity=0.16)
    c.paint(full, g.Rad([g.alpha(AMBER, 0.35), g.alpha(AMBER, 0.0)],
                        center=(w / 2, h * 0.2), radius=(w * 0.85, h * 0.35)))
    return c.result()


@asset("sprites/btc/panel.png",
       "body of the bitcoin screen and its address form (9-slice, borders 90 px)")
def panel():
    w = h = 300
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((6, 6, w - 6, h - 12), 60)
    c.shadow(outer, 0, 8, 8, 0.5, g.BLACK)
    c.paint(outer, g.Lin([AMBER_L, AMBER, AMBER_D]), stroke=3, stroke_col=AMBER_DD,
            bevel=(0.5, 0.3))
    inner = c.rrect((22, 22, w - 22, h - 28), 44)
    c.paint(inner, g.Lin([CREAM, CREAM_D]), stroke=2.5, stroke_col=g.hexc("8a5410"))
    c.paint(c.minus(inner, g.shift(inner, 0, 8 * c.ss)), NIGHT, opacity=0.12)
    return c.result()


@asset("sprites/btc/title_plate.png",
       "title plate at the top of the bitcoin panels (9-slice, borders 70 px left/right)")
def title_plate():
    w, h = 600, 140
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((8, 8, w - 8, h - 14), 56)
    c.shadow(body, 0, 5, 5, 0.4, g.BLACK)
    c.paint(body, g.Lin([NIGHT_L, NIGHT]), stroke=3, stroke_col=g.hexc("05081a"))
    c.paint(c.minus(c.grow(body, -6), c.grow(body, -9)), AMBER, opacity=0.95)
    c.gloss(body, frac=0.45, opacity=0.22, inset=10)
    return c.result()


@asset("sprites/btc/balance_card.png",
       "card of the bitcoin balance and its dollar value (9-slice, borders 70 px)")
def balance_card():
    w, h = 400, 240
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 10), 56)
    c.shadow(body, 0, 5, 4, 0.35, g.BLACK)
    c.paint(body, g.Lin([NIGHT_L, NIGHT]), stroke=3, stroke_col=AMBER)
    c.paint(c.minus(body, g.shift(body, 0, -6 * c.ss)), g.WHITE, opacity=0.10)
    # a thin amber rule between the balance and the dollar line
    c.paint(c.rrect((70, h * 0.56, w - 70, h * 0.56 + 2), 1), AMBER, opacity=0.45)
    return c.result()


@asset("sprites/btc/coin.png", "the big golden coin of the bitcoin screen, our own crossed-B mark")
def coin():
    def sym(c, cx, cy, r):
        _crossed_b(c, cx, cy, r, g.hexc("9a5a00"), g.hexc("5a3204"))

    return _coin_sprite(220, g.hexc("ffc940"), g.hexc("e59a14"), g.hexc("7a4a00"), sym, pad=0.06)


@asset("sprites/btc/key_badge.png", "round badge with a key over the bitcoin address form's field")
def key_badge():
    s = 150
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 8)
    c.shadow(disc, 0, 4, 4, 0.35, g.BLACK)
    c.paint(disc, g.Lin([NIGHT_L, NIGHT]), stroke=4, stroke_col=AMBER)
    bow = c.minus(c.circle(s * 0.38, s * 0.42, 22), c.circle(s * 0.38, s * 0.42, 10))
    shank = c.line([(s * 0.48, s * 0.52), (s * 0.74, s * 0.78)], 11, round_caps=True)
    teeth = c.union(c.line([(s * 0.63, s * 0.67), (s * 0.56, s * 0.74)], 9),
                    c.line([(s * 0.71, s * 0.75), (s * 0.64, s * 0.82)], 9))
    key = c.union(bow, shank, teeth)
    c.paint(key, g.Lin([AMBER_L, AMBER, AMBER_D]), stroke=2, stroke_col=AMBER_DD)
    return c.result()


@asset("sprites/btc/question_seal.png",
       "amber seal with a question mark over the bitcoin address confirmation")
def question_seal():
    s = 150
    c = g.Canvas(s, s, ss=3)
    pts = []
    for k in range(32):
        a = math.radians(k * 360 / 32)
        rr = (s / 2 - 8) if k % 2 == 0 else (s / 2 - 16)
        pts.append((s / 2 + rr * math.cos(a), s / 2 + rr * math.sin(a)))
    seal = c.poly(pts)
    c.shadow(seal, 0, 4, 4, 0.35, g.BLACK)
    c.paint(seal, g.Lin([AMBER_L, AMBER, AMBER_D]), stroke=3, stroke_col=AMBER_DD,
            bevel=(0.45, 0.25))
    mark = c.text("?", (s / 2, s / 2 + 4), 84, g.BOLD)
    c.paint(mark, g.Lin([g.WHITE, CREAM_D]), stroke=2, stroke_col=AMBER_DD)
    return c.result()


@asset("imgs/En/P3/Btn.png",
       "third wallet's button on the game screen: a chip with the coin over the balance")
def wallet_chip():
    w, h = 150, 116
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 6), 34)
    c.shadow(body, 0, 3, 3, 0.4, g.BLACK)
    c.paint(body, g.Lin([NIGHT_L, NIGHT]), stroke=3.5, stroke_col=AMBER)
    c.gloss(body, frac=0.4, opacity=0.2, inset=6)
    cx, cy, r = w / 2, 36, 27
    disc = c.circle(cx, cy, r)
    c.glow(disc, 5, 0.55, AMBER)
    c.paint(disc, g.Lin([g.hexc("ffe07a"), g.hexc("ffc940"), g.hexc("e59a14")]), stroke=2.5,
            stroke_col=g.hexc("7a4a00"), bevel=(0.5, 0.25))
    c.paint(c.minus(c.circle(cx, cy, r * 0.8), c.circle(cx, cy, r * 0.72)), g.WHITE, opacity=0.5)
    _crossed_b(c, cx, cy, r * 0.78, g.hexc("9a5a00"), g.hexc("5a3204"))
    return c.result()
