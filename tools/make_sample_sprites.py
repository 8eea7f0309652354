#!/usr/bin/env python3
"""Writes the small sprites of the sample scene into assets/sprites/sample/.

Only the standard library is used (zlib + struct PNG writer), and every pixel is a pure function of
its coordinates, so running it again gives byte-identical files.
"""

import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "sample")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0..255; y = 0 is the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def coverage(distance):
    """Anti-aliased coverage of a pixel whose centre is `distance` outside an edge (negative = in)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_rect_distance(x, y, w, h, r):
    """Signed distance from a pixel centre to a rounded rectangle filling w x h."""
    px, py = x + 0.5 - w / 2, y + 0.5 - h / 2
    qx, qy = abs(px) - (w / 2 - r), abs(py) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def panel(x, y):
    # White so that an Image tints it; a slightly darker rim shows the 9-slice borders at work.
    w = h = 48
    d = rounded_rect_distance(x, y, w, h, 14)
    rim = 1.0 if d > -3 else 0.0
    shade = 255 - 40 * rim
    return (shade, shade, shade, 255 * coverage(d))


def coin(x, y):
    size = 64
    cx = cy = size / 2
    dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    a = 255 * coverage(dist - 30)
    if dist > 24:  # outer ring
        return (214, 150, 20, a)
    # Face with a soft light from the top-left.
    light = 1.0 - 0.35 * ((x - 20) ** 2 + (y - 20) ** 2) ** 0.5 / 40
    edge = coverage(dist - 24)
    r, g, b = 255 * light, 205 * light, 60 * light
    return (r * edge + 214 * (1 - edge), g * edge + 150 * (1 - edge), b * edge + 20 * (1 - edge), a)


def banknote(x, y):
    w, h = 96, 48
    d = rounded_rect_distance(x, y, w, h, 4)
    a = 255 * coverage(d)
    if d > -3:
        return (30, 110, 50, a)  # border
    # Centre medallion and a darker band on both ends.
    m = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
    if m < 14:
        return (200, 235, 190, a) if m < 11 else (30, 110, 50, a)
    if x < 14 or x >= w - 14:
        return (70, 150, 80, a)
    return (110, 190, 110, a)


def star(x, y):
    size = 64
    px, py = x + 0.5 - size / 2, size / 2 - (y + 0.5)
    angle = math.atan2(py, px) - math.pi / 2
    radius = math.hypot(px, py)
    # Five points: the outline radius swings between the inner and the outer radius.
    k = (math.cos(5 * angle) + 1) / 2
    edge = 13 + (30 - 13) * k ** 2
    a = 255 * coverage(radius - edge)
    return (255, 215 - 60 * (radius / 30), 40, a)


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = [("panel.png", 48, 48, panel), ("coin.png", 64, 64, coin),
               ("banknote.png", 96, 48, banknote), ("star.png", 64, 64, star)]
    for name, w, h, fn in sprites:
        write_png(os.path.join(OUT, name), w, h, fn)
        print(os.path.normpath(os.path.join(OUT, name)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
