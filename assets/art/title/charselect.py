"""The character select: the heading (one frame per letter, all at one origin, so the game tints and
bobs each letter alone), the arrow over the highlighted hero, and the two portraits (frame 0 the
highlighted hero cheering, frame 1 waiting)."""
from PIL import Image

import artkit
from artkit import canvas, rgb
import _rig
from _glyphs import draw_letters, letters_width
from _looks import DURODOD, RIVOLD
from _rig import standing

SELECT = dict(group="tg_title", sheet="charselect", mask="none")
HEADING = "PICK DAT!"
WHITE = rgb("ffffff")


def heading_frames():
    cell, bold = 4, 1
    w = letters_width(HEADING, cell, bold) + 8
    h = 7 * cell + 8
    frames = []
    x = 4
    for ch in HEADING:
        img, d = canvas(w, h)
        if ch != " ":
            draw_letters(d, ch, x, 4, cell, lambda r: WHITE if r < 5 * cell else rgb("d8d8e8"), bold)
        frames.append(artkit.outline(artkit.outline(img)))
        x += letters_width(ch, cell, bold)
    return frames


def arrow():
    img, d = canvas(20, 16)
    d.polygon([(0, 0), (19, 0), (10, 14), (9, 14)], fill=WHITE)
    d.line([(2, 1), (17, 1)], fill=rgb("ffe35a"))
    return artkit.outline(img)


def portrait(look, name, frame_colour, cheer, facing_left=False):
    """130 x 150: a framed card with the hero three times his play size and his name plate."""
    w, h = 130, 150
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=8, fill=artkit.shift(frame_colour, -0.55))
    d.rounded_rectangle([6, 6, w - 7, h - 31], radius=5, fill=artkit.shift(frame_colour, -0.25 if cheer else -0.4))
    for y in range(12, h - 34, 10):    # light stripes behind the hero
        d.line([(10, y), (w - 11, y)], fill=artkit.shift(frame_colour, -0.15 if cheer else -0.35))
    d.ellipse([25, h - 52, w - 26, h - 40], fill=artkit.shift(frame_colour, -0.6))  # his shadow
    if cheer:
        pose = standing(lean=-4, legs=(18, -6, -16, 4), arms=(110, 160, -40, -10), eyes="happy", mouth="grin")
    else:
        pose = standing(legs=(6, -4, -6, 2), arms=(-8, 12, 12, 28))
    hero = _rig.draw(look, pose).resize((96, 96), Image.NEAREST)
    if facing_left:  # both heroes face the middle of the screen
        hero = artkit.flip(hero)
    img = artkit.paste(img, hero, (w - 96) // 2, h - 46 - 96 + 4)
    d = artkit.ImageDraw.Draw(img)
    d.rounded_rectangle([10, h - 26, w - 11, h - 7], radius=4, fill=frame_colour)
    tw = letters_width(name, 2, 1)
    draw_letters(d, name, (w - tw) // 2 + 1, h - 24, 2, lambda r: WHITE, 1)
    return artkit.outline(img)


def build(art):
    art.sprite("spr_pickdat", heading_frames(), scale=4, origin="center", fps=1, trim=False, **SELECT)
    art.sprite("spr_pickdat_arrow", [arrow()], scale=4, origin=(40, 60), fps=1, **SELECT)
    for key, look, name, colour in (("rivold", RIVOLD, "RIVOLD", rgb("d8402e")),
                                    ("durodod", DURODOD, "DURODOD", rgb("38a85a"))):
        art.sprite(f"spr_charselect_{key}", [portrait(look, name, colour, True, key == "durodod"),
                                                    portrait(look, name, colour, False, key == "durodod")],
                   scale=4, origin="center", fps=1, trim=False, **SELECT)
