"""Terrain tiles from a material: the same kit of shapes for every material, so every terrain tile
set has the same index layout (see terrain.py)."""
import random
from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageDraw

import artkit

N = 16                               # art pixels per tile (64 px at scale 4)
INK = artkit.OUTLINE


@dataclass(frozen=True)
class Material:
    base: tuple
    dark: tuple
    light: tuple
    speck: tuple
    top: tuple = None                # a surface band (grass, paint) on exposed tops
    top_light: tuple = None
    pattern: str = "speckle"         # speckle, dirt, slab, bricks, plates, tiles
    seed: int = 1


def fill(m, seed):
    """A 16x16 patch of the material's texture."""
    a = np.zeros((N, N, 4), np.uint8)
    a[:] = m.base
    rng = random.Random(m.seed * 1000 + seed)
    if m.pattern == "speckle":
        for _ in range(14):
            x, y = rng.randrange(N), rng.randrange(N)
            a[y, x] = m.speck if rng.random() < 0.6 else m.dark
    elif m.pattern == "dirt":
        # pebbles lit from the top left, over a scatter of grit
        for _ in range(10):
            x, y = rng.randrange(N), rng.randrange(N)
            a[y, x] = m.dark if rng.random() < 0.6 else m.speck
        for _ in range(3):
            x, y = rng.randrange(1, N - 2), rng.randrange(2, N - 2)
            a[y:y + 2, x:x + 2] = m.light
            a[y + 1, x + 1] = m.dark
            a[y + 2 if y + 2 < N else y + 1, x:x + 2] = m.dark
    elif m.pattern == "slab":
        # paving slabs: a seam every eight rows, the joints staggered, worn specks
        for y0 in (0, 8):
            a[y0 + 7, :] = m.dark
            a[y0, :] = m.light
            off = 0 if y0 == 0 else 8
            a[y0:y0 + 8, (off + 7) % N] = m.dark
            a[y0:y0 + 7, (off + 8) % N] = m.light
        for _ in range(8):
            x, y = rng.randrange(N), rng.randrange(N)
            if tuple(a[y, x]) == tuple(m.base):
                a[y, x] = m.speck
        if rng.random() < 0.35:                                   # a hairline crack
            x, y = rng.randrange(2, N - 4), rng.randrange(2, 5)
            for k in range(4):
                a[y + k, x + (k // 2)] = m.dark
    elif m.pattern == "bricks":
        for y in range(0, N, 4):
            a[y] = m.dark
            off = 0 if (y // 4) % 2 == 0 else 4
            for x in range(off, N, 8):
                a[y:y + 4, x] = m.dark
            a[y + 1, :] = m.light
            for x in range(off, N, 8):
                a[y + 1, x] = m.dark
    elif m.pattern == "plates":
        a[0, :] = m.light
        a[:, 0] = m.light
        a[N - 1, :] = m.dark
        a[:, N - 1] = m.dark
        for k in range(3, 9):                                     # a sheen across the plate
            if 0 < k < N - 1 and 0 < N - 1 - k:
                a[k, N - 1 - k - 3:N - 1 - k - 1] = m.light
        for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
            a[y, x] = m.speck
            a[y + 1, x] = m.dark
    elif m.pattern == "tiles":
        a[::8, :] = m.dark
        a[:, ::8] = m.dark
        a[1::8, 1:] = m.light
    return a


def edge_sides(img, sides, m):
    """Outline on the exposed sides, with a light rim inside the top and a dark one inside the others."""
    if "left" in sides:
        img[:, 0] = INK
        img[:, 1] = m.dark
    if "right" in sides:
        img[:, N - 1] = INK
        img[:, N - 2] = m.dark
    if "bottom" in sides:
        img[N - 1, :] = INK
        img[N - 2, :] = m.dark
    if "top" in sides:
        img[0, :] = INK
        img[1, :] = m.light
        if m.top is not None:
            img[1:4, :] = m.top
            img[1, :] = m.top_light
            rng = random.Random(m.seed)
            for x in range(1, N, 4):                              # blade tips catching the light
                img[2, x] = m.top_light
            shade = tuple(int(c * 0.72) for c in m.top[:3]) + (255,)
            img[4, :] = shade                                     # the band's shadow below it
            for x in range(0, N, 3):
                if m.pattern == "dirt" and rng.random() < 0.6:    # grass tufts hanging over the soil
                    img[4, x] = m.top
                    img[5, x] = shade
        if "left" in sides:
            img[0:4, 0] = INK
        if "right" in sides:
            img[0:4, N - 1] = INK
    return img


def block(m, sides, seed=0):
    return Image.fromarray(edge_sides(fill(m, seed), set(sides), m), "RGBA")


def slope(m, rise, start, leftward, seed=0):
    """Solid below a surface that climbs `rise` pixels across the tile from height `start` (0..16).

    1:1 is rise 16 from 0; 1:2 is two tiles, rise 8 from 0 then from 8. leftward mirrors it."""
    a = fill(m, seed)
    surface = [N - (start + rise * (x + 0.5) / N) for x in range(N)]
    for x in range(N):
        s = int(round(surface[x]))
        a[:max(0, s), x] = 0
        if 0 <= s < N:
            a[s, x] = INK
            if m.top is not None:
                a[s + 1:min(N, s + 4), x] = m.top
                if s + 1 < N:
                    a[s + 1, x] = m.top_light
            elif s + 1 < N:
                a[s + 1, x] = m.light
        if s - 1 >= 0 and x > 0 and int(round(surface[x - 1])) < s:
            a[int(round(surface[x - 1])):s, x] = INK
    img = Image.fromarray(a, "RGBA")
    return artkit.flip(img) if leftward else img


def one_way(m, part):
    """A thin floor you can jump up through: rows 0..5 with posts below."""
    img, d = artkit.canvas(N, N)
    d.rectangle([0, 0, N - 1, 4], fill=m.base)
    d.line([0, 0, N - 1, 0], fill=INK)
    d.line([0, 1, N - 1, 1], fill=m.light)
    d.line([0, 5, N - 1, 5], fill=INK)
    d.line([0, 4, N - 1, 4], fill=m.dark)
    if m.pattern == "plates":                                   # a grating: holes you can see through
        for x in range(2, N - 1, 3):
            d.rectangle([x, 2, x + 1, 3], fill=(0, 0, 0, 0))
            d.point((x, 3), fill=m.dark)
    else:                                                       # planks: grain and a nail at each end
        rng = random.Random(m.seed * 31 + len(part))
        for _ in range(3):
            x = rng.randrange(1, N - 5)
            d.line([x, 2 + rng.randrange(2), x + rng.randrange(2, 5), 2 + rng.randrange(2)], fill=m.dark)
        for x in (2, N - 3):
            d.point((x, 2), fill=m.speck)
    if part in ("left", "single"):
        d.line([0, 0, 0, 5], fill=INK)
    if part in ("right", "single"):
        d.line([N - 1, 0, N - 1, 5], fill=INK)
    return img


# The kit: names in index order. A terrain tile set is [empty] + kit(material) per material + one-ways.
KIT = [
    ("top_left", ("top", "left")), ("top", ("top",)), ("top_right", ("top", "right")),
    ("left", ("left",)), ("centre", ()), ("right", ("right",)),
    ("bottom_left", ("bottom", "left")), ("bottom", ("bottom",)), ("bottom_right", ("bottom", "right")),
    ("single", ("top", "left", "right", "bottom")),
    ("column_top", ("top", "left", "right")), ("column", ("left", "right")), ("column_bottom", ("left", "right", "bottom")),
    ("ledge_left", ("top", "left", "bottom")), ("ledge", ("top", "bottom")), ("ledge_right", ("top", "right", "bottom")),
]
SLOPES = [
    ("slope_up_right", 16, 0, False), ("slope_up_left", 16, 0, True),
    ("slope2_up_right_low", 8, 0, False), ("slope2_up_right_high", 8, 8, False),
    ("slope2_up_left_high", 8, 8, True), ("slope2_up_left_low", 8, 0, True),
]
KIT_SIZE = 24                        # each material takes three rows of eight


def material_kit(m):
    tiles, names = [], []
    for i, (name, sides) in enumerate(KIT):
        tiles.append(block(m, sides, seed=i))
        names.append(name)
    for name, rise, start, leftward in SLOPES:
        tiles.append(slope(m, rise, start, leftward))
        names.append(name)
    while len(tiles) < KIT_SIZE:
        tiles.append(block(m, (), seed=len(tiles)))          # spare fill for under slopes
        names.append("fill")
    return tiles, names


def one_way_kit(m):
    parts = ("left", "middle", "right", "single")
    return [one_way(m, p) for p in parts], [f"one_way_{p}" for p in parts]
