"""The rating view's stars (a dim slate star, and the same star lit in gold with a soft glow over
it) and the winner marquee's strip: a dark translucent ribbon with thin gold edges, 9-sliced
across the game screen under the top band."""

import gfx as g
from registry import asset

STAR = 150
SLATE = [g.hexc("8a97a6"), g.hexc("5b6878"), g.hexc("3d4857")]


def _star(c, fill, glow):
    m = c.poly(g.star_pts(STAR / 2, STAR / 2 + 4, STAR / 2 - 10, STAR * 0.2, 5))
    if glow:
        c.glow(m, 6, 0.6, g.GOLD_L)
    c.paint(m, g.Lin(fill), stroke=3, stroke_col=g.GOLD_DD if glow else g.hexc("262e38"),
            bevel=(0.5, 0.3))


@asset("sprites/rating/star_off.png", "a star of the rating view not chosen: a dim slate star")
def star_off():
    c = g.Canvas(STAR, STAR, ss=4)
    _star(c, SLATE, False)
    return c.result()


@asset("sprites/rating/star_on.png", "a chosen star of the rating view: gold with a soft glow")
def star_on():
    c = g.Canvas(STAR, STAR, ss=4)
    _star(c, [g.GOLD_L, g.GOLD, g.GOLD_D], True)
    return c.result()


@asset("sprites/rating/marquee_strip.png",
       "the winner marquee's strip: a dark translucent ribbon with gold edges (9-slice, 20 px)")
def marquee_strip():
    w, h = 120, 50
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((0, 2, w, h - 2), 12)
    c.paint(body, g.Lin([g.alpha(g.hexc("1b1030"), 0.82), g.alpha(g.hexc("0b0618"), 0.88)]))
    c.paint(c.rrect((0, 2, w, 5), 2), g.GOLD, opacity=0.9)
    c.paint(c.rrect((0, h - 5, w, h - 2), 2), g.GOLD_D, opacity=0.9)
    return c.result()
