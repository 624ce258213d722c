"""The round select's pieces. spr_ui_highscore: the best-dollars panel ("BEST" on the left, a dark
window from art pixel 35 where the game writes the red digits). spr_title_charswap: the hero the
first player plays from there, frame 0 Rivold, frame 1 Durodod, as a framed bust placed by its left
middle, so it stands right of the swap button."""
from PIL import Image, ImageDraw

import artkit
from artkit import canvas, rgb
import _rig
from _glyphs import draw_letters
from _looks import DURODOD, RIVOLD
from _rig import standing

RS = dict(sheet="menus", mask="none")
WHITE = rgb("ffffff")


def panel():
    w, h = 100, 22
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=4, fill=rgb("1c1630"))
    d.rounded_rectangle([1, 1, w - 2, h - 2], radius=4, outline=rgb("463a70"))
    draw_letters(d, "BEST", 5, 8, 1, lambda r: WHITE if r < 4 else rgb("ffc531"), 0)
    d.rounded_rectangle([33, 3, w - 4, h - 4], radius=2, fill=rgb("0a0612"))
    for x in range(36, w - 6, 9):  # the unlit segments behind the digits
        d.rectangle([x, 6, x + 6, h - 7], fill=rgb("1a0e14"))
    return artkit.outline(img)


def bust(look, facing_left):
    hero = _rig.draw(look, standing(eyes="happy", mouth="grin")).resize((48, 48), Image.NEAREST)
    if facing_left:
        hero = artkit.flip(hero)
    img, d = canvas(30, 30)
    d.ellipse([1, 1, 28, 28], fill=rgb("2a2248"), outline=rgb("ffc531"))
    inner = hero.crop((9, 0, 37, 26))
    mask = Image.new("L", (30, 30), 0)
    ImageDraw.Draw(mask).ellipse([2, 2, 27, 27], fill=255)
    layer, _ = canvas(30, 30)
    layer.paste(inner, (1, 3), inner)
    img.paste(layer, (0, 0), Image.composite(layer, Image.new("RGBA", (30, 30)), mask))
    return artkit.outline(img)


def build(art):
    art.sprite("spr_ui_highscore", [panel()], scale=4, origin=(0, 0), fps=1, trim=False, **RS)
    art.sprite("spr_title_charswap", [bust(RIVOLD, False), bust(DURODOD, True)], scale=4, origin=(0, 60), fps=1,
               trim=False, **RS)
