"""Pieces shared by the upgrade row icons: a 128-unit sticker canvas and small props."""

import math

from PIL import Image

import gfx as g

SIZE = 128
INK = g.INK


def new():
    return g.Canvas(SIZE, SIZE, ss=3)


def done(c):
    return g.sticker(c, outline=3.5, shadow_dy=3, shadow_blur=2.5, shadow_op=0.3).result()


def P(c, m, col, stroke=2.0, bevel=True, flat=False):
    """Paints one part of an illustration: shaded fill, ink outline, lit rim."""
    fill = col if flat else g.shade(col)
    c.paint(m, fill, stroke=stroke, stroke_col=INK, bevel=(0.35, 0.18) if bevel else None)


def rotated(c, angle, center, draw):
    """Draws with draw(sub_canvas) and pastes it turned by angle degrees (counter-clockwise)."""
    sub = g.Canvas(c.w, c.h, c.ss)
    draw(sub)
    img = sub.img.rotate(angle, resample=Image.BICUBIC, center=(center[0] * c.ss, center[1] * c.ss))
    c.img.alpha_composite(img)


def sparkle(c, x, y, r, col=g.WHITE):
    c.paint(c.poly(g.star_pts(x, y, r, r * 0.25, 4, rot=0)), col)


def bill(c, x0, y0, x1, y1, col=g.GREEN):
    b = c.rrect((x0, y0, x1, y1), 3)
    P(c, b, g.lighten(col, 0.15), stroke=1.8)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = x1 - x0, y1 - y0
    c.paint(c.minus(c.rrect((x0 + 3, y0 + 3, x1 - 3, y1 - 3), 2), c.rrect((x0 + 5, y0 + 5, x1 - 5, y1 - 5), 1)),
            g.darken(col, 0.3), opacity=0.6)
    e = c.ellipse((cx - w * 0.16, cy - h * 0.32, cx + w * 0.16, cy + h * 0.32))
    c.paint(e, g.lighten(col, 0.55), stroke=1.2, stroke_col=g.darken(col, 0.35))
    c.paint(c.text("$", (cx, cy + 0.5), min(w, h) * 0.5, g.DISPLAY), g.darken(col, 0.45))


def bill_turned(c, cx, cy, w, h, angle, col=g.GREEN):
    rotated(c, angle, (cx, cy), lambda s: bill(s, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, col))


def coin(c, cx, cy, r, col=g.GOLD, symbol="$"):
    c.paint(c.circle(cx, cy + r * 0.14, r), g.darken(col, 0.45), stroke=2, stroke_col=INK)
    face = c.circle(cx, cy, r)
    c.paint(face, g.Lin([g.lighten(col, 0.45), col, g.darken(col, 0.2)]), stroke=2, stroke_col=INK)
    c.paint(c.minus(c.circle(cx, cy, r * 0.76), c.circle(cx, cy + r * 0.06, r * 0.72)), g.darken(col, 0.35),
            opacity=0.7)
    if symbol:
        c.paint(c.text(symbol, (cx, cy + r * 0.04), r * 1.15, g.DISPLAY), g.darken(col, 0.4))


def coin_side(c, cx, cy, rx, ry, col=g.GOLD):
    """A coin lying flat (for stacks)."""
    c.paint(c.union(c.ellipse((cx - rx, cy - ry + 5, cx + rx, cy + ry + 5)),
                    c.rrect((cx - rx, cy, cx + rx, cy + 5), 0)), g.darken(col, 0.3), stroke=1.8, stroke_col=INK)
    c.paint(c.ellipse((cx - rx, cy - ry, cx + rx, cy + ry)), g.Lin([g.lighten(col, 0.4), col]), stroke=1.8,
            stroke_col=INK)


def coin_stack(c, cx, base, rx, n, col=g.GOLD):
    for k in range(n):
        coin_side(c, cx, base - k * 7, rx, rx * 0.38, col)


def gem(c, cx, cy, r, col):
    """A cut gem seen from the side: table, crown facets and a pointed pavilion."""
    top = cy - r * 0.55
    girdle = cy - r * 0.1
    outline = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, girdle), (cx, cy + r), (cx - r, girdle)]
    m = c.poly(outline)
    P(c, m, col)
    facets = [
        ([(cx - r * 0.55, top), (cx - r * 0.2, girdle), (cx - r, girdle)], g.lighten(col, 0.45)),
        ([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.2, girdle), (cx - r * 0.2, girdle)],
         g.lighten(col, 0.25)),
        ([(cx + r * 0.55, top), (cx + r, girdle), (cx + r * 0.2, girdle)], g.darken(col, 0.1)),
        ([(cx - r, girdle), (cx - r * 0.2, girdle), (cx, cy + r)], g.lighten(col, 0.15)),
        ([(cx + r * 0.2, girdle), (cx + r, girdle), (cx, cy + r)], g.darken(col, 0.25)),
    ]
    for pts, fc in facets:
        c.paint(c.poly(pts), fc)
    edges = c.union(c.line([(cx - r, girdle), (cx + r, girdle)], 1.4),
                    c.line([(cx - r * 0.2, girdle), (cx, cy + r)], 1.2),
                    c.line([(cx + r * 0.2, girdle), (cx, cy + r)], 1.2),
                    c.line([(cx - r * 0.55, top), (cx - r * 0.2, girdle)], 1.2),
                    c.line([(cx + r * 0.55, top), (cx + r * 0.2, girdle)], 1.2))
    c.paint(edges, g.darken(col, 0.5), opacity=0.8)
    sparkle(c, cx - r * 0.45, top + r * 0.12, r * 0.28)


def wheel(c, cx, cy, r):
    c.paint(c.circle(cx, cy, r), g.hexc("2d3338"), stroke=2, stroke_col=INK)
    c.paint(c.circle(cx, cy, r * 0.5), g.Lin([g.GREY_L, g.GREY]), stroke=1.5, stroke_col=INK)


def window_grid(c, x0, y0, x1, y1, cols, rows, col=g.BLUE_L, lit=None):
    gw = (x1 - x0) / cols
    gh = (y1 - y0) / rows
    for i in range(cols):
        for j in range(rows):
            wc = g.GOLD_L if lit and (i, j) in lit else col
            c.paint(c.rrect((x0 + i * gw + gw * 0.18, y0 + j * gh + gh * 0.18, x0 + (i + 1) * gw - gw * 0.18,
                             y0 + (j + 1) * gh - gh * 0.18), 1.5), g.Lin([g.lighten(wc, 0.3), wc]),
                    stroke=1.2, stroke_col=INK)


def head(c, cx, cy, r, skin=g.SKIN):
    P(c, c.circle(cx, cy, r), skin)
    for sx in (-1, 1):
        c.paint(c.circle(cx + sx * r * 0.36, cy - r * 0.05, r * 0.12), INK)
    c.paint(c.arc((cx - r * 0.4, cy - r * 0.1, cx + r * 0.4, cy + r * 0.55), 30, 150, max(1.5, r * 0.1)), INK)


def arrow_up(c, cx, cy, s, col=g.GREEN):
    m = c.poly([(cx, cy - s), (cx + s * 0.8, cy - s * 0.1), (cx + s * 0.32, cy - s * 0.1), (cx + s * 0.32, cy + s),
                (cx - s * 0.32, cy + s), (cx - s * 0.32, cy - s * 0.1), (cx - s * 0.8, cy - s * 0.1)])
    P(c, m, col)


def radial_lines(c, cx, cy, r0, r1, n, width, col, a0=0):
    m = c.mask()
    for k in range(n):
        a = math.radians(a0 + k * 360 / n)
        m = c.union(m, c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                               (cx + r1 * math.cos(a), cy + r1 * math.sin(a))], width))
    c.paint(m, col)
