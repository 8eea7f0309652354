"""The list of pictures the generator writes.

Each entry is (path under assets/, purpose, drawing function). A drawing function takes no
arguments and returns a PIL RGBA image; it must draw the same pixels on every run (any randomness
comes from a random.Random seeded with a constant).
"""

ASSETS = []


def asset(path, purpose):
    def wrap(fn):
        ASSETS.append((path, purpose, fn))
        return fn

    return wrap


def add(path, purpose, fn):
    ASSETS.append((path, purpose, fn))
