"""tst_mall_deco: the mall's decoration, drawn on its own tile layer (no collisions), and
tst_mall_deco_b, side B's late-night holiday look of it, tile for tile; and tst_mall_b, side B's
look of the mall's terrain (terrain.py's tst_mall in the same late light):

    0 empty; 1..3 shop front cornice left/middle/right; 4..6 shop wall left/middle/right;
    7 display window (shirts); 8 display window (shoes); 9 glass door; 10..12 shop name board
    left/middle/right (on the wall); 13 "SALE" sign; 14 green "EXIT" sign; 15 bench; 16 potted fern;
    17 palm top; 18 palm trunk; 19 palm tub (drawn upward from the tub); 20 chrome bin;
    21 escalator foot; 22 escalator run; 23 escalator head; 24 glass balustrade;
    25 marble pillar capital; 26 marble pillar; 27 marble pillar base; 28 gumball machine;
    29 flower planter; 30 mall map board; 31 "WET FLOOR" stand; 32 hanging globe lamp.

The escalator climbs to the right over three cells (foot, run, head) on one row; a pillar and a
palm are drawn upward from their base cell like the city's street lamp.
"""
import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _tilekit import Material, block

WALL = Material(rgb("f0e4c8"), rgb("c8b48e"), rgb("fff8e4"), rgb("e0d0ae"), pattern="speckle", seed=51)
CORNICE, CORNICE_DARK = rgb("d8a860"), rgb("a8783a")
GLASS, GLASS_LIGHT, GLASS_DARK = rgb("a8e0f0"), rgb("e8fcff"), rgb("6aa8c0")
CHROME, CHROME_LIGHT, CHROME_DARK = rgb("b8c0cc"), rgb("f0f4f8"), rgb("7a8494")
MARBLE, MARBLE_VEIN, MARBLE_LIGHT = rgb("ece8f0"), rgb("b8b0c8"), rgb("ffffff")
LEAF, LEAF_DARK, LEAF_LIGHT = rgb("3c9a3a"), rgb("266a2a"), rgb("6ccc52")
BAND = {"left": rgb("2a5ab0"), "middle": rgb("2a5ab0"), "right": rgb("2a5ab0")}
TINY = {"S": "###|#..|###|..#|###", "A": "###|#.#|###|#.#|#.#", "L": "#..|#..|#..|#..|###",
        "E": "###|#..|##.|#..|###", "X": "#.#|#.#|.#.|#.#|#.#", "I": "#|#|#|#|#", "T": "###|.#.|.#.|.#.|.#."}


def letters(d, word, x, y, colour):
    for ch in word:
        rows = TINY[ch].split("|")
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    d.point((x + gx, y + gy), fill=colour)
        x += len(rows[0]) + 1


def wall(part, seed):
    sides = {"left": ("left",), "middle": (), "right": ("right",)}[part]
    img = block(WALL, sides, seed=seed)
    d = artkit.ImageDraw.Draw(img)
    if part == "left":
        d.rectangle([1, 0, 3, 15], fill=WALL.light)      # a pilaster at the shop's edge
        d.line([3, 0, 3, 15], fill=WALL.dark)
    if part == "right":
        d.rectangle([12, 0, 14, 15], fill=WALL.light)
        d.line([12, 0, 12, 15], fill=WALL.dark)
    return img


def cornice(part, seed):
    img = wall(part, seed)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([0, 0, 15, 4], fill=CORNICE)
    d.line([0, 1, 15, 1], fill=rgb("f4d490"))
    d.line([0, 4, 15, 4], fill=CORNICE_DARK)
    for x in range(1, 16, 3):
        d.point((x, 5), fill=CORNICE_DARK)
    d.line([0, 0, 15, 0], fill=artkit.OUTLINE)
    if part == "left":
        d.line([0, 0, 0, 5], fill=artkit.OUTLINE)
    if part == "right":
        d.line([15, 0, 15, 5], fill=artkit.OUTLINE)
    return img


def window_frame():
    img = wall("middle", 60)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([1, 1, 14, 14], fill=artkit.OUTLINE)
    d.rectangle([2, 2, 13, 13], fill=GLASS)
    d.line([2, 13, 13, 13], fill=GLASS_DARK)
    d.line([3, 3, 6, 3], fill=GLASS_LIGHT)
    return img, d


def display_shirts():
    img, d = window_frame()
    for x, c in ((3, rgb("e84a5a")), (8, rgb("ffd84a"))):
        d.polygon([(x, 6), (x + 1, 5), (x + 4, 5), (x + 5, 6), (x + 4, 7), (x + 4, 11), (x + 1, 11), (x + 1, 7)],
                  fill=c)
        d.point((x + 2, 5), fill=artkit.OUTLINE)
    d.line([2, 4, 13, 4], fill=CHROME_DARK)                 # the rail they hang from
    return img


def display_shoes():
    img, d = window_frame()
    d.rectangle([2, 9, 13, 10], fill=rgb("d0c8bc"))          # a shelf
    for x, c in ((3, rgb("e86a22")), (8, rgb("7a4ac8"))):
        d.polygon([(x, 8), (x, 5), (x + 2, 5), (x + 2, 6), (x + 4, 7), (x + 4, 8)], fill=c)
        d.line([x, 8, x + 4, 8], fill=rgb("ffffff"))
    d.rectangle([4, 11, 11, 12], fill=rgb("ffd84a"))         # a price tag strip
    return img


def door():
    img = wall("middle", 61)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([2, 1, 13, 15], fill=artkit.OUTLINE)
    d.rectangle([3, 2, 7, 15], fill=GLASS)
    d.rectangle([8, 2, 12, 15], fill=GLASS)
    d.line([4, 3, 4, 6], fill=GLASS_LIGHT)
    d.line([9, 3, 9, 6], fill=GLASS_LIGHT)
    d.rectangle([6, 8, 6, 10], fill=CHROME_DARK)
    d.rectangle([9, 8, 9, 10], fill=CHROME_DARK)
    return img


SIGN_COLOURS = (rgb("2a5ab0"), rgb("4a8ae0"), rgb("ffd84a"))


def sign_band(part):
    """The shop's name board across its wall, over the windows."""
    img = wall(part, 62)
    d = artkit.ImageDraw.Draw(img)
    base, light, trim = SIGN_COLOURS
    x0 = 4 if part == "left" else 0
    x1 = 11 if part == "right" else 15
    d.rectangle([x0, 4, x1, 12], fill=base)
    d.line([x0, 5, x1, 5], fill=light)
    d.line([x0, 12, x1, 12], fill=trim)
    d.line([x0, 3, x1, 3], fill=artkit.OUTLINE)
    d.line([x0, 13, x1, 13], fill=artkit.OUTLINE)
    if part == "left":
        d.line([x0, 3, x0, 13], fill=artkit.OUTLINE)
    if part == "right":
        d.line([x1, 3, x1, 13], fill=artkit.OUTLINE)
    if part == "middle":
        for x in (2, 6, 10):                                  # shop lettering, too small to read
            d.rectangle([x, 8, x + 2, 9], fill=rgb("f4f0e8"))
    return img


def sale_sign():
    img, d = canvas(16, 16)
    d.rectangle([0, 3, 15, 12], fill=rgb("e83a4a"))
    d.line([0, 4, 15, 4], fill=rgb("ff8a92"))
    letters(d, "SALE", 1, 6, rgb("ffffff"))
    d.line([7, 0, 7, 2], fill=CHROME_DARK)
    return artkit.outline(img)


def exit_sign(bracket=CHROME_DARK):
    img, d = canvas(16, 16)
    d.rectangle([1, 5, 14, 12], fill=rgb("2a9a4a"))
    d.line([1, 6, 14, 6], fill=rgb("6ad08a"))
    letters(d, "EXIT", 2, 7, rgb("f4fff4"))
    d.line([7, 0, 7, 4], fill=bracket)
    return artkit.outline(img)


def bench():
    img, d = canvas(16, 16)
    d.rectangle([1, 5, 14, 6], fill=CHROME)                  # a chrome frame and a padded seat
    d.rectangle([0, 9, 15, 11], fill=rgb("c83a4a"))
    d.line([0, 9, 15, 9], fill=rgb("e86a72"))
    for x in (2, 13):
        d.rectangle([x, 5, x, 15], fill=CHROME_DARK)
    d.line([1, 5, 14, 5], fill=CHROME_LIGHT)
    return artkit.outline(img)


def fern():
    img, d = canvas(16, 16)
    d.polygon([(4, 11), (11, 11), (10, 15), (5, 15)], fill=rgb("ece8f0"))
    d.line([4, 11, 11, 11], fill=rgb("ffffff"))
    d.line([5, 13, 10, 13], fill=rgb("b8b0c8"))
    for x0, x1, y1 in ((7, 2, 3), (8, 13, 3), (7, 1, 8), (8, 14, 8), (7, 7, 1)):
        artkit.thick_line(d, (x0, 11), (x1, y1), 2, LEAF)
    d.point([(3, 4), (12, 4), (7, 2), (2, 8), (13, 8)], fill=LEAF_LIGHT)
    return artkit.outline(img)


def palm(part):
    img, d = canvas(16, 16)
    if part == "top":
        for x1, y1 in ((0, 9), (15, 9), (2, 2), (13, 2), (7, 0)):
            artkit.thick_line(d, (7, 12), (x1, y1), 2, LEAF)
        d.point([(1, 8), (14, 8), (3, 3), (12, 3)], fill=LEAF_LIGHT)
        d.rectangle([6, 11, 9, 15], fill=rgb("a8743c"))
    elif part == "trunk":
        d.rectangle([6, 0, 9, 15], fill=rgb("a8743c"))
        for y in range(1, 16, 3):
            d.line([6, y, 9, y + 1], fill=rgb("7a4e24"))
    else:
        d.rectangle([6, 0, 9, 6], fill=rgb("a8743c"))
        d.rectangle([2, 6, 13, 15], fill=MARBLE)
        d.line([2, 7, 13, 7], fill=MARBLE_LIGHT)
        d.line([3, 11, 12, 11], fill=MARBLE_VEIN)
    return artkit.outline(img)


def chrome_bin():
    img, d = canvas(16, 16)
    d.rectangle([4, 5, 11, 15], fill=CHROME)
    d.pieslice([4, 1, 11, 8], 180, 360, fill=CHROME)
    d.rectangle([6, 5, 9, 6], fill=artkit.OUTLINE)
    d.line([5, 7, 5, 14], fill=CHROME_LIGHT)
    d.line([10, 7, 10, 14], fill=CHROME_DARK)
    return artkit.outline(img)


def escalator(part):
    """Steps climbing to the right, a rubber handrail over them and a steel side panel."""
    img, d = canvas(16, 16)
    rise = {"foot": (15, 10), "run": (15, 0), "head": (6, 0)}[part]
    if part == "foot":
        poly = [(0, 15), (15, 15), (15, 6), (10, 11), (0, 11)]
        rail = [(0, 6), (9, 6), (15, 0)]
    elif part == "run":
        poly = [(0, 15), (15, 15), (15, 0), (0, 15)]
        poly = [(0, 15), (15, 0), (15, 15)]
        rail = [(0, 10), (15, -5)]
    else:
        poly = [(0, 15), (6, 9), (15, 9), (15, 15)]
        rail = [(0, 10), (6, 4), (15, 4)]
    d.polygon(poly, fill=CHROME)
    # the step edges: a light nose every 3 px along the slope
    for k in range(0, 16, 3):
        y = 15 - k
        if part == "run" or (part == "foot" and k >= 5 and k < 10) or (part == "head" and k < 6):
            d.line([k, y, min(15, k + 2), y], fill=CHROME_LIGHT)
    d.line(rail, fill=artkit.OUTLINE, width=2)
    del rise
    img = artkit.outline(img)
    d = artkit.ImageDraw.Draw(img)
    d.line(rail, fill=rgb("2a2a36"), width=2)
    return img


def balustrade():
    img, _ = canvas(16, 16)
    img2 = np.asarray(img).copy()
    img2[4:14, :, :] = (168, 224, 240, 140)                   # see-through glass
    img = Image.fromarray(img2, "RGBA")
    d = artkit.ImageDraw.Draw(img)
    d.line([1, 5, 4, 8], fill=GLASS_LIGHT[:3] + (200,))
    d.rectangle([0, 2, 15, 3], fill=CHROME)
    d.line([0, 2, 15, 2], fill=CHROME_LIGHT)
    d.rectangle([0, 14, 15, 15], fill=CHROME_DARK)
    for x in (0, 15):
        d.line([x, 2, x, 15], fill=CHROME_DARK)
    return img


def pillar(part):
    img, d = canvas(16, 16)
    d.rectangle([4, 0, 11, 15], fill=MARBLE)
    d.line([5, 0, 5, 15], fill=MARBLE_LIGHT)
    d.line([9, 0, 9, 15], fill=MARBLE_VEIN)
    if part == "capital":
        d.rectangle([2, 9, 13, 12], fill=MARBLE)
        d.line([2, 9, 13, 9], fill=MARBLE_LIGHT)
        d.line([2, 12, 13, 12], fill=MARBLE_VEIN)
        img = img.crop((0, 0, 16, 16))
        d = artkit.ImageDraw.Draw(img)
        d.rectangle([0, 0, 15, 8], fill=(0, 0, 0, 0))
        d.rectangle([1, 6, 14, 8], fill=CORNICE)
        d.line([1, 6, 14, 6], fill=rgb("f4d490"))
    elif part == "base":
        d.rectangle([2, 11, 13, 15], fill=MARBLE)
        d.line([2, 11, 13, 11], fill=MARBLE_LIGHT)
        d.line([2, 13, 13, 13], fill=MARBLE_VEIN)
    else:
        d.line([6, 3, 8, 8], fill=MARBLE_VEIN)               # a vein wandering down the marble
    return artkit.outline(img)


def gumball():
    img, d = canvas(16, 16)
    disc(d, 8, 5, 4, GLASS_LIGHT)
    for x, y, c in ((6, 5, "e83a4a"), (9, 4, "ffd84a"), (8, 7, "4a8ae0"), (10, 6, "6ccc52"), (6, 3, "ff8ad0")):
        d.point((x, y), fill=rgb(c))
    d.rectangle([5, 9, 11, 12], fill=rgb("e83a4a"))
    d.rectangle([7, 10, 9, 11], fill=CHROME)
    d.rectangle([6, 13, 10, 15], fill=rgb("a82e3c"))
    return artkit.outline(img)


def planter():
    img, d = canvas(16, 16)
    d.rectangle([1, 10, 14, 15], fill=rgb("a8743c"))
    d.line([1, 10, 14, 10], fill=rgb("d89c5a"))
    for cx, cy, r in ((4, 8, 3), (8, 7, 3), (12, 8, 3)):
        disc(d, cx, cy, r, LEAF)
    for x, c in ((3, "ff6a8a"), (7, "ffe35a"), (11, "ffffff"), (9, "ff6a8a")):
        d.rectangle([x, 6, x + 1, 7], fill=rgb(c))
    return artkit.outline(img)


def map_board():
    img, d = canvas(16, 16)
    d.rectangle([7, 10, 8, 15], fill=CHROME_DARK)
    d.rectangle([2, 1, 13, 10], fill=rgb("f4f0e8"))
    for (x0, y0, x1, y1), c in (((3, 2, 6, 4), "ffd84a"), ((8, 2, 12, 5), "4a8ae0"), ((3, 6, 7, 9), "6ccc52"),
                                 ((9, 7, 12, 9), "e86a72")):
        d.rectangle([x0, y0, x1, y1], fill=rgb(c))
    d.point((7, 5), fill=rgb("e83a4a"))                      # you are here
    return artkit.outline(img)


def wet_floor():
    img, d = canvas(16, 16)
    d.polygon([(7, 3), (8, 3), (12, 15), (3, 15)], fill=rgb("ffd84a"))
    d.line([7, 3, 3, 15], fill=rgb("fff0a0"))
    d.polygon([(7, 7), (9, 11), (6, 11)], fill=artkit.OUTLINE)
    return artkit.outline(img)


def globe_lamp():
    img, d = canvas(16, 16)
    d.line([7, 0, 7, 6], fill=CHROME_DARK)
    disc(d, 7, 10, 4, rgb("fff4c0"))
    d.point([(6, 8), (5, 9)], fill=rgb("ffffff"))
    return artkit.outline(img)


def day_tiles():
    tiles = [Image.new("RGBA", (16, 16))]
    tiles += [cornice(p, 52 + i) for i, p in enumerate(("left", "middle", "right"))]
    tiles += [wall(p, 55 + i) for i, p in enumerate(("left", "middle", "right"))]
    tiles += [display_shirts(), display_shoes(), door()]
    tiles += [sign_band(p) for p in ("left", "middle", "right")]
    tiles += [sale_sign(), exit_sign(), bench(), fern(), palm("top"), palm("trunk"), palm("tub"), chrome_bin()]
    tiles += [escalator(p) for p in ("foot", "run", "head")]
    tiles += [balustrade(), pillar("capital"), pillar("middle"), pillar("base"), gumball(), planter(), map_board(),
              wet_floor(), globe_lamp()]
    return tiles


LIGHTS = ("ff4a4a", "ffd84a", "6ccc52", "4a8ae0", "ff8ad0")


def string_lights(img, y, seed):
    """A strand of holiday bulbs hung across the tile, sagging a little."""
    d = artkit.ImageDraw.Draw(img)
    for x in range(16):
        sag = 1 if 4 <= x % 8 <= 5 else 0
        d.point((x, y + sag), fill=rgb("2a4a2a"))
    for k, x in enumerate(range(1, 16, 4)):
        sag = 1 if 4 <= x % 8 <= 5 else 0
        d.point((x, y + sag + 1), fill=rgb(LIGHTS[(k + seed) % len(LIGHTS)]))
    return img


def baubles(img, spots, seed):
    d = artkit.ImageDraw.Draw(img)
    for k, (x, y) in enumerate(spots):
        d.point((x, y), fill=rgb(LIGHTS[(k + seed) % len(LIGHTS)]))
    return img


def late_night(img, keep_glow=True):
    """Side B: the mall after closing time, lit for the holidays - cooler and darker, the shadows
    going blue, bright lamps and signs kept bright (decoration only), outlines untouched."""
    a = np.asarray(img).astype(np.float32)
    rgb_ = a[:, :, :3]
    lum = (rgb_ @ np.array([0.3, 0.59, 0.11]))[:, :, None] / 255
    cool = rgb_ * np.array([0.78, 0.8, 0.95]) + np.array([0, 4, 18])
    out = cool * (0.72 + 0.2 * lum) + np.array([30, 26, 70]) * (1 - lum) * 0.25
    if keep_glow:
        glow = lum[:, :, 0] > 0.9                              # lamps and lit glass stay lit
        out[glow] = rgb_[glow] * np.array([1.0, 0.97, 0.88])
    dark = rgb_.sum(axis=2) < 120
    out[dark] = rgb_[dark]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def night_tiles(day):
    tiles = [late_night(t) for t in day]
    for i in (1, 2, 3):                                        # bulbs under the cornices
        tiles[i] = string_lights(tiles[i], 6, i)
    for i in (10, 11, 12):
        tiles[i] = string_lights(tiles[i], 1, i)
    tiles[16] = baubles(tiles[16], [(3, 5), (12, 5), (7, 3), (4, 9), (11, 9)], 1)
    tiles[17] = baubles(tiles[17], [(1, 9), (14, 9), (4, 4), (11, 4), (7, 2)], 2)
    tiles[29] = baubles(tiles[29], [(5, 5), (10, 5)], 3)
    return tiles


def build(art):
    # Side B's terrain: the mall's own set (terrain.py) in the same late light, tile for tile.
    from terrain import WORLDS, tiles_for
    floor, names = tiles_for(WORLDS["tst_mall"])
    art.tileset("tst_mall_b", [late_night(t, keep_glow=False) for t in floor], columns=8, scale=4,
                notes=dict(enumerate(names)))
    day = day_tiles()
    art.tileset("tst_mall_deco", day, columns=8, scale=4)
    art.tileset("tst_mall_deco_b", night_tiles(day), columns=8, scale=4)
