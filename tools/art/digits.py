"""Split-flap digit cell: card, upper and lower halves of 0-9, the scramble pictures, the row board.

A cell is shown at 64 x 96 units inside a row that the game scales by 1.1 to 2.5, so the pictures
are drawn at the largest size they appear (160 x 240).
"""

import random

from PIL import Image, ImageChops

import gfx as g
from registry import asset

CW, CH = 160, 240
HALF = CH // 2
CARD_TOP = g.hexc("2c3e63")
CARD_BOT = g.hexc("17233d")
DIGIT_HI = g.hexc("fffaf0")
DIGIT_LO = g.hexc("ffe2a6")
HINGE = g.hexc("0b1222")


def _card(c, y0=0):
    """The card body drawn in a full-cell canvas (top at y0)."""
    body = c.rrect((4, y0 + 4, CW - 4, y0 + CH - 4), 16)
    c.paint(body, g.Lin([(0, g.lighten(CARD_TOP, 0.08)), (0.5, CARD_TOP), (0.5, CARD_BOT),
                         (1, g.darken(CARD_BOT, 0.1))], box=(0, y0, CW, y0 + CH)))
    c.paint(c.minus(body, c.shrink(body, 3)), g.hexc("5a6f9c"), opacity=0.6)
    return body


def _glyph_mask(c, d, y0=0):
    # the lower-case "e" is raised to straddle the hinge as the digits do
    lift = 34 if d == "e" else 0
    return c.text(str(d), (CW / 2, y0 + CH / 2 + 4 - lift), 184, g.DISPLAY)


# The two glyphs of the scientific form ("1.23e16"): the point sits low on the lower half, as on
# a departure board; the "e" is a lower-case letter of the same face.
SIGNS = {"point": ".", "e": "e"}


def _hinge(c, y0=0):
    y = y0 + CH / 2
    c.paint(c.rrect((4, y - 2.5, CW - 4, y + 2.5), 0), HINGE)
    for x in (4, CW - 12):
        c.paint(c.rrect((x, y - 9, x + 8, y + 9), 3), g.Lin([g.GREY_L, g.GREY_D]))


def _full_cell(d):
    c = g.Canvas(CW, CH, ss=3)
    body = _card(c)
    if d is not None:
        m = c.inter(_glyph_mask(c, d), body)
        c.shadow(m, 0, 3, 2, 0.45, g.BLACK)
        c.paint(m, g.Lin([(0, DIGIT_HI), (0.5, DIGIT_HI), (0.5, g.mix(DIGIT_HI, DIGIT_LO, 0.4)),
                          (1, DIGIT_LO)], box=(0, 0, CW, CH)))
    # the upper half is lit, the lower half sits in the shade of the upper leaf
    c.paint(c.inter(body, c.rrect((0, 0, CW, HALF), 0)),
            g.Lin([g.alpha(g.WHITE, 0.10), g.alpha(g.WHITE, 0.0)], box=(0, 0, CW, HALF)))
    c.paint(c.inter(body, c.rrect((0, HALF, CW, HALF + 26), 0)),
            g.Lin([g.alpha(g.BLACK, 0.35), g.alpha(g.BLACK, 0.0)], box=(0, HALF, CW, HALF + 26)))
    _hinge(c)
    return c.result()


def _half(d, top):
    full = _full_cell(d)
    return full.crop((0, 0, CW, HALF) if top else (0, HALF, CW, CH))


@asset("sprites/digits/card.png", "digit cell background (empty card with its hinge)")
def card():
    return _full_cell(None)


for _d in range(10):
    asset(f"sprites/digits/top_{_d}.png", f"upper half of digit {_d} (fixed half and falling leaf)")(
        lambda d=_d: _half(d, True))
for _d in range(10):
    asset(f"sprites/digits/bottom_{_d}.png",
          f"lower half of digit {_d} (fixed half and rising leaf)")(lambda d=_d: _half(d, False))
for _n, _s in SIGNS.items():
    asset(f"sprites/digits/top_{_n}.png", f"upper half of \"{_s}\" (scientific form of the balance)")(
        lambda s=_s: _half(s, True))
    asset(f"sprites/digits/bottom_{_n}.png",
          f"lower half of \"{_s}\" (scientific form of the balance)")(lambda s=_s: _half(s, False))


def _scramble(seed):
    rnd = random.Random(seed)
    c = g.Canvas(CW, CH, ss=2)
    body = _card(c)
    # a column of digits running past, smeared vertically
    col = Image.new("L", (c.W, c.H), 0)
    digits = [rnd.randrange(10) for _ in range(4)]
    off = rnd.uniform(-60, 60)
    for k, d in enumerate(digits):
        m = c.text(str(d), (CW / 2 + rnd.uniform(-6, 6), off + (k - 1) * 150 + CH / 2), 190, g.DISPLAY)
        col = ImageChops.lighter(col, m)
    steps = 14
    acc = None
    for k in range(steps):
        dy = int((k - steps / 2) * 6 * c.ss)
        s = g.shift(col, 0, dy)
        acc = s if acc is None else Image.blend(acc, s, 1 / (k + 1))
    smear = acc
    c.paint(c.inter(smear, body), g.Lin([DIGIT_HI, DIGIT_LO]), opacity=0.95)
    c.paint(c.inter(body, c.rrect((0, 0, CW, 40), 0)),
            g.Lin([g.alpha(CARD_BOT, 0.9), g.alpha(CARD_BOT, 0)], box=(0, 0, CW, 40)))
    c.paint(c.inter(body, c.rrect((0, CH - 40, CW, CH), 0)),
            g.Lin([g.alpha(CARD_BOT, 0), g.alpha(CARD_BOT, 0.9)], box=(0, CH - 40, CW, CH)))
    _hinge(c)
    return c.result()


for _k in range(3):
    asset(f"sprites/digits/scramble_{_k}.png",
          f"scramble picture {_k + 1} of 3 (blurred running digits over a spinning cell)")(
              lambda k=_k: _scramble(31 + k * 17))


@asset("sprites/digits/row_board.png",
       "board behind the digit row (9-slice, borders 60 px on every side)")
def row_board():
    W, H = 1020, 300
    c = g.Canvas(W, H, ss=2)
    outer = c.rrect((6, 6, W - 6, H - 10), 48)
    c.shadow(outer, 0, 8, 8, 0.4, g.hexc("4a1410"))
    c.paint(outer, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD,
            bevel=(0.6, 0.3))
    inner = c.rrect((26, 26, W - 26, H - 30), 32)
    c.paint(inner, g.Lin([g.hexc("0d1526"), g.hexc("1e2b47")]), stroke=2, stroke_col=g.GOLD_DD)
    c.paint(c.minus(inner, g.shift(inner, 0, 8 * c.ss)), g.BLACK, opacity=0.45)
    for x, y in ((40, 16), (W - 40, 16), (40, H - 20), (W - 40, H - 20)):
        c.paint(c.circle(x, y, 7), g.Lin([g.WHITE, g.GOLD_D]), stroke=1.5, stroke_col=g.GOLD_DD)
    return c.result()
