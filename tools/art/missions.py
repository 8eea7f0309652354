"""Three-day missions: the mission screen in its two variants (blue cash for PayPal, orange coin
for BTC: backdrop, emblem, reward card, day tabs and today's highlight, mission area, tick box and
tick, close button), the pieces both share (panel, title plate, mission row card, withdraw button
tinted by code, the floating notice), and the game screen's entrance with its turning halo."""

import math

import gfx as g
import ui
from boosts import _badge
from registry import asset

# (light, mid, dark, ink) of each variant; the same hues as the first and third wallets.
VARIANTS = {
    "pp": (g.hexc("9ccfff"), g.hexc("2f7fe0"), g.hexc("1869d0"), g.hexc("0d3b7a")),
    "btc": (g.hexc("ffe0a0"), g.hexc("f6a530"), g.hexc("e2800c"), g.hexc("7a3e00")),
}
NAMES = {"pp": "PayPal", "btc": "BTC"}


def _sign(c, key, cx, cy, r):
    """The variant's sign on a disc: a dollar or a crypto B."""
    if key == "pp":
        return c.text("$", (cx, cy + r * 0.02), r * 1.1, g.BOLD)
    s = c.text("B", (cx, cy + r * 0.02), r * 1.0, g.BOLD)
    bars = c.union(c.rrect((cx - r * 0.16, cy - r * 0.62, cx - r * 0.04, cy + r * 0.62), 0),
                   c.rrect((cx + r * 0.04, cy - r * 0.62, cx + r * 0.16, cy + r * 0.62), 0))
    return c.union(s, bars)


def _disc(c, key, cx, cy, r):
    light, mid, dark, ink = VARIANTS[key]
    disc = c.circle(cx, cy, r)
    c.shadow(disc, 0, r * 0.08, r * 0.06, 0.35, ink)
    c.paint(disc, g.Lin([light, mid, dark]), stroke=r * 0.08, stroke_col=ink, bevel=(0.5, 0.25))
    c.paint(c.minus(c.circle(cx, cy, r * 0.8), c.circle(cx, cy, r * 0.72)), g.WHITE, opacity=0.55)
    c.paint(_sign(c, key, cx, cy, r), g.WHITE)
    c.gloss(disc, frac=0.45, opacity=0.3, inset=r * 0.12)


def _bg(key):
    light, mid, dark, ink = VARIANTS[key]
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, g.Lin([g.lighten(mid, 0.15), dark, g.darken(ink, 0.2)]))
    for k in range(24):
        a0 = k * 15
        ray = c.pie((w / 2 - 900, h * 0.2 - 900, w / 2 + 900, h * 0.2 + 900), a0, a0 + 6)
        c.paint(c.inter(ray, full), g.WHITE, opacity=0.06)
    # scattered coins of the variant, faint
    for i, (x, y, r) in enumerate([(60, 380, 26), (486, 300, 20), (70, 820, 18), (470, 900, 28),
                                   (40, 1090, 22), (500, 1110, 16)]):
        m = c.circle(x, y, r)
        c.paint(m, g.WHITE, opacity=0.08)
        c.paint(c.inter(_sign(c, key, x, y, r), m), g.WHITE, opacity=0.1)
    c.paint(full, g.Rad([g.alpha(g.WHITE, 0.2), g.alpha(g.WHITE, 0.0)], center=(w / 2, h * 0.2),
                        radius=(w * 0.9, h * 0.35)))
    return c.result()


def _leaf(c, x, y, angle, length=34, width=14):
    """A pointed laurel leaf centred on (x, y), its tip pointing along `angle` degrees."""
    pts = [(x - length / 2, y), (x - length / 6, y - width / 2), (x + length / 2, y),
           (x - length / 6, y + width / 2)]
    return c.smooth(g.rot_pts(pts, x, y, angle), 6)


def _logo(key):
    """The reward emblem: the variant's big coin in a laurel wreath under three stars."""
    w, h = 360, 180
    c = g.Canvas(w, h, ss=3)
    cx, cy = w / 2, h / 2 + 10
    for side in (-1, 1):
        for k in range(6):
            t = math.radians(30 + k * 22)  # from near the bottom up each side of the coin
            x = cx + side * 88 * math.sin(t)
            y = cy + 62 * math.cos(t)
            # along the wreath, towards its top
            angle = math.degrees(math.atan2(-62 * math.sin(t), side * 88 * math.cos(t)))
            leaf = _leaf(c, x, y, angle)
            c.paint(leaf, g.Lin([g.hexc("b8f5c8"), g.hexc("4cc77a"), g.hexc("1d7d45")]), stroke=2,
                    stroke_col=g.hexc("0d4a2a"))
    _disc(c, key, cx, cy, 64)
    for dx, dy, r in ((-50, -70, 14), (0, -80, 18), (50, -70, 14)):
        star = c.poly(g.star_pts(cx + dx, cy + dy, r, r * 0.45, 5))
        c.paint(star, g.Lin([g.GOLD_L, g.GOLD]), stroke=2, stroke_col=g.GOLD_DD)
    return c.result()


def _header(key):
    """The reward card at the top of the screen (9-slice, borders 80 px)."""
    light, mid, dark, ink = VARIANTS[key]
    w, h = 400, 300
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 10), 56)
    c.shadow(body, 0, 6, 6, 0.35, ink)
    c.paint(body, g.Lin([light, mid, dark]), stroke=4, stroke_col=ink)
    for k in range(14):
        a0 = k * 25.7
        ray = c.pie((w / 2 - 400, h * 0.3 - 400, w / 2 + 400, h * 0.3 + 400), a0, a0 + 10)
        c.paint(c.inter(ray, c.shrink(body, 4)), g.WHITE, opacity=0.1)
    c.paint(c.minus(c.shrink(body, 8), c.shrink(body, 11)), g.WHITE, opacity=0.5)
    c.gloss(body, frac=0.35, opacity=0.2, inset=10)
    return c.result()


def _tab(key, today):
    """A day tab (9-slice, borders 40 px); today's is bright and glowing."""
    light, mid, dark, ink = VARIANTS[key]
    w, h = 200, 112
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((6, 6, w - 6, h - 10), 34)
    if today:
        c.glow(body, 5, 0.6, g.GOLD_L)
        c.paint(body, g.Lin([g.lighten(mid, 0.2), mid, dark]), stroke=4, stroke_col=g.GOLD_D,
                bevel=(0.5, 0.25))
        c.gloss(body, frac=0.45, opacity=0.35, inset=6)
    else:
        c.shadow(body, 0, 3, 3, 0.25, ink)
        c.paint(body, g.Lin([g.mix(light, g.GREY, 0.45), g.mix(mid, g.GREY_D, 0.55)]), stroke=3,
                stroke_col=g.mix(ink, g.GREY_D, 0.4))
        c.paint(c.minus(body, g.shift(body, 0, 3 * c.ss)), g.WHITE, opacity=0.3)
    return c.result()


@asset("sprites/missions/today_badge.png", "\"Today\" ribbon over today's day tab")
def today_badge():
    w, h = 150, 50
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 6), 20)
    c.shadow(body, 0, 2, 2, 0.35, g.BLACK)
    c.paint(body, g.Lin([g.RED_L, g.RED, g.RED_D]), stroke=2.5, stroke_col=g.hexc("5a0e14"))
    c.gloss(body, frac=0.45, opacity=0.3, inset=4)
    return c.result()


def _tasks(key):
    """The area behind the mission rows (9-slice, borders 70 px)."""
    light, mid, dark, ink = VARIANTS[key]
    w, h = 300, 300
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 8), 50)
    c.paint(body, g.Lin([g.mix(light, g.WHITE, 0.55), g.mix(light, g.WHITE, 0.3)]), stroke=3,
            stroke_col=g.mix(mid, g.WHITE, 0.2))
    c.paint(c.minus(body, g.shift(body, 0, 6 * c.ss)), ink, opacity=0.12)
    return c.result()


def _close(key):
    light, mid, dark, ink = VARIANTS[key]
    return ui.round_button(130, (light, mid, dark, ink), _cross_symbol)


def _cross_symbol(c, cx, cy, r):
    k = r * 0.34
    x = c.union(c.line([(cx - k, cy - k), (cx + k, cy + k)], r * 0.28),
                c.line([(cx - k, cy + k), (cx + k, cy - k)], r * 0.28))
    c.paint(c.grow(x, 3), g.hexc("10243a"))
    c.paint(x, g.WHITE)


def _box(key):
    """The tick box of a mission row."""
    light, mid, dark, ink = VARIANTS[key]
    s = 130
    c = g.Canvas(s, s, ss=3)
    body = c.rrect((14, 14, s - 14, s - 16), 26)
    c.shadow(body, 0, 3, 3, 0.3, ink)
    c.paint(body, g.Lin([g.WHITE, g.hexc("eef2f6")]), stroke=5, stroke_col=mid)
    c.paint(c.minus(body, g.shift(body, 0, -4 * c.ss)), ink, opacity=0.12)
    return c.result()


def _tick(key):
    """The tick of a done mission, drawn to sit over the box."""
    light, mid, dark, ink = VARIANTS[key]
    s = 130
    c = g.Canvas(s, s, ss=3)
    pts = [(26, 66), (54, 94), (110, 26)]
    stroke = c.line(pts, 22)
    c.paint(c.grow(stroke, 4), g.WHITE)
    c.paint(stroke, g.Lin([g.GREEN_L, g.GREEN, g.GREEN_D]), stroke=3, stroke_col=g.hexc("0d4a1c"))
    c.paint(c.circle(110, 26, 5), g.WHITE, opacity=0.7)
    return c.result()


for _key in VARIANTS:
    _n = NAMES[_key]
    asset(f"sprites/missions/bg_{_key}.png",
          f"{_n} mission screen's backdrop (half size, stretched over 1080 x 2340)")(
              lambda k=_key: _bg(k))
    asset(f"sprites/missions/logo_{_key}.png", f"{_n} mission reward's emblem")(
        lambda k=_key: _logo(k))
    asset(f"sprites/missions/header_{_key}.png",
          f"{_n} mission reward card (9-slice, borders 80 px)")(lambda k=_key: _header(k))
    asset(f"sprites/missions/tab_{_key}.png", f"{_n} day tab (9-slice, borders 40 px)")(
        lambda k=_key: _tab(k, False))
    asset(f"sprites/missions/tab_today_{_key}.png",
          f"{_n} highlight of today's day tab (9-slice, borders 40 px)")(
              lambda k=_key: _tab(k, True))
    asset(f"sprites/missions/tasks_{_key}.png",
          f"{_n} area behind the mission rows (9-slice, borders 70 px)")(
              lambda k=_key: _tasks(k))
    asset(f"sprites/missions/close_{_key}.png", f"{_n} mission screen's close button")(
        lambda k=_key: _close(k))
    asset(f"sprites/missions/box_{_key}.png", f"{_n} tick box of a mission row")(
        lambda k=_key: _box(k))
    asset(f"sprites/missions/tick_{_key}.png", f"{_n} tick of a done mission")(
        lambda k=_key: _tick(k))


@asset("sprites/missions/panel.png", "body of the mission screen (9-slice, borders 90 px)")
def panel():
    w = h = 300
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((6, 6, w - 6, h - 12), 60)
    c.shadow(outer, 0, 8, 8, 0.45, g.BLACK)
    c.paint(outer, g.Lin([g.WHITE, g.hexc("dfe6ee"), g.hexc("b9c4cf")]), stroke=3,
            stroke_col=g.hexc("3a4a5a"), bevel=(0.5, 0.3))
    inner = c.rrect((20, 20, w - 20, h - 26), 46)
    c.paint(inner, g.Lin([g.hexc("fbfdff"), g.hexc("eef3f8")]), stroke=2, stroke_col=g.hexc("c3ceda"))
    return c.result()


@asset("sprites/missions/title_plate.png", "title plate of the mission screen (9-slice, 60 px)")
def title_plate():
    w, h = 600, 130
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((8, 8, w - 8, h - 14), 52)
    c.shadow(body, 0, 5, 5, 0.4, g.BLACK)
    c.paint(body, g.Lin([g.hexc("3a4a5e"), g.hexc("1c2633")]), stroke=3, stroke_col=g.hexc("0b1118"))
    c.paint(c.minus(c.grow(body, -6), c.grow(body, -9)), g.GOLD, opacity=0.9)
    c.gloss(body, frac=0.45, opacity=0.25, inset=10)
    return c.result()


@asset("sprites/missions/row_bg.png", "card of one mission row (9-slice, borders 60 px)")
def row_bg():
    w, h = 240, 212
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 12), 40)
    c.shadow(body, 0, 5, 4, 0.25, g.hexc("1c2633"))
    c.paint(body, g.Lin([g.WHITE, g.hexc("f2f5f8")]), stroke=2.5, stroke_col=g.hexc("cfd8e2"))
    c.paint(c.minus(body, g.shift(body, 0, -5 * c.ss)), g.hexc("cfd8e2"), opacity=0.8)
    return c.result()


@asset("sprites/missions/button.png",
       "withdraw button of the mission screen, light so that code tints it per variant (9-slice, "
       "borders 56 px)")
def button():
    w, h = 360, 150
    c = g.Canvas(w, h, ss=3)
    ui.candy(c, (6, 6, w - 6, h - 8), 40,
             (g.WHITE, g.hexc("e4e8ec"), g.hexc("c4ccd4"), g.hexc("8a949e")), depth=14,
             ink=g.hexc("3a424a"))
    return c.result()


@asset("sprites/missions/notice.png",
       "floating withdrawal notice of the mission screen (9-slice, borders 44 px; faded by code)")
def notice():
    w, h = 400, 100
    c = g.Canvas(w, h, ss=2)
    body = c.rrect((6, 6, w - 6, h - 6), 42)
    c.paint(body, g.Lin([g.alpha(g.hexc("10171d"), 0.95), g.alpha(g.hexc("05080b"), 0.95)]),
            stroke=2.5, stroke_col=g.alpha(g.GOLD_L, 0.9))
    return c.result()


def _mission_symbol(c, cx, cy):
    """A clipboard with three ticked lines and a coin."""
    board = c.rrect((cx - 40, cy - 50, cx + 40, cy + 52), 10)
    c.paint(board, g.Lin([g.WHITE, g.hexc("e6edf2")]), stroke=4, stroke_col=g.hexc("173f80"))
    clip = c.rrect((cx - 20, cy - 60, cx + 20, cy - 42), 6)
    c.paint(clip, g.Lin([g.GOLD_L, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
    for k in range(3):
        y = cy - 24 + k * 26
        tick = c.line([(cx - 28, y), (cx - 22, y + 6), (cx - 12, y - 6)], 5)
        c.paint(tick, g.GREEN_D)
        c.paint(c.rrect((cx - 4, y - 3, cx + 28, y + 3), 3), g.hexc("8aa0b8"))
    coin = c.circle(cx + 36, cy + 40, 22)
    c.shadow(coin, 0, 2, 2, 0.35, g.GOLD_DD)
    c.paint(coin, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=3, stroke_col=g.GOLD_DD)
    c.paint(c.text("$", (cx + 36, cy + 41), 28, g.BOLD), g.GOLD_DD)


@asset("sprites/missions/entrance.png",
       "day-mission entrance \"DayMissionEntrance\" of the game screen (a ticked clipboard and a "
       "coin on a blue disc)")
def entrance():
    return _badge(ui.BUTTONS["blue"], _mission_symbol)


@asset("sprites/missions/halo.png", "rays turning behind the day-mission entrance")
def halo():
    s = 300
    c = g.Canvas(s, s, ss=2)
    cx = cy = s / 2
    rays = c.mask()
    for k in range(12):
        a0 = k * 30
        rays = c.union(rays, c.pie((0, 0, s, s), a0, a0 + 15))
    fade = c.circle(cx, cy, s / 2 - 4)
    c.glow(c.circle(cx, cy, s * 0.36), 10, 0.6, g.GOLD_L)
    c.paint(c.inter(rays, fade), g.Rad([g.WHITE, g.alpha(g.GOLD_L, 0.95), g.alpha(g.GOLD, 0.0)],
                                       center=(cx, cy), radius=s / 2))
    return c.result()


@asset("sprites/missions/label_plate.png", "plate of the entrance's label (9-slice, 24 px)")
def label_plate():
    w, h = 180, 56
    c = g.Canvas(w, h, ss=3)
    body = c.rrect((4, 4, w - 4, h - 4), 22)
    c.paint(body, g.Lin([g.alpha(g.hexc("1d2a3a"), 0.92), g.alpha(g.hexc("0b1118"), 0.92)]),
            stroke=2.5, stroke_col=g.GOLD_D)
    return c.result()
