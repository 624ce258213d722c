"""tst_factory_deco: the factory's decoration, drawn on its own tile layer (no collisions), and
tst_factory_deco_b, side B's night shift of it, tile for tile (the lamps and warning lights burn
red, the rest sinks into the dark):

    0 empty; 1 steam pipe across; 2 steam pipe down; 3..6 pipe bends joining right+down,
    left+down, right+up, left+up; 7 pipe flange with a valve wheel (across); 8 pressure gauge;
    9..11 hazard stripe band left/middle/right; 12 wooden crate; 13 oil drum; 14 hanging chain;
    15 chain hook (the chain's bottom); 16 hanging shade lamp; 17 caged wall lamp; 18 vent grille;
    19 control panel; 20 high-voltage sign; 21 wall cog; 22 lever box; 23 riveted wall plate;
    24 barred factory window; 25 "EXIT" sign.

Pipes are 6 art pixels thick, centred in the cell, so runs of 1, 2 and the bends join up; a chain
hangs from the row under the ceiling down to its hook, drawn downward like a lamp's cord.
"""
import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from deco_mall import exit_sign

PIPE, PIPE_LIGHT, PIPE_DARK = rgb("b8703a"), rgb("e8a060"), rgb("7a4424")      # copper steam pipe
IRON, IRON_LIGHT, IRON_DARK = rgb("6a6a78"), rgb("9a9aa8"), rgb("44444e")
BRASS, BRASS_LIGHT = rgb("d8b040"), rgb("fff08a")
HAZARD, HAZARD_DARK = rgb("e8c020"), rgb("2a2430")
WOOD, WOOD_LIGHT, WOOD_DARK = rgb("b0783c"), rgb("d89c5a"), rgb("7a4e24")
LAMP_GLOW = rgb("fff4b0")
RED, RED_LIGHT = rgb("d83a2a"), rgb("ff7a5a")

LO, HI = 5, 10        # a pipe's first and last art pixel across the cell


def pipe_run(d, horizontal):
    """A pipe across (or down) the whole cell with a highlight and a shadow edge and a seam."""
    if horizontal:
        d.rectangle([0, LO, 15, HI], fill=PIPE)
        d.line([0, LO + 1, 15, LO + 1], fill=PIPE_LIGHT)
        d.line([0, HI, 15, HI], fill=PIPE_DARK)
        d.line([0, LO - 1, 15, LO - 1], fill=artkit.OUTLINE)
        d.line([0, HI + 1, 15, HI + 1], fill=artkit.OUTLINE)
    else:
        d.rectangle([LO, 0, HI, 15], fill=PIPE)
        d.line([LO + 1, 0, LO + 1, 15], fill=PIPE_LIGHT)
        d.line([HI, 0, HI, 15], fill=PIPE_DARK)
        d.line([LO - 1, 0, LO - 1, 15], fill=artkit.OUTLINE)
        d.line([HI + 1, 0, HI + 1, 15], fill=artkit.OUTLINE)


def pipe(horizontal):
    img, d = canvas(16, 16)
    pipe_run(d, horizontal)
    # a collar clamping two lengths together
    if horizontal:
        d.rectangle([7, LO - 1, 8, HI + 1], fill=IRON)
        d.line([7, LO - 1, 7, HI + 1], fill=IRON_LIGHT)
    else:
        d.rectangle([LO - 1, 7, HI + 1, 8], fill=IRON)
        d.line([LO - 1, 7, HI + 1, 7], fill=IRON_LIGHT)
    return img


def bend(right, down):
    """A quarter bend from one side of the cell to the top or bottom, the corner rounded."""
    img, d = canvas(16, 16)
    x0, x1 = (LO, 15) if right else (0, HI)
    y0, y1 = (LO, 15) if down else (0, HI)
    d.rectangle([x0, LO, x1, HI], fill=PIPE)
    d.rectangle([LO, y0, HI, y1], fill=PIPE)
    # the light edge on the top and left of the pipe wherever it runs
    d.line([x0 if right else 0, LO + 1, x1, LO + 1], fill=PIPE_LIGHT)
    d.line([LO + 1, y0 if down else 0, LO + 1, y1], fill=PIPE_LIGHT)
    d.line([x0, HI, x1, HI], fill=PIPE_DARK)
    d.line([HI, y0, HI, y1], fill=PIPE_DARK)
    d.rectangle([LO + 1, LO + 1, HI - 1, HI - 1], fill=PIPE)
    d.point((LO + 2, LO + 2), fill=PIPE_LIGHT)
    img = artkit.outline(img)
    a = np.asarray(img).copy()
    # the outline must not close the open ends at the cell's edges
    for x in range(16):
        for y in range(16):
            at_end = (right and x == 15 and LO <= y <= HI) or (not right and x == 0 and LO <= y <= HI) or \
                     (down and y == 15 and LO <= x <= HI) or (not down and y == 0 and LO <= x <= HI)
            if at_end:
                a[y, x] = PIPE
    return Image.fromarray(a, "RGBA")


def valve():
    img, d = canvas(16, 16)
    pipe_run(d, True)
    d.rectangle([5, 3, 10, 12], fill=IRON)                  # the flange block
    d.line([5, 3, 10, 3], fill=IRON_LIGHT)
    d.line([7, 0, 8, 3], fill=IRON_DARK)                     # the stem up to the wheel
    disc(d, 7, 2, 2, RED)
    d.point((6, 1), fill=RED_LIGHT)
    return img


def gauge():
    img, d = canvas(16, 16)
    d.rectangle([7, 12, 8, 15], fill=PIPE)                   # it sits on a short pipe stub
    disc(d, 7, 7, 6, BRASS)
    disc(d, 7, 7, 5, rgb("f4f0e0"))
    for deg in (-120, -60, 0, 60, 120):                      # scale marks
        x, y = artkit.polar(7, 7, 4, deg - 90)
        d.point((round(x), round(y)), fill=IRON_DARK)
    d.point((11, 5), fill=RED)
    d.line([7, 7, 10, 4], fill=RED)                          # the needle near the red mark
    d.point((7, 7), fill=artkit.OUTLINE)
    d.point((4, 4), fill=BRASS_LIGHT)
    return artkit.outline(img)


def stripes(part):
    """Diagonal yellow and black stripes across a steel band, capped with a bolt at the ends."""
    img, d = canvas(16, 16)
    x0 = 2 if part == "left" else 0
    x1 = 13 if part == "right" else 15
    d.rectangle([x0, 4, x1, 11], fill=HAZARD)
    for k in range(-16, 32, 6):
        for t in range(3):
            d.line([k + t, 11, k + t + 7, 4], fill=HAZARD_DARK)
    if x0:
        d.rectangle([0, 0, x0 - 1, 15], fill=(0, 0, 0, 0))
    if x1 < 15:
        d.rectangle([x1 + 1, 0, 15, 15], fill=(0, 0, 0, 0))
    d.rectangle([0, 0, 15, 3], fill=(0, 0, 0, 0))
    d.rectangle([0, 12, 15, 15], fill=(0, 0, 0, 0))
    img = artkit.outline(img)
    d = artkit.ImageDraw.Draw(img)
    if part != "middle":
        xb = x0 + 1 if part == "left" else x1 - 1
        d.point((xb, 5), fill=IRON_LIGHT)
        d.point((xb, 10), fill=IRON_LIGHT)
    return img


def crate():
    img, d = canvas(16, 16)
    d.rectangle([0, 1, 15, 15], fill=WOOD)
    for y in (5, 10):                                        # planks
        d.line([1, y, 14, y], fill=WOOD_DARK)
    d.line([1, 2, 14, 2], fill=WOOD_LIGHT)
    d.line([1, 14, 14, 2], fill=WOOD_DARK)                   # the brace
    d.line([1, 13, 13, 2], fill=WOOD_LIGHT)
    for x, y in ((1, 2), (14, 2), (1, 14), (14, 14)):
        d.point((x, y), fill=IRON_LIGHT)
    d.rectangle([5, 7, 10, 8], fill=rgb("3a2a1a"))           # a stencilled mark
    return artkit.outline(img)


def drum():
    img, d = canvas(16, 16)
    d.rectangle([3, 1, 12, 15], fill=rgb("2a6a9a"))
    d.line([4, 1, 4, 15], fill=rgb("5a9ac8"))
    d.line([11, 1, 11, 15], fill=rgb("1a4a6a"))
    for y in (5, 10):                                        # the rolling hoops
        d.line([3, y, 12, y], fill=rgb("1a4a6a"))
    d.ellipse([3, 0, 12, 2], fill=rgb("3a7aaa"))
    d.rectangle([6, 6, 9, 9], fill=HAZARD)                   # a hazard label
    d.point((7, 7), fill=HAZARD_DARK)
    return artkit.outline(img)


def chain(hook=False):
    img, d = canvas(16, 16)
    end = 9 if hook else 16
    for k, y in enumerate(range(0, end, 4)):
        if k % 2 == 0:
            d.rectangle([6, y, 9, y + 4], outline=IRON_LIGHT)
        else:
            d.line([7, y, 7, y + 4], fill=IRON_LIGHT)
            d.line([8, y, 8, y + 4], fill=IRON)
    if hook:
        d.arc([4, 8, 11, 15], 0, 200, fill=IRON_LIGHT, width=2)
        d.line([11, 11, 11, 9], fill=IRON_LIGHT)
    return artkit.outline(img)


def shade_lamp():
    img, d = canvas(16, 16)
    d.line([7, 0, 7, 5], fill=IRON_DARK)
    d.polygon([(7, 5), (8, 5), (14, 11), (1, 11)], fill=rgb("4a7a4a"))   # an enamel shade
    d.line([3, 9, 7, 6], fill=rgb("7aaa6a"))
    disc(d, 7, 12, 2, LAMP_GLOW)
    return artkit.outline(img)


def cage_lamp():
    img, d = canvas(16, 16)
    d.rectangle([5, 2, 10, 4], fill=IRON)                    # the wall mount
    disc(d, 7, 9, 4, LAMP_GLOW)
    for x in (5, 7, 9):
        d.line([x, 5, x, 13], fill=IRON_DARK)                # the wire cage
    d.line([4, 9, 11, 9], fill=IRON_DARK)
    d.point((6, 7), fill=rgb("ffffff"))
    return artkit.outline(img)


def vent():
    img, d = canvas(16, 16)
    d.rectangle([1, 2, 14, 13], fill=IRON)
    d.line([1, 2, 14, 2], fill=IRON_LIGHT)
    for y in range(4, 13, 2):
        d.line([3, y, 12, y], fill=IRON_DARK)
    for x, y in ((2, 3), (13, 3), (2, 12), (13, 12)):
        d.point((x, y), fill=IRON_LIGHT)
    return artkit.outline(img)


def panel():
    img, d = canvas(16, 16)
    d.rectangle([1, 1, 14, 14], fill=rgb("5a7a8a"))
    d.line([1, 1, 14, 1], fill=rgb("8aaab8"))
    d.rectangle([3, 3, 8, 7], fill=rgb("1a2a2a"))            # a little scope
    d.line([3, 5, 5, 4, 6, 6, 8, 4], fill=rgb("6ae08a"))
    for x, c in ((10, RED), (12, rgb("6ae08a"))):
        d.point((x, 4), fill=c)
    for x in (3, 6, 9, 12):                                  # a row of buttons
        d.rectangle([x, 10, x + 1, 11], fill=(BRASS, RED, rgb("4a8ae0"), BRASS)[x // 3 - 1])
    return artkit.outline(img)


def voltage_sign():
    img, d = canvas(16, 16)
    d.polygon([(7, 1), (8, 1), (15, 14), (0, 14)], fill=HAZARD)
    d.line([7, 1, 1, 13], fill=BRASS_LIGHT)
    d.line([8, 5, 6, 9, 9, 9, 7, 13], fill=HAZARD_DARK)      # the bolt
    return artkit.outline(img)


def cog():
    img, d = canvas(16, 16)
    for deg in range(0, 360, 45):
        x, y = artkit.polar(7.5, 7.5, 6, deg)
        d.rectangle([round(x) - 1, round(y) - 1, round(x) + 1, round(y) + 1], fill=IRON)
    disc(d, 7, 7, 5, IRON)
    disc(d, 7, 7, 2, IRON_DARK)
    d.arc([3, 3, 11, 11], 180, 270, fill=IRON_LIGHT)
    return artkit.outline(img)


def lever_box():
    img, d = canvas(16, 16)
    d.rectangle([2, 6, 13, 15], fill=rgb("8a3a2a"))
    d.line([2, 6, 13, 6], fill=rgb("b85a42"))
    d.line([7, 7, 11, 1], fill=IRON_LIGHT, width=2)           # the lever, thrown up
    disc(d, 11, 1, 1, RED)
    d.rectangle([4, 10, 11, 12], fill=HAZARD)
    return artkit.outline(img)


def wall_plate():
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=rgb("4e4e5a"))
    d.line([0, 0, 15, 0], fill=rgb("6a6a78"))
    d.line([0, 0, 0, 15], fill=rgb("6a6a78"))
    d.line([0, 15, 15, 15], fill=rgb("34343e"))
    d.line([15, 0, 15, 15], fill=rgb("34343e"))
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13), (7, 2), (7, 13)):
        d.point((x, y), fill=IRON_LIGHT)
    d.line([4, 9, 9, 6], fill=rgb("8a5a3a"))                 # a rust streak
    return img


def window():
    img, d = canvas(16, 16)
    d.rectangle([1, 1, 14, 14], fill=IRON_DARK)
    d.rectangle([2, 2, 13, 13], fill=rgb("3a5a8a"))
    d.line([2, 2, 6, 2], fill=rgb("7aa0d0"))
    for x in (5, 9):                                         # bars and panes
        d.line([x, 2, x, 13], fill=IRON)
    d.line([2, 7, 13, 7], fill=IRON)
    d.point([(3, 4), (11, 10)], fill=rgb("7aa0d0"))
    return artkit.outline(img)


def day_tiles():
    tiles = [Image.new("RGBA", (16, 16)), artkit.outline(pipe(True)), artkit.outline(pipe(False))]
    tiles += [bend(r, dn) for r, dn in ((True, True), (False, True), (True, False), (False, False))]
    tiles += [artkit.outline(valve()), gauge()]
    tiles += [stripes(p) for p in ("left", "middle", "right")]
    tiles += [crate(), drum(), chain(), chain(hook=True), shade_lamp(), cage_lamp(), vent(), panel(),
              voltage_sign(), cog(), lever_box(), wall_plate(), window(), exit_sign(IRON_DARK)]
    return tiles


LIT = (8, 16, 17, 19, 22, 25)          # the tiles whose lights stay lit on the night shift


def night_shift(img, lit):
    """Side B: the factory working through the night under its emergency lights - the steel
    and copper sunk in a deep red-violet dark; lamps and the lit faces of dials keep their light
    but burn warm red. The outline colour stays the outline colour."""
    a = np.asarray(img).astype(np.float32)
    col = a[:, :, :3]
    lum = col.mean(axis=2, keepdims=True) / 255
    out = col * np.array([0.62, 0.5, 0.62]) + np.array([26, 6, 22]) * (1 - lum)
    if lit:
        bright = lum[:, :, 0] > 0.78
        out[bright] = np.minimum(255, col[bright] * np.array([1.0, 0.62, 0.5]) + np.array([30, 0, 0]))
    keep = np.all(a[:, :, :3] == np.array(artkit.OUTLINE[:3]), axis=2)
    out[keep] = col[keep]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def build(art):
    day = day_tiles()
    art.tileset("tst_factory_deco", day, columns=8, scale=4)
    art.tileset("tst_factory_deco_b", [night_shift(t, i in LIT) for i, t in enumerate(day)], columns=8, scale=4)
