"""Skin collection: fifteen characters of our own (round-headed figures, each with its own colour,
hair and accessory; no likeness of anyone else's character), a chip for each (a hexagon token
with the character's face), the three page backgrounds and the entrance's faces."""

import gfx as g
from registry import add

# name, skin tone, hair colour, outfit colour, accessory
SKINS = [
    ("Nova", "f2c9a0", "3a2a6e", "5d7bff", "star"), ("Pip", "e8b88a", "c0572a", "2fb37a", "goggles"),
    ("Brindle", "d9a274", "8a5a22", "c9302c", "ears"), ("Quill", "f5d3b3", "1e1e2a", "6a4bb0", "hat"),
    ("Marlow", "c98e62", "24434f", "1b8fb8", "goggles"), ("Tansy", "f7d8bf", "e07a2f", "86c440", "flower"),
    ("Ozzie", "b9784c", "2b1a10", "f2a31b", "star"), ("Juniper", "f0cfae", "7fb7e6", "2c6fb3", "hat"),
    ("Rook", "d1956b", "101018", "505a68", "crown"), ("Sable", "8d5a3b", "4c2a5e", "b04ba0", "flower"),
    ("Wren", "f3cba5", "9a6b3f", "e0623a", "ears"), ("Cobalt", "9fb4c8", "2a4a9e", "3a5ad8", "antenna"),
    ("Fennel", "e8a868", "d2691e", "4f8a3a", "ears"), ("Ember", "eec19a", "b8231f", "f06b2a", "crown"),
    ("Zephyr", "f1d5bd", "d9e6f2", "6fc3d6", "antenna"),
]
PAGES = [("2f3f8f", "6a7fe0"), ("2f7a4f", "7fd49a"), ("8a3a5a", "e89ab8")]


def _face(c, cx, cy, r, skin, hair, outfit, extra):
    sk, hr, of = g.hexc(skin), g.hexc(hair), g.hexc(outfit)
    body = c.rrect((cx - r * 1.1, cy + r * 0.7, cx + r * 1.1, cy + r * 2.2), r * 0.5)
    c.paint(body, g.Lin([g.lighten(of, 0.25), of]), stroke=3, stroke_col=g.INK)
    head = c.circle(cx, cy, r)
    c.paint(head, g.Lin([g.lighten(sk, 0.2), sk]), stroke=3, stroke_col=g.INK)
    fringe = c.inter(c.circle(cx, cy - r * 0.45, r * 0.95), head)
    c.paint(fringe, hr)
    for dx in (-0.35, 0.35):
        c.paint(c.circle(cx + dx * r, cy + r * 0.1, r * 0.11), g.INK)
        c.paint(c.circle(cx + dx * r + r * 0.04, cy + r * 0.06, r * 0.04), g.WHITE)
    c.paint(c.ellipse((cx - r * 0.22, cy + r * 0.38, cx + r * 0.22, cy + r * 0.55)), g.hexc("a0303a"))
    if extra == "star":
        c.paint(c.poly(g.star_pts(cx + r * 0.7, cy - r * 0.8, r * 0.35, r * 0.15, 5)), g.hexc("ffd23a"),
                stroke=2, stroke_col=g.INK)
    elif extra == "goggles":
        for dx in (-0.35, 0.35):
            c.paint(c.circle(cx + dx * r, cy - r * 0.45, r * 0.2), g.hexc("8fe3ff"), stroke=3, stroke_col=g.INK)
    elif extra == "ears":
        for dx in (-1, 1):
            c.paint(c.poly([(cx + dx * r * 0.5, cy - r * 0.75), (cx + dx * r * 0.95, cy - r * 1.25),
                            (cx + dx * r * 0.95, cy - r * 0.45)]), hr, stroke=3, stroke_col=g.INK)
    elif extra == "hat":
        c.paint(c.poly([(cx - r * 0.7, cy - r * 0.7), (cx, cy - r * 1.6), (cx + r * 0.7, cy - r * 0.7)]), of,
                stroke=3, stroke_col=g.INK)
    elif extra == "flower":
        for k in range(5):
            p = g.rot_pts([(cx + r * 0.75, cy - r * 0.95)], cx + r * 0.75, cy - r * 0.75, k * 72)[0]
            c.paint(c.circle(p[0], p[1], r * 0.14), g.hexc("ff8fc0"))
        c.paint(c.circle(cx + r * 0.75, cy - r * 0.75, r * 0.1), g.hexc("ffd23a"))
    elif extra == "crown":
        c.paint(c.poly([(cx - r * 0.5, cy - r * 0.8), (cx - r * 0.5, cy - r * 1.3), (cx - r * 0.25, cy - r * 1.05),
                        (cx, cy - r * 1.4), (cx + r * 0.25, cy - r * 1.05), (cx + r * 0.5, cy - r * 1.3),
                        (cx + r * 0.5, cy - r * 0.8)]), g.hexc("ffd23a"), stroke=3, stroke_col=g.INK)
    elif extra == "antenna":
        c.paint(c.rrect((cx - r * 0.04, cy - r * 1.45, cx + r * 0.04, cy - r * 0.9), 2), g.INK)
        c.paint(c.circle(cx, cy - r * 1.45, r * 0.14), g.hexc("ff4a4a"), stroke=2, stroke_col=g.INK)


def _portrait(skin):
    name, sk, hr, of, extra = skin
    c = g.Canvas(240, 300)
    c.paint(c.rrect((6, 6, 234, 294), 30), g.Lin([g.lighten(g.hexc(of), 0.6), g.lighten(g.hexc(of), 0.2)]),
            stroke=4, stroke_col=g.INK)
    _face(c, 120, 130, 62, sk, hr, of, extra)
    return c.result()


def _chip(skin):
    name, sk, hr, of, extra = skin
    c = g.Canvas(160, 160)
    hexagon = c.poly([(80 + 72 * dx, 80 + 72 * dy) for dx, dy in
                      [(0, -1), (0.87, -0.5), (0.87, 0.5), (0, 1), (-0.87, 0.5), (-0.87, -0.5)]])
    c.paint(hexagon, g.Lin([g.hexc("ffe38a"), g.hexc("d99a1a")]), stroke=4, stroke_col=g.INK)
    c.paint(c.circle(80, 80, 52), g.lighten(g.hexc(of), 0.3))
    _face(c, 80, 72, 30, sk, hr, of, extra)
    return c.result()


def _page_bg(colours):
    c = g.Canvas(1080, 1700, ss=1)
    c.paint(c.rrect((0, 0, 1080, 1700), 0), g.Lin([g.hexc(colours[1]), g.hexc(colours[0])]))
    for k in range(14):
        c.paint(c.circle(80 + (k * 173) % 1000, 120 + (k * 311) % 1500, 30 + (k * 7) % 40), g.WHITE, opacity=0.1)
    return c.result()


def _entrance(skin):
    name, sk, hr, of, extra = skin
    c = g.Canvas(180, 180)
    c.paint(c.circle(90, 90, 84), g.Lin([g.hexc("ffe38a"), g.hexc("e0861a")]), stroke=4, stroke_col=g.INK)
    _face(c, 90, 80, 38, sk, hr, of, extra)
    return c.result()


for _skin in SKINS:
    add(f"sprites/skins/{_skin[0]}.png", f"the skin {_skin[0]}: its collection row", lambda s=_skin: _portrait(s))
    add(f"sprites/skins/{_skin[0]}Chip.png", f"a chip of {_skin[0]}: chip and reward panels",
        lambda s=_skin: _chip(s))
for _i, _colours in enumerate(PAGES):
    add(f"sprites/skins/Bg{_i}.png", f"the skin collection's page {_i + 1} background", lambda c=_colours: _page_bg(c))
for _i, _skin in enumerate(SKINS[::5]):
    add(f"sprites/skins/Enter{_i}.png", "a face of the skin collection's entrance", lambda s=_skin: _entrance(s))
