"""The 27 treasure row icons of the safe box list, one small illustration per treasure."""

import math

import gfx as g
from icons_business import slug
from icons_common import INK, P, coin, coin_stack, done, gem, new, rotated, sparkle
from registry import asset

TREASURES = [
    "Diamond", "Doubloons", "Horseshoe", "Pearls", "Treasure Map", "Bitcoin", "Ming Vase",
    "Knight's Sword", "Crystal Skull", "Terra Cotta Warrior", "Dino Bone", "Quantum Cube",
    "Pig Mona Lisa", "Ethereum", "Shield", "Fossil", "Grail", "Saphire", "Gold Record", "Mummy",
    "Crown Jewels", "Ruby", "Moon Rock", "Pig David", "Rare Coin", "Dark Money", "Unicorn",
]

CYAN = g.hexc("7fe8ff")
TERRA = g.hexc("c8744a")
MARBLE = g.hexc("f2efe8")


def diamond():
    c = new()
    gem(c, 64, 66, 46, CYAN)
    sparkle(c, 100, 26, 9)
    return done(c)


def doubloons():
    c = new()
    coin_stack(c, 40, 112, 26, 5)
    coin(c, 82, 70, 30, symbol="")
    cross = c.union(c.rrect((78, 50, 86, 90), 2), c.rrect((66, 62, 98, 70), 2))
    c.paint(cross, g.GOLD_DD)
    sparkle(c, 108, 36, 8)
    return done(c)


def horseshoe():
    c = new()
    shoe = c.minus(c.ellipse((22, 18, 106, 110)), c.ellipse((44, 40, 84, 92)))
    shoe = c.minus(shoe, c.rrect((50, 80, 78, 128), 0))
    P(c, shoe, g.GOLD)
    for a in (160, 130, 100, 80, 50, 20):
        x = 64 + 32 * math.cos(math.radians(a + 180))
        y = 64 + 34 * math.sin(math.radians(a + 180))
        c.paint(c.circle(x, y, 3.2), g.GOLD_DD)
    sparkle(c, 100, 24, 8)
    return done(c)


def pearls():
    c = new()
    shell = c.smooth([(14, 96), (30, 64), (64, 52), (98, 64), (114, 96), (64, 116)], 10)
    P(c, shell, g.PINK_L)
    for k in range(-3, 4):
        c.paint(c.line([(64, 112), (64 + k * 14, 66)], 1.6), g.PINK, opacity=0.8)
    for k in range(9):
        a = math.radians(200 + k * 17.5)
        P(c, c.circle(64 + 44 * math.cos(a), 58 + 34 * math.sin(a), 7), g.WHITE)
    P(c, c.circle(64, 80, 15), g.hexc("fbf7ff"))
    c.paint(c.circle(59, 75, 4), g.WHITE)
    return done(c)


def treasure_map():
    c = new()
    paper = c.smooth([(16, 24), (60, 18), (112, 26), (108, 104), (66, 112), (20, 104)], 6)
    P(c, paper, g.hexc("f3d9a0"))
    path = c.line([(30, 90), (44, 70), (62, 78), (78, 54), (92, 44)], 3.2, smooth=True)
    c.paint(path, g.BROWN, opacity=0.8)
    xm = c.union(c.line([(86, 32), (102, 48)], 6), c.line([(102, 32), (86, 48)], 6))
    c.paint(xm, g.RED)
    c.paint(c.circle(30, 90, 5), g.GREEN_D)
    return done(c)


def bitcoin():
    c = new()
    coin(c, 64, 62, 46, col=g.ORANGE, symbol="B")
    bars = c.union(c.rrect((56, 20, 61, 36), 1), c.rrect((67, 20, 72, 36), 1), c.rrect((56, 88, 61, 104), 1),
                   c.rrect((67, 88, 72, 104), 1))
    c.paint(bars, g.darken(g.ORANGE, 0.4))
    return done(c)


def ming_vase():
    c = new()
    vase = c.smooth([(50, 14), (78, 14), (74, 28), (100, 60), (90, 104), (76, 116), (52, 116), (38, 104),
                     (28, 60), (54, 28)], 10)
    P(c, vase, g.WHITE)
    band = c.inter(vase, c.rrect((0, 58, 128, 70), 0))
    c.paint(band, g.BLUE_D)
    swirl = c.union(c.arc((42, 74, 64, 96), 200, 520, 3), c.arc((66, 78, 86, 98), 0, 300, 3),
                    c.arc((48, 34, 80, 54), 200, 340, 3))
    c.paint(c.inter(swirl, vase), g.BLUE)
    return done(c)


def knights_sword():
    c = new()

    def sword(s):
        P(s, s.poly([(58, 8), (70, 8), (70, 84), (64, 94), (58, 84)]), g.GREY_L)
        s.paint(s.rrect((63, 12, 65, 82), 1), g.GREY, opacity=0.8)
        P(s, s.rrect((38, 84, 90, 94), 4), g.GOLD)
        P(s, s.rrect((59, 94, 69, 116), 3), g.BROWN)
        P(s, s.circle(64, 118, 7), g.GOLD)
        P(s, s.circle(64, 89, 4), g.RED)

    rotated(c, -35, (64, 64), sword)
    return done(c)


def crystal_skull():
    c = new()
    skull = c.smooth([(64, 14), (100, 30), (104, 70), (88, 90), (86, 112), (42, 112), (40, 90), (24, 70),
                      (28, 30)], 10)
    c.paint(skull, g.Lin([g.alpha(g.hexc("d6f6ff"), 0.92), g.alpha(g.hexc("6fc8e8"), 0.92)]), stroke=2,
            stroke_col=INK)
    for sx in (-1, 1):
        c.paint(c.ellipse((64 + sx * 20 - 13, 56, 64 + sx * 20 + 13, 80)), g.hexc("1b4f6a"))
    c.paint(c.poly([(64, 80), (70, 92), (58, 92)]), g.hexc("1b4f6a"))
    for k in range(-2, 3):
        c.paint(c.rrect((60 + k * 8, 98, 66 + k * 8, 108), 1), g.WHITE, opacity=0.8)
    sparkle(c, 44, 30, 8)
    return done(c)


def terra_cotta_warrior():
    c = new()
    P(c, c.rrect((30, 84, 98, 124), 10), g.darken(TERRA, 0.15))
    for k in range(3):
        c.paint(c.rrect((34, 90 + k * 10, 94, 94 + k * 10), 1), g.darken(TERRA, 0.4), opacity=0.7)
    P(c, c.ellipse((38, 32, 90, 90)), TERRA)
    P(c, c.circle(64, 24, 12), g.darken(TERRA, 0.2))
    for sx in (-1, 1):
        c.paint(c.rrect((64 + sx * 12 - 6, 56, 64 + sx * 12 + 6, 60), 2), g.darken(TERRA, 0.5))
    c.paint(c.smooth([(50, 74), (64, 70), (78, 74), (64, 78)], 6), g.darken(TERRA, 0.5))
    return done(c)


def dino_bone():
    c = new()

    def bone(s):
        m = s.union(s.rrect((30, 54, 98, 74), 8), s.circle(28, 52, 13), s.circle(28, 76, 13),
                    s.circle(100, 52, 13), s.circle(100, 76, 13))
        P(s, m, g.hexc("f4ead2"))

    rotated(c, 30, (64, 64), bone)
    return done(c)


def quantum_cube():
    c = new()
    c.glow(c.circle(64, 66, 46), 8, 0.7, g.PURPLE_L)
    top = c.poly([(64, 18), (104, 40), (64, 62), (24, 40)])
    left = c.poly([(24, 40), (64, 62), (64, 110), (24, 88)])
    right = c.poly([(104, 40), (64, 62), (64, 110), (104, 88)])
    P(c, top, g.PURPLE_L)
    P(c, left, g.PURPLE)
    P(c, right, g.PURPLE_D)
    c.paint(c.union(c.line([(44, 51), (44, 99)], 1.5), c.line([(84, 51), (84, 99)], 1.5),
                    c.line([(44, 29), (84, 51)], 1.5), c.line([(84, 29), (44, 51)], 1.5)), g.WHITE, opacity=0.6)
    sparkle(c, 64, 40, 9)
    return done(c)


def _pig_face(c, cx, cy, r, col):
    for sx in (-1, 1):
        P(c, c.poly([(cx + sx * r * 0.5, cy - r * 0.7), (cx + sx * r * 0.95, cy - r * 1.05),
                     (cx + sx * r * 0.9, cy - r * 0.4)]), col)
    P(c, c.circle(cx, cy, r), col)
    P(c, c.ellipse((cx - r * 0.42, cy + r * 0.05, cx + r * 0.42, cy + r * 0.5)), g.darken(col, 0.12))
    for sx in (-1, 1):
        c.paint(c.circle(cx + sx * r * 0.16, cy + r * 0.28, r * 0.08), g.darken(col, 0.5))
        c.paint(c.circle(cx + sx * r * 0.4, cy - r * 0.25, r * 0.1), INK)


def pig_mona_lisa():
    c = new()
    P(c, c.rrect((18, 10, 110, 118), 6), g.GOLD)
    c.paint(c.rrect((28, 20, 100, 108), 3), g.Lin([g.hexc("7c8a4a"), g.hexc("3b3a1c")]), stroke=2,
            stroke_col=INK)
    c.paint(c.smooth([(36, 108), (44, 78), (64, 70), (84, 78), (92, 108)], 8), g.hexc("2e2314"))
    _pig_face(c, 64, 56, 20, g.PINK_L)
    c.paint(c.smooth([(40, 50), (46, 30), (64, 24), (82, 30), (88, 50), (84, 74), (78, 44), (50, 44), (44, 74)],
                     8), g.hexc("3a2414"))
    return done(c)


def ethereum():
    c = new()
    col = g.hexc("8c8cf0")
    P(c, c.poly([(64, 10), (98, 64), (64, 82), (30, 64)]), g.lighten(col, 0.2))
    c.paint(c.poly([(64, 10), (98, 64), (64, 82)]), g.darken(col, 0.2))
    P(c, c.poly([(30, 72), (64, 92), (98, 72), (64, 118)]), col)
    c.paint(c.poly([(64, 92), (98, 72), (64, 118)]), g.darken(col, 0.25))
    return done(c)


def shield():
    c = new()
    s = c.smooth([(24, 20), (64, 12), (104, 20), (102, 64), (64, 116), (26, 64)], 8)
    P(c, s, g.BLUE)
    c.paint(c.inter(s, c.poly([(64, 0), (128, 0), (128, 128), (64, 128)])), g.RED, opacity=0.9)
    c.paint(c.minus(s, c.shrink(s, 6)), g.GOLD)
    c.paint(c.poly(g.star_pts(64, 58, 20, 9, 5)), g.GOLD_L, stroke=1.5, stroke_col=INK)
    return done(c)


def fossil():
    c = new()
    P(c, c.smooth([(14, 70), (30, 28), (76, 16), (114, 44), (110, 96), (60, 114), (20, 102)], 8), g.hexc("c9b79a"))
    pts = []
    for k in range(90):
        t = k / 89
        a = t * 4.2 * math.pi
        r = 38 * (1 - t) + 3
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    c.paint(c.line(pts, 4.5), g.hexc("7a6446"))
    return done(c)


def grail():
    c = new()
    cup = c.smooth([(26, 18), (102, 18), (96, 52), (76, 70), (52, 70), (32, 52)], 10)
    P(c, cup, g.GOLD)
    P(c, c.rrect((58, 68, 70, 96), 3), g.GOLD_D)
    P(c, c.ellipse((34, 92, 94, 114)), g.GOLD)
    for x, col in ((46, g.RED), (64, g.BLUE), (82, g.GREEN)):
        P(c, c.circle(x, 36, 6), col)
    c.glow(c.ellipse((30, 10, 98, 26)), 4, 0.8, g.GOLD_L)
    sparkle(c, 100, 18, 8)
    return done(c)


def saphire():
    c = new()
    gem(c, 64, 64, 46, g.BLUE)
    sparkle(c, 24, 100, 8)
    return done(c)


def gold_record():
    c = new()
    P(c, c.circle(64, 64, 50), g.GOLD)
    for r in (40, 32, 24):
        c.paint(c.minus(c.circle(64, 64, r), c.circle(64, 64, r - 1.5)), g.GOLD_DD, opacity=0.6)
    P(c, c.circle(64, 64, 14), g.RED)
    c.paint(c.circle(64, 64, 3), INK)
    c.paint(c.arc((26, 26, 102, 102), 200, 250, 5), g.WHITE, opacity=0.7)
    return done(c)


def mummy():
    c = new()
    head_m = c.smooth([(64, 12), (98, 30), (102, 76), (88, 112), (40, 112), (26, 76), (30, 30)], 10)
    P(c, head_m, g.hexc("efe4c8"))
    for k, (y, a) in enumerate(((30, 8), (46, -6), (62, 5), (84, -8), (100, 6))):
        band = c.inter(head_m, c.poly([(0, y - 4 - a), (128, y - 4 + a), (128, y + 4 + a), (0, y + 4 - a)]))
        c.paint(band, g.hexc("cdbd98"), opacity=0.8)
    c.paint(c.rrect((34, 64, 94, 80), 6), g.hexc("2a1e10"))
    for sx in (-1, 1):
        c.paint(c.circle(64 + sx * 14, 72, 5), g.hexc("ffe98c"))
    return done(c)


def crown_jewels():
    c = new()
    crown = c.poly([(18, 96), (22, 36), (44, 64), (64, 24), (84, 64), (106, 36), (110, 96)])
    P(c, crown, g.GOLD)
    P(c, c.rrect((16, 90, 112, 110), 5), g.GOLD_D)
    for x, col in ((36, g.RED), (64, g.BLUE), (92, g.GREEN)):
        P(c, c.circle(x, 100, 6), col)
    for x, y in ((22, 36), (64, 24), (106, 36)):
        P(c, c.circle(x, y, 6), g.WHITE)
    return done(c)


def ruby():
    c = new()
    gem(c, 64, 64, 46, g.hexc("e8233f"))
    sparkle(c, 104, 100, 8)
    return done(c)


def moon_rock():
    c = new()
    rock = c.smooth([(16, 80), (26, 40), (62, 20), (104, 36), (114, 80), (84, 108), (38, 108)], 8)
    P(c, rock, g.hexc("a7aab4"))
    for x, y, r in ((46, 52, 10), (80, 44, 7), (78, 80, 12), (40, 86, 6)):
        c.paint(c.circle(x, y, r), g.hexc("6d717c"))
        c.paint(c.circle(x - r * 0.25, y - r * 0.25, r * 0.7), g.hexc("8c909a"))
    sparkle(c, 106, 22, 8)
    return done(c)


def pig_david():
    c = new()
    P(c, c.rrect((34, 98, 94, 122), 4), g.hexc("d8d2c6"))
    P(c, c.smooth([(30, 104), (40, 80), (64, 74), (88, 80), (98, 104)], 8), MARBLE)
    _pig_face(c, 64, 50, 26, MARBLE)
    curls = c.union(*[c.circle(44 + k * 10, 26 - (2 if k % 2 else 0), 7) for k in range(5)])
    c.paint(curls, g.hexc("e4ded2"), stroke=1.6, stroke_col=INK)
    return done(c)


def rare_coin():
    c = new()
    coin(c, 64, 62, 46, col=g.GREY_L, symbol="")
    c.paint(c.poly(g.star_pts(64, 62, 24, 10, 5)), g.GOLD, stroke=1.5, stroke_col=INK)
    sparkle(c, 102, 24, 9)
    return done(c)


def dark_money():
    c = new()
    col = g.hexc("3a2f4a")
    for k, (dx, dy) in enumerate(((-10, 14), (0, 0), (10, -14))):
        b = c.rrect((18 + dx, 40 + dy, 110 + dx, 88 + dy), 5)
        P(c, b, col)
        c.paint(c.text("$", (64 + dx, 64 + dy), 30, g.DISPLAY), g.PURPLE_L)
    c.glow(c.rrect((20, 30, 110, 100), 8), 6, 0.35, g.PURPLE)
    return done(c)


def unicorn():
    c = new()
    P(c, c.smooth([(40, 118), (38, 70), (58, 34), (90, 40), (104, 70), (92, 84), (70, 74), (66, 118)], 10),
      g.WHITE)
    P(c, c.poly([(68, 36), (86, 6), (80, 40)]), g.GOLD)
    mane = c.smooth([(40, 118), (28, 86), (36, 50), (54, 30), (50, 60), (44, 90), (52, 118)], 8)
    c.paint(mane, g.Lin([g.PINK, g.PURPLE_L, g.BLUE_L]), stroke=2, stroke_col=INK)
    c.paint(c.circle(80, 56, 4.5), INK)
    c.paint(c.circle(96, 74, 2.5), g.PINK)
    return done(c)


DRAW = [diamond, doubloons, horseshoe, pearls, treasure_map, bitcoin, ming_vase, knights_sword, crystal_skull,
        terra_cotta_warrior, dino_bone, quantum_cube, pig_mona_lisa, ethereum, shield, fossil, grail, saphire,
        gold_record, mummy, crown_jewels, ruby, moon_rock, pig_david, rare_coin, dark_money, unicorn]
assert len(DRAW) == len(TREASURES)

for _i, (_name, _fn) in enumerate(zip(TREASURES, DRAW)):
    asset(f"sprites/icons/safebox/{_i:02d}_{slug(_name)}.png",
          f"treasure row icon {_i}: \"{_name}\"")(_fn)
