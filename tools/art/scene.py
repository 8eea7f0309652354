"""Full-screen pictures of the game screen: the warm background and the red flash mask."""

import math

from PIL import ImageChops

import gfx as g
from registry import asset

SCREEN_W, SCREEN_H = 1080, 2340

# Warm family shared by the background and the panels.
AMBER_L = g.hexc("ffd27a")
AMBER = g.hexc("ffa94a")
TANGERINE = g.hexc("f27a36")
BRICK = g.hexc("c0582c")
MAROON = g.hexc("5a2414")


def _pattern_tile(c, size):
    """One tile of the wallpaper: a dollar sign and a small diamond on a diagonal grid."""
    s = size
    m = c.union(
        c.text("$", (s * 0.25, s * 0.27), s * 0.30, g.BOLD),
        c.text("$", (s * 0.75, s * 0.77), s * 0.30, g.BOLD),
        c.poly([(s * 0.75, s * 0.17), (s * 0.81, s * 0.27), (s * 0.75, s * 0.37), (s * 0.69, s * 0.27)]),
        c.poly([(s * 0.25, s * 0.67), (s * 0.31, s * 0.77), (s * 0.25, s * 0.87), (s * 0.19, s * 0.77)]),
    )
    return m


@asset("sprites/game/bg.png", "game background behind everything (full screen, 1080 x 2340)")
def background():
    c = g.Canvas(SCREEN_W, SCREEN_H, ss=1)
    full = c.rrect((0, 0, SCREEN_W, SCREEN_H), 0)
    c.paint(full, g.Lin([(0, AMBER_L), (0.35, AMBER), (0.75, TANGERINE), (1, BRICK)]))
    # light pool behind the banknote stack
    c.paint(full, g.Rad([g.alpha(g.WHITE, 0.55), g.alpha(AMBER_L, 0.25), g.alpha(AMBER_L, 0)],
                        center=(540, 1250), radius=(760, 900)))
    # slow sun rays from the stack
    rays = c.mask()
    cx, cy = 540, 1250
    for k in range(18):
        a0 = math.radians(k * 20)
        a1 = math.radians(k * 20 + 8)
        r = 2600
        rays = c.union(rays, c.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                                     (cx + r * math.cos(a1), cy + r * math.sin(a1))]))
    fade = c.mask()
    fade.paste(g._radial_src().resize((1900, 2300)).point(lambda v: max(0, 255 - v)),
               (cx - 950, cy - 1150))
    c.paint(ImageChops.multiply(rays, fade), g.WHITE, opacity=0.10)
    # wallpaper of dollar signs, strongest at the edges, gone behind the stack
    tile = 180
    tc = g.Canvas(tile, tile, ss=1)
    tm = _pattern_tile(tc, tile)
    pat = c.mask()
    for ty in range(-1, SCREEN_H // tile + 2):
        for tx in range(-1, SCREEN_W // tile + 2):
            pat.paste(tm, (tx * tile + (ty % 2) * tile // 2, ty * tile), tm)
    edge = fade.point(lambda v: 255 - int(v * 0.85))
    c.paint(ImageChops.multiply(pat, edge), g.darken(TANGERINE, 0.2), opacity=0.16)
    # vignette
    vig = g._radial_src().resize((SCREEN_W + 600, SCREEN_H + 400)).crop((300, 200, 300 + SCREEN_W,
                                                                         200 + SCREEN_H))
    vig = vig.point(lambda v: max(0, min(255, (v - 150) * 2)))
    c.paint(vig, MAROON, opacity=0.45)
    return c.result().convert("RGB").convert("RGBA")


@asset("sprites/game/red_mask.png",
       "flash mask over the background (white; tinted red by code, stretched to the full screen)")
def red_mask():
    w, h = 540, 1170
    c = g.Canvas(w, h, ss=1)
    full = c.rrect((0, 0, w, h), 0)
    # white everywhere, denser towards the edges so the pulse reads as a glow around the stack
    c.paint(full, g.Rad([(0, g.alpha(g.WHITE, 0.45)), (0.55, g.alpha(g.WHITE, 0.7)),
                         (1, g.alpha(g.WHITE, 1.0))], center=(w / 2, h * 0.53),
                        radius=(w * 0.75, h * 0.62)))
    return c.result()
