"""The 28 business row icons, one small illustration per business, in catalogue order."""

import math
import re

import gfx as g
from icons_common import (INK, P, bill_turned, coin, done, gem, new, radial_lines, rotated, sparkle, wheel,
                          window_grid)
from registry import asset

BUSINESSES = [
    "Money under the pillow", "Wallet", "Box of money", "Coffee machine", "Old taxi", "Jewelry",
    "Bank deposit", "VIP card", "Cool taxi", "Blogger", "Nest egg of gold", "Skins trader",
    "Apartment for rent", "Bitcoins", "Apartment house    for", "Stock of buckwheat",
    "Cat Herding Corp", "Cryogenic Brain Storage", "Electronic Apiary", "Banana Stand",
    "Rainforest Lumber", "Prescription Pain Killers", "Coal Power Plant", "Coal Powered Car",
    "Fusion Food Truck", "Blood Diamonds", "Bluetooth Fur Traps", "Cable Company",
]


def slug(name):
    return re.sub(r"[^a-z0-9]+", "_", name.lower()).strip("_")


def pillow():
    c = new()
    bill_turned(c, 44, 52, 46, 26, 20)
    bill_turned(c, 82, 50, 46, 26, -14, g.hexc("4d8fe0"))
    m = c.smooth([(14, 66), (40, 58), (64, 62), (90, 56), (116, 64), (112, 88), (116, 108), (88, 102),
                  (64, 106), (38, 100), (12, 108), (18, 88)], 10)
    P(c, m, g.hexc("f3f6ff"))
    c.paint(c.line([(30, 80), (50, 86), (64, 82)], 2), g.hexc("b7c4dd"))
    c.paint(c.line([(70, 90), (92, 84)], 2), g.hexc("b7c4dd"))
    bill_turned(c, 98, 96, 30, 18, 30)
    return done(c)


def wallet():
    c = new()
    bill_turned(c, 60, 40, 58, 30, 8)
    bill_turned(c, 70, 44, 58, 30, -6, g.hexc("3aa66a"))
    body = c.rrect((14, 44, 112, 110), 12)
    P(c, body, g.hexc("9a5a2e"))
    flap = c.rrect((66, 60, 118, 92), 10)
    P(c, flap, g.hexc("7a4220"))
    c.paint(c.circle(82, 76, 6), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=1.5, stroke_col=INK)
    c.paint(c.line([(22, 102), (60, 102)], 2), g.hexc("c98a5a"), opacity=0.8)
    return done(c)


def box_of_money():
    c = new()
    for k, (x, a) in enumerate(((40, 16), (64, -6), (86, -22))):
        bill_turned(c, x, 46, 44, 24, a, [g.GREEN, g.hexc("3aa66a"), g.GREEN][k])
    coin(c, 30, 58, 10)
    coin(c, 96, 56, 10)
    front = c.poly([(14, 60), (114, 60), (106, 116), (22, 116)])
    P(c, front, g.hexc("d9a060"))
    flap_l = c.poly([(14, 60), (40, 60), (26, 40), (4, 48)])
    flap_r = c.poly([(114, 60), (88, 60), (102, 40), (124, 48)])
    P(c, flap_l, g.hexc("c48a4a"))
    P(c, flap_r, g.hexc("c48a4a"))
    c.paint(c.rrect((54, 72, 74, 84), 2), g.hexc("8a5a2a"), opacity=0.5)
    return done(c)


def coffee_machine():
    c = new()
    P(c, c.rrect((22, 12, 106, 38), 8), g.hexc("d0363e"))
    P(c, c.rrect((28, 34, 100, 108), 6), g.hexc("e8473f"))
    P(c, c.rrect((38, 46, 90, 92), 6), g.hexc("3a3f45"))
    P(c, c.rrect((56, 46, 72, 56), 2), g.GREY)
    c.paint(c.rrect((62, 56, 66, 66), 1), g.hexc("6b3b1c"))
    cup = c.union(c.rrect((48, 66, 78, 88), 5))
    P(c, cup, g.WHITE)
    c.paint(c.arc((72, 70, 88, 84), -90, 90, 3.5), INK)
    c.paint(c.ellipse((52, 66, 74, 72)), g.hexc("6b3b1c"))
    P(c, c.rrect((16, 104, 112, 116), 4), g.GREY_D)
    for x in (40, 52):
        c.paint(c.circle(x, 25, 4), g.WHITE)
    return done(c)


def _car(c, x0, y0, x1, y1, col, old=True):
    w = x1 - x0
    if old:
        cabin = c.smooth([(x0 + w * 0.22, y0 + 22), (x0 + w * 0.3, y0), (x0 + w * 0.7, y0), (x0 + w * 0.8, y0 + 22)], 8)
        body = c.smooth([(x0, y0 + 40), (x0 + 4, y0 + 22), (x1 - 4, y0 + 22), (x1, y0 + 40), (x1 - 2, y1 - 8),
                         (x0 + 2, y1 - 8)], 8)
    else:
        cabin = c.poly([(x0 + w * 0.22, y0 + 24), (x0 + w * 0.4, y0 + 4), (x0 + w * 0.72, y0 + 4),
                        (x0 + w * 0.88, y0 + 24)])
        body = c.smooth([(x0, y0 + 40), (x0 + 10, y0 + 24), (x1 - 6, y0 + 26), (x1, y0 + 36), (x1, y1 - 10),
                         (x0 + 2, y1 - 10)], 8)
    P(c, cabin, col)
    c.paint(c.inter(c.shrink(cabin, 5), c.rrect((0, 0, 128, y0 + 22), 0)), g.Lin([g.BLUE_L, g.BLUE]))
    P(c, body, col)
    wheel(c, x0 + w * 0.22, y1 - 8, 11)
    wheel(c, x1 - w * 0.22, y1 - 8, 11)
    c.paint(c.circle(x1 - 5, y0 + 34, 4), g.GOLD_L, stroke=1.2, stroke_col=INK)


def old_taxi():
    c = new()
    _car(c, 10, 44, 118, 108, g.hexc("ffcf33"), old=True)
    check = c.mask()
    for k in range(9):
        check = c.union(check, c.rrect((14 + k * 11.5, 76 + (k % 2) * 5, 14 + k * 11.5 + 5.75, 81 + (k % 2) * 5), 0))
    c.paint(check, INK)
    sign = c.rrect((50, 30, 78, 44), 4)
    P(c, sign, g.WHITE)
    c.paint(c.text("TAXI", (64, 37), 9, g.BOLD), INK)
    return done(c)


def jewelry():
    c = new()
    band = c.minus(c.ellipse((22, 48, 106, 120)), c.ellipse((34, 60, 94, 110)))
    P(c, band, g.GOLD)
    P(c, c.poly([(50, 50), (78, 50), (72, 60), (56, 60)]), g.GOLD_D)
    gem(c, 64, 34, 26, g.hexc("7fd8ff"))
    sparkle(c, 104, 30, 8)
    sparkle(c, 24, 40, 6)
    return done(c)


def bank_deposit():
    c = new()
    roof = c.poly([(64, 10), (118, 40), (10, 40)])
    P(c, roof, g.hexc("e9eef0"))
    c.paint(c.circle(64, 30, 7), g.GOLD, stroke=1.5, stroke_col=INK)
    P(c, c.rrect((14, 40, 114, 50), 2), g.hexc("d5dde0"))
    for k in range(4):
        x = 22 + k * 24
        P(c, c.rrect((x, 52, x + 12, 98), 2), g.hexc("f2f5f6"))
    P(c, c.rrect((10, 98, 118, 108), 2), g.hexc("d5dde0"))
    P(c, c.rrect((4, 108, 124, 118), 2), g.hexc("bcc8cc"))
    coin(c, 100, 90, 14)
    return done(c)


def vip_card():
    c = new()
    rotated(c, 10, (64, 64), lambda s: _card(s, g.hexc("2a2a36"), "VIP"))
    sparkle(c, 104, 26, 9, g.GOLD_L)
    return done(c)


def _card(c, col, text):
    body = c.rrect((12, 32, 116, 98), 10)
    P(c, body, col)
    c.paint(c.rrect((12, 44, 116, 54), 0), g.hexc("111118"))
    chip = c.rrect((22, 60, 42, 76), 3)
    P(c, chip, g.GOLD)
    c.paint(c.text(text, (84, 74), 26, g.DISPLAY_IT), g.Lin([g.GOLD_L, g.GOLD_D]))
    c.paint(c.rrect((22, 84, 70, 88), 2), g.GREY, opacity=0.7)


def cool_taxi():
    c = new()
    _car(c, 6, 48, 122, 108, g.hexc("2f333a"), old=False)
    c.paint(c.rrect((10, 78, 118, 84), 1), g.hexc("ffc21a"))
    spoiler = c.poly([(4, 62), (18, 62), (20, 72), (8, 72)])
    P(c, spoiler, g.hexc("ffc21a"))
    sign = c.rrect((56, 38, 84, 50), 4)
    P(c, sign, g.WHITE)
    c.paint(c.text("TAXI", (70, 44), 8.5, g.BOLD), INK)
    sparkle(c, 112, 40, 7)
    return done(c)


def blogger():
    c = new()
    phone = c.rrect((34, 10, 94, 118), 12)
    P(c, phone, g.hexc("34384a"))
    screen = c.rrect((40, 20, 88, 104), 6)
    c.paint(screen, g.Lin([g.hexc("ff7aa8"), g.hexc("8a5ce6")]))
    c.paint(c.poly([(56, 46), (56, 74), (78, 60)]), g.WHITE)
    heart = c.union(c.circle(96, 86, 10), c.circle(112, 86, 10), c.poly([(87, 90), (121, 90), (104, 110)]))
    P(c, heart, g.RED)
    c.paint(c.circle(64, 111, 3), g.GREY)
    return done(c)


def nest_egg():
    c = new()
    nest = c.smooth([(10, 70), (64, 80), (118, 70), (108, 104), (64, 116), (20, 104)], 10)
    egg = c.ellipse((40, 20, 88, 84))
    c.paint(egg, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=INK, bevel=(0.5, 0.2))
    sparkle(c, 54, 36, 7)
    P(c, nest, g.hexc("a8703a"))
    twigs = c.union(*[c.line([(14 + k * 12, 76 + (k % 3) * 8), (36 + k * 10, 96 - (k % 2) * 10)], 2.2)
                      for k in range(8)])
    c.paint(c.inter(twigs, nest), g.hexc("6b3b1c"))
    sparkle(c, 104, 30, 8, g.GOLD_L)
    return done(c)


def skins_trader():
    c = new()
    def sword(s):
        blade = s.poly([(58, 8), (70, 8), (70, 78), (64, 90), (58, 78)])
        s.paint(blade, g.Lin([g.hexc("ff5fa8"), g.hexc("ffb347"), g.hexc("5ce0ff"), g.hexc("8a5ce6")], angle=90),
                stroke=2, stroke_col=INK, bevel=(0.4, 0.15))
        s.paint(s.line([(64, 12), (64, 78)], 2), g.WHITE, opacity=0.6)
        P(s, s.rrect((44, 88, 84, 96), 3), g.GOLD)
        P(s, s.rrect((59, 96, 69, 118), 3), g.hexc("6b3b1c"))
    rotated(c, -35, (64, 64), sword)
    tag = c.rrect((8, 80, 44, 104), 5)
    P(c, tag, g.GREEN_L)
    c.paint(c.text("$", (26, 92), 16, g.DISPLAY), g.GREEN_D)
    sparkle(c, 100, 94, 8)
    return done(c)


def apartment_for_rent():
    c = new()
    P(c, c.rrect((24, 50, 104, 114), 4), g.hexc("ffe3b0"))
    roof = c.poly([(64, 14), (116, 56), (12, 56)])
    P(c, roof, g.hexc("e0503e"))
    P(c, c.rrect((54, 80, 74, 114), 3), g.BROWN)
    window_grid(c, 30, 62, 52, 84, 1, 1)
    window_grid(c, 76, 62, 98, 84, 1, 1)
    # key tag
    ring = c.minus(c.circle(104, 94, 12), c.circle(104, 94, 6))
    P(c, ring, g.GOLD)
    P(c, c.poly([(96, 102), (100, 106), (84, 122), (78, 118)]), g.GOLD)
    return done(c)


def bitcoins():
    c = new()
    coin(c, 40, 84, 24, g.hexc("f7a12a"), symbol="")
    coin(c, 70, 58, 34, g.hexc("f7931a"), symbol="")
    b = c.union(c.text("B", (70, 58), 44, g.DISPLAY), c.rrect((63, 31, 67, 40), 1), c.rrect((71, 31, 75, 40), 1),
                c.rrect((63, 76, 67, 85), 1), c.rrect((71, 76, 75, 85), 1))
    c.paint(b, g.WHITE)
    c.paint(c.text("B", (40, 84), 26, g.DISPLAY), g.hexc("fff3e0"))
    return done(c)


def apartment_house():
    c = new()
    P(c, c.rrect((18, 20, 72, 118), 3), g.hexc("9fc4e6"))
    window_grid(c, 22, 26, 68, 108, 3, 6, lit={(0, 1), (2, 3), (1, 4)})
    P(c, c.rrect((62, 40, 112, 118), 3), g.hexc("f0b878"))
    window_grid(c, 66, 46, 108, 108, 3, 5, col=g.hexc("ffe9b0"), lit={(1, 2)})
    P(c, c.rrect((80, 102, 94, 118), 2), g.BROWN)
    P(c, c.rrect((12, 114, 118, 122), 2), g.GREY)
    return done(c)


def buckwheat():
    c = new()
    sack = c.smooth([(40, 26), (88, 26), (108, 70), (104, 114), (24, 114), (20, 70)], 10)
    P(c, sack, g.hexc("d9b98a"))
    P(c, c.rrect((40, 18, 88, 32), 6), g.hexc("c49a66"))
    c.paint(c.line([(36, 34), (92, 34)], 3), g.BROWN_D)
    grain = c.mask()
    for k, (x, y) in enumerate(((54, 68), (66, 62), (78, 70), (60, 82), (74, 84), (66, 96), (50, 94), (82, 96))):
        grain = c.union(grain, c.poly([(x, y - 6), (x + 5, y + 4), (x - 5, y + 4)]))
    P(c, grain, g.hexc("8a5a2e"), stroke=1.2, bevel=False)
    for x, y in ((16, 112), (30, 118), (106, 116), (116, 108)):
        P(c, c.poly([(x, y - 5), (x + 4, y + 3), (x - 4, y + 3)]), g.hexc("8a5a2e"), stroke=1.0, bevel=False)
    return done(c)


def cat_herding():
    c = new()
    face = c.union(c.ellipse((26, 48, 102, 112)), c.poly([(30, 64), (34, 30), (56, 52)]),
                   c.poly([(98, 64), (94, 30), (72, 52)]))
    P(c, face, g.hexc("ffad5c"))
    for x in (48, 80):
        c.paint(c.ellipse((x - 6, 70, x + 6, 84)), INK)
        c.paint(c.circle(x - 2, 74, 2), g.WHITE)
    c.paint(c.poly([(60, 88), (68, 88), (64, 93)]), g.PINK)
    for sx in (-1, 1):
        for dy in (-3, 3):
            c.paint(c.line([(64 + sx * 10, 92), (64 + sx * 34, 90 + dy * 2)], 1.5), INK)
    hat = c.union(c.ellipse((10, 34, 118, 52)), c.smooth([(38, 44), (42, 14), (64, 20), (86, 14), (90, 44)], 8))
    P(c, hat, g.hexc("8a5a2e"))
    c.paint(c.rrect((40, 34, 88, 40), 1), g.hexc("5a3010"))
    return done(c)


def cryo_brain():
    c = new()
    jar = c.rrect((24, 24, 104, 116), 16)
    c.paint(jar, g.Lin([g.alpha(g.hexc("d8f6ff"), 0.9), g.alpha(g.hexc("8fd8f0"), 0.9)]), stroke=2.2,
            stroke_col=INK)
    brain = c.union(*[c.circle(x, y, 13) for x, y in ((50, 66), (64, 58), (78, 66), (56, 80), (74, 80))])
    P(c, brain, g.hexc("ff9ab8"))
    c.paint(c.union(c.arc((44, 56, 60, 72), 200, 340, 2), c.arc((66, 66, 84, 84), 180, 330, 2),
                    c.line([(64, 48), (64, 90)], 2)), g.hexc("c2557a"))
    P(c, c.rrect((20, 12, 108, 28), 5), g.GREY)
    for x, y, r in ((36, 100, 4), (92, 40, 3), (90, 100, 5)):
        c.paint(c.circle(x, y, r), g.WHITE, opacity=0.8)
    sparkle(c, 36, 40, 7)
    return done(c)


def apiary():
    c = new()
    hexes = c.mask()
    for i, (x, y) in enumerate(((40, 40), (64, 40), (88, 40), (52, 61), (76, 61), (64, 82), (40, 82), (88, 82))):
        hexes = c.union(hexes, c.poly([(x + 12 * math.cos(math.radians(30 + 60 * k)),
                                        y + 12 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]))
    P(c, hexes, g.GOLD)
    bee = c.ellipse((56, 86, 96, 114))
    P(c, bee, g.GOLD)
    c.paint(c.inter(c.union(c.rrect((66, 86, 72, 114), 0), c.rrect((78, 86, 84, 114), 0)), bee), INK)
    wings = c.union(c.ellipse((60, 72, 76, 92)), c.ellipse((74, 70, 90, 90)))
    c.paint(wings, g.alpha(g.hexc("dff6ff"), 0.9), stroke=1.6, stroke_col=INK)
    c.paint(c.line([(96, 98), (110, 92), (118, 98)], 2), g.BLUE)
    c.paint(c.circle(118, 98, 3), g.BLUE_L, stroke=1, stroke_col=INK)
    c.paint(c.circle(90, 96, 2.5), g.WHITE)
    return done(c)


def banana_stand():
    c = new()
    roof = c.poly([(10, 40), (24, 14), (104, 14), (118, 40)])
    P(c, roof, g.hexc("3cbf55"))
    for k in range(4):
        c.paint(c.inter(c.poly([(20 + k * 24, 14), (32 + k * 24, 14), (36 + k * 24, 40), (22 + k * 24, 40)]), roof),
                g.WHITE)
    P(c, c.rrect((18, 40, 24, 92), 1), g.BROWN)
    P(c, c.rrect((104, 40, 110, 92), 1), g.BROWN)
    P(c, c.rrect((10, 84, 118, 116), 5), g.hexc("c98a4a"))
    for k, dx in enumerate((-22, 0, 22)):
        ban = c.minus(c.ellipse((42 + dx, 56, 86 + dx, 98)), c.ellipse((40 + dx, 48, 88 + dx, 86)))
        P(c, ban, g.hexc("ffe04a"), stroke=1.6)
    return done(c)


def lumber():
    c = new()
    tree = c.union(c.circle(40, 34, 22), c.circle(26, 50, 16), c.circle(54, 52, 16))
    P(c, c.rrect((36, 56, 46, 80), 2), g.BROWN)
    P(c, tree, g.hexc("2fa84a"))
    logs = [(70, 96), (98, 96), (84, 76)]
    for x, y in logs:
        P(c, c.circle(x, y, 14), g.hexc("d9a06a"))
        c.paint(c.minus(c.circle(x, y, 9), c.circle(x, y, 7)), g.BROWN, opacity=0.8)
        c.paint(c.circle(x, y, 3), g.BROWN)
    P(c, c.rrect((10, 108, 60, 116), 3), g.hexc("a8663a"))
    def axe(s):
        P(s, s.rrect((22, 66, 28, 118), 2), g.hexc("8a5a2e"))
        P(s, s.smooth([(14, 66), (28, 64), (36, 72), (28, 82), (12, 84)], 8), g.GREY_L)
    rotated(c, 20, (24, 92), axe)
    return done(c)


def pain_killers():
    c = new()
    P(c, c.rrect((30, 14, 90, 34), 5), g.WHITE)
    bottle = c.rrect((26, 32, 94, 112), 10)
    P(c, bottle, g.hexc("ff8a3a"))
    label = c.rrect((32, 52, 88, 92), 4)
    P(c, label, g.WHITE, stroke=1.5)
    cross = c.union(c.rrect((54, 58, 66, 86), 2), c.rrect((46, 66, 74, 78), 2))
    c.paint(cross, g.RED)
    def pill(s):
        p = s.rrect((88, 84, 122, 100), 8)
        P(s, p, g.WHITE)
        s.paint(s.inter(p, s.rrect((105, 80, 126, 104), 0)), g.hexc("4aa3ff"))
        s.paint(s.line([(105, 84), (105, 100)], 1.5), INK)
    rotated(c, 30, (105, 92), pill)
    P(c, c.circle(108, 116, 6), g.WHITE)
    return done(c)


def coal_plant():
    c = new()
    smoke = c.union(c.circle(30, 26, 10), c.circle(42, 16, 12), c.circle(58, 14, 9), c.circle(90, 30, 9),
                    c.circle(100, 20, 10))
    c.paint(smoke, g.Lin([g.GREY_L, g.GREY]), stroke=2, stroke_col=INK)
    tower = c.smooth([(22, 116), (28, 74), (24, 34), (56, 34), (52, 74), (58, 116)], 8)
    P(c, tower, g.hexc("c8ced2"))
    c.paint(c.inter(c.rrect((0, 56, 128, 64), 0), tower), g.hexc("e0503e"))
    P(c, c.rrect((84, 40, 96, 92), 2), g.hexc("a7b5b8"))
    P(c, c.rrect((56, 70, 118, 116), 3), g.hexc("8a5a4a"))
    roof = c.poly([(56, 70), (72, 58), (72, 70), (88, 58), (88, 70), (104, 58), (104, 70), (118, 70)])
    P(c, roof, g.hexc("6b4034"))
    window_grid(c, 60, 80, 114, 100, 3, 1, col=g.GOLD_L)
    return done(c)


def coal_car():
    c = new()
    smoke = c.union(c.circle(30, 20, 9), c.circle(42, 12, 8), c.circle(20, 10, 6))
    c.paint(smoke, g.Lin([g.GREY, g.GREY_D]), stroke=2, stroke_col=INK)
    P(c, c.rrect((26, 28, 38, 62), 2), g.hexc("3a3f45"))
    P(c, c.rrect((22, 24, 42, 32), 2), g.hexc("3a3f45"))
    _car(c, 8, 50, 120, 108, g.hexc("4a7ac8"), old=True)
    coal = c.union(c.circle(96, 52, 6), c.circle(106, 54, 5), c.circle(88, 56, 5))
    P(c, coal, g.hexc("2a2e33"), stroke=1.5)
    return done(c)


def food_truck():
    c = new()
    body = c.rrect((8, 34, 96, 100), 8)
    P(c, body, g.hexc("ff7a4a"))
    P(c, c.smooth([(96, 54), (112, 56), (122, 74), (122, 100), (96, 100)], 6), g.hexc("ff7a4a"))
    c.paint(c.rrect((100, 60, 114, 76), 3), g.Lin([g.BLUE_L, g.BLUE]), stroke=1.5, stroke_col=INK)
    P(c, c.rrect((18, 44, 84, 72), 4), g.hexc("3a3f45"))
    atom_c = (51, 58)
    for a in (0, 60, 120):
        rotated(c, a, atom_c, lambda s: s.paint(s.minus(s.ellipse((37, 52, 65, 64)), s.ellipse((40, 55, 62, 61))),
                                                g.hexc("7ff0ff")))
    c.paint(c.circle(*atom_c, 3.5), g.hexc("ff5fa8"))
    P(c, c.rrect((14, 76, 90, 82), 2), g.WHITE)
    wheel(c, 30, 102, 11)
    wheel(c, 98, 102, 11)
    return done(c)


def blood_diamonds():
    c = new()
    gem(c, 64, 62, 46, g.hexc("e0283a"))
    drop = c.union(c.circle(100, 104, 7), c.poly([(94, 101), (106, 101), (100, 88)]))
    P(c, drop, g.hexc("b81c2c"))
    sparkle(c, 22, 96, 7)
    return done(c)


def fur_traps():
    c = new()
    base = c.rrect((20, 92, 108, 104), 4)
    P(c, base, g.GREY_D)
    jaws = c.minus(c.pie((20, 40, 108, 128), 180, 360), c.pie((30, 50, 98, 118), 180, 360))
    P(c, jaws, g.GREY_L)
    teeth = c.mask()
    for k in range(7):
        a = math.radians(180 + 15 + k * 25)
        x, y = 64 + 34 * math.cos(a), 84 + 34 * math.sin(a)
        teeth = c.union(teeth, c.poly([(x - 4, y), (x + 4, y), (64 + 24 * math.cos(a), 84 + 24 * math.sin(a))]))
    c.paint(teeth, g.WHITE, stroke=1.2, stroke_col=INK)
    c.paint(c.circle(64, 92, 6), g.hexc("3a8cf0"), stroke=1.5, stroke_col=INK)
    for r in (12, 22, 32):
        c.paint(c.arc((92 - r, 30 - r, 92 + r, 30 + r), -60, 30, 4), g.hexc("3a8cf0"))
    c.paint(c.circle(92, 30, 4), g.hexc("3a8cf0"))
    tuft = c.union(c.circle(22, 30, 10), c.circle(32, 24, 9), c.circle(30, 36, 8))
    P(c, tuft, g.hexc("c89a6a"))
    return done(c)


def cable_company():
    c = new()
    coil = c.circle(50, 56, 40)
    P(c, coil, g.hexc("3a3f45"))
    for r in (32, 24, 16):
        c.paint(c.minus(c.circle(50, 56, r + 1.5), c.circle(50, 56, r - 1.5)), g.hexc("6a7278"))
    P(c, c.circle(50, 56, 10), g.hexc("ff9a2a"))
    cable = c.line([(80, 80), (94, 104), (106, 100), (106, 84)], 7, smooth=True)
    c.paint(c.grow(cable, 2), INK)
    c.paint(cable, g.hexc("3a3f45"))
    c.paint(c.union(c.rrect((99, 52, 103, 64), 1), c.rrect((109, 52, 113, 64), 1)), g.GOLD_D, stroke=1.2,
            stroke_col=INK)
    plug = c.rrect((96, 62, 116, 86), 4)
    P(c, plug, g.WHITE)
    radial_lines(c, 106, 52, 12, 20, 3, 2.5, g.GOLD, a0=-150)
    return done(c)


DRAW = [pillow, wallet, box_of_money, coffee_machine, old_taxi, jewelry, bank_deposit, vip_card, cool_taxi,
        blogger, nest_egg, skins_trader, apartment_for_rent, bitcoins, apartment_house, buckwheat, cat_herding,
        cryo_brain, apiary, banana_stand, lumber, pain_killers, coal_plant, coal_car, food_truck, blood_diamonds,
        fur_traps, cable_company]
assert len(DRAW) == len(BUSINESSES)

for _i, (_name, _fn) in enumerate(zip(BUSINESSES, DRAW)):
    asset(f"sprites/icons/business/{_i:02d}_{slug(_name)}.png",
          f"business row icon {_i}: \"{' '.join(_name.split())}\"")(_fn)
