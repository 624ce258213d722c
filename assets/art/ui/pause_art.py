"""The pause screen's arcade mini-hero (a chunky little Rivold that replays a run) and the
how-to-play picture, drawn from the heroes' puppet, the ZOKs and the pipes' own shapes."""
import numpy as np
from PIL import Image

import artkit
from artkit import canvas, rgb
import _glyphs
import _rig
from _looks import DURODOD, RIVOLD
from _rig import standing
from _zokart import zok_frame
from _zokcolours import COLOURS

INK = artkit.OUTLINE

# ---- the mini-hero: 10x14 art pixels a frame, drawn by the pause at 4x ---------------------------

MINI = {
    "h": RIVOLD.hat, "H": RIVOLD.hat_dark, "s": RIVOLD.skin, "S": RIVOLD.skin_dark, "o": INK,
    "r": RIVOLD.shirt, "R": RIVOLD.shirt_dark, "b": RIVOLD.pants, "B": RIVOLD.pants_dark,
    "w": RIVOLD.shoes, "g": RIVOLD.gloves,
}

HEAD = [
    "...hhhh...",
    "..hhhhhh..",
    "..HHHHHHHH",
    "...ssss...",
    "...ssos...",
    "...Ssss...",
]
BODY = {
    "stand": ["..rrrrr...", "..rrrrrg..", ".grrrrr...", "..bbbbb...", "..bb.bb...", "..bb.bb...", ".www.www.."],
    "stand2": ["..rrrrr...", ".grrrrrg..", "..rrrrr...", "..bbbbb...", "..bb.bb...", "..bb.bb...", ".www.www.."],
    "walk0": ["..rrrrr...", "..rrrrrg..", ".grrrrr...", "..bbbbb...", ".bb...bb..", "bb.....bb.", "ww.....ww."],
    "walk1": ["..rrrrr...", "..rrrrg...", "..grrrr...", "..bbbbb...", "...bbb....", "...bbb....", "..wwww...."],
    "walk2": ["..rrrrr...", ".grrrrr...", "..rrrrrg..", "..bbbbb...", "..bb..bb..", ".bb....bb.", ".ww....ww."],
    "walk3": ["..rrrrr...", "..grrrr...", "..rrrrg...", "..bbbbb...", "...bbb....", "...bbb....", "...wwww..."],
    "jump": [".grrrrrg..", "..rrrrr...", "..rrrrr...", "..bbbbb...", "..bb.bbb..", ".ww...ww..", ".........."],
    "skid": ["g.rrrrr...", ".grrrrr...", "..rrrrr...", "..bbbbbb..", "...bb..bb.", "..bb....ww", ".ww......."],
}


def mini(body):
    rows = HEAD + BODY[body]
    img, d = canvas(len(rows[0]) + 2, len(rows) + 2)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                d.point((x + 1, y + 1), fill=MINI[ch])
    return artkit.outline(img)


# ---- the how-to-play picture: 276x200 art pixels, 1104x800 on screen -----------------------------

W, H = 276, 200
PANEL = rgb("1c1830")
PANEL_LIGHT = rgb("2c2648")
FRAME = rgb("f7d24a")
FRAME_DARK = rgb("c98a10")
TEXT = rgb("ffffff")
TEXT_DIM = rgb("b8b8c8")
TITLE = [rgb("fff4a8"), rgb("ffe35a"), rgb("ffc531"), rgb("ff9e2a"), rgb("ff7a24"), rgb("f0502a"), rgb("c8342c")]


def paste(img, src, x, y):
    return artkit.paste(img, src, int(x), int(y))


def text(d, s, cx, y, cell=1, colour=TEXT):
    """Centred on cx."""
    x = cx - (_glyphs.letters_width(s, cell) - cell) // 2
    _glyphs.draw_letters(d, s, x, y, cell, lambda r: colour)


def zok(col, k=0):
    _, light, body, dark = COLOURS[col]
    return zok_frame((light, body, dark), "idle", k)


def pipe(col):
    """The funnel's outline in a ZOK colour: a wide rim over a tapering neck."""
    _, light, body, dark = COLOURS[col]
    img, d = canvas(40, 16)
    d.polygon([(1, 4), (38, 4), (27, 15), (12, 15)], fill=body)
    d.polygon([(30, 4), (38, 4), (27, 15), (24, 15)], fill=dark)
    d.rectangle([0, 1, 39, 4], fill=body)
    d.line([1, 1, 38, 1], fill=light)
    d.line([0, 4, 39, 4], fill=dark)
    return artkit.outline(img)


def badge(d, n, x, y):
    d.rectangle([x, y, x + 10, y + 10], fill=FRAME)
    d.rectangle([x, y + 8, x + 10, y + 10], fill=FRAME_DARK)
    d.rectangle([x - 1, y - 1, x + 11, y + 11], outline=INK)
    _glyphs.draw_letters(d, str(n), x + 3 if n != 1 else x + 4, y + 2, 1, lambda r: INK)


def howtoplay():
    img, d = canvas(W, H)
    d.rectangle([0, 0, W - 1, H - 1], fill=FRAME_DARK)
    d.rectangle([2, 2, W - 3, H - 3], fill=FRAME)
    d.rectangle([4, 4, W - 5, H - 5], fill=PANEL)
    d.rectangle([0, 0, W - 1, H - 1], outline=INK)
    d.rectangle([4, 4, W - 5, H - 5], outline=INK)
    # title
    tw = _glyphs.letters_width("HOW TO PLAY", 2)
    _glyphs.draw_letters(d, "HOW TO PLAY", (W - tw) // 2, 10, 2, lambda r: TITLE[min(6, r // 2)])
    # three steps across
    pw, top, ph = 84, 34, 104
    xs = [9, 96, 183]
    captions = [("CATCH THE", "ZOKS"), ("STACK ONE", "COLOUR"), ("SPIN THEM", "INTO ITS PIPE")]
    for i, x in enumerate(xs):
        d.rectangle([x, top, x + pw - 1, top + ph - 1], fill=PANEL_LIGHT)
        d.rectangle([x, top + ph - 6, x + pw - 1, top + ph - 1], fill=rgb("4c4c5a"))   # the floor
        d.line([x, top + ph - 6, x + pw - 1, top + ph - 6], fill=rgb("80808e"))
        badge(d, i + 1, x + 3, top + 3)
        a, b = captions[i]
        text(d, a, x + pw // 2, top + ph + 4)
        text(d, b, x + pw // 2, top + ph + 13)
    floor = top + ph - 6
    # 1: a cyan ZOK falling toward Rivold's raised hands
    hero = _rig.draw(RIVOLD, standing(carry=True, eyes="wide"))
    img = paste(img, hero, xs[0] + 26, floor - 32)
    img = paste(img, zok(1), xs[0] + 32, top + 14)
    d = _draw(img)
    for k in range(3):
        d.line([xs[0] + 30 - 2 * k, top + 16 + 4 * k, xs[0] + 30 - 2 * k, top + 18 + 4 * k], fill=TEXT_DIM)
    # 2: Durodod holds a stack of two cyan ZOKs; an orange one waits aside
    hero = _rig.draw(DURODOD, standing(carry=True, mouth="grin"))
    img = paste(img, hero, xs[1] + 26, floor - 32)
    img = paste(img, zok(1, 1), xs[1] + 32, floor - 32 - 20)
    img = paste(img, zok(1), xs[1] + 32, floor - 32 - 38)
    img = paste(img, zok(0), xs[1] + 62, floor - 26)
    d = _draw(img)
    # 3: Rivold spins on the rim; the stack drops into the cyan pipe below him
    img = paste(img, pipe(1), xs[2] + 22, floor - 16)
    hero = _rig.draw(RIVOLD, standing(arms=(-80, -70, 100, 110), legs=(20, -10, -20, 10), mirror=True))
    img = paste(img, hero, xs[2] + 4, floor - 16 - 31)
    img = paste(img, zok(1), xs[2] + 32, floor - 16 - 24)
    img = paste(img, zok(1, 1), xs[2] + 32, floor - 16 - 48)
    d = _draw(img)
    for k in range(3):  # falling
        x = xs[2] + 30 + 11 * k
        d.line([x, floor - 72 + 2 * k, x, floor - 68 + 2 * k], fill=TEXT_DIM)
    # the keys, then the goal
    keys_y = top + ph + 24
    text(d, "ARROWS MOVE   Z JUMP   X SPIN", W // 2, keys_y, colour=rgb("7fdcff"))
    text(d, "C DASH   DOWN CROUCH   ESC PAUSE", W // 2, keys_y + 10, colour=rgb("7fdcff"))
    text(d, "BEAT THE FUSES - PIPE ENTRIES IN A ROW PAY MORE", W // 2, keys_y + 21, colour=rgb("7cf05a"))
    return img


def _draw(img):
    from PIL import ImageDraw
    return ImageDraw.Draw(img)


def build(art):
    hero = dict(scale=1, origin="feet", fps=8, mask="box", sheet="pause")
    art.sprite("spr_arcade_rivold", [mini("stand"), mini("stand"), mini("stand2"), mini("stand2")], **hero)
    art.sprite("spr_arcade_rivold_walk", [mini(f"walk{k}") for k in range(4)], **hero)
    art.sprite("spr_arcade_rivold_jump", [mini("jump")], **hero)
    art.sprite("spr_arcade_rivold_skid", [mini("skid")], **hero)
    art.sprite("spr_howtoplay", [howtoplay()], scale=4, origin=(W * 2, H * 2), fps=1, mask="none", trim=False,
               sheet="pause")
