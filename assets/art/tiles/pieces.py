"""Terrain pieces with behaviour of their own, in the city's look (concrete greys, dirt browns,
blue metal, hazard yellow): the bump block, the trapdoor gates, stone and vanishing blocks, the
caution blocks, the belts, the turn-back block, the on/off switch and its blocks, and the moving,
falling, stone and cloud platforms. Blocks are 16x16 art pixels (one 64-px cell) with their origin
on the top-left corner unless said otherwise."""
import math
import random

from PIL import ImageDraw

import artkit
from artkit import canvas, rgb
from _zokcolours import COLOURS, YELLOW_CB

INK = artkit.OUTLINE
STEEL, STEEL_DARK, STEEL_LIGHT = rgb("6a7890"), rgb("46526a"), rgb("a4b4c8")
CONC, CONC_DARK, CONC_LIGHT = rgb("9a98a4"), rgb("7a7886"), rgb("b4b2be")
DIRT, DIRT_DARK, DIRT_LIGHT = rgb("8a5a3a"), rgb("643e28"), rgb("a8744c")
HAZARD, HAZARD_LIGHT = rgb("ffc828"), rgb("fff0a0")
RED, RED_LIGHT, RED_DARK = rgb("e03a3a"), rgb("ff8a7a"), rgb("8e2432")
WHITE = rgb("f4f4fa")
# The on/off pieces are drawn in these greys; pal_onoff turns them into the state's ZOK colour.
ONOFF_SRC = [rgb("e8e8f0"), rgb("b0b0c0"), rgb("787888")]


def frame_box(d, n=16):
    d.rectangle([0, 0, n - 1, n - 1], outline=INK)


def bump_block():
    """A riveted steel box with an up arrow: hit it from below."""
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=HAZARD)
    d.rectangle([1, 1, 14, 1], fill=HAZARD_LIGHT)
    d.rectangle([1, 1, 1, 14], fill=HAZARD_LIGHT)
    d.rectangle([1, 14, 14, 14], fill=rgb("c88a10"))
    d.rectangle([14, 1, 14, 14], fill=rgb("c88a10"))
    d.polygon([(8, 3), (12, 8), (10, 8), (10, 12), (6, 12), (6, 8), (4, 8)], fill=INK)
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
        d.point((x, y), fill=WHITE)
    frame_box(d)
    return img


def trapdoor(leaf, fun=False, tilt=0):
    """The gate as an onewayL sees it: a steel jamb on the left with a leaf hanging from its top,
    `leaf` art pixels long (16 shut, 0 folded away); chevrons show the free way (left)."""
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 3, 15], fill=STEEL)
    d.line([0, 0, 0, 15], fill=STEEL_LIGHT)
    d.line([3, 0, 3, 15], fill=STEEL_DARK)
    for y in (2, 13):
        d.point((1, y), fill=STEEL_LIGHT)
    if leaf > 0:
        d.rectangle([1, 0, 2, leaf - 1], fill=HAZARD)
        for y in range(1, leaf, 4):
            d.line([1, y, 2, y + 1], fill=INK)
    # chevrons drawn faintly in the free cell
    for cx in (8, 12):
        d.line([cx + 2, 5, cx, 8], fill=CONC_LIGHT)
        d.line([cx, 8, cx + 2, 11], fill=CONC_LIGHT)
    if fun and leaf > 2:
        d.point((2, max(1, leaf // 2 - 1)), fill=WHITE)
        d.point((1, leaf // 2 + tilt), fill=RED)
    d.rectangle([0, 0, 3, 15], outline=INK)
    return img


def stone(k):
    rng = random.Random(310 + k)
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=CONC)
    d.line([1, 1, 14, 1], fill=CONC_LIGHT)
    d.line([1, 1, 1, 14], fill=CONC_LIGHT)
    d.line([1, 14, 14, 14], fill=CONC_DARK)
    d.line([14, 1, 14, 14], fill=CONC_DARK)
    for _ in range(6):
        d.point((rng.randrange(3, 13), rng.randrange(3, 13)), fill=CONC_DARK)
    if k % 2:
        x = rng.randrange(4, 11)
        d.line([x, 2, x + 2, 7], fill=CONC_DARK)
    frame_box(d)
    return img


def wait_block(stage):
    """A crumbling slab: cracks spread as its time runs out."""
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=DIRT)
    d.line([1, 1, 14, 1], fill=DIRT_LIGHT)
    d.line([1, 14, 14, 14], fill=DIRT_DARK)
    for k in range(3):
        d.rectangle([3 + 4 * k, 6, 4 + 4 * k, 7], fill=DIRT_DARK)
    cracks = [[(8, 1), (7, 5), (9, 8)], [(9, 8), (6, 12), (7, 15)], [(1, 9), (5, 10), (9, 8)], [(9, 8), (14, 6)]]
    for c in cracks[:stage]:
        d.line(c, fill=INK)
    frame_box(d)
    return img


def caution(end, red, semi):
    """Hazard stripes on concrete: end 0 left, 1 middle, 2 right; the red look while buzzing."""
    h = 5 if semi else 16
    img, d = canvas(16, h)
    stripe, light = (RED, RED_LIGHT) if red else (HAZARD, HAZARD_LIGHT)
    d.rectangle([0, 0, 15, h - 1], fill=CONC)
    top = 0 if semi else 1
    band = range(top, top + 4)
    for x in range(-8, 24):
        for y in band:
            if ((x + y) // 3) % 2 == 0 and 0 <= x < 16:
                d.point((x, y), fill=stripe)
            elif 0 <= x < 16:
                d.point((x, y), fill=INK)
    d.line([0, top, 15, top], fill=light)
    if not semi:
        for y in (8, 12):
            d.line([1, y, 14, y], fill=CONC_DARK)
        d.line([0, 15, 15, 15], fill=INK)
    else:
        d.line([0, h - 1, 15, h - 1], fill=INK)
    if end == 0:
        d.line([0, 0, 0, h - 1], fill=INK)
    if end == 2:
        d.line([15, 0, 15, h - 1], fill=INK)
    d.line([0, 0, 15, 0], fill=INK)
    return img


def belt(part, k, frames=4):
    """Belt over rollers: treads on top move one art pixel a frame (4 frames make a tread)."""
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=STEEL_DARK)
    d.rectangle([0, 0, 15, 3], fill=rgb("2e3444"))
    for x in range(-4, 20, 4):
        xx = x + k
        if 0 <= xx < 16:
            d.line([xx, 0, xx, 2], fill=rgb("5a6478"))
    d.line([0, 3, 15, 3], fill=INK)
    for cx in (4, 12):
        d.ellipse([cx - 3, 6, cx + 3, 12], fill=STEEL)
        a = (k / frames) * math.pi / 2
        d.line([cx - round(2 * math.cos(a)), 9 - round(2 * math.sin(a)),
                cx + round(2 * math.cos(a)), 9 + round(2 * math.sin(a))], fill=STEEL_LIGHT)
    d.line([0, 15, 15, 15], fill=INK)
    d.line([0, 0, 15, 0], fill=INK)
    if part == "left":
        d.line([0, 0, 0, 15], fill=INK)
    if part == "right":
        d.line([15, 0, 15, 15], fill=INK)
    return img


def reverse_block():
    """A rubber bumper on steel with an arrow: the way it sends a walker (right as drawn)."""
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=STEEL)
    d.line([1, 1, 14, 1], fill=STEEL_LIGHT)
    d.line([1, 14, 14, 14], fill=STEEL_DARK)
    d.rectangle([0, 1, 2, 14], fill=RED)
    d.rectangle([13, 1, 15, 14], fill=RED)
    d.line([1, 1, 1, 14], fill=RED_LIGHT)
    d.line([14, 1, 14, 14], fill=RED_LIGHT)
    d.polygon([(11, 8), (7, 4), (7, 6), (4, 6), (4, 10), (7, 10), (7, 12)], fill=HAZARD)
    d.line([4, 10, 7, 10], fill=INK)
    frame_box(d)
    return img


def onoff(present):
    img, d = canvas(16, 16)
    light, body, dark = ONOFF_SRC
    if present:
        d.rectangle([0, 0, 15, 15], fill=body)
        d.line([1, 1, 14, 1], fill=light)
        d.line([1, 1, 1, 14], fill=light)
        d.line([1, 14, 14, 14], fill=dark)
        d.line([14, 1, 14, 14], fill=dark)
        d.rectangle([5, 5, 10, 10], outline=dark)
        frame_box(d)
    else:
        for i in range(0, 16, 2):                                  # a dotted ghost of the block
            for p in ((i, 0), (i, 15), (0, i), (15, i)):
                d.point(p, fill=body)
        d.rectangle([6, 6, 9, 9], outline=body)
    return img


def onoff_switch():
    img, d = canvas(16, 16)
    light, body, dark = ONOFF_SRC
    d.rectangle([0, 0, 15, 15], fill=body)
    d.rectangle([1, 1, 14, 2], fill=light)
    d.rectangle([1, 13, 14, 14], fill=dark)
    d.rectangle([3, 4, 12, 11], fill=dark)
    frame_box(d)
    return img


def label(kind):
    """The switch's face: ON, OFF, or a cat for the third state."""
    img, d = canvas(16, 16)
    if kind == "on":
        d.rectangle([3, 5, 6, 10], outline=WHITE)
        d.line([8, 5, 8, 10], fill=WHITE)
        d.line([8, 5, 12, 10], fill=WHITE)
        d.line([12, 5, 12, 10], fill=WHITE)
    elif kind == "off":
        d.rectangle([3, 5, 5, 10], outline=WHITE)
        d.line([7, 5, 7, 10], fill=WHITE)
        d.line([7, 5, 9, 5], fill=WHITE)
        d.line([7, 7, 8, 7], fill=WHITE)
        d.line([10, 5, 10, 10], fill=WHITE)
        d.line([10, 5, 12, 5], fill=WHITE)
        d.line([10, 7, 11, 7], fill=WHITE)
    else:
        d.polygon([(4, 4), (6, 6), (9, 6), (11, 4), (11, 10), (4, 10)], fill=WHITE)
        d.point((6, 8), fill=INK)
        d.point((9, 8), fill=INK)
    return img


def platform(look, k=0):
    """A 32x8 platform: the moving girder, the falling crate-plank, or a stone ledge."""
    img, d = canvas(32, 8)
    if look == "girder":
        d.rectangle([0, 0, 31, 7], fill=STEEL)
        d.rectangle([0, 0, 31, 1], fill=HAZARD)
        d.line([0, 0, 31, 0], fill=HAZARD_LIGHT)
        for x in range(2, 30, 6):
            d.line([x, 3, x + 3, 6], fill=STEEL_DARK)
            d.line([x + 3, 3, x, 6], fill=STEEL_DARK)
        d.line([0, 7, 31, 7], fill=STEEL_DARK)
    elif look == "falling":
        d.rectangle([0, 0, 31, 7], fill=DIRT)
        d.line([0, 0, 31, 0], fill=DIRT_LIGHT)
        for x in range(0, 32, 8):
            d.line([x, 1, x, 7], fill=DIRT_DARK)
        for x in (5, 14, 27):
            d.point((x, 4), fill=DIRT_DARK)
        d.line([3, 7, 28, 7], fill=DIRT_DARK)
    else:
        rng = random.Random(700 + k)
        d.rectangle([0, 0, 31, 7], fill=CONC)
        d.line([0, 0, 31, 0], fill=CONC_LIGHT)
        for _ in range(10):
            d.point((rng.randrange(1, 31), rng.randrange(2, 7)), fill=CONC_DARK)
        for x in range(8 + 2 * k, 32, 11):
            d.line([x, 1, x, 7], fill=CONC_DARK)
    d.rectangle([0, 0, 31, 7], outline=INK)
    return img


def cloud():
    img, d = canvas(60, 20)
    puffs = [(8, 11, 7), (18, 8, 9), (30, 7, 10), (42, 8, 9), (52, 11, 7)]
    for cx, cy, r in puffs:
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=rgb("dfe6f2"))
    for cx, cy, r in puffs:
        d.ellipse([cx - r + 2, cy - r + 1, cx + r - 3, cy + r - 4], fill=WHITE)
    d.rectangle([4, 14, 56, 17], fill=rgb("c4cee0"))
    return artkit.outline(img)


def cloud_face(kind, k):
    img, d = canvas(60, 20)
    if kind == "oof":
        # eyes squeezed shut, cheeks puffed, an open mouth
        d.line([21, 9, 24, 11], fill=INK)
        d.line([21, 13, 24, 11], fill=INK)
        d.line([39, 9, 36, 11], fill=INK)
        d.line([39, 13, 36, 11], fill=INK)
        r = 2 + (k % 2)
        d.ellipse([30 - r, 13 - r // 2, 30 + r, 14 + r // 2], fill=INK)
        d.point((18, 14), fill=rgb("ff9aaa"))
        d.point((42, 14), fill=rgb("ff9aaa"))
    else:
        shut = k == 1
        for ex in (23, 37):
            if shut:
                d.line([ex - 1, 11, ex + 1, 11], fill=INK)
            else:
                d.rectangle([ex - 1, 9, ex, 12], fill=INK)
                d.point((ex - 1, 9), fill=WHITE)
        d.line([28, 14, 32, 14], fill=INK)
        d.point((27, 13), fill=INK)
        d.point((33, 13), fill=INK)
    return img


def build(art):
    cell = dict(scale=4, origin=(0, 0), fps=1, mask="box", sheet="terrain_pieces")
    art.sprite("spr_block", [bump_block()], **cell)
    art.sprite("spr_block_stone", [stone(k) for k in range(4)], **cell)
    art.sprite("spr_block_wait", [wait_block(s) for s in range(5)], **cell)
    art.sprite("spr_reverseblock", [reverse_block()], **cell)
    art.sprite("spr_onoff_block", [onoff_switch()], **cell)

    gate = dict(scale=4, origin=(0, 0), mask="none", sheet="terrain_pieces", trim=False)
    art.sprite("spr_trapdoor", [trapdoor(16)], fps=1, **gate)
    art.sprite("spr_trapdoor_open", [trapdoor(n) for n in (12, 8, 4)], fps=20, **gate)
    art.sprite("spr_trapdoor_opened", [trapdoor(0)], fps=1, **gate)
    art.sprite("spr_trapdoor_close", [trapdoor(n) for n in (4, 8, 12)], fps=20, **gate)
    # The rare one: the leaf wobbles with a wink on its way up and down.
    art.sprite("spr_trapdoor_open_fun", [trapdoor(n, True, t) for n, t in ((14, 0), (14, 1), (12, -1), (9, 1), (5, 0))],
               fps=12, **gate)
    art.sprite("spr_trapdoor_opened_fun", [trapdoor(0, True)], fps=1, **gate)
    art.sprite("spr_trapdoor_close_fun", [trapdoor(n, True, t) for n, t in ((5, 0), (9, 1), (12, -1), (14, 1))],
               fps=12, **gate)

    # Caution blocks are centred on their position: the origin is the middle of the top edge.
    for semi in (False, True):
        kind = "semisolid" if semi else "solid"
        opts = dict(scale=4, origin=(32, 0), fps=1, mask="box", sheet="terrain_pieces", trim=False)
        art.sprite(f"spr_caution_{kind}", [caution(e, False, semi) for e in range(3)], **opts)
        art.sprite(f"spr_caution_red_{kind}", [caution(e, True, semi) for e in range(3)], **opts)

    for part in ("left", "middle", "right"):
        art.sprite(f"spr_conveyor_{part}", [belt(part, k) for k in range(4)], scale=4, origin=(0, 0), fps=10,
                   mask="box", sheet="terrain_pieces")

    art.sprite("spr_onoff", [onoff(True), onoff(False)], scale=4, origin=(32, 32), fps=1, mask="box",
               sheet="terrain_pieces", trim=False)
    for kind in ("on", "off", "cat"):
        art.sprite(f"spr_{kind}", [label(kind)], scale=4, origin=(0, 0), fps=1, mask="none", sheet="terrain_pieces",
                   trim=False)
    normal = [ONOFF_SRC] + [[light, body, dark] for _, light, body, dark in COLOURS]
    cb = normal[:5] + [[YELLOW_CB[0], YELLOW_CB[1], YELLOW_CB[2]]]
    art.sprite("pal_onoff", [artkit.palette_image(normal), artkit.palette_image(cb)], scale=1, origin=(0, 0),
               mask="none", trim=False, sheet="palettes")

    plat = dict(scale=4, origin=(0, 0), fps=1, mask="box", sheet="terrain_pieces", trim=False)
    art.sprite("spr_platform", [platform("girder")], **plat)
    art.sprite("spr_platform_falling", [platform("falling")], **plat)
    art.sprite("spr_platform_stone", [platform("stone", k) for k in range(3)], **plat)
    # The cloud's collision is a 64 x 24 box scaled 3.6 wide, centred on its position.
    mask, _ = canvas(16, 6)
    ImageDraw.Draw(mask).rectangle([0, 0, 15, 5], fill=WHITE)
    art.sprite("spr_platform_cloud_mask", [mask], scale=4, origin=(32, 0), fps=1, mask="box",
               sheet="terrain_pieces", trim=False)
    body = dict(scale=4, origin=(120, 16), mask="none", sheet="terrain_pieces", trim=False)
    art.sprite("spr_platform_cloud", [cloud()], fps=1, **body)
    art.sprite("spr_platform_cloud_face", [cloud_face("plain", k) for k in (0, 0, 0, 0, 0, 1)], fps=4, **body)
    art.sprite("spr_platform_cloud_face_oof", [cloud_face("oof", k) for k in range(6)], fps=8, **body)
