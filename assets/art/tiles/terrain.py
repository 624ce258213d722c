"""Terrain tile sets, one per world, all with the same layout (64-px cells, 8 columns):

    0        empty
    1..24    kit of the first material (city: grass on dirt - footsteps sound grass)
    25..48   kit of the second material (city: concrete)
    49..72   kit of the third material (metal in every world - footsteps sound metal)
    73..76   one-way floor, first look: left, middle, right, single
    77..80   one-way floor, metal (metal footsteps)

tst_city (and tst_city_b) go on past the common layout with fill variants that break up large
areas (sounding like concrete, as nobody walks on them):

    81..83   dirt fill: a buried rock, roots, an old pipe end
    84..87   concrete fill: a crack, a drain grate, a rust stain, bare rebar

A kit is: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right, single,
column top / middle / bottom, ledge left / middle / right, slope 1:1 up-right, 1:1 up-left,
1:2 up-right low then high, 1:2 up-left high then low, and two fill tiles.
tst_city_b is side B's sunset look of tst_city, tile for tile.

Footstep surfaces for the scan rooms: grass = tst_city 1..24; metal = 49..72 and 77..80 in every
set, and all of tst_factory 1..24 (painted steel). Everything else sounds like concrete.
"""
import numpy as np
from PIL import Image

import artkit
from artkit import rgb
from _tilekit import INK, Material, block, material_kit, one_way_kit

DIRT = Material(rgb("8a5a3a"), rgb("643e28"), rgb("a8744c"), rgb("a06a44"), top=rgb("4caa3a"),
                top_light=rgb("8ce05a"), pattern="dirt", seed=3)
CONCRETE = Material(rgb("9a98a4"), rgb("7a7886"), rgb("b4b2be"), rgb("a8a6b2"), pattern="slab", seed=4)
METAL = Material(rgb("6a7890"), rgb("46526a"), rgb("a4b4c8"), rgb("d8e0ec"), pattern="plates", seed=5)
WOOD = Material(rgb("b0783c"), rgb("7a4e24"), rgb("d89c5a"), rgb("8a5a2c"), seed=6)
STEEL = Material(rgb("8a96a8"), rgb("5a6478"), rgb("c8d2e0"), rgb("48526a"), pattern="plates", seed=7)

WORLDS = {
    "tst_city": (DIRT, CONCRETE, METAL, WOOD, STEEL),
    "tst_mall": (Material(rgb("e8e4dc"), rgb("b4aca0"), rgb("ffffff"), rgb("d0c8bc"), pattern="tiles", seed=8),
                 Material(rgb("c83a4a"), rgb("8e2432"), rgb("e86a72"), rgb("a82e3c"), top=rgb("ffd84a"),
                          top_light=rgb("fff0a0"), seed=9),
                 METAL, Material(rgb("a8e0f0"), rgb("6aa8c0"), rgb("e8fcff"), rgb("ffffff"), seed=10), STEEL),
    "tst_factory": (Material(rgb("7a6a5a"), rgb("54483c"), rgb("9a8a78"), rgb("8e5a3a"), top=rgb("e8c020"),
                             top_light=rgb("fff08a"), seed=11),
                    Material(rgb("5a5a66"), rgb("3c3c48"), rgb("7a7a88"), rgb("6a6a78"), pattern="bricks", seed=12),
                    METAL, Material(rgb("8a8a94"), rgb("5a5a66"), rgb("b4b4c0"), rgb("3c3c48"), seed=13), STEEL),
    "tst_tower": (Material(rgb("6a4a8a"), rgb("48306a"), rgb("8a6aaa"), rgb("7a5a9a"), pattern="bricks", seed=14),
                  Material(rgb("4a4258"), rgb("2e283c"), rgb("6a6078"), rgb("5a526a"), seed=15),
                  METAL, Material(rgb("a07ac0"), rgb("6a4a8a"), rgb("c8a8e8"), rgb("8a6aaa"), seed=16), STEEL),
}


def tiles_for(materials):
    first, second, third, floor, metal_floor = materials
    tiles, names = [Image.new("RGBA", (16, 16))], ["empty"]
    for m in (first, second, third):
        t, n = material_kit(m)
        tiles += t
        names += n
    for m in (floor, metal_floor):
        t, n = one_way_kit(m)
        tiles += t
        names += n
    return tiles, names


def city_extras():
    """The fill variants 81..87 of the city (see the top of this file)."""
    tiles = []
    rock = block(DIRT, (), seed=40)
    d = artkit.ImageDraw.Draw(rock)
    d.ellipse([3, 5, 11, 11], fill=rgb("8a8a94"))
    d.ellipse([4, 5, 9, 8], fill=rgb("b0b0ba"))
    d.arc([3, 5, 11, 11], 0, 180, fill=rgb("5a5a66"))
    tiles.append(rock)
    roots = block(DIRT, (), seed=41)
    d = artkit.ImageDraw.Draw(roots)
    d.line([6, 0, 7, 5, 4, 9, 4, 13], fill=rgb("c8a070"))
    d.line([7, 5, 11, 8, 12, 12], fill=rgb("c8a070"))
    d.line([7, 0, 8, 4], fill=rgb("e0c090"))
    tiles.append(roots)
    pipe = block(DIRT, (), seed=42)
    d = artkit.ImageDraw.Draw(pipe)
    d.rectangle([0, 6, 10, 10], fill=rgb("7a8a8a"))
    d.line([0, 7, 10, 7], fill=rgb("a8b8b8"))
    d.rectangle([10, 5, 12, 11], fill=rgb("5a6a6a"))
    d.line([0, 11, 12, 11], fill=INK)
    tiles.append(pipe)

    crack = block(CONCRETE, (), seed=43)
    d = artkit.ImageDraw.Draw(crack)
    d.line([2, 1, 5, 5, 4, 9, 8, 12, 9, 15], fill=rgb("5e5c6a"))
    d.line([5, 5, 9, 6], fill=rgb("5e5c6a"))
    tiles.append(crack)
    grate = block(CONCRETE, (), seed=44)
    d = artkit.ImageDraw.Draw(grate)
    d.rectangle([3, 4, 12, 11], fill=INK)
    for x in range(4, 12, 2):
        d.line([x, 5, x, 10], fill=rgb("4a4856"))
    d.line([3, 12, 12, 12], fill=rgb("c4c2cc"))
    tiles.append(grate)
    stain = block(CONCRETE, (), seed=45)
    d = artkit.ImageDraw.Draw(stain)
    d.line([6, 0, 6, 9], fill=rgb("a0705a"))
    d.line([7, 0, 7, 6], fill=rgb("a0705a"))
    d.ellipse([4, 8, 10, 12], fill=rgb("9a7a6a"))
    tiles.append(stain)
    rebar = block(CONCRETE, (), seed=46)
    d = artkit.ImageDraw.Draw(rebar)
    d.polygon([(4, 6), (12, 5), (13, 11), (5, 12)], fill=rgb("6e6c7a"))
    for y in (7, 10):
        d.line([3, y, 14, y - 1], fill=rgb("8a4a30"))
    tiles.append(rebar)
    return tiles, ["dirt_rock", "dirt_roots", "dirt_pipe", "concrete_crack", "concrete_grate", "concrete_stain",
                   "concrete_rebar"]


def sunset(img):
    """Side B: the same tile in the low evening sun - warmer, the shadows going violet, the
    outlines untouched (the sunset's own cast is laid over the whole scene in the game)."""
    a = np.asarray(img).astype(np.float32)
    rgb_ = a[:, :, :3]
    lum = (rgb_ @ np.array([0.3, 0.59, 0.11]))[:, :, None] / 255
    warm = rgb_ * np.array([1.0, 0.9, 0.9]) + np.array([8, 0, 4])
    violet = np.array([56, 32, 72])
    out = warm * (0.82 + 0.18 * lum) + violet * (1 - lum) * 0.22
    dark = rgb_.sum(axis=2) < 120
    out[dark] = rgb_[dark]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def build(art):
    for name, materials in WORLDS.items():
        tiles, names = tiles_for(materials)
        if name == "tst_city":
            extra, extra_names = city_extras()
            tiles, names = tiles + extra, names + extra_names
        art.tileset(name, tiles, columns=8, scale=4, notes=dict(enumerate(names)))
        if name == "tst_city":
            art.tileset("tst_city_b", [sunset(t) for t in tiles], columns=8, scale=4, notes=dict(enumerate(names)))
