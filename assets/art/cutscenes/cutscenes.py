"""The story scenes' pictures (366x196 art pixels at scale 4, drawn at (226, 58) on screen), the frame
round the picture and the text band (drawn tinted red), and the go-on arrow.

    spr_cutscene_opening   0 the city, 1 the Wizard's lawn, 2 the Wizard fuming, 3 his ZOKs,
                           4 the first tower, 5 the demolition yard, 6 the wrecking ball, 7 the phone,
                           8 hard hats on, 9 off to the tower
    spr_cutscene_city      0 the Wizard over the rubble, 1 the Wizard gone on his broom
    spr_cutscene_cityB     the rubble at sunset
    spr_cutscene_mall      0 the wrecked mall, 1 the Wizard on the big screen, 2 the Wizard with his mop
    spr_cutscene_mallB     the mall's fountain in the parking lot
    spr_cutscene_factory   0 the dark factory, 1 the hero alone in the dark, 2 the Wizard and his real tower
    spr_cutscene_factoryB  the heroes before the real tower

The heroes are the play puppet drawn at twice or three times his size, the Wizard the TV's bust, so
every picture shares one cast."""
import importlib.util
import math
import os
import random

from PIL import Image

import artkit
from artkit import canvas, disc, rgb
import _rig
from _glyphs import draw_letters, letters_width
from _looks import DURODOD, RIVOLD
from _rig import standing
from _zokart import zok_frame
from _zokcolours import COLOURS

_spec = importlib.util.spec_from_file_location(
    "tv_wizard", os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tv", "wizard.py"))
tvw = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(tvw)

PW, PH = 366, 196                       # picture size in art pixels
CUT = dict(mask="none", sheet="cutscenes", trim=False, fps=1, origin=(0, 0))
WHITE = rgb("ffffff")
INK = artkit.OUTLINE


# ---- pieces -----------------------------------------------------------------------------------

def gradient(w, h, top, bottom, bands=12):
    img, d = canvas(w, h)
    for i in range(bands):
        t = i / (bands - 1)
        c = tuple(round(a + (b - a) * t) for a, b in zip(top[:3], bottom[:3])) + (255,)
        d.rectangle([0, round(h * i / bands), w - 1, round(h * (i + 1) / bands)], fill=c)
    return img, artkit.ImageDraw.Draw(img)


def skyline(d, seed, base, body, lit, dark, low=40, high=120, step=(14, 30), x0=-10, x1=PW + 10, lit_k=0.35):
    """A row of boxy buildings with windows, some lit, some with water tanks and spires."""
    rng = random.Random(seed)
    x = x0
    while x < x1:
        w = rng.randint(*step)
        top = base - rng.randint(low, high)
        d.rectangle([x, top, x + w, base], fill=body)
        d.line([x, top, x + w, top], fill=artkit.shift(body, 0.15))
        if rng.random() < 0.25:
            d.polygon([(x + w // 2 - 2, top), (x + w // 2, top - rng.randint(8, 18)), (x + w // 2 + 2, top)], fill=body)
        elif rng.random() < 0.3:
            d.rectangle([x + 3, top - 6, x + 9, top - 1], fill=artkit.shift(body, -0.2))
            d.line([x + 4, top - 1, x + 4, top], fill=body)
        for wy in range(top + 4, base - 3, 6):
            for wx in range(x + 3, x + w - 2, 5):
                d.rectangle([wx, wy, wx + 1, wy + 2], fill=lit if rng.random() < lit_k else dark)
        x += w + rng.randint(0, 3)


def street(d, y, colour=rgb("2a2a36"), line=rgb("f0d040")):
    d.rectangle([0, y, PW - 1, PH - 1], fill=colour)
    d.line([0, y, PW - 1, y], fill=artkit.shift(colour, 0.3))
    for x in range(4, PW, 24):
        d.rectangle([x, y + (PH - y) // 2, x + 10, y + (PH - y) // 2 + 1], fill=line)


def hero(look, k=3, flip=False, **pose):
    img = _rig.draw(look, standing(**pose))
    img = img.resize((img.width * k, img.height * k), Image.NEAREST)
    return artkit.flip(img) if flip else img


def put(img, sprite, x, y):
    """Pastes with the sprite's bottom centre at (x, y)."""
    return artkit.paste(img, sprite, round(x - sprite.width / 2), round(y - sprite.height))


def wizard(k=2, **pose):
    w = tvw.wizard(tvw.Pose(**pose))
    return w.resize((w.width * k, w.height * k), Image.NEAREST)


def zok(i, mood="idle", f=0, k=1):
    z = zok_frame(COLOURS[i][1:], mood, f, mark=None)
    return z.resize((z.width * k, z.height * k), Image.NEAREST) if k > 1 else z


def tower(d, cx, base, w, h, body=rgb("4a2a78"), trim=rgb("ffd84a"), lit=rgb("b48ce8")):
    """The Wizard's tower: a tall block narrowing to a pointed roof with a star on top."""
    top = base - h
    d.polygon([(cx - w // 2, base), (cx - w // 2 + 4, top + 20), (cx + w // 2 - 4, top + 20), (cx + w // 2, base)],
              fill=body)
    d.polygon([(cx - w // 2, top + 22), (cx, top), (cx + w // 2, top + 22)], fill=artkit.shift(body, 0.2))
    for y in range(top + 30, base - 6, 12):
        d.line([cx - w // 2 + 3, y, cx + w // 2 - 3, y], fill=artkit.shift(body, -0.3))
        d.rectangle([cx - 2, y + 3, cx + 1, y + 7], fill=lit)
    d.rectangle([cx - 1, top - 5, cx, top - 1], fill=trim)
    d.line([cx - 3, top - 3, cx + 2, top - 3], fill=trim)


def rubble(d, rng, y, colours, n=40, spread=(0, PW)):
    for _ in range(n):
        x = rng.randint(*spread)
        w, h = rng.randint(6, 18), rng.randint(4, 12)
        d.polygon([(x, y), (x + w // 3, y - h), (x + w, y - h // 2), (x + w + 2, y)], fill=rng.choice(colours))


def sign(d, text, x, y, cell, colour, board, pad=3):
    w = letters_width(text, cell, 1) - cell + pad * 2
    d.rectangle([x, y, x + w, y + 7 * cell + pad * 2], fill=board)
    d.rectangle([x, y, x + w, y + 7 * cell + pad * 2], outline=INK)
    draw_letters(d, text, x + pad, y + pad, cell, lambda r: colour, 1)
    return w


def stars(d, seed, n=40, bottom=100, colour=rgb("e8e0ff")):
    rng = random.Random(seed)
    for _ in range(n):
        d.point((rng.randint(0, PW - 1), rng.randint(0, bottom)), fill=colour)


def speech_marks(d, x, y, colour=rgb("ffd84a")):
    for i, (dx, dy) in enumerate(((0, 0), (6, -4), (12, 0))):
        d.line([x + dx, y + dy, x + dx + 3, y + dy - 3], fill=colour)


def frame_done(img):
    """Every picture gets the same dark rim, so it sits in the red frame cleanly."""
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([0, 0, PW - 1, PH - 1], outline=INK)
    return img


DUSK = (rgb("3a2a6a"), rgb("e8806a"))
NIGHT = (rgb("0e0c22"), rgb("2a2450"))
DAY = (rgb("4a90e0"), rgb("bfe0f6"))
SUNSET = (rgb("5a2a6a"), rgb("ffb060"))


def city(sky=DUSK, seed=1, lit=rgb("ffe08a"), ground=170):
    img, d = gradient(PW, PH, *sky)
    skyline(d, seed, ground - 10, artkit.shift(sky[0], -0.2), artkit.shift(lit, -0.3), artkit.shift(sky[0], -0.4),
            low=50, high=130, lit_k=0.2)
    skyline(d, seed + 1, ground, artkit.shift(sky[0], -0.45), lit, artkit.shift(sky[0], -0.6), low=25, high=80)
    street(d, ground)
    return img, d


# ---- the opening ------------------------------------------------------------------------------

def op_city():
    img, d = city(seed=11)
    disc(d, 300, 40, 14, rgb("ffd0a0"))
    for x, c in ((40, rgb("ffd020")), (150, rgb("ffd020")), (250, rgb("d83a2a"))):   # the traffic
        d.rectangle([x, 176, x + 22, 183], fill=c)
        d.rectangle([x + 5, 171, x + 16, 176], fill=c)
        d.rectangle([x + 7, 172, x + 14, 175], fill=rgb("8cc8f0"))
        disc(d, x + 5, 184, 2, INK)
        disc(d, x + 17, 184, 2, INK)
    for i, x in enumerate((90, 120, 200, 330)):   # people, all in a hurry
        img = put(img, hero(RIVOLD if i % 2 else DURODOD, 1, i % 2 == 1, lean=8, legs=(30, 10, -30, -20),
                            arms=(-30, 10, 30, 50)), x, 190)
    return frame_done(img)


def op_lawn():
    img, d = gradient(PW, PH, rgb("6ab0f0"), rgb("d8f0c0"))
    d.rectangle([0, 140, PW - 1, PH - 1], fill=rgb("5aa040"))
    for x in range(0, PW, 6):
        d.line([x, 140, x + 2, 137], fill=rgb("78c050"))
    skyline(d, 5, 140, rgb("9cb8d8"), rgb("c8d8ec"), rgb("8ca8c8"), low=10, high=40, x0=200, lit_k=0.1)
    # his bungalow with a crooked turret
    d.rectangle([20, 80, 120, 150], fill=rgb("b89870"))
    d.polygon([(12, 82), (70, 50), (128, 82)], fill=rgb("6a3aa8"))
    d.rectangle([50, 110, 70, 150], fill=rgb("5a3a24"))
    d.rectangle([85, 95, 108, 115], fill=rgb("8cc8f0"))
    d.rectangle([100, 30, 116, 80], fill=rgb("9a7850"))
    d.polygon([(96, 32), (110, 6), (120, 32)], fill=rgb("6a3aa8"))
    sign(d, "KEEP OFF", 150, 110, 1, rgb("1c1426"), rgb("f0e0b0"))
    d.line([160, 120, 160, 150], fill=rgb("5a3a24"))
    # a pink flamingo and the lawn chair he sits in
    d.line([330, 150, 330, 132], fill=rgb("e0508e"))
    disc(d, 330, 128, 5, rgb("f070a8"))
    d.line([330, 123, 334, 112], fill=rgb("f070a8"))
    disc(d, 336, 111, 2, rgb("f070a8"))
    return frame_done(in_lawn_chair(img, wizard(1, mouth="grit", eyes="sly", brows="low", arms="down"), 250, 1))


def in_lawn_chair(img, wiz, x, k):
    """The Wizard sunk in his striped lawn chair, k times the small chair's size."""
    img = put(img, wiz, x, 160 + 16 * (k - 1))
    d = artkit.ImageDraw.Draw(img)
    step, n = 8 + 4 * k, 5 if k == 1 else 7
    left = x - step * n // 2
    for i in range(n):
        d.line([left + 4 + i * step, 150, left + 10 + i * step, 150 + 28 * k], fill=rgb("f0f0f0") if i % 2 else rgb("38a85a"))
    d.rectangle([left, 148, left + step * n, 152], fill=rgb("38a85a"))
    return img


def lair_bg():
    lair = tvw.lair()[0]
    return lair.resize((PW, round(PW * lair.height / lair.width)), Image.NEAREST).crop((0, 30, PW, 30 + PH))


def op_fuming():
    img = lair_bg()
    d = artkit.ImageDraw.Draw(img)
    # his newspaper: the parking spot went to a hot dog cart
    img = put(img, wizard(3, mouth="grit", eyes="wide", brows="low", arms="up", hat_lean=2), 190, PH + 4)
    d = artkit.ImageDraw.Draw(img)
    for x, y in ((120, 40), (250, 36)):   # steam off his hat
        disc(d, x, y, 6, rgb("f4f4f8"))
        disc(d, x + 7, y - 4, 4, rgb("f4f4f8"))
    return frame_done(img)


def op_zoks():
    img = lair_bg()
    img = put(img, wizard(3, mouth="grin", eyes="sly", brows="low", arms="rub"), 183, PH + 4)
    for i in range(5):
        img = put(img, zok(i, "idle", i, 2), 40 + i * 72, PH - 6)
    return frame_done(img)


def falling_zoks(img, seed, n, top, bottom, k=1):
    rng = random.Random(seed)
    for _ in range(n):
        img = put(img, zok(rng.randrange(5), "omg", rng.randrange(2), k), rng.randint(10, PW - 10),
                  rng.randint(top, bottom))
    return img


def op_tower():
    img, d = city(sky=(rgb("2a1a4a"), rgb("c05a6a")), seed=21)
    tower(d, 183, 170, 60, 160)
    img = put(img, wizard(1, mouth="laugh", eyes="shut", brows="high", arms="belly"), 183, 40)
    img = falling_zoks(img, 4, 9, 60, 165)
    return frame_done(img)


def yard(sky=DAY):
    img, d = gradient(PW, PH, *sky)
    skyline(d, 31, 160, artkit.shift(sky[1], -0.25), artkit.shift(sky[1], 0.3), artkit.shift(sky[1], -0.35),
            low=20, high=70, lit_k=0.1)
    d.rectangle([0, 160, PW - 1, PH - 1], fill=rgb("8a7a60"))
    for x in range(0, PW, 9):
        d.point((x, 165 + (x * 7) % 25), fill=rgb("6a5a44"))
    # the crane and its wrecking ball
    d.rectangle([250, 40, 258, 160], fill=rgb("ffc531"))
    for y in range(44, 160, 8):
        d.line([250, y, 258, y + 6], fill=rgb("c89020"))
    d.rectangle([200, 34, 350, 40], fill=rgb("ffc531"))
    d.rectangle([242, 140, 270, 160], fill=rgb("c89020"))
    d.line([330, 40, 330, 100], fill=INK)
    disc(d, 330, 110, 12, rgb("3a3a48"))
    d.point((325, 104), fill=rgb("8a8a9a"))
    return img, d


def op_yard():
    img, d = yard(sky=(rgb("1a1a40"), rgb("f0a060")))
    sign(d, "RIVOLD & DURODOD", 20, 60, 2, rgb("1c1426"), rgb("ffc531"))
    sign(d, "DEMOLITION", 60, 86, 2, rgb("ffffff"), rgb("d8402e"))
    d.line([60, 106, 60, 160], fill=rgb("5a3a24"))
    d.line([150, 106, 150, 160], fill=rgb("5a3a24"))
    disc(d, 40, 20, 8, rgb("fff4c0"))
    return frame_done(img)


def op_ball():
    img, d = yard()
    img = put(img, hero(RIVOLD, 3, mouth="open", eyes="wide", arms=(-150, -160, 40, 60)), 120, 186)
    # the partner hugging the ball, which smells of ham
    img = put(img, hero(DURODOD, 3, True, eyes="happy", mouth="grin", lean=-10, arms=(60, 90, 50, 80)), 300, 186)
    d = artkit.ImageDraw.Draw(img)
    for i in range(3):
        d.arc([300 + i * 8, 70 - i * 6, 312 + i * 8, 82 - i * 6], 200, 340, fill=rgb("f0b088"))
    return frame_done(img)


def op_phone():
    img, d = gradient(PW, PH, rgb("3a3050"), rgb("5a4a70"))
    d.rectangle([0, 150, PW - 1, PH - 1], fill=rgb("6a5040"))
    # the office: a desk, a calendar, a diploma in demolition
    d.rectangle([190, 120, 350, 160], fill=rgb("8a6a44"))
    d.rectangle([190, 118, 350, 121], fill=rgb("a8845a"))
    d.rectangle([30, 30, 80, 70], fill=rgb("f0e8d8"))
    d.rectangle([30, 30, 80, 38], fill=rgb("d8402e"))
    d.rectangle([270, 30, 330, 70], fill=rgb("ffd84a"))
    d.rectangle([274, 34, 326, 66], fill=rgb("fff4d8"))
    # the phone, ringing
    d.rectangle([300, 108, 326, 118], fill=rgb("d8402e"))
    d.rectangle([298, 102, 328, 107], fill=rgb("b02a1e"))
    speech_marks(d, 300, 94)
    speech_marks(d, 316, 90)
    img = put(img, hero(RIVOLD, 3, arms=(-170, -190, 20, 40), mouth="open"), 150, 186)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([134, 106, 141, 124], fill=rgb("d8402e"))    # the receiver at his ear, on its cord
    for i in range(6):
        d.point((133 - (i % 2) * 2, 126 + i * 3), fill=INK)
    return frame_done(img)


def op_hats():
    img, d = yard(sky=(rgb("ffb060"), rgb("ffe8a0")))
    cheer = dict(lean=-4, legs=(18, -6, -16, 4), arms=(150, 200, -150, -200), eyes="happy", mouth="grin")
    img = put(img, hero(RIVOLD, 3, **cheer), 110, 190)
    img = put(img, hero(DURODOD, 3, True, **cheer), 220, 190)
    d = artkit.ImageDraw.Draw(img)
    for x, y in ((60, 40), (170, 20), (280, 50), (330, 20)):
        d.line([x - 4, y, x + 4, y], fill=WHITE)
        d.line([x, y - 4, x, y + 4], fill=WHITE)
    return frame_done(img)


def op_off():
    img, d = city(sky=SUNSET, seed=41)
    tower(d, 300, 170, 44, 150)
    img = falling_zoks(img, 8, 4, 40, 110)
    walk = dict(lean=4, legs=(30, 10, -30, -20), arms=(-30, 10, 30, 50))
    img = put(img, hero(RIVOLD, 2, **walk), 90, 194)
    img = put(img, hero(DURODOD, 2, **walk), 50, 194)
    return frame_done(img)


# ---- after the bonus rooms --------------------------------------------------------------------

def ruins(sky=DUSK, seed=51):
    img, d = gradient(PW, PH, *sky)
    skyline(d, seed, 170, artkit.shift(sky[0], -0.3), rgb("ffe08a"), artkit.shift(sky[0], -0.5), low=30, high=90)
    rng = random.Random(seed)
    d.rectangle([0, 168, PW - 1, PH - 1], fill=rgb("5a4a6a"))
    rubble(d, rng, 172, [rgb("6a4a98"), rgb("4a2a78"), rgb("8a6ab8"), rgb("7a6a5a")], 50)
    d.polygon([(140, 172), (170, 120), (200, 126), (230, 172)], fill=rgb("4a2a78"))   # the toppled top
    d.rectangle([178, 130, 181, 135], fill=rgb("ffd84a"))
    return img, d


def city_wizard():
    img, d = ruins(sky=(rgb("2a1a4a"), rgb("8a4a7a")))
    glow, gd = canvas(PW, PH)
    disc(gd, 260, 60, 60, (140, 90, 208, 90))
    img = Image.alpha_composite(img, glow)
    img = put(img, wizard(2, mouth="grit", eyes="wide", brows="low", arms="up"), 262, 120)
    img = put(img, hero(RIVOLD, 2, arms=(-10, 40, 100, 120), eyes="angry"), 90, 190)
    img = put(img, hero(DURODOD, 2, eyes="wide"), 50, 190)
    return frame_done(img)


def city_broom():
    img, d = ruins(sky=(rgb("2a1a4a"), rgb("8a4a7a")))
    # the Wizard on his broom, far off, leaving a trail
    for i in range(12):
        d.point((200 + i * 8, 70 - i * 3 + (i % 2)), fill=rgb("b48ce8"))
    d.line([296, 34, 320, 26], fill=rgb("8a6a44"))
    d.polygon([(320, 26), (330, 20), (332, 30)], fill=rgb("e0c070"))
    img = put(img, wizard(1, mouth="laugh", eyes="shut", brows="high", arms="belly").resize((32, 24), Image.NEAREST),
              306, 30)
    img = put(img, hero(RIVOLD, 2, flip=False, arms=(-160, -170, 20, 40)), 90, 190)
    img = put(img, hero(DURODOD, 2, arms=(-150, -200, 150, 200), eyes="wide", mouth="open"), 140, 190)
    return frame_done(img)


def city_b():
    img, d = ruins(sky=SUNSET, seed=57)
    thumbs = dict(arms=(-160, -190, 20, 40), eyes="happy", mouth="grin")
    img = put(img, hero(RIVOLD, 3, **thumbs), 180, 194)
    return frame_done(img)


def mall(lit=True):
    img, d = gradient(PW, PH, rgb("d8c8e8") if lit else rgb("3a3050"), rgb("f0e8f0") if lit else rgb("5a4a70"))
    for x in range(0, PW, 40):              # shop fronts
        d.rectangle([x + 2, 40, x + 36, 140], fill=rgb("8c5ad0") if (x // 40) % 2 else rgb("38a8c8"))
        d.rectangle([x + 6, 60, x + 32, 130], fill=rgb("c8ecf8"))
        d.rectangle([x + 2, 40, x + 36, 52], fill=rgb("ffd84a"))
    d.rectangle([0, 140, PW - 1, PH - 1], fill=rgb("c0b0a0"))
    for x in range(0, PW, 16):
        d.line([x, 140, x - 20, PH - 1], fill=rgb("a89888"))
    return img, d


def mall_wreck():
    img, d = mall()
    rng = random.Random(61)
    rubble(d, rng, 180, [rgb("8c5ad0"), rgb("4a2a78"), rgb("c0b0a0"), rgb("ffd84a")], 30)
    # the food court's pretzel, held up high
    img = put(img, hero(RIVOLD, 3, arms=(-160, -180, 20, 40), eyes="happy", mouth="grin"), 130, 190)
    img = put(img, hero(DURODOD, 3, True, eyes="happy"), 250, 190)
    d = artkit.ImageDraw.Draw(img)
    d.arc([128, 20, 148, 38], 0, 360, fill=rgb("c07a30"), width=3)
    d.line([132, 30, 144, 30], fill=rgb("c07a30"), width=2)
    return frame_done(img)


def mall_screen():
    img, d = mall()
    d.rectangle([80, 10, 286, 150], fill=INK)
    d.rectangle([86, 16, 280, 144], fill=rgb("2a2040"))
    img = put(img, wizard(2, mouth="wail", eyes="wide", brows="sad", arms="up"), 183, 144)
    img = put(img, hero(RIVOLD, 2, True), 40, 194)
    img = put(img, hero(DURODOD, 2), 330, 194)
    return frame_done(img)


def mall_janitor():
    img = lair_bg()
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([0, 170, PW - 1, PH - 1], fill=rgb("3a2e56"))
    img = put(img, wizard(3, mouth="grin", eyes="sly", brows="high", arms="beard"), 183, PH + 4)
    d = artkit.ImageDraw.Draw(img)
    # his mop, his bucket and his "BOSS" mug
    d.line([290, 40, 300, 180], fill=rgb("8a6a44"), width=3)
    d.polygon([(292, 176), (310, 176), (316, 192), (286, 192)], fill=rgb("e8e8f0"))
    d.rectangle([40, 150, 76, 192], fill=rgb("38a8c8"))
    sign(d, "BOSS", 44, 120, 2, rgb("1c1426"), rgb("ffffff"))
    return frame_done(img)


def mall_b():
    img, d = gradient(PW, PH, *SUNSET)
    skyline(d, 63, 150, rgb("4a2a5a"), rgb("ffe08a"), rgb("2a1a3a"), low=20, high=60)
    d.rectangle([0, 150, PW - 1, PH - 1], fill=rgb("3a3a48"))
    for x in range(10, PW, 50):
        d.line([x, 150, x + 20, PH - 1], fill=WHITE)
    # the fountain, now in the parking lot
    d.ellipse([130, 150, 240, 176], fill=rgb("8a8a9a"))
    d.ellipse([138, 152, 232, 170], fill=rgb("38a8e0"))
    d.line([185, 160, 185, 110], fill=rgb("8cd8ff"), width=3)
    disc(d, 185, 108, 6, rgb("8cd8ff"))
    img = put(img, hero(RIVOLD, 2, arms=(-150, -180, 20, 40), eyes="happy", mouth="grin"), 290, 192)
    return frame_done(img)


def factory(dark=1.0, seed=71):
    img, d = gradient(PW, PH, artkit.shift(rgb("2a2a3a"), -0.5 * dark), artkit.shift(rgb("4a4a5a"), -0.5 * dark))
    for x in range(0, PW, 60):              # girders
        d.rectangle([x, 0, x + 6, PH - 1], fill=artkit.shift(rgb("3a3a48"), -0.4 * dark))
        for y in range(0, PH, 20):
            d.line([x, y, x + 6, y + 10], fill=artkit.shift(rgb("5a5a68"), -0.4 * dark))
    d.rectangle([0, 150, PW - 1, 160], fill=artkit.shift(rgb("5a5a68"), -0.3 * dark))   # the belt
    for x in range(0, PW, 10):
        d.line([x, 150, x, 160], fill=artkit.shift(rgb("2a2a36"), -0.3 * dark))
    d.rectangle([0, 160, PW - 1, PH - 1], fill=artkit.shift(rgb("2a2a36"), -0.3 * dark))
    return img, d


def factory_belt():
    img, d = factory(0.6)
    for i in range(5):
        img = put(img, zok(i, "idle", i, 1), 20 + i * 52, 151)
    img = put(img, hero(RIVOLD, 2, eyes="wide"), 300, 192)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([40, 20, 140, 60], fill=rgb("1c1426"))
    sign(d, "ZOK WORKS", 46, 26, 2, rgb("ffd84a"), rgb("4a2a78"))
    return frame_done(img)


def factory_dark():
    img, d = factory(1.6)
    img = put(img, hero(RIVOLD, 3, eyes="wide", mouth="frown", arms=(-20, 20, 40, 60)), 183, 192)
    # the dark: a ring of black eats the picture, with eyes in it
    shade, sd = canvas(PW, PH)
    sd.rectangle([0, 0, PW - 1, PH - 1], fill=(6, 4, 12, 230))
    sd.ellipse([123, 60, 243, 200], fill=(0, 0, 0, 0))
    img = Image.alpha_composite(img, shade)
    d = artkit.ImageDraw.Draw(img)
    for x, y in ((40, 50), (310, 40), (60, 150), (320, 130)):
        d.rectangle([x, y, x + 2, y + 1], fill=rgb("ffd84a"))
        d.rectangle([x + 6, y, x + 8, y + 1], fill=rgb("ffd84a"))
    return frame_done(img)


def factory_tower():
    img, d = gradient(PW, PH, rgb("0a0818"), rgb("2a1a3a"))
    stars(d, 73)
    d.rectangle([0, 170, PW - 1, PH - 1], fill=rgb("1a1426"))
    tower(d, 290, 176, 70, 150, body=rgb("3a1a5a"))
    for x in (20, 100, 150):
        d.line([x, 0, x + 20, 60], fill=rgb("f0ecc8"))
    light, ld = canvas(PW, PH)
    disc(ld, 140, 120, 70, (255, 210, 120, 60))
    img = Image.alpha_composite(img, light)
    img = put(img, wizard(3, mouth="laugh", eyes="shut", brows="high", arms="belly"), 140, PH + 4)
    return frame_done(img)


def factory_b():
    img, d = gradient(PW, PH, rgb("1a0a28"), rgb("6a2a4a"))
    stars(d, 79)
    tower(d, 183, 170, 80, 150, body=rgb("3a1a5a"))
    d.rectangle([0, 170, PW - 1, PH - 1], fill=rgb("2a1a26"))
    img = put(img, hero(DURODOD, 2, eyes="angry"), 80, 194)
    img = put(img, hero(RIVOLD, 2, True, eyes="angry", arms=(-10, 40, 100, 120)), 290, 194)
    return frame_done(img)


# ---- the ending -------------------------------------------------------------------------------

def end_wail():
    img, d = ruins(sky=(rgb("3a1a4a"), rgb("e0805a")), seed=81)
    img = put(img, wizard(2, mouth="wail", eyes="pain", brows="sad", arms="up", singed=True), 200, 180)
    return frame_done(img)


def end_parking():
    img, d = gradient(PW, PH, rgb("6ab0f0"), rgb("ffe0b0"))
    skyline(d, 83, 150, rgb("9cb8d8"), rgb("c8d8ec"), rgb("8ca8c8"), low=20, high=60, lit_k=0.1)
    d.rectangle([0, 150, PW - 1, PH - 1], fill=rgb("3a3a48"))
    for x in range(10, PW, 44):
        d.line([x, 152, x + 16, PH - 1], fill=WHITE)
    sign(d, "PARKING", 230, 60, 2, WHITE, rgb("2a6ad8"))
    d.rectangle([262, 84, 265, 150], fill=rgb("8a8a9a"))
    cheer = dict(lean=-4, legs=(18, -6, -16, 4), arms=(150, 200, -150, -200), eyes="happy", mouth="grin")
    img = put(img, hero(RIVOLD, 3, **cheer), 100, 190)
    img = put(img, hero(DURODOD, 3, True, **cheer), 170, 190)
    return frame_done(img)


def end_lawn():
    img, d = gradient(PW, PH, rgb("ff9a6a"), rgb("ffe0a0"))
    d.rectangle([0, 140, PW - 1, PH - 1], fill=rgb("5aa040"))
    d.rectangle([20, 80, 120, 150], fill=rgb("b89870"))
    d.polygon([(12, 82), (70, 50), (128, 82)], fill=rgb("6a3aa8"))
    d.rectangle([50, 110, 70, 150], fill=rgb("5a3a24"))
    return frame_done(in_lawn_chair(img, wizard(2, mouth="o", eyes="lids", brows="sad", arms="down"), 240, 2))


def end_ball():
    img, d = yard(sky=(rgb("ffb060"), rgb("ffe8a0")))
    img = put(img, wizard(1, mouth="grin", eyes="sly", brows="high", arms="down"), 330, 90)
    img = put(img, hero(DURODOD, 3, True, eyes="happy", mouth="grin", arms=(60, 90, 50, 80)), 290, 190)
    img = put(img, hero(RIVOLD, 3, eyes="happy", mouth="grin"), 120, 190)
    d = artkit.ImageDraw.Draw(img)
    for i in range(3):
        d.arc([270 + i * 8, 60 - i * 6, 282 + i * 8, 72 - i * 6], 200, 340, fill=rgb("ffd84a"))
    return frame_done(img)


def end_sunrise():
    img, d = city(sky=(rgb("6ab0f0"), rgb("ffd0a0")), seed=91, lit=rgb("fff0c0"))
    disc(d, 300, 60, 18, rgb("fff4c0"))
    walk = dict(lean=4, legs=(30, 10, -30, -20), arms=(-30, 10, 30, 50))
    img = put(img, hero(RIVOLD, 2, **walk), 200, 194)
    img = put(img, hero(DURODOD, 2, **walk), 160, 194)
    return frame_done(img)


def grey(img):
    g = img.convert("LA").convert("RGBA")
    return g


def ending_pictures():
    frames = [end_wail(), end_parking(), end_lawn(), end_ball(), end_sunrise()]
    return frames + [grey(frames[4])]


SW, SH = 480, 270          # the whole screen at scale 4


def end_bg(players=False):
    img, d = gradient(SW, SH, rgb("2a1a4a") if not players else rgb("ffb060"),
                      rgb("ff9a5a") if not players else rgb("fff0c0"), bands=16)
    if players:
        for i in range(12):               # rays of the morning behind the heroes
            a = math.radians(i * 30)
            d.polygon([(240, 300), (240 + 600 * math.cos(a), 300 - 600 * math.sin(a)),
                       (240 + 600 * math.cos(a + 0.2), 300 - 600 * math.sin(a + 0.2))], fill=rgb("ffd890"))
        d.rectangle([0, 230, SW - 1, SH - 1], fill=rgb("5aa040"))
    else:
        stars(d, 97, 30, 80)
        d.polygon([(0, 210), (80, 180), (170, 200), (300, 170), (400, 195), (480, 180), (480, 270), (0, 270)],
                  fill=rgb("3a2a4a"))
    return img


def end_tower():
    img, d = canvas(SW, SH)
    tower(d, 240, 215, 110, 200, body=rgb("3a1a5a"))
    return img


def end_smoke(n=4):
    out = []
    for k in range(n):
        img, d = canvas(SW, SH)
        rng = random.Random(101 + k)
        for i in range(14):
            x = 180 + i * 9 + rng.randint(-3, 3)
            r = 8 + rng.randint(0, 6)
            disc(d, x, 208 - rng.randint(0, 8), r, rgb("d8c8b8") if (i + k) % 2 else rgb("b8a898"))
        out.append(img)
    return out


def end_gradient():
    img, d = canvas(SW, SH)
    for i, y in enumerate(range(150, 212, 4)):           # dust hanging over the ground
        d.rectangle([0, y, SW - 1, y + 3], fill=(58, 42, 74, min(255, 20 + i * 14)))
    d.rectangle([0, 212, SW - 1, SH - 1], fill=rgb("3a2a4a"))
    d.rectangle([0, 212, SW - 1, 213], fill=rgb("5a4a6a"))
    return img


def end_players_start(n=4):
    """The heroes land at the bottom of the screen after the jump off the tower."""
    out = []
    for k in range(n):
        img, _ = canvas(SW, SH)
        lift = (12, 6, 2, 0)[k]
        pose = dict(legs=(30, -10, -20, 10), arms=(150, 200, -150, -200)) if k < 3 else {}
        img = put(img, hero(RIVOLD, 2, **pose), 110, 262 - lift)
        img = put(img, hero(DURODOD, 2, True, **pose), 370, 262 - lift)
        out.append(img)
    return out


def end_players(n=2):
    out = []
    for k in range(n):
        img, _ = canvas(SW, SH)
        arms = (150, 200, -150, -200) if k == 0 else (170, 170, -170, -170)
        img = put(img, hero(RIVOLD, 6, eyes="happy", mouth="grin", arms=arms, lean=-4), 150, 270)
        img = put(img, hero(DURODOD, 6, True, eyes="happy", mouth="grin", arms=arms, lean=-4), 330, 270)
        out.append(img)
    return out


# ---- the frame and the arrow ------------------------------------------------------------------

def border():
    """The whole screen at scale 4 (480x270): dark, with light bevels round the picture and the text
    band, so that the game's red tint gives a red frame. Open over the text band."""
    img, d = canvas(480, 270)
    d.rectangle([0, 0, 479, 269], fill=rgb("101010"))
    for x in range(0, 480, 16):                       # rivets along the rims
        d.point((x + 8, 4), fill=rgb("808080"))
        d.point((x + 8, 265), fill=rgb("808080"))
    px, py = 56, 14                                   # the picture's window, a pixel wider all round
    d.rectangle([px - 3, py - 3, px + PW + 2, py + PH + 2], fill=rgb("f0f0f0"))
    d.rectangle([px - 1, py - 1, px + PW, py + PH], fill=rgb("606060"))
    d.rectangle([px + 1, py + 1, px + PW - 2, py + PH - 2], fill=rgb("000000"))   # black while no picture shows
    tx0, ty0, tx1, ty1 = 16, 220, 463, 266            # the text band
    d.rectangle([tx0 - 3, ty0 - 3, tx1 + 3, ty1 + 3], fill=rgb("f0f0f0"))
    d.rectangle([tx0 - 1, ty0 - 1, tx1 + 1, ty1 + 1], fill=rgb("606060"))
    d.rectangle([tx0, ty0, tx1, ty1], fill=(0, 0, 0, 0))
    return img


def arrow():
    img, d = canvas(11, 8)
    d.polygon([(0, 0), (10, 0), (5, 6)], fill=WHITE)
    d.line([1, 0, 9, 0], fill=rgb("ffd84a"))
    return artkit.outline(img)


def build(art):
    # Each scene's pictures are one texture group, which the scene asks for when it starts.
    for name, group, frames in (
            ("spr_cutscene_opening", "tg_cutscene_opening",
             [op_city, op_lawn, op_fuming, op_zoks, op_tower, op_yard, op_ball, op_phone, op_hats, op_off]),
            ("spr_cutscene_city", "tg_cutscene_city", [city_wizard, city_broom]),
            ("spr_cutscene_cityB", "tg_cutscene_city", [city_b]),
            ("spr_cutscene_mall", "tg_cutscene_mall", [mall_wreck, mall_screen, mall_janitor]),
            ("spr_cutscene_mallB", "tg_cutscene_mall", [mall_b]),
            ("spr_cutscene_factory", "tg_cutscene_factory", [factory_belt, factory_dark, factory_tower]),
            ("spr_cutscene_factoryB", "tg_cutscene_factory", [factory_b])):
        art.sprite(name, [f() for f in frames], scale=4, group=group, **CUT)
    END = dict(CUT, group="tg_cutscene_ending")
    art.sprite("spr_cutscene_ending", ending_pictures(), scale=4, **END)
    art.sprite("spr_cutscene_ending_bg", [end_bg()], scale=4, **END)
    art.sprite("spr_cutscene_ending_players_bg", [end_bg(True)], scale=4, **END)
    art.sprite("spr_cutscene_ending_tower", [end_tower()], scale=4, **END)
    art.sprite("spr_cutscene_ending_smoke", end_smoke(), scale=4, **dict(END, fps=8))
    art.sprite("spr_cutscene_ending_gradient", [end_gradient()], scale=4, **END)
    art.sprite("spr_cutscene_ending_players_start", end_players_start(), scale=4, **dict(END, fps=8))
    art.sprite("spr_cutscene_ending_players", end_players(), scale=4, **END)
    b = border()
    art.sprite("spr_cutscene_border", [b, b], scale=4, group="tg_cutscene", **CUT)
    art.sprite("spr_cutscene_go", [arrow()], scale=4, group="tg_cutscene", **CUT)
