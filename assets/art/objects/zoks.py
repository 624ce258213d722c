"""ZOKs: the coloured bombs. Idle, warning (_edge) and panic (_omg) looks for every colour, fat ZOKs,
the anxious, swap and rainbow ZOKs and their palettes.

A ZOK is 16x17 art pixels (64x68): a round body on two stubby feet, a fuse with a spark on top,
a face, and its colour's emblem on the belly. Origin on the lowest row, between the feet.
"""
import math

import artkit
from artkit import canvas, disc, rgb
from _zokcolours import COLOURS, EMBLEMS, YELLOW_CB, emblem

INK = artkit.OUTLINE
WHITE = rgb("ffffff")
FUSE = rgb("8a6a4a")
SPARK = (rgb("fff6a0"), rgb("ffb020"), rgb("ff5a10"))
CAP = rgb("6a7484")
CAP_DARK = rgb("3e4452")


def zok_frame(colours, mood, k, w=16, h=17, fat=False, mark=None):
    """One frame: colours = (light, body, dark); mood idle/edge/omg; k the frame index (spark flicker)."""
    light, body, dark = colours
    if mood != "idle" and k % 2 == 1:
        body = light                      # warning and panic flash their body
    top = 7                               # headroom for the fuse and its spark
    img, d = canvas(w + 4, h + 2 + top)
    ox = 2
    r = (w - 2) // 2
    h += top
    cx, cy = ox + w // 2, h - r - 2
    if mood == "omg":
        cy -= k % 2                       # hops in place
    d.rectangle([cx - r + 2, h - 2, cx - r + 4, h - 1], fill=dark)        # feet
    d.rectangle([cx + r - 4, h - 2, cx + r - 2, h - 1], fill=dark)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)         # belly shade
    disc(d, cx, cy - 1, r - 1, body)
    d.rectangle([cx - r + 2, cy - r + 2, cx - r + 3, cy - r + 3], fill=light)   # shine
    d.point((cx - r + 4, cy - r + 2), fill=light)
    d.rectangle([cx - 2, cy - r - 2, cx + 2, cy - r + 1], fill=CAP)        # fuse cap
    d.line([cx + 1, cy - r - 2, cx + 2, cy - r - 2], fill=CAP_DARK)
    fuse_len = {"idle": 4, "edge": 3, "omg": 2}[mood]
    fx, fy = cx + 1, cy - r - 3
    for i in range(fuse_len):
        d.point((fx + (i % 2), fy - i), fill=FUSE)
    tip = (fx + (fuse_len % 2), fy - fuse_len)
    spark_r = {"idle": 1, "edge": 1, "omg": 2}[mood]
    flick = k % 2
    d.rectangle([tip[0] - spark_r + flick, tip[1] - spark_r, tip[0] + spark_r - 1 + flick, tip[1] + spark_r - 1],
                fill=SPARK[1])
    d.point(tip, fill=SPARK[0])
    # face
    ey = cy - 1
    lx, rx = cx - 3, cx + 2
    if mood == "idle":
        blink = k == 3
        for x in (lx, rx):
            if blink:
                d.line([x, ey + 1, x + 1, ey + 1], fill=INK)
            else:
                d.rectangle([x, ey - 1, x + 1, ey + 1], fill=WHITE)
                d.rectangle([x + 1, ey, x + 1, ey + 1], fill=INK)
        d.line([cx - 1, ey + 3, cx, ey + 3], fill=INK)
    elif mood == "edge":
        for x in (lx, rx):
            d.rectangle([x, ey - 1, x + 1, ey + 1], fill=WHITE)
            d.point((x + (k % 2), ey + 1), fill=INK)
        d.line([lx, ey - 3, lx + 1, ey - 2], fill=INK)                    # worried brows
        d.line([rx + 1, ey - 3, rx, ey - 2], fill=INK)
        d.line([cx - 2, ey + 4, cx + 1, ey + 3], fill=INK)
        d.point((cx + r - 2, ey - 2 + (k % 2)), fill=rgb("bfe8ff"))       # a drop of sweat
    else:
        for x in (lx - 1, rx):
            d.rectangle([x, ey - 2, x + 2, ey + 1], fill=WHITE)
            d.point((x + 1, ey), fill=INK)
        d.rectangle([cx - 1, ey + 3, cx + 1, ey + 4 + (k % 2)], fill=INK)   # screaming
    mark = mark or "ring"
    emblem(d, mark, cx, cy + r - 3, light)
    if mark == "ring":
        d.point((cx, cy + r - 3), fill=body)
    return artkit.outline(img)


MOODS = (("", "idle", 8), ("_edge", "edge", 12), ("_omg", "omg", 20))


def _zok_set(art, prefix, colours, mark, fat=False):
    size = dict(w=22, h=21) if fat else {}
    for suffix, mood, fps in MOODS:
        frames = [zok_frame(colours, mood, k, fat=fat, mark=mark, **size) for k in range(4)]
        art.sprite(prefix + suffix, frames, scale=4, origin="feet", fps=fps, mask="box", sheet="zoks")


def _ramp_palette(source, columns):
    return artkit.palette_image([list(source)] + [list(c) for c in columns])


GREYS = (rgb("e6e6ee"), rgb("a8a8b8"), rgb("5c5c70"))       # source colours for palette-swapped ZOKs


def build(art):
    for (name, light, body, dark), mark in zip(COLOURS, EMBLEMS):
        _zok_set(art, f"spr_zok_{name}", (light, body, dark), mark)
    for name in ("orange", "cyan", "purple", "yellow"):
        i = [c[0] for c in COLOURS].index(name)
        _, light, body, dark = COLOURS[i]
        _zok_set(art, f"spr_zok_fat_{name}", (light, body, dark), EMBLEMS[i], fat=True)
    # yellow plain and fat ZOKs: column 0 leaves them, column 1 is the colour-blind look
    yellow = COLOURS[4][1:]
    art.sprite("pal_zok_yellow", [_ramp_palette(yellow, [YELLOW_CB])] * 2, scale=1, origin=(0, 0),
               mask="none", trim=False, sheet="palettes")
    # anxious and swap ZOKs are drawn in greys; their palettes give column col + 1 per colour
    colour_cols = [c[1:] for c in COLOURS]
    cb_cols = colour_cols[:4] + [YELLOW_CB]
    for sprite, pal, mark in (("spr_zok_anxious", "pal_zok_anxious", "cross"), ("spr_zok_swap", "pal_swapzok", "diamond")):
        frames = {m: [zok_frame(GREYS, m, k, mark=mark) for k in range(4)] for _, m, _ in MOODS}
        if sprite == "spr_zok_anxious":
            art.sprite(sprite, frames["edge"], scale=4, origin="feet", fps=14, sheet="zoks")
            art.sprite(sprite + "_omg", frames["omg"], scale=4, origin="feet", fps=20, sheet="zoks")
        else:
            for suffix, mood, fps in MOODS:
                art.sprite(sprite + suffix, frames[mood], scale=4, origin="feet", fps=fps, sheet="zoks")
        art.sprite(pal, [_ramp_palette(GREYS, colour_cols), _ramp_palette(GREYS, cb_cols)], scale=1,
                   origin=(0, 0), mask="none", trim=False, sheet="palettes")
    # rainbow: a hue wheel of 12 columns the ZOK cycles through
    wheel = []
    for i in range(12):
        import colorsys
        r, g, b = colorsys.hsv_to_rgb(i / 12, 0.75, 1.0)
        body = (round(r * 255), round(g * 255), round(b * 255), 255)
        wheel.append((artkit.shift(body, 0.6), body, artkit.shift(body, -0.4)))
    art.sprite("spr_zok_rainbow", [zok_frame(GREYS, "idle", k, mark="star") for k in range(4)], scale=4,
               origin="feet", fps=8, sheet="zoks")
    art.sprite("spr_zok_rainbow_omg", [zok_frame(GREYS, "omg", k, mark="star") for k in range(4)], scale=4,
               origin="feet", fps=20, sheet="zoks")
    art.sprite("pal_zok_rainbow", [_ramp_palette(GREYS, wheel)] * 2, scale=1, origin=(0, 0), mask="none",
               trim=False, sheet="palettes")
