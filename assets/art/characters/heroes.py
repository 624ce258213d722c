"""Rivold and Durodod: every move of both heroes, drawn by the puppet in _rig.py.

Frame counts matter to the game: idle has at least nine frames, walk passes frame 4 once a cycle,
the backflip holds from frame 4, the slide from frame 2, the skid from frame 1, and the win,
double-jump and Rivold's jump loop their last three frames.
"""
import math
from dataclasses import replace

import numpy as np
from PIL import Image, ImageDraw

import artkit
from artkit import rgb
import _glyphs
import _rig
from _looks import DURODOD, RIVOLD
from _rig import Pose, standing, wave

SCALE = 4
ORIGIN = (62, 127)                  # between the feet, on the lowest row of the mask
STAND_BOX = (44, 16, 83, 127)       # the box the sprites report; collisions use spr_mask_player
CROUCH_BOX = (44, 60, 83, 127)


# ---- poses (functions of the frame index, so each move reads as one formula) ----------------------

def idle(n=10, **kw):
    return [standing(lean=wave(i / n, 2), arms=(-8 + wave(i / n, 4), 12, 12 - wave(i / n, 4), 28),
                     legs=(6, -4, -6, 2), head_dy=wave(i / n, 0.6), eyes="closed" if i == 7 else "open", **kw)
            for i in range(n)]


def walk(n=8, **kw):
    out = []
    for i in range(n):
        a = math.sin(2 * math.pi * i / n)
        tf, tb = 42 * a, -42 * a
        legs = (tf, tf - 25 - 45 * max(0.0, -a), tb, tb - 25 - 45 * max(0.0, a))
        arms = (-45 * a, -45 * a + 70, 45 * a, 45 * a + 70)
        out.append(standing(lean=12, legs=legs, arms=arms, lift=abs(math.cos(2 * math.pi * i / n)) * 0.8, **kw))
    return out


def skid(n=3, **kw):
    return [standing(lean=-16, legs=(48, 40, -10, -45), arms=(-130 - 8 * i, -100, -150 + 6 * i, -120),
                     eyes="wide", mouth="open", **kw) for i in range(n)]


def jump(n=5, **kw):
    base = [standing(legs=(2, 0, -2, 0), arms=(170, 175, 160, 170), lift=2, **kw),
            standing(legs=(50, -10, -10, -30), arms=(150, 170, -40, -10), lift=5, mouth="open", **kw)]
    air = [Pose(hip=(15.5, 18 + 0.5 * k), lean=4, legs=(60 - 4 * k, -20, 20, -40 + 5 * k),
                arms=(130 + 10 * k, 150, -50, -20), mouth="open", **kw) for k in range(3)]
    return (base + air)[:n] if n <= 5 else base + air


def double_jump(n=8, **kw):
    # a forward flip; with a stack overhead the hero tucks without turning over
    flip = 0 if kw.get("carry") else 72
    turns = [Pose(hip=(15.5, 19), legs=(95, -20, 80, -40), arms=(60, 0, 40, -10), rot=flip * i, **kw)
             for i in range(5)]
    out_air = [Pose(hip=(15.5, 19), lean=5, legs=(40, -10, -10, -30), arms=(100 + 20 * k, 120, -70, -40),
                    mouth="grin", **kw) for k in range(3)]
    return turns + out_air


def backflip(n=8, **kw):
    turns = [Pose(hip=(15.5, 19), legs=(95, -20, 80, -40), arms=(70, 10, 50, 0), rot=-90 * i, **kw)
             for i in range(4)]
    fall = [Pose(hip=(15.5, 18), lean=-6, legs=(25, -15, -15, -35), arms=(140 + 8 * k, 160, 120 - 8 * k, 150),
                 mouth="open", **kw) for k in range(4)]
    return turns + fall


def dash(n=3, **kw):
    return [Pose(hip=(12, 21), lean=75, legs=(-70, -80 - 5 * i, -85, -95 + 5 * i), arms=(110, 95, 120, 100),
                 eyes="angry", **kw) for i in range(n)]


def slide(n=4, **kw):
    lead = [standing(lean=20, legs=(70, 10, -40, -60), arms=(60, 90, -40, -20), **kw),
            Pose(hip=(15, 26), lean=-20, legs=(80, 60, 20, -40), arms=(50, 80, -60, -30), **kw)]
    glide = [Pose(hip=(14, 27), lean=-38, legs=(88, 88, 40, -30 + 8 * k), arms=(20, 60, -80, -50 + 10 * k),
                  eyes="angry", **kw) for k in range(2)]
    return lead + glide


def spin(n=8, **kw):
    out = []
    for i in range(n):
        side = (i // 2) % 2 == 1
        out.append(standing(legs=(14, -6, -14, -6), arms=(92, 96, -88, -84) if i % 2 == 0 else (70, 80, -70, -60),
                            lean=0, mirror=side, mouth="grin", **kw))
    return out


def crouch(n=4, **kw):
    return [standing(lean=25, legs=(95, -30, 70, -45), arms=(40, 70, 20, 60), head_dy=-1 + wave(i / n, 0.4), **kw)
            for i in range(n)]


def crouch_walk(n=6, **kw):
    out = []
    for i in range(n):
        a = math.sin(2 * math.pi * i / n)
        out.append(standing(lean=25, legs=(95 + 12 * a, -30 - 10 * a, 70 - 12 * a, -45 + 10 * a),
                            arms=(40 + 15 * a, 70, 20 - 15 * a, 60), head_dy=-1, **kw))
    return out


def crouch_spin(n=6, **kw):
    return [replace(p, mirror=(i // 2) % 2 == 1, arms=(95, 100, -85, -80)) for i, p in enumerate(crouch(n, **kw))]


def spring(n=4, **kw):
    return [standing(legs=(4, 0, -4, 0), arms=(145, 165, 215, 195), lift=2 + i, mouth="open", eyes="wide", **kw)
            for i in range(n)]


def confused(n=8, **kw):
    return [standing(legs=(6, -4, -6, 2), arms=(150, 220 + 15 * (i % 2), 10, 20), lean=-3, eyes="wide",
                     mouth="frown", **kw) for i in range(n)]


def win(n=6, **kw):
    lead = [standing(legs=(50, -20, -10, -40), arms=(120, 140, -30, -10), lift=2 * k, mouth="grin", **kw)
            for k in range(3)]
    hold = [standing(legs=(8, -4, -8, 2), arms=(140 + 6 * k, 160, 215 - 6 * k, 200), lift=0.5 * k,
                     eyes="happy", mouth="grin", **kw) for k in range(3)]
    return lead + hold


def taunt(n=16, **kw):
    out = []
    for i in range(n):
        wag = 20 * math.sin(2 * math.pi * i / 4)
        out.append(standing(legs=(14, -4, -10, 4), lean=-4, arms=(70 + wag, 110 + wag, -20, 20), lift=abs(wag) / 20,
                            eyes="happy" if i >= 4 else "open", mouth="grin", **kw))
    return out


def throw(n=5, **kw):
    swing = [170, 200, 140, 90, 70]
    return [standing(lean=-8 + 5 * i, legs=(20, 0, -20, -10), arms=(swing[i], swing[i] + 10, -30, 0),
                     mouth="open" if i in (2, 3) else "", **kw) for i in range(n)]


def pain(variant, n=3, **kw):
    flail = [(-140, -170, 150, 120), (160, 200, -120, -100), (-100, -60, 120, 170)][variant]
    return [Pose(hip=(16, 21 - i), lean=-25 - 10 * variant, legs=(40 + 10 * i, 10, -20, -50),
                 arms=(flail[0] + 10 * i, flail[1], flail[2] - 10 * i, flail[3]), eyes="x", mouth="open",
                 rot=-15 * variant, **kw) for i in range(n)]


def death_body(n=4, **kw):
    return [Pose(hip=(16, 20), lean=-30, legs=(60, 20, 10, -20), arms=(-150, -120, 140, 110), eyes="x",
                 mouth="open", rot=-90 * i, **kw) for i in range(n)]


def cannon_ball(n=2, **kw):
    return [Pose(hip=(15.5, 24), legs=(100, -40, 90, -50), arms=(80, -10, 70, -20), lean=30 + 5 * i,
                 eyes="closed", **kw) for i in range(n)]


def cannon_shot(n=6, **kw):
    turns = [Pose(hip=(15.5, 20), legs=(100, -40, 90, -50), arms=(80, -10, 70, -20), rot=90 * i, **kw)
             for i in range(4)]
    fly = [Pose(hip=(12, 20), lean=85, legs=(-80, -90, -92, -98), arms=(170 - 80, 100, 120, 110), eyes="angry",
                **kw) for _ in range(2)]
    return turns + fly


# ---- special looks -------------------------------------------------------------------------------------

def whoosh(img, i):
    """The spin's swoosh: a pale arc sweeping round the waist (drawn over the outline, never recoloured)."""
    out = img.copy()
    d = ImageDraw.Draw(out)
    start = (i * 90) % 360
    d.arc([5, 17, 26, 26], start, start + 200, fill=(255, 255, 255, 200), width=1)
    d.arc([3, 15, 28, 28], start + 20, start + 150, fill=(200, 240, 255, 150), width=1)
    return out


def question(img, i):
    """A question mark bobbing over a confused head."""
    out = img.copy()
    d = ImageDraw.Draw(out)
    y = 1 + (i // 2) % 2
    for gy, row in enumerate(_glyphs.bits("?")):
        for gx, on in enumerate(row):
            if on:
                d.point((25 + gx, y + gy - 1), fill=(255, 236, 90, 255))
    return artkit.outline(out)


def xray(img):
    """The electrocuted flash: bones over a bright blue body."""
    arr = np.asarray(img).copy()
    body = arr[:, :, 3] > 0
    ink = np.all(arr == np.array(artkit.OUTLINE, dtype=np.uint8), axis=2)
    arr[body & ~ink] = (120, 220, 255, 255)
    ys, xs = np.nonzero(body & ~ink)
    bones = (xs + ys) % 3 == 0
    arr[ys[bones], xs[bones]] = (255, 255, 255, 255)
    return Image.fromarray(arr, "RGBA")


def charred(img):
    arr = np.asarray(img).copy()
    body = arr[:, :, 3] > 0
    lum = arr[:, :, :3].mean(axis=2)
    arr[body, 0] = (lum[body] * 0.25 + 20).astype(np.uint8)
    arr[body, 1] = (lum[body] * 0.22 + 16).astype(np.uint8)
    arr[body, 2] = (lum[body] * 0.22 + 16).astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def with_flames(img, k):
    """Flames licking up the body."""
    out = img.copy()
    d = ImageDraw.Draw(out)
    for j, x in enumerate(range(9, 23, 3)):
        h = 5 + ((j + k) % 3) * 2
        base = 22 + (j % 2)
        d.polygon([(x - 2, base), (x + 2, base), (x + (k + j) % 2, base - h)], fill=(255, 150, 30, 255))
        d.polygon([(x - 1, base), (x + 1, base), (x, base - h + 3)], fill=(255, 236, 120, 255))
    return out


# ---- the sprite tables ---------------------------------------------------------------------------------

# suffix, poses, fps, box; "carry" rows get the hands-up variant; "goggles" rows also get a goggles twin.
MOVES = [
    ("idle", idle, 10, STAND_BOX, True, True),
    ("walk", walk, 16, STAND_BOX, True, True),
    ("skid", skid, 10, STAND_BOX, True, True),
    ("jump", jump, 12, STAND_BOX, True, True),
    ("doublejump", double_jump, 24, STAND_BOX, True, True),
    ("backflip", backflip, 20, STAND_BOX, False, True),
    ("dash", dash, 14, STAND_BOX, True, True),
    ("slide", slide, 14, CROUCH_BOX, True, True),
    ("spin", spin, 30, STAND_BOX, False, False),
    ("crouch", crouch, 6, CROUCH_BOX, True, True),
    ("crouchwalk", crouch_walk, 10, CROUCH_BOX, True, True),
    ("spring", spring, 12, STAND_BOX, False, True),
    ("win", win, 10, STAND_BOX, False, False),
    ("win_tutorial", win, 10, STAND_BOX, False, False),
    ("taunt", taunt, 12, STAND_BOX, False, False),
    ("throw", throw, 16, STAND_BOX, False, False),
    ("cannon", cannon_ball, 6, STAND_BOX, False, False),
    ("cannonshoot", cannon_shot, 20, STAND_BOX, False, False),
    ("pain0", lambda **kw: pain(0, **kw), 10, STAND_BOX, False, False),
    ("pain1", lambda **kw: pain(1, **kw), 10, STAND_BOX, False, False),
    ("pain2", lambda **kw: pain(2, **kw), 10, STAND_BOX, False, False),
    ("pain3", death_body, 12, STAND_BOX, False, False),
]


def _add(art, look, name, poses, fps, box, post=None):
    frames = [_rig.draw(look, p) for p in poses]
    if post:
        frames = [post(f, i) for i, f in enumerate(frames)]
    art.sprite(name, frames, scale=SCALE, origin=ORIGIN, fps=fps, mask="box", bbox=box,
               sheet=name.split("_")[1])


def _hero(art, who, look):
    for suffix, fn, fps, box, carry, goggles in MOVES:
        if who == "durodod" and suffix == "jump":
            fn = lambda **kw: jump(n=4, **kw)      # her jump loops whole: rise, then three air frames
        post = (lambda f, i: whoosh(f, i)) if suffix == "spin" else None
        _add(art, look, f"spr_{who}_{suffix}", fn(), fps, box, post)
        if carry and not (who == "durodod" and suffix == "dash"):
            _add(art, look, f"spr_{who}_{suffix}_carry", fn(carry=True), fps, box)
        if goggles:
            _add(art, look, f"spr_{who}_{suffix}_goggles", fn(goggles=True), fps, box)
    confused_look = confused()
    if who == "rivold":
        _add(art, look, "spr_rivold_confused", confused_look, 8, STAND_BOX, question)
        _add(art, look, "spr_rivold_crouchspin", crouch_spin(), 30, CROUCH_BOX, whoosh)
    else:
        _add(art, look, "spr_durodod_confused_0", idle(6), 10, STAND_BOX)
        _add(art, look, "spr_durodod_confused_1", confused_look, 8, STAND_BOX, question)
    hurt = pain(1, n=4)
    _add(art, look, f"spr_{who}_death_zap", hurt, 20, STAND_BOX, lambda f, i: xray(f) if i % 2 else f)
    _add(art, look, f"spr_{who}_death_fire", hurt, 12, STAND_BOX, lambda f, i: with_flames(f, i))
    _add(art, look, f"spr_{who}_death_zap_crisp", hurt[:1], 1, STAND_BOX, lambda f, i: charred(f))


def themed(src, shirt=None, pants=None, hat=None, hair=None, skin=None, shoes=None, gloves=None, eye=None):
    """A palette column from the source one: each given part (hex) with its shade derived from it."""
    out = list(src)

    def put(slot, value, shade_slot=None):
        if value is None:
            return
        c = rgb(value)
        out[slot] = c
        if shade_slot is not None:
            out[shade_slot] = artkit.shift(c, -0.3)
    put(0, hair, 1)
    put(2, skin, 3)
    put(4, shirt, 5)
    put(6, pants, 7)
    put(8, shoes)
    put(9, gloves)
    put(10, hat, 11)
    put(12, eye)
    return out


# The unlockable palettes, in the palettes screen's order (column p + 1), then invincibility.
RIVOLD_PALETTES = [
    dict(),                                                              # Rivold
    dict(shirt="2e6ad8", pants="2a2a34", hat="e8e8f0"),                  # Bro
    dict(shirt="8a3ad0", pants="3a2a5a", hat="c8a0ff"),                  # Maurice
    dict(shirt="b8a070", pants="6a5a3a", hat="8a6a40", shoes="5a4030"),  # Outback
    dict(shirt="8bac0f", pants="306230", hat="9bbc0f", hair="0f380f", skin="9bbc0f", gloves="8bac0f",
         shoes="306230", eye="9bbc0f"),                                   # GameBruh
    dict(shirt="ff6a9a", pants="c8204a", hat="ffb0c8"),                  # Lover
    dict(shirt="2a2a30", pants="14141a", hat="4a4a52", gloves="8a1a1a"), # Hater
    dict(shirt="ff8a1a", pants="4a3a2a", hat="ffd84a"),                  # Big Mike
    dict(shirt="ff9ad0", pants="7ae0f0", hat="ffd0ec", gloves="ffffff"), # Bubblegum
    dict(shirt="f0b088", pants="f0b088", hat="f0b088", gloves="f0b088", shoes="f0b088"),  # Birthday Suit
    dict(shirt="ffffff", pants="c8c8d8", hat="ffffff", skin="e8e8f0", hair="ffffff"),     # That's not funny
    dict(shirt="5a3a2a", pants="3a2a20", hat="7a5a3a", skin="8a5a3a", hair="2a1a14"),     # Mmmm...
    dict(shirt="a8a8b0", pants="6a6a78", hat="d8d8e0", hair="e8e8f0"),   # Off My Lawn
    dict(shirt="f0ece0", pants="d8d0c0", hat="f0ece0", skin="f8f4ea"),   # Baby Bones
    dict(shirt="ffe84a", pants="e8560a", hat="ff3a2a", gloves="ffffff"), # Chicken Paaam
    dict(shirt="8a5a3a", pants="5a3a24", hat="a87a4a", hair="3a2418"),   # Mr. Bulldops
    dict(shirt="ff00ff", pants="00ff00", hat="00ffff", gloves="ff0000", shoes="ffff00"),  # AAAA
    dict(shirt="fff4a0", pants="ffd84a", hat="ffffff", gloves="ffffff", shoes="fff4a0"),  # invincible
]
DURODOD_PALETTES = [
    dict(),                                                              # Durodod
    dict(shirt="2e6ad8", pants="2a2a34", hair="f0c040"),                 # Bro 2
    dict(shirt="ff6a9a", pants="8a2a5a", hair="c8204a"),                 # What's Not To Love
    dict(shirt="e8e8f0", pants="2a3a8a", hair="f0f0f0"),                 # Dog In Da White House
    dict(shirt="8bac0f", pants="306230", hair="0f380f", skin="9bbc0f", shoes="306230", gloves="8bac0f",
         eye="9bbc0f"),                                                   # GameGirl
    dict(shirt="ff6a9a", pants="c8204a", hair="ffb0c8"),                 # Lover
    dict(shirt="e8402e", pants="ffd84a", hair="c8342c"),                 # Pizza Stealing Heart
    dict(shirt="6a2aa8", pants="2a1a4a", hair="ffe84a"),                 # The Magic
    dict(shirt="ff9ad0", pants="7ae0f0", hair="ffd0ec"),                 # Bubblegum
    dict(shirt="c8c8d0", pants="8a8a98", hair="5ad8f0", skin="d8d8e0"),  # Pointy Pixels
    dict(shirt="1a1a20", pants="2a2a30", hair="e8e8f0", gloves="c8202a"),  # Rockstar
    dict(shirt="ffe84a", pants="c8a010", hair="fff4a0"),                 # Yellow Mother
    dict(shirt="8a96a8", pants="5a6478", hair="c8d2e0", skin="a8b4c8"),  # Beep Boop
    dict(shirt="3a8a3a", pants="2a5a2a", hair="e05a2a", skin="7ac05a"),  # NGAHHH!
    dict(shirt="2a2a30", pants="14141a", hair="e8e8f0", skin="d8d0c0"),  # You Only Live Once
    dict(shirt="5ad8f0", pants="2a6ad8", hair="8a5a3a"),                 # Aw Jeez
    dict(shirt="ff00ff", pants="00ff00", hair="00ffff", gloves="ff0000", shoes="ffff00"),  # AAAA
    dict(shirt="fff4a0", pants="ffd84a", hair="ffffff", gloves="ffffff", shoes="fff4a0"),  # invincible
]


def build(art):
    for who, look in (("rivold", RIVOLD), ("durodod", DURODOD)):
        _hero(art, who, look)
        table = RIVOLD_PALETTES if who == "rivold" else DURODOD_PALETTES
        pal = artkit.palette_image([look.slots()] + [themed(look.slots(), **p) for p in table])
        # the colour-blind set is the same: the heroes never carry meaning in colour
        art.sprite(f"pal_{who}", [pal, pal], scale=1, origin=(0, 0), mask="none", trim=False, sheet="palettes")
    for name, box in (("spr_mask_player", STAND_BOX), ("spr_mask_playercrouch", CROUCH_BOX)):
        img, d = artkit.canvas(128, 128)
        d.rectangle(box, fill=(255, 255, 255, 128))
        art.sprite(name, [img], scale=1, origin=ORIGIN, mask="box", bbox=box, sheet="misc")
