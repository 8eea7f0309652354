"""Puzzle collection: the six goods of the tuning table (a smart watch, headphones, a speaker, an
instant camera, a camera drone, a handheld console: generic products of our own, no brand or
copied shape) as row pictures and as cards cut into puzzle pieces, the group tabs with their
selection ring, the group banners, the row card and its stage plate, the gold piece, and the
three faces the game screen's entrance takes in turn. The window's panel, title plate and
buttons are the reward layer's shared pieces (orders, ui)."""

import gfx as g
from registry import add, asset

# The reward layer's family (see signin.py): deep green with gold trim, white cards.
DEEP = g.hexc("0c3b2e")
DEEP_L = g.hexc("17604a")
TRIM = g.hexc("e7b23a")
TRIM_D = g.hexc("9a6a10")

# Per group: (light, mid, dark) of its tab and banner.
GROUPS = [
    (g.hexc("8fe3ff"), g.hexc("2a9fd8"), g.hexc("135f96")),
    (g.hexc("e2c2ff"), g.hexc("9a5ce6"), g.hexc("552196")),
]


class _Box:
    """Maps a 200-unit design square onto the canvas at (x, y) with side `size`."""

    def __init__(self, c, x, y, size):
        self.c, self.x, self.y, self.k = c, x, y, size / 200.0

    def p(self, px, py):
        return (self.x + px * self.k, self.y + py * self.k)

    def v(self, d):
        return d * self.k

    def rrect(self, x0, y0, x1, y1, r):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return self.c.rrect((a[0], a[1], b[0], b[1]), self.v(r))

    def circle(self, cx, cy, r):
        x, y = self.p(cx, cy)
        return self.c.circle(x, y, self.v(r))

    def ellipse(self, x0, y0, x1, y1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return self.c.ellipse((a[0], a[1], b[0], b[1]))

    def poly(self, pts):
        return self.c.poly([self.p(x, y) for x, y in pts])

    def line(self, pts, width):
        return self.c.line([self.p(x, y) for x, y in pts], self.v(width))

    def arc(self, x0, y0, x1, y1, a0, a1, width):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return self.c.arc((a[0], a[1], b[0], b[1]), a0, a1, self.v(width))


def _paint(b, mask, fill, stroke=4, bevel=(0.45, 0.22)):
    b.c.paint(mask, fill, stroke=b.v(stroke), stroke_col=g.INK, bevel=bevel)


# --- the six goods, each in its 200-unit square --------------------------------------------


def _watch(b):
    c = b.c
    strap = b.rrect(70, 8, 130, 192, 18)
    _paint(b, strap, g.Lin([g.GREY_D, g.hexc("2e3a3d")]))
    for y in (30, 46, 154, 170):
        c.paint(b.rrect(80, y, 120, y + 5, 2), g.hexc("1c2427"), opacity=0.7)
    case = b.rrect(40, 48, 160, 152, 34)
    c.shadow(case, 0, b.v(4), b.v(4), 0.35, g.INK)
    _paint(b, case, g.Lin([g.GREY_L, g.GREY, g.GREY_D]))
    _paint(b, b.rrect(162, 84, 172, 112, 4), g.Lin([g.GREY_L, g.GREY]), stroke=3)
    screen = b.rrect(52, 60, 148, 140, 26)
    c.paint(screen, g.Lin([g.hexc("1b2b3a"), g.hexc("0a121b")]))
    c.paint(b.arc(68, 72, 132, 136, -90, 160, 7), g.TEAL_L)
    c.paint(b.arc(80, 84, 120, 124, -90, 70, 6), g.GOLD)
    c.paint(b.circle(100, 104, 6), g.WHITE)
    c.gloss(screen, frac=0.4, opacity=0.25, inset=b.v(6))


def _headphones(b):
    c = b.c
    band = b.arc(30, 22, 170, 170, 180, 360, 16)
    _paint(b, band, g.Lin([g.hexc("ff8a7a"), g.RED, g.RED_D]))
    c.paint(b.arc(40, 32, 160, 160, 200, 340, 4), g.WHITE, opacity=0.35)
    for x0 in (18, 132):
        _paint(b, b.rrect(x0 + 12, 92, x0 + 38, 120, 8), g.Lin([g.GREY_L, g.GREY]), stroke=3)
        cup = b.rrect(x0, 104, x0 + 50, 176, 22)
        c.shadow(cup, 0, b.v(4), b.v(4), 0.35, g.INK)
        _paint(b, cup, g.Lin([g.hexc("ff8a7a"), g.RED, g.RED_D]))
        pad = b.rrect(x0 + 8 if x0 > 100 else x0 + 18, 114, x0 + 32 if x0 > 100 else x0 + 42,
                      166, 12)
        c.paint(pad, g.hexc("3a2a2a"))
        c.gloss(cup, frac=0.45, opacity=0.3, inset=b.v(5))


def _speaker(b):
    c = b.c
    body = b.rrect(44, 16, 156, 186, 30)
    c.shadow(body, 0, b.v(5), b.v(5), 0.35, g.INK)
    _paint(b, body, g.Lin([g.hexc("5dd6a0"), g.TEAL, g.TEAL_D]))
    grille = b.rrect(56, 30, 144, 172, 22)
    c.paint(grille, g.hexc("0d3d37"), opacity=0.55)
    for row in range(9):
        for col in range(6):
            c.paint(b.circle(66 + col * 14, 40 + row * 15, 2.6), g.hexc("081f1c"), opacity=0.8)
    for cy, r in ((70, 30), (136, 22)):
        cone = b.circle(100, cy, r)
        _paint(b, cone, g.Rad([g.GREY_D, g.hexc("1b2224")]), stroke=3, bevel=None)
        c.paint(b.circle(100, cy, r * 0.42), g.Lin([g.GREY, g.GREY_D]))
    c.paint(b.rrect(84, 176, 116, 181, 2), g.MINT_L, opacity=0.8)


def _camera(b):
    c = b.c
    body = b.rrect(14, 44, 186, 168, 28)
    c.shadow(body, 0, b.v(5), b.v(5), 0.35, g.INK)
    _paint(b, body, g.Lin([g.CREAM, g.hexc("f4d9b8"), g.hexc("d8b48a")]))
    c.paint(b.rrect(14, 132, 186, 168, 0), g.hexc("ff9a6a"), opacity=0.9)
    c.paint(c.minus(body, b.rrect(14, 40, 186, 132, 0)), g.hexc("e8744a"), opacity=0.9)
    _paint(b, b.rrect(130, 56, 172, 80, 8), g.Lin([g.WHITE, g.GREY_L]), stroke=3)
    _paint(b, b.rrect(28, 56, 56, 76, 6), g.Lin([g.hexc("3b4a56"), g.hexc("1a232b")]), stroke=3)
    ring = b.circle(96, 108, 50)
    _paint(b, ring, g.Lin([g.GREY_L, g.GREY, g.GREY_D]))
    c.paint(b.circle(96, 108, 38), g.Rad([g.hexc("3b6ea8"), g.hexc("0b1624")]))
    c.paint(b.circle(96, 108, 16), g.hexc("050a10"))
    c.paint(b.circle(84, 94, 8), g.WHITE, opacity=0.7)
    _paint(b, b.rrect(150, 100, 176, 124, 12), g.Lin([g.RED_L, g.RED]), stroke=3)


def _drone(b):
    c = b.c
    arms = [((100, 100), (36, 48)), ((100, 100), (164, 48)), ((100, 100), (36, 152)),
            ((100, 100), (164, 152))]
    for a, e in arms:
        _paint(b, b.line([a, e], 14), g.GREY_D, stroke=3, bevel=None)
    for x, y in (36, 48), (164, 48), (36, 152), (164, 152):
        disc = b.ellipse(x - 34, y - 12, x + 34, y + 12)
        c.paint(disc, g.BLUE_L, opacity=0.45, stroke=b.v(2.5), stroke_col=g.INK)
        _paint(b, b.circle(x, y, 9), g.Lin([g.GREY_L, g.GREY_D]), stroke=3)
    body = b.rrect(62, 70, 138, 130, 26)
    c.shadow(body, 0, b.v(5), b.v(5), 0.35, g.INK)
    _paint(b, body, g.Lin([g.hexc("ffd36a"), g.ORANGE, g.ORANGE_D]))
    _paint(b, b.rrect(86, 124, 114, 150, 8), g.Lin([g.GREY_D, g.hexc("1b2224")]), stroke=3)
    c.paint(b.circle(100, 140, 7), g.Rad([g.hexc("5aa0ff"), g.hexc("0b1624")]))
    c.paint(b.rrect(76, 82, 124, 92, 5), g.WHITE, opacity=0.55)


def _console(b):
    c = b.c
    body = b.rrect(8, 50, 192, 154, 40)
    c.shadow(body, 0, b.v(5), b.v(5), 0.35, g.INK)
    _paint(b, body, g.Lin([g.PURPLE_L, g.PURPLE, g.PURPLE_D]))
    screen = b.rrect(58, 64, 142, 140, 10)
    _paint(b, screen, g.Lin([g.hexc("203a50"), g.hexc("0b1624")]), stroke=3, bevel=None)
    c.paint(b.poly([(64, 134), (90, 100), (108, 118), (122, 96), (136, 134)]), g.TEAL_L,
            opacity=0.8)
    c.paint(b.circle(118, 82, 7), g.GOLD)
    pad = c.union(b.rrect(22, 94, 50, 106, 3), b.rrect(30, 86, 42, 114, 3))
    c.paint(pad, g.hexc("2a1450"))
    for x, y, col in ((162, 88, g.GOLD), (176, 102, g.TEAL_L), (162, 116, g.RED_L),
                      (148, 102, g.GREEN_L)):
        _paint(b, b.circle(x, y, 7), col, stroke=2.5, bevel=None)
    c.gloss(body, frac=0.35, opacity=0.25, inset=b.v(6))


ITEMS = [("SmartWatch", _watch, g.hexc("d8f3ff")), ("Headphones", _headphones, g.hexc("ffe1dc")),
         ("Speaker", _speaker, g.hexc("d9f7ea")), ("Camera", _camera, g.hexc("fff0d9")),
         ("Drone", _drone, g.hexc("fff4cf")), ("GameConsole", _console, g.hexc("eee0ff"))]


# --- pieces ----------------------------------------------------------------------------------


def _piece_mask(c, x, y, s):
    """A jigsaw piece with knobs on its top and right edges, a socket on its left."""
    r = s * 0.17
    body = c.rrect((x, y, x + s, y + s), s * 0.08)
    knobs = c.union(c.circle(x + s / 2, y - r * 0.55, r), c.circle(x + s + r * 0.55, y + s / 2, r))
    socket = c.circle(x + r * 0.45, y + s / 2, r * 0.9)
    return c.minus(c.union(body, knobs), socket)


@asset("sprites/CollectingDebris/piece.png",
       "a gold puzzle piece: the pieces bar of a puzzle row and the buy panel's title")
def piece():
    c = g.Canvas(72, 72, ss=4)
    m = _piece_mask(c, 14, 20, 40)
    c.shadow(m, 0, 2, 2, 0.35, g.GOLD_DD)
    c.paint(m, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2.5, stroke_col=g.GOLD_DD,
            bevel=(0.5, 0.25))
    return c.result()


def _cut_lines(c, x0, y0, w, h, cols, rows, width, col, opacity):
    """Jigsaw cuts over a picture: straight runs with a round tab in the middle of each edge."""
    cw, ch = w / cols, h / rows
    for i in range(1, cols):
        x = x0 + i * cw
        for j in range(rows):
            ya, yb = y0 + j * ch, y0 + (j + 1) * ch
            mid, r = (ya + yb) / 2, min(cw, ch) * 0.14
            d = 1 if (i + j) % 2 else -1
            c.paint(c.line([(x, ya), (x, mid - r)], width), col, opacity=opacity)
            c.paint(c.line([(x, mid + r), (x, yb)], width), col, opacity=opacity)
            c.paint(c.arc((x - r + d * r * 0.9, mid - r, x + r + d * r * 0.9, mid + r),
                          90 if d > 0 else -90, 270 if d > 0 else 90, width), col, opacity=opacity)
    for j in range(1, rows):
        y = y0 + j * ch
        for i in range(cols):
            xa, xb = x0 + i * cw, x0 + (i + 1) * cw
            mid, r = (xa + xb) / 2, min(cw, ch) * 0.14
            d = 1 if (i + j) % 2 else -1
            c.paint(c.line([(xa, y), (mid - r, y)], width), col, opacity=opacity)
            c.paint(c.line([(mid + r, y), (xb, y)], width), col, opacity=opacity)
            c.paint(c.arc((mid - r, y - r + d * r * 0.9, mid + r, y + r + d * r * 0.9),
                          0 if d > 0 else 180, 180 if d > 0 else 360, width), col,
                    opacity=opacity)


def _icon(draw, tint):
    w = h = 280
    c = g.Canvas(w, h, ss=3)
    tile = c.rrect((10, 10, w - 10, h - 14), 44)
    c.shadow(tile, 0, 5, 4, 0.3, DEEP)
    c.paint(tile, g.Rad([g.WHITE, tint], center=(w / 2, h * 0.42), radius=w * 0.62), stroke=4,
            stroke_col=TRIM_D)
    c.paint(c.minus(tile, c.shrink(tile, 6)), TRIM, opacity=0.8)
    draw(_Box(c, 40, 36, 200))
    return c.result()


def _card(draw, tint):
    w, h = 420, 560
    c = g.Canvas(w, h, ss=2)
    card = c.rrect((8, 8, w - 8, h - 12), 40)
    c.shadow(card, 0, 6, 6, 0.35, DEEP)
    c.paint(card, g.Lin([TRIM, TRIM_D]), stroke=4, stroke_col=g.INK)
    face = c.rrect((24, 24, w - 24, h - 28), 28)
    c.paint(face, g.Rad([g.WHITE, tint, g.mix(tint, DEEP_L, 0.25)], center=(w / 2, h * 0.45),
                        radius=(w * 0.7, h * 0.6)))
    for k in range(12):
        ray = c.pie((w / 2 - 600, h * 0.45 - 600, w / 2 + 600, h * 0.45 + 600), k * 30, k * 30 + 12)
        c.paint(c.inter(ray, face), g.WHITE, opacity=0.18)
    draw(_Box(c, 50, 110, 320))
    _cut_lines(c, 24, 24, w - 48, h - 52, 3, 4, 3.2, g.WHITE, 0.85)
    _cut_lines(c, 24, 25.5, w - 48, h - 52, 3, 4, 1.4, DEEP, 0.35)
    c.gloss(face, frac=0.3, opacity=0.18, inset=8)
    return c.result()


def _register_items():
    for name, draw, tint in ITEMS:
        add(f"sprites/CollectingDebris/{name}Icon.png", f"the {name} puzzle row's picture",
            lambda d=draw, t=tint: _icon(d, t))
        add(f"sprites/CollectingDebris/{name}Card.png",
            f"the {name} card cut into twelve pieces: the buy and reward panels",
            lambda d=draw, t=tint: _card(d, t))


_register_items()


# --- group tabs and banners ----------------------------------------------------------------


def _tab(group, draw):
    light, mid, dark = GROUPS[group]
    w, h = 300, 140
    c = g.Canvas(w, h, ss=3)
    tab = c.rrect((8, 8, w - 8, h - 14), 40)
    c.shadow(tab, 0, 5, 4, 0.35, DEEP)
    c.paint(tab, g.Lin([light, mid, dark]), stroke=4, stroke_col=g.INK, bevel=(0.5, 0.25))
    c.gloss(tab, frac=0.45, opacity=0.25, inset=8)
    for i in range(3):
        m = _piece_mask(c, 26 + i * 12, 40 + (i % 2) * 14, 34)
        c.paint(m, g.WHITE, opacity=0.22)
    # a badge holding the group's first good
    disc = c.circle(w / 2 + 40, h / 2 - 3, 50)
    c.paint(disc, g.Rad([g.WHITE, light]), stroke=3, stroke_col=g.INK)
    draw(_Box(c, w / 2 + 40 - 42, h / 2 - 3 - 42, 84))
    return c.result()


@asset("sprites/CollectingDebris/Btn0.png", "the first puzzle group's tab (blue, the watch)")
def btn0():
    return _tab(0, _watch)


@asset("sprites/CollectingDebris/Btn1.png", "the second puzzle group's tab (purple, the camera)")
def btn1():
    return _tab(1, _camera)


@asset("sprites/CollectingDebris/tab_selected.png",
       "the gold ring over the shown group's tab")
def tab_selected():
    w, h = 300, 140
    c = g.Canvas(w, h, ss=3)
    outer = c.rrect((0, 0, w, h - 6), 46)
    ring = c.minus(outer, c.rrect((10, 10, w - 10, h - 16), 38))
    c.glow(ring, 6, 0.6, g.GOLD_L)
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD)
    return c.result()


def _banner(group, goods):
    light, mid, dark = GROUPS[group]
    w, h = 960, 280
    c = g.Canvas(w, h, ss=2)
    band = c.rrect((4, 4, w - 4, h - 8), 40)
    c.shadow(band, 0, 5, 4, 0.35, DEEP)
    c.paint(band, g.Lin([g.lighten(mid, 0.2), mid, dark]), stroke=4, stroke_col=TRIM_D)
    for k in range(18):
        ray = c.pie((w / 2 - 1200, h * 1.1 - 1200, w / 2 + 1200, h * 1.1 + 1200), 180 + k * 10,
                    180 + k * 10 + 4)
        c.paint(c.inter(ray, band), g.WHITE, opacity=0.08)
    for i, (x, y, s) in enumerate([(40, 40, 60), (130, 150, 44), (820, 36, 54), (880, 160, 40),
                                   (250, 30, 30), (700, 180, 34)]):
        c.paint(c.inter(_piece_mask(c, x, y, s), band), g.WHITE, opacity=0.12 + 0.04 * (i % 2))
    c.paint(band, g.Rad([g.alpha(g.WHITE, 0.25), g.alpha(g.WHITE, 0)], center=(w / 2, h * 0.35),
                        radius=(w * 0.5, h * 0.8)))
    # the group's goods at both ends, leaving the middle to the header text
    for (draw, x) in zip(goods, (26, 934 - 170)):
        spot = c.circle(x + 85, h / 2 + 4, 92)
        c.paint(spot, g.WHITE, opacity=0.16)
        draw(_Box(c, x, h / 2 + 4 - 85, 170))
    c.paint(c.minus(band, c.shrink(band, 5)), TRIM, opacity=0.9)
    return c.result()


@asset("sprites/CollectingDebris/Bg0.png",
       "the first puzzle group's banner behind the header: watch and speaker")
def bg0():
    return _banner(0, [_watch, _speaker])


@asset("sprites/CollectingDebris/Bg1.png",
       "the second puzzle group's banner behind the header: camera and console")
def bg1():
    return _banner(1, [_camera, _console])


# --- row pieces ------------------------------------------------------------------------------


@asset("sprites/CollectingDebris/row_bg.png",
       "a puzzle row's card (9-slice, borders 60): white with gold trim")
def row_bg():
    w, h = 240, 240
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((5, 5, w - 5, h - 10), 40)
    c.shadow(body, 0, 5, 4, 0.3, DEEP)
    c.paint(body, g.Lin([g.WHITE, g.hexc("eef6f1")]), stroke=4, stroke_col=TRIM_D)
    c.paint(c.minus(body, g.shift(body, 0, -5 * c.ss)), g.hexc("c7ddd2"), opacity=0.8)
    return c.result()


@asset("sprites/CollectingDebris/stage_plate.png",
       "the plate of a row's stage block over its claim place (9-slice, borders 40)")
def stage_plate():
    w, h = 160, 160
    c = g.Canvas(w, h, ss=3)
    plate = c.rrect((3, 3, w - 3, h - 3), 30)
    c.paint(plate, g.Lin([g.hexc("e4f3eb"), g.hexc("cfe8db")]), stroke=2.5,
            stroke_col=g.hexc("9cc4b0"))
    return c.result()


@asset("sprites/CollectingDebris/cooldown_plate.png",
       "the plate of the cooldown to a row's next piece (9-slice, borders 50)")
def cooldown_plate():
    w, h = 200, 144
    c = g.Canvas(w, h, ss=3)
    plate = c.rrect((4, 4, w - 4, h - 8), 50)
    c.shadow(plate, 0, 4, 3, 0.3, DEEP)
    c.paint(plate, g.Lin([g.GREY_L, g.GREY]), stroke=3, stroke_col=g.GREY_D, bevel=(0.4, 0.2))
    return c.result()


# --- the game screen's entrance --------------------------------------------------------------


def _entrance(draw, tint):
    w = h = 180
    c = g.Canvas(w, h, ss=3)
    disc = c.circle(w / 2, h / 2 - 2, 80)
    c.shadow(disc, 0, 5, 4, 0.4, DEEP)
    c.paint(disc, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=4, stroke_col=g.INK,
            bevel=(0.5, 0.25))
    inner = c.circle(w / 2, h / 2 - 2, 66)
    c.paint(inner, g.Rad([g.WHITE, tint, g.mix(tint, DEEP_L, 0.3)]))
    draw(_Box(c, w / 2 - 50, h / 2 - 54, 100))
    _cut_lines(c, w / 2 - 66, h / 2 - 68, 132, 132, 2, 2, 2.2, g.WHITE, 0.7)
    m = _piece_mask(c, 118, 118, 40)
    c.shadow(m, 0, 2, 2, 0.4, g.GOLD_DD)
    c.paint(m, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.INK, bevel=(0.5, 0.25))
    return c.result()


@asset("sprites/CollectingDebris/entrance0.png", "the puzzle entrance's first face: the watch")
def entrance0():
    return _entrance(_watch, g.hexc("d8f3ff"))


@asset("sprites/CollectingDebris/entrance1.png", "the puzzle entrance's second face: the camera")
def entrance1():
    return _entrance(_camera, g.hexc("fff0d9"))


@asset("sprites/CollectingDebris/entrance2.png", "the puzzle entrance's third face: the drone")
def entrance2():
    return _entrance(_drone, g.hexc("fff4cf"))

