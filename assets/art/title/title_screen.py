"""The title screen: its background (frame 1 the colour-blind look), the menu box on the right
(frame 0 menu, 1 round select, 2 theater), the big hero and his gags, and the Wizard rising.
Everything is in the texture group tg_title."""
import math

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
import _rig
from _looks import RIVOLD
from _rig import Pose, standing
from _zokart import zok_frame
from _zokcolours import COLOURS, YELLOW_CB

TITLE = dict(group="tg_title", sheet="title")
HERO_SCALE = 12                      # the puppet's 32 art pixels become 384 px


def background(colour_blind):
    """Diagonal bands of the five ZOK colours behind rows of sleeping ZOK silhouettes."""
    w, h = 480, 276  # a little taller than the screen: the title draws it 10 px up and shakes it
    img, d = canvas(w, h)
    bands = [c[2] for c in COLOURS]
    if colour_blind:
        bands[4] = YELLOW_CB[1]
    bands = [artkit.shift(c, -0.55) for c in bands]
    for i in range(-6, 20):
        x = i * 40
        d.polygon([(x, 0), (x + 40, 0), (x + 40 - h, h), (x - h, h)], fill=bands[i % 5])
    shade, sd = canvas(w, h)
    for row, y in enumerate(range(20, h, 60)):
        for x in range(10 + (row % 2) * 40, w, 80):
            disc(sd, x, y, 9, (255, 255, 255, 255))
            sd.rectangle([x - 2, y - 12, x + 2, y - 9], fill=(255, 255, 255, 255))
    a = np.asarray(img).copy()
    under = np.asarray(shade)[:, :, 3] > 0
    a[under, :3] = (a[under, :3] * 0.6).astype(np.uint8)       # sleeping ZOKs, a shade darker than the band
    return Image.fromarray(a, "RGBA")


def box(kind):
    """The menu box: half the screen wide, a dark panel with an accent edge, faint ZOK emblems and a
    hazard-striped foot under the hints; the round select's panel lets the page's preview through."""
    w, h = 240, 270
    accents = [rgb("ffc531"), rgb("38d8ff"), rgb("ff6a9a")]
    accent = accents[kind]
    img, d = canvas(w, h)
    d.rectangle([8, 0, w - 1, h - 1], fill=rgb("1c1630"))
    for y in range(6, h, 12):
        d.line([20, y, w - 8, y], fill=rgb("221a3a"))
    for row, y in enumerate(range(18, 200, 44)):
        for x in range(40 + (row % 2) * 40, w - 10, 80):
            disc(d, x, y, 7, rgb("241d40"))
            d.rectangle([x - 1, y - 10, x + 1, y - 8], fill=rgb("241d40"))
    d.rectangle([8, 0, 11, h - 1], fill=accent)
    d.rectangle([12, 0, 13, h - 1], fill=artkit.shift(accent, -0.4))
    d.polygon([(0, 0), (8, 0), (8, 24), (0, 16)], fill=accent)
    d.rectangle([14, 238, w - 1, 239], fill=artkit.shift(accent, -0.4))
    for x in range(6, w + 12, 12):
        d.polygon([(x, 262), (x + 6, 262), (x + 12, 269), (x + 6, 269)], fill=accent)
    d.rectangle([14, 260, w - 1, 261], fill=artkit.shift(accent, -0.4))
    if kind == 1:
        # The round select's panel is smoked glass: the page's world shows through behind the rows.
        a = np.array(img)
        a[0:238, 14:, 3] = 150
        img = Image.fromarray(a, "RGBA")
    return artkit.outline(img)


def hero(poses):
    return [_rig.draw(RIVOLD, p) for p in poses]


def idle(n=10, **kw):
    return [standing(lean=2 * math.sin(2 * math.pi * i / n), arms=(-8, 12, 12, 28), legs=(6, -4, -6, 2),
                     head_dy=0.6 * math.sin(2 * math.pi * i / n), **kw) for i in range(n)]


def walk(n=8):
    out = []
    for i in range(n):
        a = math.sin(2 * math.pi * i / n)
        legs = (30 * a, 30 * a - 20 - 30 * max(0, -a), -30 * a, -30 * a - 20 - 30 * max(0, a))
        out.append(standing(lean=4, legs=legs, arms=(-30 * a, -30 * a + 40, 30 * a, 30 * a + 40)))
    return out


def wizard_frames(n=4):
    """The Wizard peeking up from below: a pointed hat, a grin and glowing eyes."""
    robe, robe_dark, hat = rgb("6a2aa8"), rgb("44187a"), rgb("4a1a80")
    frames = []
    for k in range(n):
        img, d = canvas(40, 48)
        d.polygon([(20, 0 + k % 2), (30, 18), (10, 18)], fill=hat)
        d.rectangle([6, 17, 34, 20], fill=hat)
        disc(d, 20, 27, 9, rgb("c8e0a0"))
        d.rectangle([12, 24, 16, 26], fill=rgb("ffe84a") if k % 2 == 0 else rgb("fff8c0"))
        d.rectangle([24, 24, 28, 26], fill=rgb("ffe84a") if k % 2 == 0 else rgb("fff8c0"))
        d.chord([13, 27, 27, 35], 0, 180, fill=artkit.OUTLINE)
        d.polygon([(8, 36), (32, 36), (38, 47), (2, 47)], fill=robe)
        d.line([20, 36, 20, 47], fill=robe_dark)
        d.polygon([(14, 34), (26, 34), (20, 46)], fill=rgb("e8e8f0"))        # the beard
        frames.append(artkit.outline(img))
    return frames


def zok_hand(n=6):
    """A hand pushing a ZOK up into view from below the screen."""
    name, light, body, dark = COLOURS[0]
    frames = []
    for k in range(n):
        img, d = canvas(32, 48)
        z = zok_frame((light, body, dark), "omg" if k % 2 else "edge", k)
        img = artkit.paste(img, z, 16 - z.width // 2, 4)
        d = artkit.ImageDraw.Draw(img)
        d.rectangle([11, 28, 20, 47], fill=RIVOLD.skin)
        d.rectangle([9, 26, 22, 30], fill=RIVOLD.gloves)
        frames.append(artkit.outline(img))
    return frames


def build(art):
    art.sprite("bgr_title", [background(False), background(True)], scale=4, origin=(0, 0), mask="none", fps=1,
               **TITLE)
    art.sprite("spr_title_box", [box(0), box(1), box(2)], scale=4, origin=(0, 0), mask="none", fps=1, **TITLE)
    big = dict(scale=HERO_SCALE, origin="feet", mask="none", **TITLE)
    still = standing(legs=(6, -4, -6, 2), arms=(-8, 12, 12, 28))
    art.sprite("spr_title_rivold", hero(idle()), fps=8, **big)
    art.sprite("spr_title_rivold_blink", hero([still, Pose(**{**still.__dict__, "eyes": "closed"}), still]), fps=20,
               **big)
    art.sprite("spr_title_rivold_lookL", [artkit.flip(f) for f in hero(idle(4))], fps=6, **big)
    art.sprite("spr_title_rivold_walk", hero(walk()), fps=12, **big)
    art.sprite("spr_title_rivold_cartwheel",
               hero([Pose(hip=(15.5, 18), legs=(40, 40, -40, -40), arms=(100, 100, -100, -100), rot=45 * i)
                     for i in range(8)]), fps=20, **big)
    art.sprite("spr_title_rivold_launch_prep",
               hero([standing(lean=20 + 5 * i, legs=(80, -30, 60, -40), arms=(-40, -20, -60, -30)) for i in range(4)]),
               fps=10, **big)
    art.sprite("spr_title_rivold_launch",
               hero([Pose(hip=(15.5, 20), legs=(5, 0, -5, 0), arms=(170, 178, 190, 182), mouth="open", eyes="wide")
                     for _ in range(2)]), fps=10, **big)
    smug = lambda k: standing(lean=-6, legs=(14, -4, -10, 4), arms=(30, 150, -20, 20), eyes="happy", mouth="grin",
                              head_dy=0.3 * k)
    art.sprite("spr_title_rivold_smug_inb", hero([smug(0)] * 2 + [smug(1)] * 2), fps=8, **big)
    art.sprite("spr_title_rivold_smug", hero([smug(k % 2) for k in range(6)]), fps=6, **big)
    art.sprite("spr_title_rivold_smug_inb_out", hero([smug(1), smug(0), still, still]), fps=8, **big)
    crazy = lambda k: standing(lean=8, legs=(30, 0, -20, -10), arms=(150 + 15 * (k % 2), 200, -150, -120),
                               eyes="wide", mouth="open", head_dy=0.5 * (k % 2))
    art.sprite("spr_title_rivold_crazy_inb", hero([crazy(0), crazy(1), crazy(0), crazy(1)]), fps=10, **big)
    art.sprite("spr_title_rivold_crazy", hero([crazy(k) for k in range(6)]), fps=14, **big)
    art.sprite("spr_title_rivold_crazy_hand", zok_hand(), scale=HERO_SCALE, origin=(192, 330), mask="none", fps=14,
               **TITLE)
    woah = lambda k, back: standing(lean=-14, legs=(30, 10, -20, -30), arms=(-120 - 10 * k, -150, 140, 110),
                                    eyes="wide", mouth="open")
    art.sprite("spr_title_rivold_woahR", hero([woah(k, 0) for k in range(4)]), fps=10, **big)
    art.sprite("spr_title_rivold_woahL", [artkit.flip(f) for f in hero([woah(k, 0) for k in range(4)])], fps=10, **big)
    art.sprite("spr_title_rivold_wizard", wizard_frames(), scale=HERO_SCALE, origin=(240, 576), mask="none", fps=6,
               **TITLE)
