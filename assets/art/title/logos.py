"""The studio card of the logo screen (spr_splash_logo) and the game's logo (spr_logo): big outlined
letters with a warm gradient, a ZOK standing in for the O."""
import numpy as np
from PIL import Image

import artkit
from artkit import canvas, rgb
from _glyphs import draw_letters, letters_width
from _zokart import zok_frame
from _zokcolours import COLOURS

GRADIENT = [rgb("fff4a8"), rgb("ffe35a"), rgb("ffc531"), rgb("ff9e2a"), rgb("ff7a24"), rgb("f0502a"), rgb("c8342c")]


def big_text(text, cell, gradient, bold=0):
    """Big letters coloured top to bottom by the gradient; bold widens strokes."""
    img, d = canvas(letters_width(text, cell, bold) + 2, 7 * cell + 2)
    draw_letters(d, text, 1, 1, cell, lambda r: gradient[min(len(gradient) - 1, r * len(gradient) // (7 * cell))], bold)
    return img


PARTNER = [rgb("e8fbff"), rgb("9cecff"), rgb("5cd2ff"), rgb("38a8f0"), rgb("3a78d8"), rgb("4a52b8")]


def logo():
    """RIVOLD with a ZOK for the O, "& DURODOD" under it in the partner's cool colours, and the
    firm's name on a ribbon."""
    left, right = big_text("RIV", 4, GRADIENT, bold=2), big_text("LD", 4, GRADIENT, bold=2)
    name, light, body, dark = COLOURS[0]
    zok = zok_frame((light, body, dark), "idle", 0).resize((20 * 2, 25 * 2), Image.NEAREST)
    w = left.width + zok.width + right.width + 4
    top, d = canvas(w + 8, 44 + 26)
    top = artkit.paste(top, left, 2, 16)
    top = artkit.paste(top, zok, left.width + 2, 2)
    top = artkit.paste(top, right, left.width + zok.width + 4, 16)
    partner = big_text("& DURODOD", 2, PARTNER, bold=1)
    img, d = canvas(max(top.width, partner.width) + 8, 48 + 12 + partner.height + 16)
    img = artkit.paste(img, top, (img.width - top.width) // 2, 0)
    img = artkit.paste(img, partner, (img.width - partner.width) // 2, 54)
    img = artkit.outline(artkit.outline(img), colour=rgb("ffffff"))
    img = artkit.outline(img)
    sub = artkit.outline(big_text("DEMOLITION CO.", 1, [rgb("ffffff")]))
    ribbon, rd = canvas(sub.width + 12, sub.height + 4)
    rd.polygon([(0, 0), (ribbon.width - 1, 0), (ribbon.width - 4, ribbon.height - 1), (3, ribbon.height - 1)],
               fill=rgb("c8342c"))
    ribbon = artkit.outline(artkit.paste(ribbon, sub, 6, 2))
    return artkit.paste(img, ribbon, (img.width - ribbon.width) // 2, img.height - ribbon.height)


def splash():
    name, light, body, dark = COLOURS[1]
    zok = zok_frame((light, body, dark), "idle", 0).resize((40, 50), Image.NEAREST)
    word = artkit.outline(big_text("KRAX", 3, [rgb("ffffff")] * 3 + [rgb("d8e8ff")] * 4))
    sub = artkit.outline(big_text("GAMES", 1, [rgb("8ad4ff")]))
    img, d = canvas(max(word.width, 60) + 8, 50 + word.height + sub.height + 10)
    img = artkit.paste(img, zok, (img.width - zok.width) // 2, 0)
    img = artkit.paste(img, word, (img.width - word.width) // 2, 52)
    return artkit.paste(img, sub, (img.width - sub.width) // 2, 52 + word.height + 3)


def build(art):
    # Drawn large and shrunk by the title without filtering.
    art.sprite("spr_logo", [logo()], scale=14, origin="center", mask="none", group="tg_title", sheet="title")
    art.sprite("spr_splash_logo", [splash()], scale=4, origin="center", mask="none", group="tg_title",
               sheet="title")
