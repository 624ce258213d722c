"""The outskirts, the last stretch before the Wizard's tower: bare rock high above a sea of clouds.

tst_outskirts is the terrain, in terrain.py's common layout (1..24 mossy cliff rock, 25..48 the
old ruin's stone blocks, 49..72 metal, 73..76 weathered plank one-way floors, 77..80 metal
gratings), with fill variants past it:

    81 rock with a fossil   82 rock with a violet crystal vein   83 cracked ruin stone
    84 ruin stone with a carved star (the Wizard's sign)

tst_outskirts_b is side B's look of it under the burning red sky, tile for tile.

tst_outskirts_deco is the decoration layer (no collisions), tst_outskirts_deco_b its side-B look:

    0 empty; 1..3 dead tree top / trunk / roots (drawn upward from the roots); 4 pebbles;
    5 boulder; 6..8 broken column top / shaft / base (drawn upward from the base);
    9 dry grass tuft; 10 skull; 11 crystal cluster; 12 skull warning sign; 13..14 lantern top and
    its post (drawn upward); 15..17 iron fence left / middle / right; 18 the Wizard's banner
    (hung from a ceiling or ledge); 19 tombstone; 20..22 bramble left / middle / right;
    23 glowing mushrooms; 24 hanging chain.
"""
import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _tilekit import INK, Material, block
from terrain import METAL, STEEL, tiles_for

ROCK = Material(rgb("6e5e74"), rgb("4a3e56"), rgb("8e7e96"), rgb("7e6a7a"), top=rgb("6a8a5a"),
                top_light=rgb("a2c07a"), pattern="dirt", seed=61)
RUIN = Material(rgb("8a8294"), rgb("5e566c"), rgb("aca4b6"), rgb("7a7086"), pattern="bricks", seed=62)
PLANK = Material(rgb("8e6e4e"), rgb("5c4632"), rgb("b08e68"), rgb("6e5440"), seed=63)

CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DARK = rgb("b07ae8"), rgb("e8ccff"), rgb("6a3aa8")
BONE, BONE_DARK = rgb("e8e0cc"), rgb("a89e88")
BARK, BARK_DARK, BARK_LIGHT = rgb("5a4438"), rgb("3a2a24"), rgb("7a6050")
IRON, IRON_LIGHT = rgb("4a4a5a"), rgb("7a7a8e")
GLOW, GLOW_LIGHT = rgb("7ae8c8"), rgb("d0fff0")
FLAME, FLAME_LIGHT = rgb("ffb040"), rgb("fff0a0")
BANNER, BANNER_DARK, GOLD = rgb("5a2a8a"), rgb("3a1a5e"), rgb("f0c040")


def terrain_extras():
    """The fill variants 81..84 (see the top of this file)."""
    fossil = block(ROCK, (), seed=70)
    d = artkit.ImageDraw.Draw(fossil)
    d.arc([3, 4, 12, 13], 200, 520, fill=BONE)
    d.arc([5, 6, 10, 11], 200, 520, fill=BONE_DARK)
    d.point([(8, 8), (7, 8)], fill=BONE)
    vein = block(ROCK, (), seed=71)
    d = artkit.ImageDraw.Draw(vein)
    d.line([1, 12, 5, 9, 9, 10, 14, 5], fill=CRYSTAL_DARK)
    d.polygon([(6, 10), (8, 5), (10, 10)], fill=CRYSTAL)
    d.line([8, 6, 8, 9], fill=CRYSTAL_LIGHT)
    crack = block(RUIN, (), seed=72)
    d = artkit.ImageDraw.Draw(crack)
    d.line([3, 0, 6, 4, 5, 8, 9, 11, 10, 15], fill=INK)
    d.line([6, 4, 11, 6], fill=RUIN.dark)
    star = block(RUIN, (), seed=73)
    d = artkit.ImageDraw.Draw(star)
    d.rectangle([3, 3, 12, 12], fill=RUIN.dark)
    d.polygon([(8, 4), (9, 7), (12, 7), (10, 9), (11, 12), (8, 10), (5, 12), (6, 9), (4, 7), (7, 7)], fill=GOLD)
    return [fossil, vein, crack, star], ["rock_fossil", "rock_crystal", "ruin_crack", "ruin_star"]


def terrain_tiles():
    tiles, names = tiles_for((ROCK, RUIN, METAL, PLANK, STEEL))
    extra, extra_names = terrain_extras()
    return tiles + extra, names + extra_names


# ---------------------------------------------------------------- decoration


def dead_tree(part):
    img, d = canvas(16, 16)
    if part == "top":
        for p0, p1 in (((8, 15), (8, 6)), ((8, 9), (3, 3)), ((8, 8), (13, 2)), ((4, 4), (2, 1)), ((11, 4), (14, 5))):
            d.line([p0, p1], fill=BARK)
        d.line([(9, 15), (9, 9)], fill=BARK_DARK)
        d.point([(3, 3), (13, 2)], fill=BARK_LIGHT)
    elif part == "trunk":
        d.rectangle([6, 0, 10, 15], fill=BARK)
        d.line([7, 0, 7, 15], fill=BARK_LIGHT)
        d.line([10, 0, 10, 15], fill=BARK_DARK)
        d.line([10, 6, 14, 3], fill=BARK)                         # a snapped branch
        d.point((8, 10), fill=BARK_DARK)
    else:
        d.rectangle([6, 0, 10, 12], fill=BARK)
        d.polygon([(2, 15), (6, 9), (6, 15)], fill=BARK)
        d.polygon([(14, 15), (10, 9), (10, 15)], fill=BARK)
        d.line([7, 0, 7, 12], fill=BARK_LIGHT)
        d.line([10, 0, 10, 14], fill=BARK_DARK)
    return artkit.outline(img)


def pebbles():
    img, d = canvas(16, 16)
    for x, y, r in ((4, 13, 2), (9, 14, 1), (12, 13, 2)):
        disc(d, x, y, r, ROCK.base)
        d.point((x - 1, y - 1), fill=ROCK.light)
    return artkit.outline(img)


def boulder():
    img, d = canvas(16, 16)
    d.ellipse([1, 5, 14, 15], fill=ROCK.base)
    d.ellipse([3, 6, 9, 10], fill=ROCK.light)
    d.arc([1, 5, 14, 15], 20, 160, fill=ROCK.dark)
    d.line([5, 6, 11, 7], fill=rgb("6a8a5a"))                     # moss on its back
    return artkit.outline(img)


def column(part):
    img, d = canvas(16, 16)
    if part == "top":                                             # broken off, jagged
        d.polygon([(4, 15), (4, 7), (6, 5), (8, 8), (10, 4), (12, 6), (12, 15)], fill=RUIN.base)
        d.line([5, 8, 5, 15], fill=RUIN.light)
    elif part == "shaft":
        d.rectangle([4, 0, 12, 15], fill=RUIN.base)
        for x in (6, 9):
            d.line([x, 0, x, 15], fill=RUIN.dark)
        d.line([5, 0, 5, 15], fill=RUIN.light)
    else:
        d.rectangle([4, 0, 12, 11], fill=RUIN.base)
        d.rectangle([2, 11, 14, 15], fill=RUIN.light)
        d.line([2, 13, 14, 13], fill=RUIN.dark)
        d.line([5, 0, 5, 10], fill=RUIN.light)
    return artkit.outline(img)


def grass_tuft():
    img, d = canvas(16, 16)
    for x0, x1, top in ((3, 1, 9), (5, 6, 7), (8, 9, 8), (11, 13, 10), (7, 4, 10)):
        d.line([x0, 15, x1, top], fill=rgb("a89a5a"))
    d.point([(6, 7), (9, 8)], fill=rgb("d8c88a"))
    return artkit.outline(img)


def skull(img=None):
    img, d = canvas(16, 16)
    d.ellipse([4, 7, 11, 13], fill=BONE)
    d.rectangle([5, 12, 10, 15], fill=BONE)
    d.point([(6, 10), (9, 10)], fill=INK)
    d.line([6, 14, 9, 14], fill=BONE_DARK)
    return artkit.outline(img)


def crystals():
    img, d = canvas(16, 16)
    for pts in (((3, 15), (5, 6), (7, 15)), ((6, 15), (9, 2), (12, 15)), ((11, 15), (13, 9), (15, 15))):
        d.polygon(pts, fill=CRYSTAL)
    d.line([9, 4, 8, 14], fill=CRYSTAL_LIGHT)
    d.line([5, 8, 4, 14], fill=CRYSTAL_LIGHT)
    d.line([11, 14, 10, 8], fill=CRYSTAL_DARK)
    return artkit.outline(img)


def warning_sign():
    img, d = canvas(16, 16)
    d.rectangle([7, 8, 8, 15], fill=BARK)
    d.rectangle([2, 2, 13, 9], fill=PLANK.base)
    d.line([2, 3, 13, 3], fill=PLANK.light)
    d.ellipse([6, 3, 9, 6], fill=BONE)                            # a skull painted on it
    d.line([6, 7, 9, 7], fill=BONE)
    d.point([(7, 5), (8, 5)], fill=INK)
    return artkit.outline(img)


def lantern(part):
    img, d = canvas(16, 16)
    if part == "top":
        d.line([7, 15, 7, 4], fill=IRON)
        d.line([7, 4, 12, 4], fill=IRON)
        d.rectangle([10, 6, 14, 11], fill=IRON)
        d.rectangle([11, 7, 13, 10], fill=FLAME)
        d.point((12, 8), fill=FLAME_LIGHT)
        d.line([12, 4, 12, 6], fill=IRON)
    else:
        d.rectangle([6, 0, 8, 15], fill=IRON)
        d.line([6, 0, 6, 15], fill=IRON_LIGHT)
        d.rectangle([5, 13, 9, 15], fill=IRON)
    return artkit.outline(img)


def fence(part):
    img, d = canvas(16, 16)
    d.line([0, 7, 15, 7], fill=IRON)
    d.line([0, 12, 15, 12], fill=IRON)
    posts = {"left": (2, 9, 14), "middle": (3, 9, 14), "right": (1, 7, 13)}[part]
    for x in posts:
        d.line([x, 4, x, 15], fill=IRON)
        d.point((x, 3), fill=IRON_LIGHT)                          # spear tips
    if part == "left":
        d.rectangle([0, 0, 15, 6], fill=(0, 0, 0, 0))
        d.line([2, 3, 2, 15], fill=IRON)
    img = artkit.outline(img)
    return img


def banner():
    img, d = canvas(16, 16)
    d.line([2, 0, 13, 0], fill=IRON)
    d.polygon([(3, 1), (12, 1), (12, 14), (8, 11), (3, 14)], fill=BANNER)
    d.line([4, 1, 4, 12], fill=BANNER_DARK)
    d.polygon([(8, 3), (9, 5), (11, 5), (9, 7), (10, 9), (8, 8), (6, 9), (7, 7), (5, 5), (7, 5)], fill=GOLD)
    return artkit.outline(img)


def tombstone():
    img, d = canvas(16, 16)
    d.rectangle([4, 6, 11, 15], fill=RUIN.base)
    d.ellipse([4, 3, 11, 10], fill=RUIN.base)
    d.line([5, 6, 5, 15], fill=RUIN.light)
    d.line([7, 8, 8, 8], fill=RUIN.dark)
    d.line([7, 10, 10, 10], fill=RUIN.dark)
    d.line([2, 15, 13, 15], fill=rgb("6a8a5a"))
    return artkit.outline(img)


def bramble(part):
    img, d = canvas(16, 16)
    lo, hi = {"left": (6, 16), "middle": (0, 16), "right": (0, 10)}[part]
    for x in range(lo, hi, 3):
        d.line([x, 15, x + 2, 9 + (x * 7) % 4], fill=BARK)
        d.line([x + 2, 9 + (x * 7) % 4, x + 4, 12], fill=BARK_DARK)
        d.point((x + 1, 11), fill=rgb("c84a6a"))                   # a thorn's berry
    return artkit.outline(img)


def mushrooms():
    img, d = canvas(16, 16)
    for x, h, r in ((4, 4, 2), (9, 6, 3), (13, 3, 2)):
        d.line([x, 15, x, 15 - h], fill=rgb("c8c0b0"))
        d.pieslice([x - r, 15 - h - r, x + r, 15 - h + r], 180, 360, fill=GLOW)
        d.point((x - 1, 15 - h - 1), fill=GLOW_LIGHT)
    return artkit.outline(img)


def chain():
    img, d = canvas(16, 16)
    for y in range(0, 16, 4):
        d.ellipse([6, y, 9, y + 4], outline=IRON)
        d.point((7, y + 1), fill=IRON_LIGHT)
    return img


def deco_tiles():
    tiles = [Image.new("RGBA", (16, 16))]
    tiles += [dead_tree(p) for p in ("top", "trunk", "roots")]
    tiles += [pebbles(), boulder()]
    tiles += [column(p) for p in ("top", "shaft", "base")]
    tiles += [grass_tuft(), skull(), crystals(), warning_sign(), lantern("top"), lantern("post")]
    tiles += [fence(p) for p in ("left", "middle", "right")]
    tiles += [banner(), tombstone()]
    tiles += [bramble(p) for p in ("left", "middle", "right")]
    tiles += [mushrooms(), chain()]
    return tiles


# ---------------------------------------------------------------- side B


def ember(img, keep_glow=True):
    """Side B: the same tile under the burning red sky - reds pushed up, the blues and greens
    drained, the shadows going deep maroon; outlines untouched, lit things (flames, crystals,
    mushrooms) keep their own light on the decoration."""
    a = np.asarray(img).astype(np.float32)
    rgb_ = a[:, :, :3]
    lum = (rgb_ @ np.array([0.3, 0.59, 0.11]))[:, :, None] / 255
    warm = rgb_ @ np.array([[0.9, 0.25, 0.15], [0.35, 0.62, 0.3], [0.1, 0.1, 0.45]]) + np.array([14, 0, 0])
    out = (0.45 * rgb_ + 0.55 * warm) * (0.78 + 0.18 * lum) + np.array([60, 10, 12]) * (1 - lum) * 0.25
    if keep_glow:
        glow = a[:, :, :3].max(axis=2) > 215
        out[glow] = rgb_[glow]
    dark = rgb_.sum(axis=2) < 120
    out[dark] = rgb_[dark]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def build(art):
    tiles, names = terrain_tiles()
    notes = dict(enumerate(names))
    art.tileset("tst_outskirts", tiles, columns=8, scale=4, notes=notes)
    art.tileset("tst_outskirts_b", [ember(t, keep_glow=False) for t in tiles], columns=8, scale=4, notes=notes)
    deco = deco_tiles()
    art.tileset("tst_outskirts_deco", deco, columns=8, scale=4)
    art.tileset("tst_outskirts_deco_b", [ember(t) for t in deco], columns=8, scale=4)
