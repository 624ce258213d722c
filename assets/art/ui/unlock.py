"""The screens after the first win of side A. spr_youcannow: the card announcing the new mode
(Durodod to play and the B-side), with a socket at the top right where the game draws the jump
button over it (art pixel 283, 19 of the card). spr_wizardsrevenge: the B-side's title picture,
"ZIREZA'V OVORARI" in the Wizard's purple over "WIZARD'S REVENGE"."""
from PIL import Image, ImageDraw

import artkit
from artkit import canvas, rgb
import _rig
from _glyphs import draw_letters, letters_width
from _looks import DURODOD
from _rig import standing

UNLOCK = dict(sheet="menus", mask="none")
GRADIENT = [rgb("fff4a8"), rgb("ffe35a"), rgb("ffc531"), rgb("ff9e2a"), rgb("ff7a24"), rgb("f0502a"), rgb("c8342c")]
PARTNER = [rgb("e8fbff"), rgb("9cecff"), rgb("5cd2ff"), rgb("38a8f0"), rgb("3a78d8"), rgb("4a52b8")]
WIZARD = [rgb("f4d8ff"), rgb("d8a8ff"), rgb("b87cf0"), rgb("9a52e0"), rgb("7a34c8"), rgb("5a22a0")]
WHITE = rgb("ffffff")


def words(d, text, x, y, cell, gradient, bold=1):
    draw_letters(d, text, x, y, cell, lambda r: gradient[min(len(gradient) - 1, r * len(gradient) // (7 * cell))], bold)


def youcannow():
    w, h = 360, 150
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=8, fill=rgb("1c1630"))
    for y in range(6, h - 5, 6):
        d.line([8, y, w - 9, y], fill=rgb("241c3e"))
    d.rounded_rectangle([3, 3, w - 4, h - 4], radius=7, outline=rgb("463a70"))
    words(d, "YOU CAN NOW", 14, 14, 3, GRADIENT)
    # the button's socket
    d.rounded_rectangle([280, 16, 305, 41], radius=4, fill=rgb("0e0a1c"), outline=rgb("ffc531"))
    # Durodod steps up, waving
    pose = standing(lean=-4, legs=(18, -6, -16, 4), arms=(110, 160, -40, -10), eyes="happy", mouth="grin")
    hero = artkit.flip(_rig.draw(DURODOD, pose).resize((96, 96), Image.NEAREST))
    d.ellipse([34, 134, 94, 142], fill=rgb("0e0a1c"))
    img = artkit.paste(img, hero, 16, 46)
    d = ImageDraw.Draw(img)
    words(d, "PLAY AS DURODOD", 124, 62, 2, PARTNER)
    words(d, "AND TAKE ON", 124, 88, 2, [WHITE] * 5 + [rgb("d8d8e8")] * 2)
    words(d, "THE B-SIDE!", 124, 110, 2, WIZARD)
    return artkit.outline(img)


def wizardsrevenge():
    top = canvas(letters_width("ZIREZA'V OVORARI", 4, 2) + 4, 7 * 4 + 4)
    img, d = top
    words(d, "ZIREZA'V OVORARI", 2, 2, 4, WIZARD, bold=2)
    title = artkit.outline(artkit.outline(img), colour=WHITE)
    title = artkit.outline(title)
    sub_w = letters_width("WIZARD'S REVENGE", 2, 1) + 16
    ribbon, rd = canvas(sub_w, 7 * 2 + 8)
    rd.polygon([(0, 0), (sub_w - 1, 0), (sub_w - 5, ribbon.height - 1), (4, ribbon.height - 1)], fill=rgb("6a2aa8"))
    words(rd, "WIZARD'S REVENGE", 8, 4, 2, [WHITE] * 5 + [rgb("ffe35a")] * 2)
    ribbon = artkit.outline(ribbon)
    out, _ = canvas(max(title.width, ribbon.width) + 4, title.height + ribbon.height + 2)
    out = artkit.paste(out, title, (out.width - title.width) // 2, 0)
    return artkit.paste(out, ribbon, (out.width - ribbon.width) // 2, title.height - 4)


def build(art):
    art.sprite("spr_youcannow", [youcannow()], scale=4, origin=(0, 0), fps=1, trim=False, **UNLOCK)
    # Placed by its top centre.
    revenge = wizardsrevenge()
    art.sprite("spr_wizardsrevenge", [revenge], scale=4, origin=(revenge.width * 2, 0), fps=1, trim=False, **UNLOCK)
