"""Settings panel: body, switches, volume slider, language list, and the row icons."""

import gfx as g
import panels
import ui
from registry import asset

NAVY = g.hexc("2b3a5c")


@asset("sprites/settings/panel.png", "settings panel body (9-slice, borders 100 px on every side)")
def panel():
    w = h = 320
    c = g.Canvas(w, h, ss=2)
    outer = c.rrect((6, 6, w - 6, h - 12), 64)
    c.shadow(outer, 0, 8, 8, 0.45, g.hexc("3a1208"))
    c.paint(outer, g.Lin([panels.WOOD_L, panels.WOOD, panels.WOOD_D]), stroke=3.5,
            stroke_col=g.hexc("4a1e08"), bevel=(0.5, 0.3))
    inner = c.rrect((30, 30, w - 30, h - 36), 44)
    c.paint(inner, g.Lin([g.hexc("f0fbff"), g.hexc("cfe9f5")]), stroke=2.5, stroke_col=g.hexc("6b3010"))
    c.paint(c.minus(inner, g.shift(inner, 0, 10 * c.ss)), NAVY, opacity=0.25)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 26), (w - 20, h - 26)):
        c.paint(c.circle(x, y, 8), g.Lin([g.GOLD_L, g.GOLD_D]), stroke=1.5, stroke_col=g.GOLD_DD)
    return c.result()


def _switch(on):
    w, h = 168, 88
    c = g.Canvas(w, h, ss=3)
    track = c.rrect((6, 8, w - 6, h - 8), (h - 16) / 2)
    col = (g.hexc("7be36a"), g.hexc("2fae45")) if on else (g.hexc("c9d1d4"), g.hexc("97a4a9"))
    c.paint(track, g.Lin(list(col)), stroke=3, stroke_col=g.darken(col[1], 0.45))
    c.paint(c.minus(track, g.shift(track, 0, 6 * c.ss)), g.BLACK, opacity=0.25)
    kx = w - 6 - (h - 16) / 2 if on else 6 + (h - 16) / 2
    knob = c.circle(kx, h / 2 - 1, (h - 16) / 2 - 3)
    c.shadow(knob, 0, 3, 2, 0.35, g.BLACK)
    c.paint(knob, g.Lin([g.WHITE, g.hexc("dfe6e8")]), stroke=2, stroke_col=g.GREY_D)
    mark_x = 6 + (h - 16) / 2 + 4 if on else w - 6 - (h - 16) / 2 - 4
    if on:
        c.paint(c.line([(mark_x - 12, h / 2), (mark_x - 3, h / 2 + 9), (mark_x + 12, h / 2 - 10)], 7),
                g.WHITE)
    else:
        c.paint(c.circle(mark_x, h / 2, 12), g.WHITE)
        c.paint(c.circle(mark_x, h / 2, 6), g.hexc("97a4a9"))
    return c.result()


@asset("sprites/settings/switch_on.png", "settings switch, on")
def switch_on():
    return _switch(True)


@asset("sprites/settings/switch_off.png", "settings switch, off")
def switch_off():
    return _switch(False)


@asset("sprites/settings/slider_track.png", "volume slider track (9-slice, borders 22 px)")
def slider_track():
    w, h = 600, 48
    c = g.Canvas(w, h, ss=3)
    t = c.rrect((4, 6, w - 4, h - 6), 18)
    c.paint(t, g.Lin([g.hexc("8a98a8"), g.hexc("c8d3dc")]), stroke=2.5, stroke_col=NAVY)
    c.paint(c.minus(t, g.shift(t, 0, 6 * c.ss)), g.BLACK, opacity=0.3)
    return c.result()


@asset("sprites/settings/slider_fill.png", "volume slider fill (9-slice, borders 22 px)")
def slider_fill():
    w, h = 600, 48
    c = g.Canvas(w, h, ss=3)
    t = c.rrect((4, 6, w - 4, h - 6), 18)
    c.paint(t, g.Lin([g.hexc("ffe27a"), g.hexc("ffb02e"), g.hexc("f08a12")]), stroke=2.5,
            stroke_col=g.hexc("8a4a00"))
    c.gloss(t, frac=0.5, opacity=0.45, inset=3)
    return c.result()


@asset("sprites/settings/slider_handle.png", "volume slider handle")
def slider_handle():
    s = 80
    c = g.Canvas(s, s, ss=3)
    k = c.circle(s / 2, s / 2 - 2, s / 2 - 8)
    c.shadow(k, 0, 4, 3, 0.4, g.BLACK)
    c.paint(k, g.Lin([g.WHITE, g.hexc("d3dde3")]), stroke=3, stroke_col=NAVY, bevel=(0.5, 0.2))
    c.paint(c.circle(s / 2, s / 2 - 2, 12), g.Lin([g.GOLD_D, g.GOLD]), stroke=1.5, stroke_col=g.GOLD_DD)
    return c.result()


@asset("sprites/settings/dropdown_frame.png", "language list box (9-slice, borders 40 px)")
def dropdown_frame():
    w, h = 640, 104
    c = g.Canvas(w, h, ss=2)
    b = c.rrect((6, 6, w - 6, h - 10), 30)
    c.shadow(b, 0, 4, 3, 0.3, NAVY)
    c.paint(b, g.Lin([g.WHITE, g.hexc("e7f0f5")]), stroke=3, stroke_col=NAVY)
    c.paint(c.minus(b, g.shift(b, 0, -5 * c.ss)), g.hexc("a9bccb"), opacity=0.6)
    return c.result()


@asset("sprites/settings/dropdown_arrow.png", "arrow at the right of the language box")
def dropdown_arrow():
    s = 60
    c = g.Canvas(s, s, ss=3)
    d = c.circle(s / 2, s / 2, s / 2 - 4)
    c.paint(d, g.Lin([ui.BUTTONS["blue"][1], ui.BUTTONS["blue"][2]]), stroke=2.5,
            stroke_col=g.hexc("173f80"))
    c.paint(c.poly([(s / 2 - 13, s / 2 - 6), (s / 2 + 13, s / 2 - 6), (s / 2, s / 2 + 10)]), g.WHITE)
    return c.result()


@asset("sprites/settings/dropdown_list.png", "open language list background (9-slice, borders 40 px)")
def dropdown_list():
    w, h = 640, 400
    c = g.Canvas(w, h, ss=2)
    b = c.rrect((6, 6, w - 6, h - 10), 28)
    c.shadow(b, 0, 6, 6, 0.4, NAVY)
    c.paint(b, g.Lin([g.WHITE, g.hexc("eef4f8")]), stroke=3, stroke_col=NAVY)
    return c.result()


@asset("sprites/settings/dropdown_item.png", "language list row, highlighted (9-slice 30 px)")
def dropdown_item():
    w, h = 620, 88
    c = g.Canvas(w, h, ss=2)
    b = c.rrect((4, 4, w - 4, h - 4), 22)
    c.paint(b, g.Lin([g.hexc("fff1c4"), g.hexc("ffd97a")]), stroke=2, stroke_col=g.hexc("d49a2a"))
    return c.result()


@asset("sprites/settings/check.png", "tick of the chosen language")
def check():
    s = 56
    c = g.Canvas(s, s, ss=3)
    m = c.line([(12, 29), (23, 40), (44, 16)], 9)
    c.paint(c.grow(m, 3), g.hexc("17602a"))
    c.paint(m, g.Lin([g.GREEN_L, g.GREEN]))
    return c.result()


def _row_icon(draw):
    s = 88
    c = g.Canvas(s, s, ss=3)
    d = c.circle(s / 2, s / 2, s / 2 - 5)
    c.paint(d, g.Lin([g.hexc("5b8fd8"), NAVY]), stroke=3, stroke_col=g.hexc("16203a"))
    draw(c, s / 2, s / 2)
    c.gloss(d, frac=0.45, opacity=0.25, inset=6)
    return c.result()


def _note_symbol(c, cx, cy):
    m = c.union(c.ellipse((cx - 22, cy + 6, cx - 4, cy + 20)), c.ellipse((cx + 4, cy + 0, cx + 22, cy + 14)),
                c.rrect((cx - 8, cy - 20, cx - 3, cy + 13), 1), c.rrect((cx + 17, cy - 26, cx + 22, cy + 7), 1),
                c.poly([(cx - 8, cy - 20), (cx + 22, cy - 26), (cx + 22, cy - 16), (cx - 8, cy - 10)]))
    c.paint(m, g.WHITE)


def _speaker_symbol(c, cx, cy):
    m = c.poly([(cx - 22, cy - 8), (cx - 10, cy - 8), (cx + 4, cy - 22), (cx + 4, cy + 22), (cx - 10, cy + 8),
                (cx - 22, cy + 8)])
    c.paint(m, g.WHITE)
    for r in (12, 22):
        c.paint(c.arc((cx + 4 - r, cy - r, cx + 4 + r, cy + r), -50, 50, 4.5), g.WHITE)


def _phone_symbol(c, cx, cy):
    c.paint(c.rrect((cx - 12, cy - 22, cx + 12, cy + 22), 5), g.WHITE)
    c.paint(c.rrect((cx - 8, cy - 16, cx + 8, cy + 12), 2), g.hexc("5b8fd8"))
    for side in (-1, 1):
        for k in (0, 1):
            x = cx + side * (19 + k * 7)
            c.paint(c.line([(x, cy - 10 + k * 3), (x + side * 3, cy - 3), (x, cy + 4), (x + side * 3, cy + 11 - k * 3)],
                           3), g.WHITE)


def _globe_symbol(c, cx, cy):
    r = 23
    c.paint(c.minus(c.circle(cx, cy, r), c.circle(cx, cy, r - 4)), g.WHITE)
    c.paint(c.minus(c.ellipse((cx - 10, cy - r, cx + 10, cy + r)), c.ellipse((cx - 6, cy - r + 4, cx + 6, cy + r - 4))),
            g.WHITE)
    c.paint(c.union(c.rrect((cx - r, cy - 2, cx + r, cy + 2), 0), c.rrect((cx - r + 4, cy - 12, cx + r - 4, cy - 9), 0),
                    c.rrect((cx - r + 4, cy + 9, cx + r - 4, cy + 12), 0)), g.WHITE)


def _mute_all_symbol(c, cx, cy):
    m = c.poly([(cx - 26, cy - 8), (cx - 14, cy - 8), (cx, cy - 22), (cx, cy + 22), (cx - 14, cy + 8),
                (cx - 26, cy + 8)])
    c.paint(m, g.WHITE)
    k = 8
    c.paint(c.union(c.line([(cx + 10, cy - k), (cx + 10 + 2 * k, cy + k)], 4.5),
                    c.line([(cx + 10, cy + k), (cx + 10 + 2 * k, cy - k)], 4.5)), g.WHITE)


def _numbers_symbol(c, cx, cy):
    c.paint(c.text("1e", (cx, cy + 2), 40, g.DISPLAY), g.WHITE)


def _motion_symbol(c, cx, cy):
    # a wave brought to rest: a swinging line that ends flat
    pts = [(cx - 24, cy - 4), (cx - 16, cy - 16), (cx - 8, cy + 8), (cx, cy - 6), (cx + 8, cy + 2),
           (cx + 24, cy + 2)]
    c.paint(c.line(pts, 5, smooth=True), g.WHITE)
    c.paint(c.rrect((cx - 24, cy + 12, cx + 24, cy + 17), 2), g.WHITE)


for _n, _fn, _what in (("music", _note_symbol, "music switch and volume"),
                       ("mute", _mute_all_symbol, "mute-all button"),
                       ("numbers", _numbers_symbol, "number format choice"),
                       ("motion", _motion_symbol, "reduced motion switch"),
                       ("effects", _speaker_symbol, "sound effect switch and volume"),
                       ("vibration", _phone_symbol, "vibration switch"),
                       ("language", _globe_symbol, "language list")):
    asset(f"sprites/settings/icon_{_n}.png", f"settings row icon: {_what}")(lambda f=_fn: _row_icon(f))


def _speaker_button(muted):
    colours = ui.BUTTONS["red" if muted else "blue"]

    def symbol(c, cx, cy, r):
        k = r / 40
        m = c.poly([(cx - 26 * k, cy - 9 * k), (cx - 12 * k, cy - 9 * k), (cx + 4 * k, cy - 25 * k),
                    (cx + 4 * k, cy + 25 * k), (cx - 12 * k, cy + 9 * k), (cx - 26 * k, cy + 9 * k)])
        if muted:
            d = 9 * k
            x0 = cx + 19 * k
            mark = c.union(c.line([(x0 - d, cy - d), (x0 + d, cy + d)], 6 * k),
                           c.line([(x0 - d, cy + d), (x0 + d, cy - d)], 6 * k))
        else:
            mark = c.union(*[c.arc((cx + 4 * k - rr, cy - rr, cx + 4 * k + rr, cy + rr), -50, 50, 5 * k)
                             for rr in (13 * k, 24 * k)])
        whole = c.union(m, mark)
        c.paint(c.grow(whole, 3), g.darken(colours[3], 0.3))
        c.paint(whole, g.Lin([g.WHITE, g.hexc("e8f2ff")]))

    return ui.round_button(112, colours, symbol)


@asset("sprites/settings/speaker_on.png", "mute-all button while sound plays (round, blue speaker)")
def speaker_on():
    return _speaker_button(False)


@asset("sprites/settings/speaker_muted.png", "mute-all button while everything is muted (round, red crossed speaker)")
def speaker_muted():
    return _speaker_button(True)


@asset("sprites/settings/format_track.png", "number format choice, the two-sided track (9-slice, borders 44 px)")
def format_track():
    w, h = 400, 96
    c = g.Canvas(w, h, ss=3)
    t = c.rrect((4, 6, w - 4, h - 6), 40)
    c.paint(t, g.Lin([g.hexc("c9d4de"), g.hexc("e9f0f5")]), stroke=3, stroke_col=NAVY)
    c.paint(c.minus(t, g.shift(t, 0, 7 * c.ss)), g.BLACK, opacity=0.22)
    return c.result()


@asset("sprites/settings/format_knob.png", "number format choice, the chosen side (9-slice, borders 40 px)")
def format_knob():
    w, h = 200, 84
    c = g.Canvas(w, h, ss=3)
    t = c.rrect((4, 4, w - 4, h - 8), 34)
    c.shadow(t, 0, 3, 3, 0.3, g.BLACK)
    # pale, so the navy texts on it read as well as on the track
    c.paint(t, g.Lin([g.hexc("d6f7c8"), g.hexc("9fe08c")]), stroke=3, stroke_col=g.hexc("2fae45"))
    c.gloss(t, frac=0.5, opacity=0.35, inset=4)
    return c.result()


@asset("sprites/settings/focus_ring.png", "keyboard focus ring round a settings control (9-slice, borders 36 px)")
def focus_ring():
    w, h = 160, 120
    c = g.Canvas(w, h, ss=3)
    outer = c.rrect((4, 4, w - 4, h - 4), 30)
    ring = c.minus(outer, c.rrect((13, 13, w - 13, h - 13), 22))
    c.glow(ring, 4, 0.6, g.GOLD)
    c.paint(ring, g.Lin([g.GOLD_L, g.GOLD, g.GOLD_D]), stroke=2, stroke_col=g.GOLD_DD)
    return c.result()
