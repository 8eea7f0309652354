"""The countdown chest of the game screen: a gold-trimmed treasure chest bursting with notes and
coins, and the ring around it whose gold fill drains as the offer runs out (the track under it is
the same ring in deep green). The label plate under the chest is the missions' shared plate."""

import gfx as g
from registry import asset

WOOD_L = g.hexc("c0713a")
WOOD = g.hexc("8e4a22")
WOOD_D = g.hexc("5a2a10")
DEEP = g.hexc("0c3b2e")
DEEP_L = g.hexc("17604a")
CASH = [g.hexc("b8f5c8"), g.hexc("5fd28a"), g.hexc("23985a")]
CASH_INK = g.hexc("0d4a2a")

RING = 160
RING_W = 14


def _ring(c, col_stops, glow):
    m = c.minus(c.circle(RING / 2, RING / 2, RING / 2 - 2),
                c.circle(RING / 2, RING / 2, RING / 2 - 2 - RING_W))
    if glow:
        c.glow(m, 4, 0.5, g.GOLD_L)
    c.paint(m, g.Lin(col_stops), stroke=2, stroke_col=g.GOLD_DD if glow else g.TEAL_DD)


@asset("sprites/chest/ring_track.png",
       "the countdown chest's ring under its fill: a deep green disc edge with a soft inner glow")
def ring_track():
    c = g.Canvas(RING, RING, ss=4)
    inner = c.circle(RING / 2, RING / 2, RING / 2 - 2 - RING_W)
    c.paint(inner, g.Rad([g.alpha(DEEP_L, 0.85), g.alpha(DEEP, 0.9)]))
    _ring(c, [DEEP_L, DEEP], False)
    return c.result()


@asset("sprites/chest/ring_fill.png",
       "the countdown chest's ring of the offer time left, drawn full; the game shows it radially "
       "filled from the top")
def ring_fill():
    c = g.Canvas(RING, RING, ss=4)
    _ring(c, [g.GOLD_L, g.GOLD, g.GOLD_D], True)
    return c.result()


def _note(c, x, y, w, h, angle):
    cx, cy = x + w / 2, y + h / 2
    m = c.poly(g.rot_pts([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], cx, cy, angle))
    c.paint(m, g.Lin(CASH), stroke=2, stroke_col=CASH_INK)
    c.paint(c.circle(cx, cy, h * 0.26), g.hexc("e8fff0"), stroke=1.5, stroke_col=CASH_INK)


def _coin(c, cx, cy, r):
    disc = c.circle(cx, cy, r)
    c.paint(disc, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD,
            bevel=(0.5, 0.25))
    c.paint(c.text("$", (cx, cy + 1), r * 1.1, g.BOLD), g.GOLD_DD)


@asset("sprites/chest/chest.png",
       "the countdown chest: an open wooden chest with gold bands, notes and coins spilling over "
       "its rim and a glow behind")
def chest():
    w, h = 130, 130
    c = g.Canvas(w, h, ss=4)
    c.paint(c.circle(w / 2, 58, 56), g.Rad([g.alpha(g.GOLD_L, 0.9), g.alpha(g.GOLD, 0)]))
    # the lid, tipped back
    lid = c.rrect((20, 22, 110, 58), 16)
    c.shadow(lid, 0, 3, 3, 0.35, WOOD_D)
    c.paint(lid, g.Lin([WOOD_L, WOOD]), stroke=3, stroke_col=WOOD_D)
    c.paint(c.rrect((20, 46, 110, 56), 3), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2,
            stroke_col=g.GOLD_DD)
    # the riches over the rim
    _note(c, 26, 46, 50, 26, -18)
    _note(c, 56, 42, 50, 26, 14)
    _coin(c, 40, 60, 11)
    _coin(c, 66, 54, 12)
    _coin(c, 92, 62, 11)
    # the body with its bands and lock
    body = c.rrect((14, 62, 116, 122), 12)
    c.shadow(body, 0, 4, 4, 0.4, WOOD_D)
    c.paint(body, g.Lin([WOOD_L, WOOD, WOOD_D]), stroke=3, stroke_col=WOOD_D)
    for x0 in (26, 94):
        c.paint(c.rrect((x0, 62, x0 + 10, 122), 2), g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]),
                stroke=2, stroke_col=g.GOLD_DD)
    c.paint(c.rrect((14, 62, 116, 72), 4), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2,
            stroke_col=g.GOLD_DD)
    lock = c.rrect((54, 76, 76, 100), 5)
    c.paint(lock, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD,
            bevel=(0.5, 0.25))
    c.paint(c.circle(65, 86, 3.5), g.GOLD_DD)
    c.paint(c.rrect((63.5, 86, 66.5, 94), 1), g.GOLD_DD)
    return c.result()
