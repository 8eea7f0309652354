#!/usr/bin/env python3
"""Draws every sprite of the game and writes it under assets/, then the manifest and the two
review pictures under docs/art/. Run with Debian's python3 (it has Pillow):

    /usr/bin/python3 tools/art/generate.py            # everything
    /usr/bin/python3 tools/art/generate.py digits     # only assets whose path contains "digits"

Same Pillow, same fonts -> same bytes: nothing here reads the clock or an unseeded random source.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import importlib  # noqa: E402

import registry  # noqa: E402

# Each module registers its pictures when imported; the order is the order of the manifest.
DRAWING_MODULES = ["scene", "money", "digits", "ui", "panels", "settings", "icons_business", "icons_finantial", "boosts", "safebox", "icons_safebox", "wheel", "wallets", "orders", "missions", "signin", "puzzles", "diamond", "prizewheel", "prizes", "chest", "rating", "skins", "btc", "outlet"]
for _name in DRAWING_MODULES:
    importlib.import_module(_name)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No ancillary chunks (no time stamp), maximum deflate effort: byte-identical reruns.
    img.save(path, "PNG", optimize=True)


def write_manifest(rows):
    lines = [
        "# Sprites",
        "",
        "Every picture under `assets/` drawn by `tools/art/generate.py` (do not edit the PNGs by",
        "hand: change the generator and run it again, see `tools/art/README.md`). Sizes are pixels;",
        "the game's reference canvas is 1080 x 2340 units and most sprites are drawn at the size",
        "they are shown, in units. The resource path of `assets/sprites/x/y.png` is `Sprites/x/y`.",
        "",
        "| Path | Size | Purpose |",
        "|---|---|---|",
    ]
    for path, (w, h), purpose in rows:
        lines.append(f"| `{path}` | {w} x {h} | {purpose} |")
    lines.append("")
    with open(os.path.join(ASSETS, "sprites", "MANIFEST.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main(argv):
    only = argv[1] if len(argv) > 1 else None
    rows, images = [], {}
    for path, purpose, fn in registry.ASSETS:
        if only and only not in path:
            continue
        img = fn()
        save_png(img, os.path.join(ASSETS, path))
        rows.append((path, img.size, purpose))
        images[path] = img
        print(f"{path:60s} {img.width:5d} x {img.height:<5d}", flush=True)
    if only:
        return
    write_manifest(rows)
    import review  # only the full run draws the review pictures

    docs = os.path.join(ROOT, "docs", "art")
    save_png(review.contact_sheet(rows, images), os.path.join(docs, "contact_sheet.png"))
    save_png(review.mock_game_screen(images), os.path.join(docs, "mock_game_screen.png"))
    save_png(review.mock_panels(images), os.path.join(docs, "mock_panels.png"))


if __name__ == "__main__":
    main(sys.argv)
