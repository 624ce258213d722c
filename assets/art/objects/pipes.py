"""Pipes and their glass boxes. The funnel is drawn in greys and recoloured per ZOK colour through
pal_pipe (column col + 1); odd colours use the striped funnel so neighbours differ in shape too."""
from PIL import Image

import artkit
from artkit import canvas, rgb
from _zokcolours import COLOURS, EMBLEMS, YELLOW_CB, emblem

GREYS = [rgb("f0f0f6"), rgb("b8b8c8"), rgb("80808e"), rgb("4c4c5a")]     # rim light, body, shade, deep
W = 64


def funnel(stripes, squash=0):
    """64x16 art: a wide rim on top tapering into the box below."""
    img, d = canvas(W, 16 + 4)
    top = 4 - squash
    neck_l, neck_r = 18, W - 19
    d.polygon([(1, top + 3), (W - 2, top + 3), (neck_r, 19), (neck_l, 19)], fill=GREYS[1])
    d.polygon([(W - 12, top + 3), (W - 2, top + 3), (neck_r, 19), (neck_r - 5, 19)], fill=GREYS[2])
    if stripes:
        for x in range(4, W - 4, 6):
            d.line([x, top + 4, x + 3, 19], fill=GREYS[2])
    d.rectangle([0, top, W - 1, top + 3], fill=GREYS[1])                 # the rim players stand on
    d.line([1, top, W - 2, top], fill=GREYS[0])
    d.rectangle([W - 10, top, W - 1, top + 3], fill=GREYS[2])
    d.line([0, top + 3, W - 1, top + 3], fill=GREYS[3])
    d.rectangle([neck_l, 17, neck_r, 19], fill=GREYS[3])
    return artkit.outline(img)


def box(frame_col, frame_dark):
    """The glass box: 64x48 art, metal posts and rails, clear glass with a faint tint."""
    img, d = canvas(W, 48)
    glass = (200, 230, 255, 40)
    d.rectangle([2, 2, W - 3, 45], fill=glass)
    for x0 in (0, W - 4):
        d.rectangle([x0, 0, x0 + 3, 47], fill=frame_col)
        d.line([x0 + 3, 0, x0 + 3, 47], fill=frame_dark)
    d.rectangle([0, 44, W - 1, 47], fill=frame_col)
    d.line([0, 47, W - 1, 47], fill=frame_dark)
    for x in (1, W - 3):
        for y in (3, 43):
            d.point((x, y), fill=rgb("f6f6ff"))                           # rivets
    return artkit.outline(img)


def shine():
    img, d = canvas(W, 48)
    for off in (8, 14, 40):
        d.polygon([(off, 4), (off + 4, 4), (off - 8, 43), (off - 12, 43)], fill=rgb("ffffff"))
    return img


def backgrounds(cols):
    frames = []
    for (name, light, body, dark), mark in zip(cols, EMBLEMS):
        img, d = canvas(W, 48)
        d.rectangle([2, 2, W - 3, 45], fill=artkit.shift(dark, -0.35))
        for y in range(4, 44, 6):
            d.line([3, y, W - 4, y], fill=artkit.shift(dark, -0.15))
        big, bd = canvas(9, 9)
        emblem(bd, mark, 4, 4, artkit.shift(body, -0.1))
        big = big.resize((27, 27), Image.NEAREST)
        frames.append(artkit.paste(img, big, W // 2 - 13, 10))
    return frames


def wing_frames():
    """A white wing flapping: three feathers fanned from the shoulder, raised, level, lowered."""
    out = []
    for lift in (0, -4, -6, -3):
        img, d = canvas(20, 16)
        root = (18, 9)
        for k, (length, spread) in enumerate(((17, -1), (14, 2), (10, 5))):
            tip = (root[0] - length, root[1] + lift * (1 - k * 0.3) + spread)
            d.polygon([root, (tip[0], tip[1] - 2), (tip[0] + 2, tip[1] + 1), (root[0], root[1] + 3)],
                      fill=rgb("ffffff") if k != 1 else rgb("e4ecf8"))
        d.line([(root[0], root[1] + 1), (root[0] - 9, root[1] + lift // 2 + 1)], fill=rgb("c8d4e8"))
        out.append(artkit.outline(img))
    return out


def build(art):
    pipe = lambda name, frames, fps=10: art.sprite(name, frames, scale=4, origin=(0, 16), fps=fps, mask="box",
                                                     sheet="pipes")
    pipe("spr_pipe", [funnel(False)])
    pipe("spr_pipe_alt", [funnel(True)])
    pipe("spr_pipe_enter", [funnel(s % 2 == 1, squash) for s, squash in enumerate((0, -2, -3, -1, 1, 0))], 20)
    source = GREYS
    normal = [source] + [[light, body, artkit.shift(body, -0.25), dark] for _, light, body, dark in COLOURS]
    cb = normal[:5] + [[YELLOW_CB[0], YELLOW_CB[1], artkit.shift(YELLOW_CB[1], -0.25), YELLOW_CB[2]]]
    art.sprite("pal_pipe", [artkit.palette_image(normal), artkit.palette_image(cb)], scale=1, origin=(0, 0),
               mask="none", trim=False, sheet="palettes")
    orange, cyan = COLOURS[0], COLOURS[1]
    add = lambda name, frames: art.sprite(name, frames, scale=4, origin=(0, 0), mask="none", sheet="pipes")
    add("spr_pipebox_orange", [box(orange[2], orange[3])])
    add("spr_pipebox_cyan", [box(cyan[2], cyan[3])])
    add("spr_pipebox_orange_shine", [shine()])
    add("spr_pipebox_cyan_shine", [shine()])
    add("spr_pipeBGs", backgrounds(COLOURS))
    cb_cols = COLOURS[:4] + [("yellow", YELLOW_CB[0], YELLOW_CB[1], YELLOW_CB[2])]
    add("spr_pipeBGs_colorblind", backgrounds(cb_cols))
    art.sprite("spr_wing", wing_frames(), scale=4, origin=(76, 40), fps=12, mask="none", sheet="pipes")
