"""The sprite fonts: one frame per character of each font's map, glyphs left-aligned so that
proportional fonts take their widths from the trimmed frames.

Text fonts (scale 3): plain white for tinting, white with an outline, and a warm gradient.
Number fonts (scale 4): the HUD clock digits, the dollar and coin popups, and the bomb counter.
"""
import numpy as np
from PIL import Image

import artkit
from artkit import rgb
from _glyphs import PIXEL_MAP, bits

WHITE = rgb("ffffff")
GRADIENT = [rgb("fff4a8"), rgb("ffe35a"), rgb("ffc531"), rgb("ff9e2a"), rgb("ff7a24"), rgb("f0502a"), rgb("c8342c")]


def glyph(ch, cell=1, fill=lambda y, h: WHITE, width=None, height=7, pad=0, outline=False):
    """A glyph image: bitmap pixels as cell x cell blocks, coloured by row; optional one-pixel outline."""
    b = bits(ch)
    w = (width or 5) * cell + 2 * pad
    h = height * cell + 2 * pad
    a = np.zeros((h, w, 4), dtype=np.uint8)
    for y, row in enumerate(b):
        for x, on in enumerate(row):
            if on:
                for yy in range(cell):
                    py = pad + y * cell + yy
                    a[py, pad + x * cell:pad + (x + 1) * cell] = fill(py - pad, height * cell)
    img = Image.fromarray(a, "RGBA")
    return artkit.outline(img, diagonal=True) if outline else img


def font(art, name, chars, scale, sheet="fonts", **kw):
    frames = [glyph(c, **kw) for c in chars]
    art.sprite(name, frames, scale=scale, origin=(0, 0), fps=1, mask="none", sheet=sheet)


def two_tone(light, dark):
    return lambda y, h: light if y < h // 2 else dark


def build(art):
    font(art, "spr_font_pixel", PIXEL_MAP, 3)
    font(art, "spr_font_pixel_outline", PIXEL_MAP, 3, pad=1, outline=True)
    font(art, "spr_font_pixel_gradient", PIXEL_MAP, 3, pad=1, outline=True,
         fill=lambda y, h: GRADIENT[min(len(GRADIENT) - 1, y * len(GRADIENT) // h)])
    # the gradient's rows as a palette: column 0 the source, then cooler, greener, pink and gold sets
    cool = [artkit.shift(rgb("7fdcff"), 0.5 - 0.12 * i) for i in range(7)]
    green = [artkit.shift(rgb("7cf05a"), 0.5 - 0.12 * i) for i in range(7)]
    pink = [artkit.shift(rgb("ff7ac8"), 0.5 - 0.12 * i) for i in range(7)]
    gold = [rgb("ffffff"), rgb("fff4a8"), rgb("ffe35a"), rgb("ffd040"), rgb("ffb830"), rgb("f09a28"), rgb("d87a20")]
    art.sprite("pal_font_gradient", [artkit.palette_image([GRADIENT, cool, green, pink, gold])] * 2, scale=1,
               origin=(0, 0),
               mask="none", trim=False, sheet="palettes")
    font(art, "spr_font_alarm", "0123456789.-", 4, cell=2, pad=1)
    font(art, "spr_font_dollars", "$.0123456789", 4, cell=2, pad=1, outline=True,
         fill=two_tone(rgb("b4ff78"), rgb("4cc424")))
    font(art, "spr_font_coin", "$.0123456789", 4, cell=2, pad=1, outline=True,
         fill=two_tone(rgb("fff27a"), rgb("f0b020")))
    bomb = dict(cell=3, pad=1, outline=True, fill=two_tone(rgb("ffffff"), rgb("d8d8e8")))
    font(art, "spr_font_bombLeft", "987654321", 4, **bomb)
    font(art, "spr_font_bombMiddle", "9876543210", 4, **bomb)
    font(art, "spr_font_bombRight", "9876543210", 4, **bomb)
