"""Breakables and bouncers: crates (64, 96, 128), brick and metal blocks with their shards, the
spring, and the coin. Block sprites stand on their bottom-left corner."""
import math
import random

import artkit
from artkit import canvas, disc, rgb

WOOD, WOOD_DARK, WOOD_LIGHT = rgb("c88a44"), rgb("8a5a28"), rgb("e8b068")
BRICK, BRICK_DARK, BRICK_LIGHT = rgb("b04a3a"), rgb("70302a"), rgb("d06a52")
METAL, METAL_DARK, METAL_LIGHT = rgb("7a8aa4"), rgb("4a566e"), rgb("b8c8dc")
# The Wizard's tower walls: the purple stone of the tower tiles.
TOWER, TOWER_DARK, TOWER_LIGHT = rgb("6a4aa8"), rgb("3e2a6e"), rgb("9a7ad8")
GOLD, GOLD_DARK, GOLD_LIGHT = rgb("ffc828"), rgb("c88a10"), rgb("fff0a0")


def crate(n):
    """n art pixels square: a planked box with a cross brace."""
    img, d = canvas(n, n)
    d.rectangle([0, 0, n - 1, n - 1], fill=WOOD)
    for y in range(3, n - 3, 4):
        d.line([2, y, n - 3, y], fill=WOOD_DARK)
    d.line([2, 2, n - 3, n - 3], fill=WOOD_DARK, width=2)
    d.line([2, n - 3, n - 3, 2], fill=WOOD_DARK, width=2)
    d.rectangle([0, 0, n - 1, 1], fill=WOOD_LIGHT)
    d.rectangle([0, 0, 1, n - 1], fill=WOOD_LIGHT)
    d.rectangle([n - 2, 0, n - 1, n - 1], fill=WOOD_DARK)
    d.rectangle([0, n - 2, n - 1, n - 1], fill=WOOD_DARK)
    for x, y in ((1, 1), (n - 2, 1), (1, n - 2), (n - 2, n - 2)):
        d.point((x, y), fill=METAL_LIGHT)
    return _inked(img)


def bricks(n):
    img, d = canvas(n, n)
    d.rectangle([0, 0, n - 1, n - 1], fill=BRICK)
    for y in range(0, n, 4):
        d.line([0, y, n - 1, y], fill=BRICK_DARK)
        d.line([0, y + 1, n - 1, y + 1], fill=BRICK_LIGHT)
        off = 0 if (y // 4) % 2 == 0 else 4
        for x in range(off, n, 8):
            d.line([x, y, x, y + 3], fill=BRICK_DARK)
    return _inked(img)


def metal(n, dented=False):
    img, d = canvas(n, n)
    d.rectangle([0, 0, n - 1, n - 1], fill=METAL)
    d.rectangle([0, 0, n - 1, 1], fill=METAL_LIGHT)
    d.rectangle([0, n - 2, n - 1, n - 1], fill=METAL_DARK)
    for x in range(0, n, n // 2):
        d.line([x, 0, x, n - 1], fill=METAL_DARK)
    for x, y in ((3, 3), (n - 4, 3), (3, n - 4), (n - 4, n - 4), (n // 2 - 3, n // 2), (n // 2 + 2, n // 2)):
        d.point((x, y), fill=METAL_LIGHT)
    if dented:
        # after the first hit: a dent with a crack running out of it
        d.ellipse([n // 2 - 6, n // 3 - 4, n // 2 + 5, n // 3 + 4], fill=METAL_DARK)
        d.line([(n // 2 - 4, n // 3 - 1), (n // 2 + 3, n // 3)], fill=METAL_LIGHT)
        d.line([(n // 2 + 2, n // 3 + 3), (n // 2 + 5, n // 2 + 4), (n // 2 + 2, n - 5)], fill=artkit.OUTLINE)
    return _inked(img)


def _inked(img):
    """Blocks fill their whole square: the outline goes on their own edge pixels."""
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([0, 0, img.width - 1, img.height - 1], outline=artkit.OUTLINE)
    return img


def shards(colours, seed, n=6):
    rng = random.Random(seed)
    frames = []
    for i in range(n):
        img, d = canvas(10, 10)
        pts = [(5 + 4 * math.cos(a) * rng.uniform(0.4, 1), 5 + 4 * math.sin(a) * rng.uniform(0.4, 1))
               for a in [k * 2 * math.pi / 5 + i for k in range(5)]]
        d.polygon(pts, fill=colours[i % len(colours)])
        frames.append(artkit.outline(img))
    return frames


def spring(squash):
    """A red pad on a coil: squash 0 at rest, up to 1 pressed flat, negative stretched up."""
    img, d = canvas(16, 20)
    top = 8 + round(5 * squash)
    for y in range(top + 3, 18, 2):
        d.line([4, y, 11, y], fill=METAL_LIGHT)
        d.line([4, y + 1, 11, y + 1], fill=METAL_DARK)
    d.rectangle([1, top, 14, top + 2], fill=rgb("e03a3a"))
    d.line([2, top, 13, top], fill=rgb("ff8a7a"))
    d.rectangle([2, 18, 13, 19], fill=METAL_DARK)
    return artkit.outline(img)


def coin(k, n=8):
    img, d = canvas(12, 12)
    w = max(1, round(5 * abs(math.cos(math.pi * k / n))))
    d.ellipse([6 - w, 1, 5 + w, 10], fill=GOLD)
    if w > 2:
        d.ellipse([7 - w, 3, 4 + w, 8], outline=GOLD_DARK)
        d.line([6, 3, 6, 8], fill=GOLD_DARK)
    d.point((6 - w + 1, 3), fill=GOLD_LIGHT)
    return artkit.outline(img)


def build(art):
    block = dict(scale=4, mask="box", fps=1, sheet="props")
    for n, px in ((16, 64), (24, 96), (32, 128)):
        art.sprite(f"spr_crate_{px}", [crate(n)], origin=(0, px - 1), **block)
    for n, px in ((24, 96), (32, 128)):
        art.sprite(f"spr_bricks_{px}", [bricks(n)], origin=(0, px - 1), **block)
    art.sprite("spr_metal_128", [metal(32), metal(32, True)], origin=(0, 127), **block)
    fx = dict(scale=4, origin="center", fps=1, mask="none", sheet="props")
    art.sprite("spr_crate_shards", shards([WOOD, WOOD_LIGHT, WOOD_DARK], 5516, n=9), **fx)
    art.sprite("spr_brick_shards", shards([BRICK, BRICK_LIGHT, BRICK_DARK], 5519, n=9), **fx)
    art.sprite("spr_metal_shards", shards([METAL, METAL_LIGHT, METAL_DARK], 5518, n=9), **fx)
    # 24 pieces: a destroyed wall throws one of each.
    art.sprite("spr_tower_wall_shards", shards([TOWER, TOWER_LIGHT, TOWER_DARK], 4108, n=24), **fx)
    art.sprite("spr_spring", [spring(0), spring(0)], scale=4, origin=(32, 79), fps=1, mask="box", sheet="props")
    art.sprite("spr_spring_bounce", [spring(s) for s in (1, 0.6, -0.6, -0.4, 0.2, 0)], scale=4, origin=(32, 79),
               fps=20, mask="box", sheet="props")
    art.sprite("spr_coin", [coin(k) for k in range(8)], scale=4, origin="feet", fps=12, mask="box", sheet="props")
    img, d = canvas(12, 12)
    d.ellipse([1, 1, 10, 10], fill=GOLD)
    art.sprite("spr_coin_die", [img], scale=4, origin="feet", fps=1, mask="precise", sheet="props")
