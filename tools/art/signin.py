"""Daily sign-in and online rewards: the day tile with its cash pictures, the claimed stamp and the
cover of a day not open yet, the gift cards of the online rewards, the online bar, and the
calendar entrance of the game screen with its red badge. The window's panel, title plate and
buttons are the reward layer's shared pieces (orders, ui)."""

import math

import gfx as g
import ui
from boosts import _badge
from registry import asset

# The reward layer's family (see orders.py): deep green with gold trim, white cards.
DEEP = g.hexc("0c3b2e")
DEEP_L = g.hexc("17604a")
TRIM = g.hexc("e7b23a")
TRIM_D = g.hexc("9a6a10")
CASH = [g.hexc("b8f5c8"), g.hexc("5fd28a"), g.hexc("23985a")]
CASH_INK = g.hexc("0d4a2a")
CARD_INK = g.hexc("0b0b0b")


def _bill(c, x, y, w, h, angle):
    """One green banknote, rotated about its centre."""
    cx, cy = x + w / 2, y + h / 2
    m = c.poly(g.rot_pts([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], cx, cy, angle))
    c.shadow(m, 0, 3, 3, 0.3, CASH_INK)
    c.paint(m, g.Lin(CASH), stroke=2.5, stroke_col=CASH_INK)
    inner = c.poly(g.rot_pts([(x + 7, y + 7), (x + w - 7, y + 7), (x + w - 7, y + h - 7),
                              (x + 7, y + h - 7)], cx, cy, angle))
    c.paint(c.minus(inner, c.shrink(inner, 2)), CASH_INK, opacity=0.45)
    c.paint(c.circle(cx, cy, h * 0.27), g.hexc("e8fff0"), stroke=2, stroke_col=CASH_INK)
    c.paint(c.text("$", (cx, cy + 1), h * 0.36, g.BOLD), CASH_INK)


def _coin(c, cx, cy, r):
    disc = c.circle(cx, cy, r)
    c.shadow(disc, 0, 3, 3, 0.35, g.GOLD_DD)
    c.paint(disc, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2.5, stroke_col=g.GOLD_DD,
            bevel=(0.5, 0.25))
    c.paint(c.minus(c.circle(cx, cy, r * 0.74), c.circle(cx, cy, r * 0.64)), g.GOLD_DD, opacity=0.5)
    c.paint(c.text("$", (cx, cy + 1), r * 1.05, g.BOLD), g.GOLD_DD)


def _tile(w, h):
    """A day tile: white card under a green band that carries the day's label."""
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((5, 5, w - 5, h - 9), 30)
    c.shadow(body, 0, 5, 4, 0.35, DEEP)
    c.paint(body, g.Lin([g.WHITE, g.hexc("eef6f1")]), stroke=4, stroke_col=TRIM_D)
    band = c.inter(c.shrink(body, 3), c.rrect((0, 0, w, 62), 0))
    c.paint(band, g.Lin([DEEP_L, DEEP]))
    c.paint(c.rrect((8, 60, w - 8, 64), 0), TRIM)
    c.paint(c.minus(body, g.shift(body, 0, -5 * c.ss)), g.hexc("c7ddd2"), opacity=0.8)
    # the amount's plate along the bottom
    c.paint(c.rrect((22, h - 66, w - 22, h - 22), 20), g.hexc("dcefe5"))
    return c


@asset("sprites/signin/day_tile.png",
       "a sign-in day tile, days 1 to 6: the band for the day's label, two notes and a coin, the "
       "amount's plate")
def day_tile():
    w, h = 210, 250
    c = _tile(w, h)
    _bill(c, 34, 88, 104, 56, -10)
    _bill(c, 48, 100, 104, 56, 6)
    _coin(c, 150, 146, 22)
    return c.result()


@asset("sprites/signin/day_tile_big.png",
       "the seventh sign-in day's wide tile: a pile of notes and coins")
def day_tile_big():
    w, h = 440, 250
    c = _tile(w, h)
    c.paint(c.ellipse((70, 120, 370, 190)), g.Rad([g.alpha(g.GOLD_L, 0.8), g.alpha(g.GOLD, 0)]))
    for x, y, a in ((84, 92, -14), (130, 80, -4), (180, 88, 8), (220, 76, -6), (120, 104, 4),
                    (190, 108, -8)):
        _bill(c, x, y, 110, 58, a)
    for x, y in ((96, 156), (330, 150), (356, 118), (306, 170)):
        _coin(c, x, y, 20)
    return c.result()


@asset("sprites/signin/claimed.png", "stamp over a claimed sign-in day: a green tick on a light "
       "disc, over a soft green veil")
def claimed():
    s = 150
    c = g.Canvas(s, s, ss=3)
    c.paint(c.circle(s / 2, s / 2, s / 2 - 2), g.Rad([g.alpha(g.hexc("2cc46c"), 0.45),
                                                     g.alpha(g.hexc("2cc46c"), 0.0)]))
    disc = c.circle(s / 2, s / 2, 46)
    c.shadow(disc, 0, 3, 3, 0.35, DEEP)
    c.paint(disc, g.Lin([g.hexc("7ef0a8"), g.hexc("2cc46c"), g.hexc("1b8f4b")]), stroke=4,
            stroke_col=g.hexc("0b4d2a"))
    c.paint(c.line([(52, 78), (68, 94), (100, 58)], 13), g.WHITE)
    c.gloss(disc, frac=0.45, opacity=0.3, inset=6)
    return c.result()


@asset("sprites/signin/cover.png", "cover of a sign-in day that cannot be claimed yet: a dark "
       "veil over the tile (9-slice, borders 40 px)")
def cover():
    w, h = 210, 250
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((5, 5, w - 5, h - 9), 30)
    c.paint(body, g.alpha(g.hexc("10251e"), 0.55))
    return c.result()


@asset("sprites/signin/lock.png", "padlock in the middle of a covered sign-in day")
def lock():
    w, h = 70, 84
    c = g.Canvas(w, h, ss=4)
    shackle = c.arc((16, 6, 54, 46), 180, 360, 8)
    c.paint(c.grow(shackle, 2.5), g.hexc("3a2a08"))
    c.paint(shackle, g.Lin([g.GREY_L, g.GREY]))
    body = c.rrect((8, 34, 62, 80), 10)
    c.paint(body, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.hexc("3a2a08"),
            bevel=(0.5, 0.3))
    c.paint(c.union(c.circle(35, 52, 6), c.rrect((32, 52, 38, 68), 2)), g.hexc("3a2a08"))
    return c.result()


def _gift_card(size, bow):
    """A dark gift card with an orange ribbon (its amount is a text of the window); `bow` adds
    the bow of the last, biggest reward."""
    w = h = size
    c = g.Canvas(w, h, ss=3)
    k = size / 150
    card = c.rrect((12 * k, 34 * k, w - 12 * k, h - 22 * k), 16 * k)
    c.shadow(card, 0, 5 * k, 4 * k, 0.4, g.BLACK)
    c.paint(card, g.Lin([g.hexc("4a505c"), g.hexc("2a2e36"), g.hexc("16181d")]), stroke=3.5 * k,
            stroke_col=CARD_INK)
    ribbon = c.union(c.rrect((12 * k, 64 * k, w - 12 * k, 80 * k), 0),
                     c.rrect((88 * k, 34 * k, 104 * k, h - 22 * k), 0))
    c.paint(c.inter(ribbon, card), g.Lin([g.hexc("ffd08a"), g.hexc("ff9a2a"), g.hexc("c95b06")]))
    if bow:
        for side in (-1, 1):
            loop = c.smooth([(96 * k, 34 * k), (96 * k + side * 34 * k, 10 * k),
                             (96 * k + side * 44 * k, 30 * k), (96 * k + side * 14 * k, 40 * k)],
                            10)
            c.paint(loop, g.Lin([g.hexc("ffd08a"), g.hexc("ff9a2a")]), stroke=2.5 * k,
                    stroke_col=g.hexc("7a3a02"))
        c.paint(c.circle(96 * k, 34 * k, 10 * k), g.hexc("ff9a2a"), stroke=2.5 * k,
                stroke_col=g.hexc("7a3a02"))
    c.gloss(card, frac=0.4, opacity=0.25, inset=5 * k)
    return c.result()


@asset("sprites/signin/gift_card.png", "online reward icon: a gift card with a ribbon (white "
       "while waiting to be claimed, tinted grey by code otherwise)")
def gift_card():
    return _gift_card(150, False)


@asset("sprites/signin/gift_card_big.png", "last online reward icon: the gift card with a bow")
def gift_card_big():
    return _gift_card(180, True)


@asset("sprites/signin/bar_track.png", "track of the online progress bar (9-slice, borders 26 px)")
def bar_track():
    w, h = 240, 52
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((2, 2, w - 2, h - 2), (h - 4) / 2)
    c.paint(body, g.Lin([g.hexc("08261d"), g.hexc("0f3d2f")]), stroke=2.5, stroke_col=TRIM)
    c.paint(c.minus(body, g.shift(body, 0, -4 * c.ss)), g.WHITE, opacity=0.12)
    return c.result()


@asset("sprites/signin/bar_fill.png", "fill of the online progress bar, filled horizontally by "
       "code (a sixth for the first reward, a third for each later one)")
def bar_fill():
    w, h = 760, 40
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((2, 2, w - 2, h - 2), (h - 4) / 2)
    c.paint(body, g.Lin([g.hexc("fff08a"), g.hexc("ffc530"), g.hexc("f09a12")]))
    for x in range(-40, w + 40, 34):
        stripe = c.poly([(x, 2), (x + 15, 2), (x - 5, h - 2), (x - 20, h - 2)])
        c.paint(c.inter(stripe, body), g.WHITE, opacity=0.22)
    c.gloss(body, frac=0.5, opacity=0.45, inset=3)
    return c.result()


def _calendar_symbol(c, cx, cy):
    page = c.rrect((cx - 50, cy - 44, cx + 50, cy + 52), 14)
    c.paint(c.grow(page, 4), g.hexc("3a1046"))
    c.paint(page, g.Lin([g.WHITE, g.hexc("f1e6ff")]))
    head = c.inter(page, c.rrect((cx - 60, cy - 60, cx + 60, cy - 16), 0))
    c.paint(head, g.Lin([g.RED_L, g.RED, g.RED_D]))
    for x in (cx - 24, cx + 24):
        ring = c.rrect((x - 6, cy - 58, x + 6, cy - 30), 6)
        c.paint(c.grow(ring, 2.5), g.hexc("3a1046"))
        c.paint(ring, g.Lin([g.GREY_L, g.GREY]))
    tick = c.line([(cx - 24, cy + 18), (cx - 6, cy + 34), (cx + 26, cy - 2)], 11)
    c.paint(c.grow(tick, 2), g.hexc("0b4d2a"))
    c.paint(tick, g.hexc("2cc46c"))


@asset("sprites/signin/entrance.png",
       "sign-in entrance button \"SignInEntrance\" of the game screen (a ticked calendar on a "
       "purple disc)")
def entrance():
    return _badge(ui.BUTTONS["purple"], _calendar_symbol)


@asset("sprites/signin/badge.png", "red dot \"SignInBadge\" on the sign-in entrance while a "
       "reward can be claimed")
def badge():
    s = 64
    c = g.Canvas(s, s, ss=4)
    disc = c.circle(s / 2, s / 2, s / 2 - 5)
    c.shadow(disc, 0, 2, 2, 0.4, g.BLACK)
    c.paint(disc, g.Lin([g.RED_L, g.RED, g.RED_D]), stroke=3.5, stroke_col=g.WHITE)
    c.paint(c.rrect((s / 2 - 4.5, 15, s / 2 + 4.5, 38), 4), g.WHITE)
    c.paint(c.circle(s / 2, 46, 4.8), g.WHITE)
    c.gloss(disc, frac=0.45, opacity=0.35, inset=4)
    return c.result()


@asset("sprites/signin/clock.png", "clock before the online rewards' subtitle")
def clock():
    s = 84
    c = g.Canvas(s, s, ss=3)
    face = c.circle(s / 2, s / 2, s / 2 - 5)
    c.shadow(face, 0, 3, 3, 0.35, DEEP)
    c.paint(face, g.Lin([g.WHITE, g.hexc("fff1d6")]), stroke=5, stroke_col=TRIM_D)
    for k in range(12):
        a = math.radians(k * 30)
        x, y = s / 2 + 28 * math.cos(a), s / 2 + 28 * math.sin(a)
        c.paint(c.circle(x, y, 2.2), TRIM_D)
    hands = c.union(c.line([(s / 2, s / 2), (s / 2, 20)], 5), c.line([(s / 2, s / 2), (58, 50)], 5))
    c.paint(hands, DEEP)
    c.paint(c.circle(s / 2, s / 2, 4.5), DEEP)
    return c.result()
