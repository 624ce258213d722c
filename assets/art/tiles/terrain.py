"""Terrain tile sets, one per world, all with the same layout (64-px cells, 8 columns):

    0        empty
    1..24    kit of the first material (city: grass on dirt - footsteps sound grass)
    25..48   kit of the second material (city: concrete)
    49..72   kit of the third material (metal in every world - footsteps sound metal)
    73..76   one-way floor, first look: left, middle, right, single
    77..80   one-way floor, metal (metal footsteps)

A kit is: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right, single,
column top / middle / bottom, ledge left / middle / right, slope 1:1 up-right, 1:1 up-left,
1:2 up-right low then high, 1:2 up-left high then low, and two fill tiles.
tst_city_b is side B's night look of tst_city, tile for tile.

Footstep surfaces for the scan rooms: grass = tst_city 1..24; metal = 49..72 and 77..80 in every
set, and all of tst_factory 1..24 (painted steel). Everything else sounds like concrete.
"""
import numpy as np
from PIL import Image

from artkit import rgb
from _tilekit import Material, material_kit, one_way_kit

DIRT = Material(rgb("8a5a3a"), rgb("643e28"), rgb("a8744c"), rgb("a06a44"), top=rgb("4caa3a"),
                top_light=rgb("8ce05a"), seed=3)
CONCRETE = Material(rgb("9a98a4"), rgb("6e6c7a"), rgb("c4c2cc"), rgb("b0aeb8"), pattern="speckle", seed=4)
METAL = Material(rgb("6a7890"), rgb("46526a"), rgb("a4b4c8"), rgb("d8e0ec"), pattern="plates", seed=5)
WOOD = Material(rgb("b0783c"), rgb("7a4e24"), rgb("d89c5a"), rgb("8a5a2c"), seed=6)
STEEL = Material(rgb("8a96a8"), rgb("5a6478"), rgb("c8d2e0"), rgb("48526a"), seed=7)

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


def night(img):
    """Side B: the same tile at night - darker and bluer, outlines untouched."""
    a = np.asarray(img).astype(np.float32)
    rgb_ = a[:, :, :3]
    out = rgb_ * np.array([0.5, 0.54, 0.7]) + np.array([6, 8, 24])
    dark = rgb_.sum(axis=2) < 120
    out[dark] = rgb_[dark]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def build(art):
    for name, materials in WORLDS.items():
        tiles, names = tiles_for(materials)
        art.tileset(name, tiles, columns=8, scale=4, notes=dict(enumerate(names)))
        if name == "tst_city":
            art.tileset("tst_city_b", [night(t) for t in tiles], columns=8, scale=4, notes=dict(enumerate(names)))
