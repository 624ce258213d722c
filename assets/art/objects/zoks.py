"""ZOKs: the coloured bombs. Idle, warning (_edge) and panic (_omg) looks for every colour, fat ZOKs,
the anxious, swap and rainbow ZOKs and their palettes.

Origin on the lowest row, between the feet (the look itself is _zokart.py).
"""
import colorsys

import artkit
from artkit import rgb
from _zokart import zok_frame
from _zokcolours import COLOURS, EMBLEMS, YELLOW_CB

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
        r, g, b = colorsys.hsv_to_rgb(i / 12, 0.75, 1.0)
        body = (round(r * 255), round(g * 255), round(b * 255), 255)
        wheel.append((artkit.shift(body, 0.6), body, artkit.shift(body, -0.4)))
    art.sprite("spr_zok_rainbow", [zok_frame(GREYS, "idle", k, mark="star") for k in range(4)], scale=4,
               origin="feet", fps=8, sheet="zoks")
    art.sprite("spr_zok_rainbow_omg", [zok_frame(GREYS, "omg", k, mark="star") for k in range(4)], scale=4,
               origin="feet", fps=20, sheet="zoks")
    art.sprite("pal_zok_rainbow", [_ramp_palette(GREYS, wheel)] * 2, scale=1, origin=(0, 0), mask="none",
               trim=False, sheet="palettes")
