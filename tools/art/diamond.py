"""The Diamond wallet: its chip on the game screen, the game tabs' selection frame, the price tag of
an order, the walkthrough's callout, and per diamond group (six invented games) the tab icon, the
order card, the pile of the game's own gems and the redeem button, under imgs/En/G0..G5.

The games are our own inventions (a candy castle, a space crew, a farm, a dragon keep, a neon
race, a reef); no picture carries a word, so nothing here needs translating. Groups whose text
colour is "Black" get light cards and buttons, the "White" ones dark cards and buttons."""

import math

import gfx as g
from registry import asset, add

GEM_BLUE = [g.hexc("dff4ff"), g.hexc("6cc4ff"), g.hexc("2f7fe0")]
GEM_INK = g.hexc("0d3b7a")

# One invented game per group: card colours (top, bottom), lower panel colour, gem colours
# (light, mid, dark, ink), gem shape, button colours (top, bottom, ink) and the icon's motif.
GAMES = [
    dict(card=("ffe3f1", "ffc2dd"), panel="fff5fa", gem=("ffe0f0", "ff7fbf", "d6287e", "6e0f3f"),
         shape="heart", btn=("ffe98c", "ffc430", "8e5300"), motif="candy", dark=False),
    dict(card=("24306e", "0b1033"), panel="141c4a", gem=("e4fdff", "6ff3ff", "1aa7d6", "0b3c5a"),
         shape="shard", btn=("6aa8ff", "2552c9", "0d2466"), motif="rocket", dark=True),
    dict(card=("e9f9c8", "c4ec8c"), panel="f8fff0", gem=("e4ffe0", "62e07a", "1d9a3c", "0c4a1c"),
         shape="round", btn=("fff6b8", "ffd84a", "7a5a00"), motif="flower", dark=False),
    dict(card=("6e1a24", "2a070c"), panel="3d0d14", gem=("ffe0d8", "ff5a4a", "b3121f", "4f050b"),
         shape="drop", btn=("ff9a5a", "d4421c", "5a1606"), motif="flame", dark=True),
    dict(card=("40176e", "12052a"), panel="22093f", gem=("f6e4ff", "c27bff", "7a2fd6", "32105e"),
         shape="bolt", btn=("ff86e0", "c22fb0", "4e0a46"), motif="bolt", dark=True),
    dict(card=("dff8ff", "a8e6f2"), panel="f2fdff", gem=("ffffff", "bfe9ff", "5ab6de", "1a5a78"),
         shape="pearl", btn=("a8fff0", "3fd6c0", "0c5a52"), motif="shell", dark=False),
]


def _gem_mask(c, shape, cx, cy, r):
    """The outline of one gem of a game, centred at (cx, cy), about 2r across."""
    if shape == "heart":
        lobes = c.union(c.circle(cx - r * 0.48, cy - r * 0.28, r * 0.52),
                        c.circle(cx + r * 0.48, cy - r * 0.28, r * 0.52))
        tip = c.poly([(cx - r * 0.98, cy - r * 0.12), (cx + r * 0.98, cy - r * 0.12),
                      (cx, cy + r * 0.95)])
        return c.union(lobes, tip)
    if shape == "shard":
        return c.poly([(cx, cy - r), (cx + r * 0.62, cy - r * 0.2), (cx + r * 0.35, cy + r),
                       (cx - r * 0.35, cy + r), (cx - r * 0.62, cy - r * 0.2)])
    if shape == "round":
        return c.poly([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                       for a in range(-90, 270, 45)])
    if shape == "drop":
        return c.union(c.circle(cx, cy + r * 0.28, r * 0.7),
                       c.poly([(cx - r * 0.62, cy + r * 0.05), (cx, cy - r), (cx + r * 0.62,
                                                                               cy + r * 0.05)]))
    if shape == "bolt":
        return c.poly([(cx + r * 0.2, cy - r), (cx + r * 0.75, cy - r), (cx + r * 0.2, cy - r * 0.1),
                       (cx + r * 0.7, cy - r * 0.1), (cx - r * 0.45, cy + r),
                       (cx - r * 0.05, cy + r * 0.05), (cx - r * 0.55, cy + r * 0.05)])
    return c.circle(cx, cy, r * 0.9)


def _gem(c, game, cx, cy, r, stroke=3.0):
    light, mid, dark, ink = (g.hexc(v) for v in game["gem"])
    m = _gem_mask(c, game["shape"], cx, cy, r)
    c.paint(m, g.Lin([light, mid, dark], angle=80), stroke=stroke, stroke_col=ink)
    c.gloss(m, frac=0.45, opacity=0.45, inset=r * 0.12)
    spark = c.poly(g.star_pts(cx - r * 0.35, cy - r * 0.35, r * 0.26, r * 0.06, 4))
    c.paint(spark, g.WHITE, opacity=0.9)


def _motif(c, game, cx, cy, s):
    """The game's emblem: a simple drawing of our own, about s across."""
    ink = g.hexc(game["gem"][3])
    kind = game["motif"]
    if kind == "candy":
        stick = c.rrect((cx - s * 0.05, cy, cx + s * 0.05, cy + s * 0.5), s * 0.04)
        c.paint(stick, g.CREAM, stroke=2.5, stroke_col=ink)
        disc = c.circle(cx, cy - s * 0.08, s * 0.34)
        c.paint(disc, g.Lin([g.hexc("ffb3d6"), g.hexc("ff4f9a")]), stroke=3, stroke_col=ink)
        for k in range(3):
            ring = c.minus(c.circle(cx, cy - s * 0.08, s * (0.28 - k * 0.09)),
                           c.circle(cx, cy - s * 0.08, s * (0.24 - k * 0.09)))
            c.paint(ring, g.WHITE, opacity=0.85)
    elif kind == "rocket":
        body = c.smooth([(cx, cy - s * 0.5), (cx + s * 0.18, cy - s * 0.1), (cx + s * 0.16, cy + s * 0.3),
                         (cx - s * 0.16, cy + s * 0.3), (cx - s * 0.18, cy - s * 0.1)])
        fins = c.union(c.poly([(cx - s * 0.16, cy + s * 0.05), (cx - s * 0.36, cy + s * 0.38),
                               (cx - s * 0.14, cy + s * 0.3)]),
                       c.poly([(cx + s * 0.16, cy + s * 0.05), (cx + s * 0.36, cy + s * 0.38),
                               (cx + s * 0.14, cy + s * 0.3)]))
        c.paint(c.poly([(cx - s * 0.1, cy + s * 0.3), (cx, cy + s * 0.55), (cx + s * 0.1, cy + s * 0.3)]),
                g.Lin([g.GOLD_L, g.ORANGE]))
        c.paint(fins, g.RED, stroke=2.5, stroke_col=ink)
        c.paint(body, g.Lin([g.WHITE, g.GREY_L]), stroke=3, stroke_col=ink)
        c.paint(c.circle(cx, cy - s * 0.08, s * 0.08), g.hexc("6ff3ff"), stroke=2.5, stroke_col=ink)
    elif kind == "flower":
        for k in range(8):
            a = math.radians(k * 45)
            petal = c.circle(cx + math.cos(a) * s * 0.24, cy + math.sin(a) * s * 0.24, s * 0.15)
            c.paint(petal, g.Lin([g.GOLD_L, g.GOLD]), stroke=2.5, stroke_col=g.GOLD_DD)
        c.paint(c.circle(cx, cy, s * 0.17), g.Lin([g.BROWN_L, g.BROWN]), stroke=2.5,
                stroke_col=g.BROWN_D)
    elif kind == "flame":
        outer = c.smooth([(cx, cy - s * 0.5), (cx + s * 0.3, cy - s * 0.05), (cx + s * 0.26, cy + s * 0.32),
                          (cx, cy + s * 0.45), (cx - s * 0.26, cy + s * 0.32), (cx - s * 0.3, cy - s * 0.05)])
        c.paint(outer, g.Lin([g.GOLD_L, g.ORANGE, g.RED]), stroke=3, stroke_col=ink)
        inner = c.smooth([(cx, cy - s * 0.12), (cx + s * 0.14, cy + s * 0.14), (cx, cy + s * 0.34),
                          (cx - s * 0.14, cy + s * 0.14)])
        c.paint(inner, g.Lin([g.WHITE, g.GOLD_L]))
    elif kind == "bolt":
        ring = c.minus(c.circle(cx, cy, s * 0.44), c.circle(cx, cy, s * 0.36))
        c.paint(ring, g.hexc("ff86e0"), stroke=2, stroke_col=ink)
        bolt = _gem_mask(c, "bolt", cx, cy, s * 0.32)
        c.paint(bolt, g.Lin([g.GOLD_L, g.GOLD]), stroke=3, stroke_col=ink)
    else:  # shell
        fan = c.pie((cx - s * 0.42, cy - s * 0.36, cx + s * 0.42, cy + s * 0.48), 180, 360)
        c.paint(fan, g.Lin([g.hexc("ffe6d6"), g.hexc("ffb08a")]), stroke=3, stroke_col=ink)
        for k in range(5):
            a = math.radians(200 + k * 35)
            c.paint(c.line([(cx, cy + s * 0.06), (cx + math.cos(a) * s * 0.38, cy + s * 0.06
                                                  + math.sin(a) * s * 0.38)], 2.0), ink, opacity=0.6)
        c.paint(c.rrect((cx - s * 0.12, cy + s * 0.02, cx + s * 0.12, cy + s * 0.16), s * 0.05),
                g.hexc("ffb08a"), stroke=2.5, stroke_col=ink)


def _card_fill(game):
    top, bottom = game["card"]
    return g.Lin([g.hexc(top), g.hexc(bottom)])


def _game_icon(k):
    game = GAMES[k]
    s = 140
    c = g.Canvas(s, s, ss=3)
    body = c.rrect((8, 6, s - 8, s - 10), 30)
    c.shadow(body, 0, 4, 3, 0.4, g.BLACK)
    c.paint(body, _card_fill(game), stroke=3.5, stroke_col=g.hexc(game["gem"][3]), bevel=(0.4, 0.2))
    _motif(c, game, s / 2, s / 2 - 4, 92)
    _gem(c, game, s - 34, s - 36, 18, stroke=2.5)
    c.gloss(body, frac=0.4, opacity=0.22, inset=6)
    return c.result()


def _reward_bg(k):
    """The order card: the game's banner over a calm panel for the account field and buttons."""
    game = GAMES[k]
    w, h = 960, 780
    c = g.Canvas(w, h, ss=1)
    ink = g.hexc(game["gem"][3])
    card = c.rrect((6, 4, w - 6, h - 10), 56)
    c.shadow(card, 0, 6, 6, 0.35, g.BLACK)
    c.paint(card, _card_fill(game), stroke=4, stroke_col=ink)
    banner = c.inter(card, c.rrect((0, 0, w, 340), 0))
    c.paint(banner, g.Rad([g.alpha(g.WHITE, 120 if not game["dark"] else 70), g.alpha(g.WHITE, 0)],
                          center=(w * 0.3, 170), radius=(w * 0.55, 260)))
    rnd = __import__("random").Random(40 + k)
    for _ in range(14):
        x, y, r = rnd.uniform(40, w - 40), rnd.uniform(30, 310), rnd.uniform(10, 24)
        _gem_faint = _gem_mask(c, game["shape"], x, y, r)
        c.paint(_gem_faint, g.WHITE, opacity=0.16 if game["dark"] else 0.35)
    _motif(c, game, 120, 170, 150)
    panel = c.rrect((30, 360, w - 30, h - 34), 40)
    c.paint(panel, g.hexc(game["panel"]), opacity=0.88, stroke=2, stroke_col=g.alpha(ink, 120))
    return c.result()


def _dia_reward(k):
    """A heap of the game's gems: what an order delivers."""
    game = GAMES[k]
    w, h = 280, 210
    c = g.Canvas(w, h, ss=3)
    c.glow(c.ellipse((20, 120, w - 20, h - 6)), 10, 0.45, g.WHITE)
    spots = [(70, 150, 40), (140, 160, 44), (210, 150, 40), (105, 112, 40), (175, 112, 40),
             (140, 66, 46)]
    for x, y, r in spots:
        _gem(c, game, x, y, r)
    return c.result()


def _btn_sprite(k):
    game = GAMES[k]
    top, bottom, ink = (g.hexc(v) for v in game["btn"])
    w, h = 420, 144
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 14), 56)
    c.paint(c.rrect((6, 14, w - 6, h - 6), 56), g.darken(bottom, 0.35))
    c.paint(body, g.Lin([top, bottom]), stroke=3, stroke_col=ink)
    c.gloss(body, frac=0.45, opacity=0.35, inset=10)
    return c.result()


_NAMES = ["candy castle", "space crew", "farm", "dragon keep", "neon race", "reef"]
for _k in range(len(GAMES)):
    _what = f"diamond group {_k} ({_NAMES[_k]} game)"
    add(f"imgs/En/G{_k}/Game.png", f"{_what}: tab icon of the Diamond screen",
        lambda k=_k: _game_icon(k))
    add(f"imgs/En/G{_k}/RewardBg.png",
        f"{_what}: order card, banner over a {'dark' if GAMES[_k]['dark'] else 'light'} panel",
        lambda k=_k: _reward_bg(k))
    add(f"imgs/En/G{_k}/DiaReward.png", f"{_what}: the delivered gems (native size)",
        lambda k=_k: _dia_reward(k))
    add(f"imgs/En/G{_k}/BtnSprite.png", f"{_what}: redeem button (9-slice, borders 60 px)",
        lambda k=_k: _btn_sprite(k))


@asset("sprites/diamond/wallet_chip.png",
       "Diamond button of the game screen's top band: a diamond over the balance")
def wallet_chip():
    w, h = 176, 116
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 6), 34)
    c.shadow(body, 0, 3, 3, 0.4, g.BLACK)
    c.paint(body, g.Lin([g.hexc("20304f"), g.hexc("0d1630")]), stroke=3.5, stroke_col=g.hexc("6cc4ff"))
    c.gloss(body, frac=0.4, opacity=0.2, inset=6)
    gem = c.poly([(66, 12), (110, 12), (124, 30), (88, 62), (52, 30)])
    c.glow(gem, 5, 0.6, g.hexc("6cc4ff"))
    c.paint(gem, g.Lin(GEM_BLUE), stroke=2.5, stroke_col=GEM_INK)
    c.paint(c.poly([(66, 12), (78, 30), (52, 30)]), g.WHITE, opacity=0.55)
    return c.result()


@asset("sprites/diamond/tab_outline.png", "frame of the selected game tab (170 x 170)")
def tab_outline():
    s = 170
    c = g.Canvas(s, s, ss=3)
    ring = c.minus(c.rrect((4, 4, s - 4, s - 4), 40), c.rrect((16, 16, s - 16, s - 16), 32))
    c.glow(ring, 5, 0.8, g.GOLD_L)
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/diamond/price_tag.png", "plate of an order's diamond price (9-slice, borders 50 px)")
def price_tag():
    w, h = 300, 100
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 6), 44)
    c.paint(body, g.alpha(g.BLACK, 90), stroke=3, stroke_col=g.alpha(g.WHITE, 200))
    return c.result()


@asset("sprites/diamond/stage_plate.png",
       "plate of a requested order's ads and countdown (9-slice, borders 50 px)")
def stage_plate():
    w, h = 300, 200
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((4, 4, w - 4, h - 6), 44)
    c.shadow(body, 0, 3, 3, 0.3, g.BLACK)
    c.paint(body, g.Lin([g.WHITE, g.hexc("eef6f1")]), stroke=3, stroke_col=g.hexc("e7b23a"))
    return c.result()


@asset("sprites/diamond/callout.png", "speech card of the Diamond walkthrough (9-slice, 60 px)")
def callout():
    w, h = 300, 240
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 12), 50)
    c.shadow(body, 0, 6, 6, 0.45, g.BLACK)
    c.paint(body, g.Lin([g.WHITE, g.hexc("e8f6ff")]), stroke=4, stroke_col=g.hexc("2f7fe0"))
    c.paint(c.minus(c.grow(body, -7), c.grow(body, -10)), g.hexc("6cc4ff"), opacity=0.8)
    return c.result()
