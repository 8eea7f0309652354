"""The two upgrade panels: frame, header, rows and their parts, and the entrance toggles."""

import gfx as g
import ui
from registry import asset

WOOD_L = g.hexc("e9a25c")
WOOD = g.hexc("b8662c")
WOOD_D = g.hexc("7a3a14")
PAPER = g.hexc("fff4dc")
PAPER_D = g.hexc("f6dcae")
ROW_W, ROW_H = 960, 200


@asset("sprites/panel/frame.png",
       "upgrade and settings panel body (9-slice, borders 100 px on every side)")
def frame():
    w = h = 320
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((6, 6, w - 6, h - 12), 64)
    c.shadow(outer, 0, 8, 8, 0.45, g.hexc("3a1208"))
    c.paint(outer, g.Lin([WOOD_L, WOOD, WOOD_D]), stroke=3.5, stroke_col=g.hexc("4a1e08"),
            bevel=(0.5, 0.3))
    inner = c.rrect((30, 30, w - 30, h - 36), 44)
    c.paint(inner, g.Lin([PAPER, PAPER_D]), stroke=2.5, stroke_col=g.hexc("6b3010"))
    c.paint(c.minus(inner, g.shift(inner, 0, 10 * c.ss)), g.hexc("7a3a14"), opacity=0.25)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 26), (w - 20, h - 26)):
        c.paint(c.circle(x, y, 8), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=1.5, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/panel/header.png", "ribbon header of a panel (the title text is set by code)")
def header():
    w, h = 1000, 180
    c = g.Canvas(w, h, ss=2)
    ink = g.hexc("5a0f14")
    # folded tails behind the ribbon
    for side in (-1, 1):
        x = w / 2 + side * 400
        tail = c.poly([(x, 58), (x + side * 92, 58), (x + side * 62, 100), (x + side * 92, 142),
                       (x, 142)])
        c.paint(tail, g.Lin([g.hexc("c8323c"), g.hexc("8a1c26")]), stroke=3, stroke_col=ink)
        c.paint(c.poly([(x, 142), (x + side * 40, 142), (x, 120)]), g.hexc("5a0f14"))
    band = c.smooth([(110, 30), (w / 2, 14), (w - 110, 30), (w - 110, 136), (w / 2, 120),
                     (110, 136)], 12)
    c.shadow(band, 0, 6, 5, 0.35, g.hexc("3a1208"))
    c.paint(band, g.Lin([g.hexc("ff7a6e"), g.hexc("e83d45"), g.hexc("b8242f")]), stroke=3.5,
            stroke_col=ink)
    c.gloss(band, frac=0.45, opacity=0.3, inset=8)
    stitch = c.minus(c.smooth([(124, 42), (w / 2, 27), (w - 124, 42), (w - 124, 124), (w / 2, 108),
                               (124, 124)], 12),
                     c.smooth([(128, 46), (w / 2, 31), (w - 128, 46), (w - 128, 120), (w / 2, 104),
                               (128, 120)], 12))
    c.paint(stitch, g.WHITE, opacity=0.35)
    return c.result()


@asset("sprites/panel/row_bg.png", "upgrade row background, BG (9-slice, borders 64 px)")
def row_bg():
    c = g.Canvas(ROW_W, ROW_H, ss=2)
    body = c.rrect((6, 6, ROW_W - 6, ROW_H - 10), 36)
    c.shadow(body, 0, 5, 4, 0.3, g.hexc("7a3a14"))
    c.paint(body, g.Lin([g.WHITE, g.hexc("fff3df")]), stroke=3, stroke_col=g.hexc("d49a5a"))
    c.paint(c.minus(body, g.shift(body, 0, -6 * c.ss)), g.hexc("e8c08a"), opacity=0.6)
    return c.result()


@asset("sprites/panel/icon_bg.png", "round well behind a row icon, BG/IconBG")
def icon_bg():
    s = 168
    c = g.Canvas(s, s, ss=3)
    disc = c.circle(s / 2, s / 2, s / 2 - 6)
    c.paint(disc, g.Lin([g.hexc("ffe2a8"), g.hexc("ffc36b")]), stroke=3, stroke_col=g.hexc("b8662c"))
    c.paint(c.minus(disc, g.shift(disc, 0, 8 * c.ss)), g.hexc("b8662c"), opacity=0.35)
    c.paint(c.circle(s / 2, s / 2, s / 2 - 18), g.Rad([g.alpha(g.WHITE, 0.7), g.alpha(g.WHITE, 0)]))
    return c.result()


def _price(colours, max_star=False):
    w, h = 280, 124
    c = g.Canvas(w, h, ss=3)
    ui.candy(c, (6, 6, w - 6, h - 8), 34, colours, depth=12)
    if max_star:
        for x in (34, w - 34):
            c.paint(c.poly(g.star_pts(x, h / 2 - 8, 18, 8, 5)), g.Lin([g.WHITE, g.GOLD_L]), stroke=2,
                    stroke_col=g.darken(colours[3], 0.3))
    return c.result()


@asset("sprites/panel/price_on.png", "price button, affordable (BG/PriceButton, 9-slice 50 px)")
def price_on():
    return _price(ui.BUTTONS["green"])


@asset("sprites/panel/price_off.png", "price button, not affordable (BG/PriceButton, 9-slice 50 px)")
def price_off():
    return _price(ui.BUTTONS["grey"])


@asset("sprites/panel/price_max.png", "price button of a maxed row, shows \"Max\" (BG/PriceButton)")
def price_max():
    return _price(ui.BUTTONS["purple"], max_star=True)


def padlock(c, cx, cy, k):
    shackle = c.arc((cx - 30 * k, cy - 64 * k, cx + 30 * k, cy - 4 * k), 180, 360, 14 * k)
    c.paint(c.union(shackle, c.rrect((cx - 30 * k - 7 * k, cy - 34 * k, cx - 30 * k + 7 * k,
                                      cy - 10 * k), 0),
                    c.rrect((cx + 30 * k - 7 * k, cy - 34 * k, cx + 30 * k + 7 * k, cy - 10 * k), 0)),
            g.Lin([g.GREY_L, g.GREY_D]), stroke=3, stroke_col=g.INK)
    body = c.rrect((cx - 46 * k, cy - 16 * k, cx + 46 * k, cy + 54 * k), 14 * k)
    c.paint(body, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.INK, bevel=(0.5, 0.3))
    hole = c.union(c.circle(cx, cy + 12 * k, 10 * k),
                   c.poly([(cx - 6 * k, cy + 14 * k), (cx + 6 * k, cy + 14 * k), (cx + 9 * k, cy + 38 * k),
                           (cx - 9 * k, cy + 38 * k)]))
    c.paint(hole, g.GOLD_DD)


@asset("sprites/panel/lock.png", "cover over a locked row (lock), same size as the row")
def lock():
    c = g.Canvas(ROW_W, ROW_H, ss=2)
    body = c.rrect((6, 6, ROW_W - 6, ROW_H - 10), 36)
    c.paint(body, g.Lin([g.alpha(g.hexc("3a2430"), 0.78), g.alpha(g.hexc("1f1218"), 0.84)]))
    stripes = c.mask()
    for k in range(-4, 40):
        x = k * 46
        stripes = c.union(stripes, c.poly([(x, 0), (x + 20, 0), (x + 20 - 200, ROW_H),
                                           (x - 200, ROW_H)]))
    c.paint(c.inter(stripes, body), g.WHITE, opacity=0.05)
    padlock(c, ROW_W / 2, ROW_H / 2 - 6, 1.05)
    return c.result()


@asset("sprites/panel/lock_icon.png", "padlock on its own (locked things elsewhere)")
def lock_icon():
    c = g.Canvas(120, 140, ss=3)
    padlock(c, 60, 76, 1.1)
    return c.result()


@asset("sprites/panel/level_bg.png", "level badge of a row, BG/Level (the number is set by code)")
def level_bg():
    s = 96
    c = g.Canvas(s, s, ss=3)
    star = c.poly(g.star_pts(s / 2, s / 2 + 2, 44, 34, 12, rot=-90))
    c.paint(star, g.Lin([g.hexc("8fd0ff"), g.hexc("2f7fdc")]), stroke=3, stroke_col=g.hexc("123a80"))
    c.paint(c.circle(s / 2, s / 2 + 2, 28), g.Lin([g.hexc("2f7fdc"), g.hexc("1d55b0")]), opacity=0.6)
    c.gloss(star, frac=0.45, opacity=0.35, inset=6)
    return c.result()


def _pip(on):
    s = 44
    c = g.Canvas(s, s, ss=3)
    d = c.circle(s / 2, s / 2, s / 2 - 5)
    if on:
        c.paint(d, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2.5, stroke_col=g.GOLD_DD)
        c.paint(c.poly(g.star_pts(s / 2, s / 2 + 1, 11, 5, 5)), g.WHITE, opacity=0.9)
        c.gloss(d, frac=0.5, opacity=0.4, inset=3)
    else:
        c.paint(d, g.Lin([g.hexc("d9c3a6"), g.hexc("eadbc6")]), stroke=2.5, stroke_col=g.hexc("b8976e"))
    return c.result()


@asset("sprites/panel/pip_on.png", "level pip, reached (business rows show three)")
def pip_on():
    return _pip(True)


@asset("sprites/panel/pip_off.png", "level pip, not yet reached")
def pip_off():
    return _pip(False)


@asset("sprites/panel/gain_bg.png", "gain label background, BG/GainBG (9-slice, borders 30 px)")
def gain_bg():
    w, h = 300, 64
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 4), 28)
    c.paint(body, g.Lin([g.hexc("e4ffd6"), g.hexc("b9f0a0")]), stroke=2.5, stroke_col=g.hexc("3d9a3a"))
    arrow = c.poly([(34, 14), (50, 32), (40, 32), (40, 50), (28, 50), (28, 32), (18, 32)])
    c.paint(arrow, g.Lin([g.GREEN_L, g.GREEN_D]), stroke=1.5, stroke_col=g.hexc("1d5a22"))
    return c.result()


# ---------------------------------------------------------------------------------------------
# entrance toggles


def _shop(c, cx, cy):
    body = c.rrect((cx - 62, cy - 20, cx + 62, cy + 54), 6)
    c.paint(body, g.Lin([g.CREAM, g.hexc("f0dcb8")]), stroke=3.5, stroke_col=g.INK)
    door = c.rrect((cx - 18, cy + 6, cx + 18, cy + 54), 4)
    c.paint(door, g.Lin([g.BROWN_L, g.BROWN]), stroke=2.5, stroke_col=g.INK)
    win = c.rrect((cx - 52, cy + 2, cx - 28, cy + 30), 3)
    c.paint(c.union(win, c.rrect((cx + 28, cy + 2, cx + 52, cy + 30), 3)), g.Lin([g.BLUE_L, g.BLUE]),
            stroke=2, stroke_col=g.INK)
    # striped awning
    aw = c.poly([(cx - 74, cy - 22), (cx - 60, cy - 56), (cx + 60, cy - 56), (cx + 74, cy - 22)])
    c.paint(aw, g.RED, stroke=3.5, stroke_col=g.INK)
    for k in range(-2, 3):
        x = cx + k * 30
        c.paint(c.inter(c.poly([(x - 9, cy - 56), (x + 9, cy - 56), (x + 11, cy - 22), (x - 11, cy - 22)]),
                        aw), g.WHITE)
    scallop = c.union(*[c.circle(cx - 60 + k * 24, cy - 22, 12) for k in range(6)])
    c.paint(c.minus(scallop, c.rrect((cx - 80, cy - 60, cx + 80, cy - 22), 0)), g.RED, stroke=2.5,
            stroke_col=g.INK)
    sign = c.circle(cx, cy - 76, 20)
    c.paint(sign, g.Lin([g.GOLD_L, g.GOLD_D]), stroke=3, stroke_col=g.INK)
    c.paint(c.text("$", (cx, cy - 76), 28, g.DISPLAY), g.GOLD_DD)


def _chart(c, cx, cy):
    board = c.rrect((cx - 66, cy - 60, cx + 66, cy + 52), 10)
    c.paint(board, g.Lin([g.WHITE, g.hexc("e4f2f7")]), stroke=3.5, stroke_col=g.INK)
    for k, (hgt, col) in enumerate(((30, g.BLUE), (52, g.TEAL_L), (44, g.BLUE), (78, g.GREEN))):
        x = cx - 50 + k * 28
        c.paint(c.rrect((x, cy + 40 - hgt, x + 20, cy + 40), 3), g.Lin([g.lighten(col, 0.3), col]),
                stroke=2, stroke_col=g.INK)
    line = c.line([(cx - 48, cy + 2), (cx - 18, cy - 18), (cx + 8, cy - 8), (cx + 42, cy - 46)], 6)
    c.paint(c.grow(line, 2.5), g.INK)
    c.paint(line, g.ORANGE)
    c.paint(c.poly([(cx + 54, cy - 58), (cx + 48, cy - 30), (cx + 28, cy - 48)]), g.ORANGE, stroke=2.5,
            stroke_col=g.INK)
    coin_stack = c.mask()
    for k in range(3):
        coin_stack = c.union(coin_stack, c.ellipse((cx + 30, cy + 46 - k * 12, cx + 84, cy + 66 - k * 12)))
    c.paint(coin_stack, g.Lin([g.GOLD_L, g.GOLD_D]), stroke=2.5, stroke_col=g.INK)
    c.paint(c.ellipse((cx + 30, cy + 22, cx + 84, cy + 42)), g.GOLD_L, stroke=2, stroke_col=g.INK)


def _entrance(symbol, colours, on):
    w, h = 300, 240
    c = g.Canvas(w, h, ss=3)
    if on:
        c.glow(c.rrect((10, 10, w - 10, h - 12), 50), 10, 0.9, g.hexc("fff6a0"))
        face = ui.candy(c, (16, 20, w - 16, h - 14), 46, colours, depth=6)
        c.paint(c.minus(c.grow(face, 5), face), g.hexc("fff6a0"))
    else:
        face = ui.candy(c, (16, 12, w - 16, h - 14), 46, colours, depth=16)
    fb = face.getbbox()
    cy = (fb[1] + fb[3]) / 2 / c.ss + 6
    symbol(c, w / 2, cy)
    return c.result()


for _name, _sym, _col, _what in (("business", _shop, ui.BUTTONS["yellow"], "business"),
                                 ("finantial", _chart, ui.BUTTONS["blue"], "financial")):
    for _on in (False, True):
        asset(f"sprites/entrance/{_name}_{'on' if _on else 'off'}.png",
              f"entrance toggle of the {_what} panel, {'on (panel open)' if _on else 'off'}")(
                  lambda s=_sym, c=_col, o=_on: _entrance(s, c, o))
