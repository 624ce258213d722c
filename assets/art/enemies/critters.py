"""The enemies with moves of their own: the goblin and its spear, the hissy's crouch and spring, the
hamster's hop, the pinky and its pellet, and the spawn portal they come through. Facing right;
feet on the canvas's lowest row."""
import math

import artkit
from artkit import canvas, disc, rgb
from _critter import (INK, WHITE, dizzy_eyes, eye_whites, feet, finish, flattened, legs, mask_box, splat,
                      squash)

S = 4

# ---------------------------------------------------------------- goblin

GOB = (rgb("b8e070"), rgb("78b040"), rgb("46722a"))
TUNIC = rgb("8a5a3a")
WOOD = rgb("a0703c")
STEEL = rgb("dfe4ee")
GW, GH = 28, 20


def goblin_body(k, spear=True, mood="walk", look=0):
    """look: 0 ahead, 1 over the shoulder (back), 2 straight out at the viewer."""
    light, body, dark = GOB
    img, d = canvas(GW, GH)
    cx = 11
    run = mood in ("walk", "naked")
    if mood != "spun":
        legs(d, cx, GH - 1, k if run else 0, dark, spread=2, length=3)
    top = 5 + (k % 2 if run else 0)
    d.rectangle([cx - 4, top + 6, cx + 3, GH - 4], fill=TUNIC if spear else body)   # the naked one lost it all
    if not spear:
        d.point((cx - 1, top + 9), fill=dark)
    disc(d, cx, top + 3, 4, body)                 # head
    # pointy ears
    d.polygon([(cx - 4, top + 2), (cx - 8, top), (cx - 4, top + 4)], fill=body)
    d.polygon([(cx + 4, top + 2), (cx + 8, top), (cx + 4, top + 4)], fill=body)
    d.point((cx - 2, top), fill=light)
    if mood == "spun":
        dizzy_eyes(d, cx - 2, top + 2, gap=3)
    elif mood == "framed":
        d.rectangle([cx - 2, top + 1, cx - 1, top + 3], fill=WHITE)
        d.rectangle([cx + 2, top + 1, cx + 3, top + 3], fill=WHITE)
        d.rectangle([cx, top + 5, cx + 1, top + 6], fill=INK)           # a gasp
    else:
        ex = {0: 1, 1: -2, 2: 0}[look]
        for x0 in (cx - 2, cx + 2):
            d.rectangle([x0 + ex, top + 2, x0 + ex + 1, top + 3], fill=WHITE)
            d.point((x0 + ex + (1 if look == 0 else 0), top + 3), fill=INK)
        d.line([cx + ex - 1, top + 5, cx + ex + 2, top + 5], fill=INK)
    if spear:
        hy = top + 8
        d.line([cx - 3, hy, GW - 4, hy], fill=WOOD)
        d.polygon([(GW - 4, hy - 2), (GW - 1, hy), (GW - 4, hy + 2)], fill=STEEL)
        disc(d, cx + 3, hy, 1, body)              # the fist round the shaft
    else:
        d.line([cx + 3, top + 8, cx + 6, top + 6 + (k % 2) * 3], fill=body)   # arms flailing
        d.line([cx - 4, top + 8, cx - 7, top + 6 + ((k + 1) % 2) * 3], fill=body)
    return finish(img)


def spear_image():
    img, d = canvas(16, 5)
    d.line([0, 2, 12, 2], fill=WOOD)
    d.polygon([(12, 0), (15, 2), (12, 4)], fill=STEEL)
    return finish(img)


def goblin_sprites(art):
    origin = feet(GW, GH)
    box = (6 * S, 4 * S, 16 * S - 1, GH * S - 1)
    art.sprite("spr_goblinjr", [goblin_body(k) for k in range(4)], scale=S, origin=origin, fps=8, bbox=box,
               sheet="enemies")
    # The spear tip ahead of the body hurts.
    art.sprite("spr_goblinjr_hurt", [mask_box(GW, GH)], scale=S, origin=origin, fps=1,
               bbox=(18 * S, 9 * S, GW * S - 1, 16 * S - 1), sheet="enemies")
    art.sprite("spr_goblinjr_spear", [spear_image()], scale=S, origin="center", fps=1, mask="none",
               sheet="enemies")
    art.sprite("spr_goblinjr_framed", [goblin_body(0, False, "framed"), squash(goblin_body(0, False, "framed"),
               1.05, 0.95)], scale=S, origin=origin, fps=8, mask="none", sheet="enemies")
    art.sprite("spr_goblinjr_naked", [goblin_body(k, False, "naked") for k in range(4)], scale=S, origin=origin,
               fps=14, mask="none", sheet="enemies")
    for name, look in (("spr_goblinjr_lookback", 1), ("spr_goblinjr_look", 2), ("spr_goblinjr_lookaway", 0)):
        art.sprite(name, [goblin_body(k, False, "naked", look) for k in range(4)], scale=S, origin=origin, fps=14,
                   mask="none", sheet="enemies")
    flat = flattened(goblin_body(0, False, "still"))
    art.sprite("spr_goblinjr_stomped", [splat(f, i) for i, f in enumerate(flat)], scale=S, origin=origin,
               fps=12, mask="none", sheet="enemies")
    art.sprite("spr_goblinjr_spun", [goblin_body(0, False, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")


# ---------------------------------------------------------------- hissy

SNAKE = (rgb("f4a0e0"), rgb("c050b0"), rgb("7a2a78"))
BELLY = rgb("ffe0a0")
HW, HH = 22, 32


def hissy_body(crouch=0.0, stretch=0.0, mood="idle", k=0):
    """A coiled snake: crouch 0..1 presses the coil down, stretch 0..1 springs it out."""
    light, body, dark = SNAKE
    img, d = canvas(HW, HH)
    cx = HW // 2 - 1
    coil_h = round(5 - 2 * crouch + 3 * stretch)
    base = HH - 1
    hy = base - 3 * coil_h - 3
    # the body runs through the coils, so a stretched spring stays one snake
    d.rectangle([cx - 3, hy + 1, cx + 2, base - 2], fill=dark)
    d.rectangle([cx - 2, hy + 1, cx + 1, base - 2], fill=body)
    d.line([cx - 1, hy + 2, cx - 1, base - 3], fill=light)
    # three coils, stacked; the spring pulls them apart
    for i in range(3):
        y1 = base - i * coil_h
        w = 8 - i
        d.ellipse([cx - w, y1 - 4, cx + w, y1], fill=dark)
        d.ellipse([cx - w + 1, y1 - 4, cx + w - 1, y1 - 1], fill=body)
        d.line([cx - w + 2, y1 - 3, cx - w + 4, y1 - 3], fill=light)
    d.ellipse([cx - 3, hy - 3, cx + 5, hy + 3], fill=body)          # the head, looking ahead
    d.line([cx + 5, hy + 1, cx + 7, hy + 1 + (k % 2)], fill=rgb("e02040"))   # tongue
    if mood == "spun":
        dizzy_eyes(d, cx, hy - 1, gap=3)
    else:
        eye_whites(d, cx, hy - 2, w=2, h=2, gap=1)
        d.point((cx + 1, hy - 1), fill=INK)
        d.point((cx + 4, hy - 1), fill=INK)
        if crouch > 0.5:
            d.line([cx - 1, hy - 3, cx + 1, hy - 2], fill=INK)      # narrowing, about to jump
    d.line([cx - 1, hy + 2, cx + 3, hy + 2], fill=BELLY)
    return finish(img)


def hissy_sprites(art):
    origin = feet(HW, HH)
    box = (4 * S, (HH - 18) * S, (HW - 4) * S - 1, HH * S - 1)
    art.sprite("spr_hissy_idle", [hissy_body(k=k) for k in range(4)], scale=S, origin=origin, fps=6, bbox=box,
               sheet="enemies")
    # the crouch presses down over six frames, then trembles on its last two
    prep = [hissy_body(crouch=i / 5, k=i) for i in range(6)] + [squash(hissy_body(crouch=1.0, k=i), 1.05, 1.0)
                                                                for i in range(2)]
    art.sprite("spr_hissy_prep", prep, scale=S, origin=origin, fps=12, mask="none", sheet="enemies")
    spring = [hissy_body(stretch=0.5), hissy_body(stretch=0.9), hissy_body(stretch=1.0, k=0),
              hissy_body(stretch=0.95, k=1)]
    art.sprite("spr_hissy_spring", spring, scale=S, origin=origin, fps=12, mask="none", sheet="enemies")
    # the landing ends well inside the 45-step wait that follows it (5 frames at 12 fps: 25 steps)
    land = [squash(hissy_body(crouch=1.0), 1.2, 0.8), hissy_body(crouch=0.8), hissy_body(crouch=0.4),
            hissy_body(stretch=0.15), hissy_body()]
    art.sprite("spr_hissy_land", land, scale=S, origin=origin, fps=12, mask="none", sheet="enemies")
    flat = flattened(hissy_body(crouch=1.0))
    art.sprite("spr_hissy_stomped", [splat(f, i) for i, f in enumerate(flat)], scale=S, origin=origin, fps=12,
               mask="none", sheet="enemies")
    art.sprite("spr_hissy_spun", [hissy_body(stretch=0.6, mood="spun")], scale=S, origin=origin, fps=1,
               mask="none", sheet="enemies")


# ---------------------------------------------------------------- hamster

FUR = (rgb("ffd8a0"), rgb("e0944a"), rgb("9a5a28"))
MW, MH = 20, 18


def hamster_body(k=0, pose="sit"):
    light, body, dark = FUR
    img, d = canvas(MW, MH)
    cx = MW // 2
    lift = {"jump": 2}.get(pose, 0)
    squat = pose == "land"
    top = 4 + (2 if squat else 0) - (1 if pose == "jump" else 0)
    if pose == "jump":
        d.line([cx - 4, MH - 3, cx - 6, MH - 1 - (k % 2)], fill=dark)       # feet kicking
        d.line([cx + 3, MH - 3, cx + 5, MH - 1 - ((k + 1) % 2)], fill=dark)
    else:
        d.rectangle([cx - 5, MH - 2, cx - 3, MH - 1], fill=dark)
        d.rectangle([cx + 2, MH - 2, cx + 4, MH - 1], fill=dark)
    d.ellipse([cx - 7, top, cx + 7, MH - 2 - lift], fill=body)
    d.ellipse([cx - 4, top + 5, cx + 4, MH - 2 - lift], fill=light)          # belly
    disc(d, cx - 5, top + 1, 2, body)                                          # ears
    disc(d, cx + 5, top + 1, 2, body)
    d.point((cx - 5, top + 1), fill=rgb("f07c8c"))
    d.point((cx + 5, top + 1), fill=rgb("f07c8c"))
    if pose == "spun":
        dizzy_eyes(d, cx - 2, top + 3, gap=4)
    else:
        d.rectangle([cx - 3, top + 3, cx - 2, top + 4], fill=INK)
        d.rectangle([cx + 2, top + 3, cx + 3, top + 4], fill=INK)
        d.point((cx - 3, top + 3), fill=WHITE)
        d.point((cx + 2, top + 3), fill=WHITE)
    d.point((cx, top + 5), fill=rgb("f07c8c"))                                # nose
    d.rectangle([cx - 1, top + 6, cx, top + 7], fill=WHITE)                   # buck teeth
    if pose == "sit" and k % 4 == 3:
        d.line([cx - 5, top + 6, cx - 7, top + 6], fill=dark)                 # whisker twitch
    return finish(img)


def hamster_sprites(art):
    origin = feet(MW, MH)
    art.sprite("spr_hamster", [hamster_body(k) for k in range(4)], scale=S, origin=origin, fps=6,
               bbox=(3 * S, 4 * S, (MW - 3) * S - 1, MH * S - 1), sheet="enemies")
    jump = [squash(hamster_body(0, "land"), 1.1, 0.8)] + [hamster_body(k, "jump") for k in range(3)]
    art.sprite("spr_hamster_jump", jump, scale=S, origin=origin, fps=12, mask="none", sheet="enemies")
    land = [squash(hamster_body(0, "land"), 1.2, 0.85), hamster_body(0, "land"), hamster_body(0)]
    art.sprite("spr_hamster_land", land, scale=S, origin=origin, fps=12, mask="none", sheet="enemies")
    flat = flattened(hamster_body(0))
    art.sprite("spr_hamster_stomped", [splat(f, i) for i, f in enumerate(flat)], scale=S, origin=origin, fps=12,
               mask="none", sheet="enemies")
    art.sprite("spr_hamster_spun", [hamster_body(0, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")


# ---------------------------------------------------------------- pinky

PINK = (rgb("ffc8e4"), rgb("ff78b8"), rgb("c03c80"))
BARREL = rgb("6a7484")
PW, PH = 30, 20


def pinky_body(k=0, pose="run", swell=0.0):
    light, body, dark = PINK
    img, d = canvas(PW, PH)
    cx = 12
    if pose != "spun":
        legs(d, cx, PH - 1, k if pose == "run" else 0, dark, spread=3, length=3)
    r = 7 + round(swell * 1.5)
    cy = PH - 4 - r + 1 + (k % 2 if pose == "run" else 0)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)
    disc(d, cx, cy - 1, r - 1, body)
    d.rectangle([cx - r + 2, cy - r + 2, cx - r + 3, cy - r + 3], fill=light)
    # a snout like a blaster barrel
    recoil = -2 if pose == "shoot" and k == 0 else 0
    d.rectangle([cx + r - 2 + recoil, cy, cx + r + 5 + recoil, cy + 3], fill=BARREL)
    d.rectangle([cx + r + 4 + recoil, cy - 1, cx + r + 6 + recoil, cy + 4], fill=dark)
    if pose == "shoot" and k == 0:
        d.ellipse([cx + r + 6, cy - 2, cx + r + 11, cy + 5], fill=rgb("fff0a0"))   # the muzzle flash
    if pose == "spun":
        dizzy_eyes(d, cx, cy - 3, gap=3)
    else:
        d.rectangle([cx + 1, cy - 4, cx + 2, cy - 2], fill=WHITE)
        d.rectangle([cx + 4, cy - 4, cx + 5, cy - 2], fill=WHITE)
        d.point((cx + 2, cy - 3), fill=INK)
        d.point((cx + 5, cy - 3), fill=INK)
        if pose in ("prep", "shoot"):
            d.line([cx, cy - 6, cx + 2, cy - 5], fill=INK)
            d.line([cx + 6, cy - 6, cx + 4, cy - 5], fill=INK)
    return finish(img)


def pellet_frame(k):
    img, d = canvas(8, 8)
    disc(d, 4, 4, 3, PINK[1])
    disc(d, 4, 4, 2, PINK[0] if k % 2 else WHITE)
    return finish(img)


def pinky_sprites(art):
    origin = feet(PW, PH)
    box = (5 * S, 4 * S, 20 * S - 1, PH * S - 1)
    art.sprite("spr_pinky_run", [pinky_body(k) for k in range(4)], scale=S, origin=origin, fps=12, bbox=box,
               sheet="enemies")
    art.sprite("spr_pinky_idle", [pinky_body(k, "idle") for k in range(2)], scale=S, origin=origin, fps=4,
               mask="none", sheet="enemies")
    art.sprite("spr_pinky_prep", [pinky_body(0, "prep", swell=i / 5) for i in range(6)], scale=S, origin=origin,
               fps=12, mask="none", sheet="enemies")
    art.sprite("spr_pinky_shoot", [pinky_body(k, "shoot") for k in range(3)], scale=S, origin=origin, fps=12,
               mask="none", sheet="enemies")
    flat = flattened(pinky_body(0, "idle"))
    art.sprite("spr_pinky_stomped", [splat(f, i) for i, f in enumerate(flat)], scale=S, origin=origin, fps=12,
               mask="none", sheet="enemies")
    art.sprite("spr_pinky_spun", [pinky_body(0, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")
    art.sprite("spr_pinky_pellet", [pellet_frame(k) for k in range(2)], scale=S, origin="center", fps=12,
               sheet="enemies")


# ---------------------------------------------------------------- the spawn portal

VORTEX = (rgb("f0d0ff"), rgb("b060f0"), rgb("5a2898"), rgb("2a1050"))


def portal_frame(k, n=6):
    size = 26
    img, d = canvas(size, size)
    c = size // 2
    for i, col in enumerate(VORTEX[::-1]):
        disc(d, c, c, 12 - i * 3, col)
    # two spiral arms turning
    for arm in range(2):
        for t in range(18):
            a = math.radians(k * 360 / n + arm * 180 + t * 22)
            rr = 2 + t * 0.55
            d.point((round(c + math.cos(a) * rr), round(c + math.sin(a) * rr)), fill=VORTEX[0])
    d.point((c, c), fill=WHITE)
    return finish(img)


def portal_sprites(art):
    art.sprite("spr_grodiespawn", [portal_frame(k) for k in range(6)], scale=S, origin="center", fps=12,
               mask="none", sheet="enemies")


def build(art):
    goblin_sprites(art)
    hissy_sprites(art)
    hamster_sprites(art)
    pinky_sprites(art)
    portal_sprites(art)
