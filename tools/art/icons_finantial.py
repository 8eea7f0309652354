"""The 27 financial row icons, one small illustration per holding, in catalogue order."""

import math

import gfx as g
from icons_business import _car, slug
from icons_common import (INK, P, arrow_up, bill, bill_turned, coin_stack, done, head, new, rotated, sparkle,
                          wheel)
from registry import asset

FINANTIAL = [
    "Gangsters", "Card shark", "Outlet", "Shop", "Restaurant", "Brokerage", "Supermarket",
    "Parking complex", "Car dealership", "Envelope wages", "Money machine", "Chainstore", "Airport",
    "Counterfeit factory", "cement factory", "Pyramid Scheme", "Hypercube Scheme", "Unholy Alliance",
    "Honey Laundering", "Flash Trading", "Check Cashing", "Upload Brain", "Software Patent Portfolio",
    "Multi-Level Marketing", "Dummy Corporation", "Off Planet Shell Company", "Boiler Rooms",
]


def gangsters():
    c = new()
    face = c.ellipse((30, 40, 98, 116))
    P(c, face, g.SKIN)
    glasses = c.union(c.rrect((34, 66, 60, 80), 6), c.rrect((68, 66, 94, 80), 6), c.rrect((58, 68, 70, 72), 1))
    c.paint(glasses, g.hexc("1b1d22"))
    c.paint(c.line([(40, 70), (46, 70)], 2), g.WHITE, opacity=0.7)
    stache = c.smooth([(44, 92), (64, 86), (84, 92), (74, 98), (64, 94), (54, 98)], 8)
    c.paint(stache, g.hexc("3a2414"))
    hat = c.union(c.ellipse((8, 40, 120, 62)), c.smooth([(30, 50), (34, 16), (64, 24), (94, 16), (98, 50)], 8))
    P(c, hat, g.hexc("3a3f4a"))
    c.paint(c.inter(c.rrect((28, 38, 100, 46), 0), hat), g.hexc("c8323c"))
    return done(c)


def _suit(s, cx, cy, r, suit):
    if suit == "diamond":
        return s.poly([(cx, cy - r), (cx + r * 0.75, cy), (cx, cy + r), (cx - r * 0.75, cy)])
    heart = s.union(s.circle(cx - r * 0.48, cy - r * 0.3, r * 0.52), s.circle(cx + r * 0.48, cy - r * 0.3, r * 0.52),
                    s.poly([(cx - r * 0.98, cy - r * 0.16), (cx + r * 0.98, cy - r * 0.16), (cx, cy + r)]))
    if suit == "heart":
        return heart
    spade = heart.transpose(1)  # flipped top to bottom around the canvas centre line
    spade = g.shift(spade, 0, (2 * cy - s.h) * s.ss)
    return s.union(spade, s.poly([(cx, cy + r * 0.2), (cx + r * 0.45, cy + r * 1.05), (cx - r * 0.45, cy + r * 1.05)]))


def _playing_card(s, x, y, suit, col):
    card = s.rrect((x, y, x + 40, y + 56), 5)
    P(s, card, g.WHITE, stroke=1.8)
    s.paint(_suit(s, x + 20, y + 28, 11, suit), col)
    s.paint(s.text("A", (x + 8, y + 9), 10, g.BOLD), col)


def card_shark():
    c = new()
    for a, suit, col in ((24, "spade", INK), (0, "heart", g.RED), (-24, "diamond", g.RED)):
        rotated(c, a, (64, 110), lambda s, su=suit, co=col: _playing_card(s, 44, 16, su, co))
    water = c.smooth([(6, 100), (30, 94), (64, 100), (98, 94), (122, 100), (122, 122), (6, 122)], 8)
    fin = c.smooth([(60, 100), (84, 54), (94, 58), (92, 100)], 6)
    P(c, fin, g.hexc("6f8fa8"))
    P(c, water, g.hexc("3a8cf0"))
    c.paint(c.line([(16, 108), (36, 104), (52, 108)], 2.5), g.WHITE, opacity=0.7)
    return done(c)


def outlet():
    c = new()
    bag2 = c.rrect((58, 40, 112, 108), 6)
    P(c, c.arc((68, 24, 102, 58), 180, 360, 5), g.hexc("c8323c"))
    P(c, bag2, g.hexc("ff86b0"))
    bag = c.rrect((16, 46, 76, 116), 6)
    P(c, c.arc((28, 28, 64, 66), 180, 360, 5), g.hexc("8a5a2e"))
    P(c, bag, g.hexc("ffc430"))
    tag = c.poly([(60, 72), (92, 60), (100, 80), (68, 92)])
    P(c, tag, g.WHITE)
    c.paint(c.circle(88, 68, 3), INK)
    c.paint(c.text("%", (76, 78), 16, g.BOLD), g.RED)
    return done(c)


def shop():
    c = new()
    P(c, c.rrect((16, 52, 112, 114), 4), g.hexc("fff0d6"))
    aw = c.poly([(8, 52), (20, 24), (108, 24), (120, 52)])
    P(c, aw, g.hexc("2fae45"))
    for k in range(4):
        x = 26 + k * 24
        c.paint(c.inter(c.poly([(x - 6, 24), (x + 6, 24), (x + 8, 52), (x - 8, 52)]), aw), g.WHITE)
    P(c, c.rrect((24, 64, 60, 94), 3), g.hexc("8fd0ff"))
    P(c, c.rrect((70, 64, 102, 114), 3), g.hexc("a8663a"))
    c.paint(c.circle(76, 90, 2.5), g.GOLD)
    for x, col in ((34, g.RED), (44, g.GOLD), (52, g.GREEN)):
        c.paint(c.circle(x, 88, 4.5), col, stroke=1, stroke_col=INK)
    return done(c)


def restaurant():
    c = new()
    dome = c.pie((22, 30, 106, 114), 180, 360)
    P(c, dome, g.hexc("e3eaeb"))
    P(c, c.circle(64, 28, 6), g.GREY)
    P(c, c.rrect((12, 70, 116, 80), 4), g.GREY)
    sparkle(c, 44, 50, 7)
    fork = c.union(c.rrect((14, 86, 18, 120), 1), c.rrect((8, 86, 10, 100), 1), c.rrect((22, 86, 24, 100), 1),
                   c.rrect((8, 98, 24, 102), 1))
    P(c, fork, g.GREY_L, stroke=1.5, bevel=False)
    knife = c.union(c.smooth([(108, 84), (118, 90), (116, 104), (110, 104)], 6), c.rrect((108, 100, 113, 122), 2))
    P(c, knife, g.GREY_L, stroke=1.5, bevel=False)
    return done(c)


def brokerage():
    c = new()
    mon = c.rrect((10, 14, 118, 90), 8)
    P(c, mon, g.hexc("2b3a5c"))
    c.paint(c.rrect((18, 22, 110, 82), 4), g.hexc("152038"))
    for k, (o, cl, up) in enumerate(((60, 50, False), (52, 42, True), (44, 56, False), (40, 30, True),
                                     (32, 24, True))):
        x = 26 + k * 17
        top, bot = min(o, cl), max(o, cl)
        col = g.GREEN if up else g.RED
        c.paint(c.rrect((x + 4, top - 6, x + 6, bot + 6), 0), col)
        c.paint(c.rrect((x, top, x + 10, bot), 1), col)
    P(c, c.rrect((54, 90, 74, 106), 0), g.GREY)
    P(c, c.rrect((34, 104, 94, 114), 3), g.GREY)
    return done(c)


def supermarket():
    c = new()
    basket = c.poly([(24, 40), (112, 40), (100, 84), (34, 84)])
    for x, y, col in ((44, 32, g.RED), (62, 28, g.GOLD), (80, 32, g.GREEN), (96, 34, g.ORANGE)):
        P(c, c.circle(x, y, 10), col)
    P(c, basket, g.hexc("e3eaeb"))
    grid = c.union(*[c.line([(34 + k * 14, 44), (38 + k * 12, 80)], 2) for k in range(6)],
                   c.line([(28, 62), (106, 62)], 2))
    c.paint(c.inter(grid, basket), g.GREY_D)
    c.paint(c.line([(6, 24), (18, 26), (36, 96), (102, 96)], 5), INK)
    wheel(c, 44, 108, 8)
    wheel(c, 94, 108, 8)
    return done(c)


def parking():
    c = new()
    P(c, c.rrect((10, 42, 88, 118), 3), g.hexc("c8ced2"))
    for y in (60, 80, 100):
        c.paint(c.rrect((10, y, 88, y + 4), 0), g.GREY_D)
    for y in (46, 66, 86):
        for x in (16, 44):
            P(c, c.rrect((x, y + 4, x + 22, y + 12), 3), [g.RED, g.BLUE, g.GOLD][(x + y) % 3], stroke=1.2,
              bevel=False)
    post = c.rrect((96, 40, 102, 120), 1)
    P(c, post, g.GREY)
    sign = c.rrect((78, 8, 122, 52), 8)
    P(c, sign, g.hexc("2f7fdc"))
    c.paint(c.text("P", (100, 31), 34, g.DISPLAY), g.WHITE)
    return done(c)


def car_dealership():
    c = new()
    _car(c, 10, 52, 118, 110, g.hexc("e0283a"), old=False)
    def tag(s):
        t = s.poly([(74, 14), (112, 14), (120, 28), (112, 42), (74, 42)])
        P(s, t, g.GOLD_L)
        s.paint(s.circle(110, 28, 3), INK)
        s.paint(s.text("$$$", (90, 28), 13, g.BOLD), g.GREEN_D)
    rotated(c, -12, (96, 28), tag)
    c.paint(c.line([(70, 52), (84, 38)], 1.8), INK)
    sparkle(c, 24, 36, 8)
    return done(c)


def envelope_wages():
    c = new()
    bill_turned(c, 56, 44, 56, 30, 12)
    bill_turned(c, 70, 40, 56, 30, -8, g.hexc("3aa66a"))
    env = c.rrect((12, 52, 116, 114), 6)
    P(c, env, g.hexc("f3e3c0"))
    c.paint(c.line([(14, 112), (64, 80), (114, 112)], 2.2), g.hexc("c8a878"))
    flap = c.poly([(12, 54), (116, 54), (64, 88)])
    P(c, flap, g.hexc("e8d2a4"))
    c.paint(c.circle(64, 84, 8), g.RED, stroke=1.6, stroke_col=INK)
    return done(c)


def money_machine():
    c = new()
    P(c, c.rrect((18, 10, 110, 118), 10), g.hexc("4a6a8a"))
    c.paint(c.rrect((28, 20, 100, 54), 4), g.Lin([g.hexc("7ff0c0"), g.hexc("2fae8a")]), stroke=1.8, stroke_col=INK)
    c.paint(c.text("$", (64, 37), 26, g.DISPLAY), g.WHITE)
    for i in range(3):
        for j in range(2):
            P(c, c.rrect((30 + i * 16, 62 + j * 14, 42 + i * 16, 72 + j * 14), 2), g.GREY_L, stroke=1.2, bevel=False)
    P(c, c.rrect((82, 62, 98, 90), 3), g.hexc("2b3a5c"), stroke=1.5, bevel=False)
    c.paint(c.rrect((30, 96, 98, 102), 2), INK)
    bill(c, 42, 98, 86, 122)
    return done(c)


def chainstore():
    c = new()
    for k, (x, col) in enumerate(((8, g.RED), (46, g.BLUE), (84, g.GREEN))):
        y = 40 if k != 1 else 30
        P(c, c.rrect((x + 2, y + 16, x + 36, y + 60), 3), g.hexc("fff0d6"), stroke=1.8)
        aw = c.poly([(x, y + 16), (x + 5, y), (x + 33, y), (x + 38, y + 16)])
        P(c, aw, col, stroke=1.8)
        P(c, c.rrect((x + 13, y + 36, x + 25, y + 60), 2), g.BROWN, stroke=1.5, bevel=False)
    links = c.union(c.minus(c.ellipse((30, 102, 64, 120)), c.ellipse((36, 106, 58, 116))),
                    c.minus(c.ellipse((56, 102, 90, 120)), c.ellipse((62, 106, 84, 116))))
    P(c, links, g.GREY_L, stroke=1.6)
    return done(c)


def airport():
    c = new()
    P(c, c.rrect((84, 30, 100, 118), 2), g.hexc("d5dde0"))
    P(c, c.smooth([(74, 30), (92, 14), (110, 30), (104, 40), (80, 40)], 6), g.hexc("6fb8e8"))
    def plane(s):
        body = s.rrect((12, 58, 92, 74), 8)
        wing = s.poly([(40, 64), (60, 64), (44, 100), (34, 100)])
        wing2 = s.poly([(40, 66), (58, 66), (46, 36), (38, 36)])
        tail = s.poly([(12, 66), (22, 66), (14, 46), (8, 46)])
        P(s, wing2, g.hexc("c8d3dc"))
        P(s, tail, g.hexc("e0503e"))
        P(s, body, g.WHITE)
        P(s, wing, g.hexc("e3eaeb"))
        for x in (58, 66, 74):
            s.paint(s.circle(x, 64, 2.2), g.BLUE)
        s.paint(s.rrect((80, 60, 88, 66), 2), g.BLUE_D)
    rotated(c, 16, (52, 66), plane)
    P(c, c.rrect((6, 112, 122, 120), 2), g.GREY_D)
    return done(c)


def counterfeit():
    c = new()
    P(c, c.rrect((14, 58, 114, 106), 6), g.hexc("6a7278"))
    for x in (36, 92):
        P(c, c.circle(x, 58, 16), g.GREY)
        c.paint(c.circle(x, 58, 5), g.GREY_D)
    bill(c, 30, 30, 98, 58, g.hexc("5cbf6a"))
    c.paint(c.text("?", (64, 44), 18, g.DISPLAY), g.RED)
    P(c, c.rrect((20, 100, 108, 116), 4), g.hexc("3a3f45"))
    c.paint(c.circle(100, 80, 5), g.RED, stroke=1.2, stroke_col=INK)
    c.paint(c.circle(86, 80, 5), g.GREEN_L, stroke=1.2, stroke_col=INK)
    return done(c)


def cement():
    c = new()
    drum = c.smooth([(30, 34), (80, 26), (100, 50), (84, 78), (30, 76), (22, 54)], 8)
    P(c, drum, g.hexc("ff9a2a"))
    for k in range(3):
        x = 40 + k * 18
        c.paint(c.inter(c.line([(x, 28), (x + 14, 80)], 5), drum), g.WHITE, opacity=0.8)
    P(c, c.rrect((96, 50, 122, 94), 5), g.hexc("3a8cf0"))
    c.paint(c.rrect((102, 56, 116, 70), 2), g.Lin([g.BLUE_L, g.BLUE]), stroke=1.2, stroke_col=INK)
    P(c, c.rrect((10, 78, 122, 96), 3), g.GREY_D)
    for x in (28, 62, 106):
        wheel(c, x, 100, 11)
    return done(c)


def pyramid():
    c = new()
    P(c, c.poly([(64, 12), (120, 110), (8, 110)]), g.GOLD)
    c.paint(c.poly([(64, 12), (120, 110), (64, 110)]), g.GOLD_D, opacity=0.55)
    for y in (40, 62, 86):
        c.paint(c.line([(64 - (y - 12) * 0.57, y), (64 + (y - 12) * 0.57, y)], 1.6), g.GOLD_DD, opacity=0.7)
    eye = c.ellipse((48, 40, 80, 58))
    P(c, eye, g.WHITE, stroke=1.6, bevel=False)
    c.paint(c.circle(64, 49, 6), g.hexc("2f7fdc"))
    c.paint(c.circle(64, 49, 2.5), INK)
    coin_stack(c, 26, 116, 12, 2)
    coin_stack(c, 102, 116, 12, 3)
    return done(c)


def hypercube():
    c = new()
    def sq(x0, y0, s):
        return [(x0, y0), (x0 + s, y0), (x0 + s, y0 + s), (x0, y0 + s)]
    outer = sq(14, 24, 72)
    back = sq(42, 8, 72)
    inner = sq(38, 48, 28)
    inner_b = sq(54, 38, 28)
    glow = c.union(c.poly(outer), c.poly(back))
    c.paint(glow, g.alpha(g.hexc("9a5ce6"), 0.35))
    lines = c.mask()
    for a, b in ((outer, back), (inner, inner_b), (outer, inner), (back, inner_b)):
        for k in range(4):
            lines = c.union(lines, c.line([a[k], b[k]], 3))
    for poly in (outer, back, inner, inner_b):
        lines = c.union(lines, c.line(poly + [poly[0]], 3.5))
    c.paint(c.grow(lines, 1.5), INK)
    c.paint(lines, g.Lin([g.hexc("7ff0ff"), g.hexc("d4b5ff")]))
    sparkle(c, 104, 104, 9)
    return done(c)


def unholy_alliance():
    c = new()
    flame = c.smooth([(64, 6), (84, 30), (96, 24), (100, 56), (28, 56), (30, 26), (44, 32)], 8)
    P(c, flame, g.hexc("ff7a2a"))
    c.paint(c.smooth([(64, 22), (76, 40), (52, 40)], 6), g.GOLD_L)
    left = c.smooth([(6, 70), (40, 58), (70, 66), (64, 84), (36, 92), (6, 96)], 8)
    right = c.smooth([(122, 70), (88, 58), (56, 70), (60, 88), (90, 94), (122, 96)], 8)
    P(c, left, g.SKIN)
    P(c, right, g.hexc("e0503e"))
    for k in range(3):
        c.paint(c.line([(66 + k * 7, 70 + k * 3), (60 + k * 7, 86 + k * 2)], 1.6), g.hexc("8a1c26"))
    P(c, c.rrect((0, 66, 14, 100), 2), g.hexc("3a3f4a"))
    P(c, c.rrect((114, 66, 128, 100), 2), g.hexc("2a2a2a"))
    for sx in (-1, 1):
        P(c, c.poly([(64 + sx * 22, 60), (64 + sx * 34, 40), (64 + sx * 28, 62)]), g.hexc("b81c2c"), stroke=1.5)
    return done(c)


def honey_laundering():
    c = new()
    P(c, c.rrect((16, 12, 112, 118), 10), g.hexc("f2f5f6"))
    c.paint(c.rrect((16, 12, 112, 32), 0), g.hexc("d5dde0"), opacity=0.8)
    c.paint(c.circle(96, 22, 5), g.GREEN)
    c.paint(c.rrect((26, 18, 56, 26), 2), g.GREY)
    door = c.circle(64, 74, 34)
    P(c, door, g.GREY)
    glass = c.circle(64, 74, 26)
    c.paint(glass, g.Lin([g.hexc("ffe07a"), g.hexc("ffb020")]))
    c.paint(c.inter(c.smooth([(38, 70), (52, 62), (66, 72), (80, 62), (92, 70), (92, 102), (36, 102)], 8), glass),
            g.hexc("e08a00"))
    bill_turned(c, 62, 80, 26, 14, 30)
    c.paint(c.arc((44, 54, 84, 94), 200, 250, 4), g.WHITE, opacity=0.8)
    drip = c.union(c.rrect((24, 30, 34, 46), 5), c.circle(29, 48, 6))
    P(c, drip, g.GOLD, stroke=1.5)
    return done(c)


def flash_trading():
    c = new()
    line = c.line([(10, 100), (34, 84), (54, 92), (80, 56), (96, 64), (118, 26)], 6)
    c.paint(c.grow(line, 2.5), INK)
    c.paint(line, g.GREEN)
    bolt = c.poly([(66, 6), (34, 66), (58, 66), (44, 122), (92, 50), (66, 50), (84, 6)])
    P(c, bolt, g.GOLD)
    c.paint(c.poly([(68, 12), (44, 60), (52, 60)]), g.WHITE, opacity=0.6)
    return done(c)


def check_cashing():
    c = new()
    def cheque(s):
        body = s.rrect((8, 34, 120, 96), 6)
        P(s, body, g.hexc("e4f7e0"))
        s.paint(s.rrect((8, 34, 120, 46), 0), g.hexc("9fd69a"))
        for y in (58, 70):
            s.paint(s.rrect((18, y, 76, y + 3), 1), g.GREY)
        s.paint(s.rrect((84, 54, 112, 68), 3), g.WHITE, stroke=1.2, stroke_col=INK)
        s.paint(s.text("$", (98, 61), 12, g.BOLD), g.GREEN_D)
        s.paint(s.line([(20, 86), (32, 80), (40, 88), (54, 80), (64, 86)], 2), g.BLUE_D)
    rotated(c, 8, (64, 64), cheque)
    rotated(c, -35, (90, 90), _pen)
    return done(c)


def _pen(s):
    P(s, s.rrect((86, 50, 96, 104), 3), g.hexc("3a8cf0"))
    P(s, s.rrect((86, 50, 96, 60), 2), g.GOLD)
    P(s, s.poly([(86, 104), (96, 104), (91, 116)]), g.GOLD_L, stroke=1.5, bevel=False)


def upload_brain():
    c = new()
    cloud = c.union(c.circle(40, 56, 22), c.circle(66, 44, 28), c.circle(92, 58, 20), c.rrect((20, 56, 110, 78), 11))
    P(c, cloud, g.hexc("dff2ff"))
    brain = c.union(*[c.circle(x, y, 9) for x, y in ((54, 58), (64, 52), (74, 58), (58, 68), (70, 68))])
    P(c, brain, g.hexc("ff9ab8"), stroke=1.6)
    arrow_up(c, 64, 100, 18, g.hexc("3a8cf0"))
    for x in (30, 98):
        c.paint(c.rrect((x - 2, 86, x + 2, 118), 1), g.hexc("3a8cf0"), opacity=0.6)
        c.paint(c.circle(x, 118, 4), g.hexc("3a8cf0"))
    return done(c)


def patent_portfolio():
    c = new()
    back = c.poly([(10, 30), (46, 30), (54, 40), (118, 40), (118, 108), (10, 108)])
    P(c, back, g.hexc("f0a030"))
    P(c, c.rrect((18, 36, 112, 96), 3), g.WHITE, stroke=1.6)
    c.paint(c.text("</>", (58, 52), 24, g.BOLD), g.hexc("2f7fdc"))
    front = c.poly([(6, 68), (122, 68), (114, 112), (14, 112)])
    P(c, front, g.GOLD)
    seal = c.poly(g.star_pts(98, 96, 20, 15, 12))
    P(c, seal, g.RED)
    c.paint(c.circle(98, 96, 10), g.hexc("ff8a8a"), stroke=1.2, stroke_col=g.RED_D)
    P(c, c.poly([(90, 112), (96, 112), (94, 124), (88, 120)]), g.RED, stroke=1.5, bevel=False)
    P(c, c.poly([(100, 112), (106, 112), (108, 120), (102, 124)]), g.RED, stroke=1.5, bevel=False)
    return done(c)


def mlm():
    c = new()
    links = c.union(c.line([(64, 28), (38, 64)], 3), c.line([(64, 28), (90, 64)], 3),
                    c.line([(38, 64), (20, 100)], 3), c.line([(38, 64), (52, 100)], 3),
                    c.line([(90, 64), (76, 100)], 3), c.line([(90, 64), (108, 100)], 3))
    c.paint(links, g.GREY_D)
    def person(x, y, r, col):
        P(c, c.pie((x - r * 1.3, y + r * 0.6, x + r * 1.3, y + r * 3), 180, 360), col, stroke=1.6)
        head(c, x, y, r)
    person(64, 18, 11, g.GOLD)
    for x in (38, 90):
        person(x, 56, 9, g.hexc("3a8cf0"))
    for x in (20, 52, 76, 108):
        person(x, 94, 8, g.GREEN)
    return done(c)


def dummy_corp():
    c = new()
    P(c, c.rrect((58, 70, 70, 116), 2), g.GREY)
    P(c, c.ellipse((40, 110, 88, 122)), g.GREY_D)
    body = c.smooth([(34, 50), (94, 50), (100, 86), (64, 92), (28, 86)], 8)
    P(c, body, g.hexc("2b3a5c"))
    shirt = c.poly([(54, 50), (74, 50), (64, 70)])
    c.paint(shirt, g.WHITE)
    tie = c.poly([(61, 52), (67, 52), (69, 74), (64, 80), (59, 74)])
    P(c, tie, g.RED, stroke=1.4, bevel=False)
    headm = c.ellipse((46, 10, 82, 50))
    P(c, headm, g.hexc("e8d2a4"))
    c.paint(c.union(c.line([(46, 30), (82, 30)], 1.5), c.line([(64, 10), (64, 50)], 1.5)), g.hexc("b8976e"))
    for x in (56, 72):
        c.paint(c.circle(x, 26, 3), g.hexc("b8976e"))
    case = c.rrect((90, 80, 122, 104), 3)
    P(c, case, g.BROWN)
    c.paint(c.arc((98, 72, 114, 88), 180, 360, 3), INK)
    return done(c)


def shell_company():
    c = new()
    planet = c.circle(58, 58, 40)
    P(c, planet, g.hexc("9a5ce6"))
    c.paint(c.inter(c.union(c.ellipse((26, 36, 70, 50)), c.ellipse((44, 66, 92, 82))), planet), g.hexc("c9a6ff"),
            opacity=0.8)
    ring = c.minus(c.ellipse((4, 48, 116, 76)), c.ellipse((14, 54, 106, 70)))
    front = c.inter(ring, c.rrect((0, 62, 128, 80), 0))
    P(c, front, g.GOLD_L, stroke=1.5, bevel=False)
    shell = c.pie((72, 76, 124, 128), 180, 360)
    P(c, shell, g.hexc("ffc6a8"))
    for a in (200, 230, 260, 290, 320, 340):
        r = math.radians(a)
        c.paint(c.line([(98, 102), (98 + 24 * math.cos(r), 102 + 24 * math.sin(r))], 1.5), g.hexc("c87a5a"))
    P(c, c.rrect((92, 100, 104, 108), 3), g.hexc("ffb08a"), stroke=1.5, bevel=False)
    for x, y in ((16, 20), (110, 30), (24, 104)):
        sparkle(c, x, y, 5)
    return done(c)


def boiler_rooms():
    c = new()
    steam = c.union(c.circle(96, 18, 10), c.circle(108, 12, 8), c.circle(86, 10, 7))
    c.paint(steam, g.WHITE, stroke=2, stroke_col=INK)
    P(c, c.rrect((88, 24, 98, 44), 2), g.GREY)
    tank = c.rrect((22, 34, 106, 112), 20)
    P(c, tank, g.hexc("c8323c"))
    for y in (52, 94):
        c.paint(c.inter(c.rrect((22, y, 106, y + 4), 0), tank), g.hexc("8a1c26"))
    for x in (30, 98):
        for y in (44, 102):
            c.paint(c.circle(x, y, 2.5), g.GOLD_L)
    gauge = c.circle(64, 73, 18)
    P(c, gauge, g.WHITE)
    c.paint(c.arc((50, 59, 78, 87), 150, 390, 2), g.GREY_D)
    c.paint(c.line([(64, 73), (74, 62)], 3), g.RED)
    c.paint(c.circle(64, 73, 3), INK)
    P(c, c.rrect((30, 110, 98, 120), 2), g.GREY_D)
    return done(c)


DRAW = [gangsters, card_shark, outlet, shop, restaurant, brokerage, supermarket, parking, car_dealership,
        envelope_wages, money_machine, chainstore, airport, counterfeit, cement, pyramid, hypercube,
        unholy_alliance, honey_laundering, flash_trading, check_cashing, upload_brain, patent_portfolio, mlm,
        dummy_corp, shell_company, boiler_rooms]
assert len(DRAW) == len(FINANTIAL)

for _i, (_name, _fn) in enumerate(zip(FINANTIAL, DRAW)):
    asset(f"sprites/icons/finantial/{_i:02d}_{slug(_name)}.png",
          f"financial row icon {_i}: \"{_name}\"")(_fn)
