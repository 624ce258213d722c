"""The walking enemies: the lip, the spiked ball (clean and bloody), the flying ball, the rodger,
the ritz and the scarab with its bomb. Every enemy faces right; feet on the canvas's lowest row."""
import math

import artkit
from artkit import canvas, disc, rgb
from _critter import (BLOOD, BLOOD_DARK, INK, WHITE, dizzy_eyes, eye_whites, feet, finish, flattened, legs,
                      mask_box, pupils, splat, squash)

S = 4

# ---------------------------------------------------------------- lip

LIP = (rgb("ff6f8e"), rgb("e0305a"), rgb("98163a"))
LIP_SKIN = rgb("f2b48a")
LW, LH = 20, 17


def lip_body(k, mood="walk"):
    light, body, dark = LIP
    img, d = canvas(LW, LH)
    bob = 1 if mood == "walk" and k % 2 else 0
    top = 3 + bob
    if mood == "walk":
        legs(d, LW // 2, LH - 1, k, LIP_SKIN, spread=3, length=4)
    # a little head bump carrying the eyes
    d.ellipse([6, top - 2, 13, top + 3], fill=LIP_SKIN)
    # upper lip: two humps, lower lip: one fat curve
    d.ellipse([2, top + 2, 10, top + 7], fill=body)
    d.ellipse([9, top + 2, 17, top + 7], fill=body)
    d.ellipse([2, top + 5, 17, top + 10], fill=dark)
    d.ellipse([3, top + 5, 16, top + 9], fill=body)
    d.line([4, top + 3, 6, top + 3], fill=light)
    d.line([11, top + 3, 13, top + 3], fill=light)
    d.line([6, top + 8, 12, top + 8], fill=light)
    # the mouth line with teeth
    d.rectangle([4, top + 5, 15, top + 6], fill=INK)
    for tx in (6, 9, 12):
        d.rectangle([tx, top + 5, tx + 1, top + 5], fill=WHITE)
    if mood == "spun":
        d.rectangle([7, top + 6, 12, top + 8], fill=INK)
        dizzy_eyes(d, 7, top - 1)
    else:
        eye_whites(d, 7, top - 1, w=2, h=2, gap=2)
    return finish(img)


def lip_sprites(art):
    walk = [lip_body(k) for k in range(4)]
    art.sprite("spr_lip", walk, scale=S, origin=feet(LW, LH), fps=8, sheet="enemies")
    top = 3
    art.sprite("spr_lip_eyes", [pupils(LW, LH, 8, top - 1, gap=4)], scale=S, origin=feet(LW, LH), fps=1,
               mask="none", sheet="enemies")
    flat = [splat(f, i) for i, f in enumerate(flattened(lip_body(0, "still")))]
    art.sprite("spr_lip_stomped", flat, scale=S, origin=feet(LW, LH), fps=12, mask="none", sheet="enemies")
    art.sprite("spr_lip_spun", [lip_body(0, "spun")], scale=S, origin=feet(LW, LH), fps=1, mask="none",
               sheet="enemies")


# ---------------------------------------------------------------- spiked ball

METAL = (rgb("c8ccd8"), rgb("8a90a4"), rgb("4e5468"))
SPIKE = rgb("e6e8f0")
BW, BH = 22, 20


def ball_body(k, bloody, mood="walk"):
    light, body, dark = METAL
    img, d = canvas(BW, BH)
    cx, cy, r = BW // 2, BH - 8, 6
    if mood == "walk":
        legs(d, cx, BH - 1, k, dark, spread=3, length=2)
    # the spike crown on top: rocks a little as it walks
    tilt = (0, 1, 0, -1)[k % 4] if mood == "walk" else 0
    for i, deg in enumerate((-60, -30, 0, 30, 60)):
        a = math.radians(deg + tilt * 6)
        bx, by = cx + math.sin(a) * (r - 1), cy - math.cos(a) * (r - 1)
        tx, ty = cx + math.sin(a) * (r + 5), cy - math.cos(a) * (r + 5)
        d.polygon([(bx - 1.5, by), (bx + 1.5, by), (tx, ty)], fill=SPIKE)
        if bloody and i in (1, 2, 4):
            d.point((round(tx), round(ty) + 1), fill=BLOOD)
            d.point((round(tx), round(ty) + 2), fill=BLOOD_DARK)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)
    disc(d, cx, cy - 1, r - 1, body)
    d.rectangle([cx - r + 2, cy - r + 2, cx - r + 3, cy - r + 3], fill=light)
    if bloody:
        d.point((cx + 3, cy + 3), fill=BLOOD)
        d.point((cx - 4, cy + 1), fill=BLOOD_DARK)
    if mood == "spun":
        dizzy_eyes(d, cx - 3, cy - 1)
    else:
        eye_whites(d, cx - 3, cy - 2, w=2, h=3, gap=2)
    return finish(img)


def ball_sprites(art):
    origin = feet(BW, BH)
    # The body is the whole ball; only the crown of spikes hurts (a side spin gets in under it).
    body_box = (4 * S, 6 * S, (BW - 4) * S - 1, BH * S - 1)
    for name, bloody in (("spr_ball", True), ("spr_ball_clean", False)):
        art.sprite(name, [ball_body(k, bloody) for k in range(4)], scale=S, origin=origin, fps=8,
                   bbox=body_box, sheet="enemies")
    art.sprite("spr_ball_spun", [ball_body(0, True, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")
    art.sprite("spr_ball_spun_clean", [ball_body(0, False, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")
    art.sprite("spr_ball_eyes", [pupils(BW, BH, BW // 2 - 2, BH - 9, gap=4)], scale=S, origin=origin, fps=1,
               mask="none", sheet="enemies")
    art.sprite("spr_ball_hurt", [mask_box(BW, BH)], scale=S, origin=origin, fps=1,
               bbox=(7 * S, 0, (BW - 7) * S - 1, 8 * S - 1), sheet="enemies")


# ---------------------------------------------------------------- flying ball

WING = (rgb("f4f0ff"), rgb("b8b0d8"))
FW, FH = 30, 22


def fly_body(k, mood="fly"):
    light, body, dark = METAL
    img, d = canvas(FW, FH)
    cx, cy, r = FW // 2, FH - 9, 6
    flap = (-4, 0, 4, 0)[k % 4] if mood == "fly" else (2 if mood == "wake" else 0)
    for side in (-1, 1):
        root = (cx + side * (r - 1), cy - 1)
        tip = (cx + side * (r + 8), cy - 4 + flap)
        d.polygon([root, tip, (cx + side * (r + 6), cy + 2 + flap // 2), (cx + side * (r + 1), cy + 2)],
                  fill=WING[1])
        d.line([root, tip], fill=WING[0])
    for deg in range(0, 360, 45):
        a = math.radians(deg + (k % 2) * 22)
        bx, by = cx + math.sin(a) * (r - 1), cy - math.cos(a) * (r - 1)
        tx, ty = cx + math.sin(a) * (r + 3), cy - math.cos(a) * (r + 3)
        d.polygon([(bx - 1, by - 1), (bx + 1, by + 1), (tx, ty)], fill=SPIKE)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)
    disc(d, cx, cy - 1, r - 1, body)
    d.point((cx - r + 2, cy - r + 2), fill=light)
    if mood == "spun":
        dizzy_eyes(d, cx - 2, cy - 1)
    elif mood == "wake" and k % 4 == 3:
        d.line([cx - 2, cy - 1, cx + 3, cy - 1], fill=INK)
    else:
        d.rectangle([cx - 1, cy - 2, cx + 4, cy], fill=WHITE)   # one angry visor of an eye, looking ahead
        d.rectangle([cx + 2, cy - 1, cx + 3, cy], fill=INK)
        d.line([cx - 2, cy - 4, cx + 4, cy - 2], fill=INK)
    return finish(img)


def fly_sprites(art):
    origin = feet(FW, FH)
    box = (9 * S, 4 * S, (FW - 9) * S - 1, (FH - 1) * S - 1)
    art.sprite("spr_ball_fly_wake", [fly_body(k, "wake") for k in range(4)], scale=S, origin=origin, fps=6,
               bbox=box, sheet="enemies")
    art.sprite("spr_ball_fly", [fly_body(k) for k in range(4)], scale=S, origin=origin, fps=14, bbox=box,
               sheet="enemies")
    art.sprite("spr_ball_fly_death", [fly_body(0, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")


# ---------------------------------------------------------------- rodger

ROD = (rgb("8fd36a"), rgb("4f9a3c"), rgb("2c5e2a"))
HORN = rgb("f0e6c8")
RW, RH = 22, 18


def rodger_body(k, mood="walk", turn=0.0):
    light, body, dark = ROD
    img, d = canvas(RW, RH)
    bob = k % 2 if mood == "walk" else 0
    if mood != "spun":
        legs(d, RW // 2, RH - 1, k if mood == "walk" else 0, dark, spread=4, length=3)
    top = 4 + bob
    d.ellipse([3, top, RW - 4, RH - 2], fill=body)
    d.ellipse([4, top + 6, RW - 5, RH - 2], fill=dark)
    d.ellipse([4, top, RW - 5, RH - 4], fill=body)
    for sx in (6, 10, 14):                        # ridges on the back
        d.polygon([(sx, top + 1), (sx + 2, top - 2), (sx + 3, top + 1)], fill=dark)
    d.point((6, top + 2), fill=light)
    d.line([6, top + 3, 8, top + 3], fill=light)
    # the horn in front, the part that hurts
    hx = RW - 5 if turn == 0 else RW // 2 + 2
    d.polygon([(hx - 1, top + 6), (hx + 4, top + 2), (hx + 1, top + 8)], fill=HORN)
    if mood == "spun":
        dizzy_eyes(d, 11, top + 3, gap=3)
    else:
        eye_whites(d, 11, top + 2, w=2, h=3, gap=1)
    return finish(img)


def rodger_sprites(art):
    origin = feet(RW, RH)
    art.sprite("spr_rodger", [rodger_body(k) for k in range(4)], scale=S, origin=origin, fps=8, sheet="enemies")
    # a turn: the body squeezes through the middle, horn swinging to the other side
    turn = [squash(rodger_body(0, "still"), 0.8, 1.0), squash(rodger_body(0, "still", 1), 0.55, 1.05),
            squash(artkit.flip(rodger_body(0, "still")), 0.8, 1.0)]
    art.sprite("spr_rodger_turn", turn, scale=S, origin=origin, fps=14, mask="none", sheet="enemies")
    art.sprite("spr_rodger_eyes", [pupils(RW, RH, 12, 6, gap=3)], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")
    # The horn hurts: a box ahead of the body, low enough that a stomp lands on the back.
    art.sprite("spr_rodger_mask_hurt", [mask_box(RW, RH)], scale=S, origin=origin, fps=1,
               bbox=((RW - 6) * S, 7 * S, RW * S - 1, (RH - 4) * S - 1), sheet="enemies")
    flat = flattened(rodger_body(0, "still"), 4)
    vanish = [squash(flat[-1], 1.2 - 0.2 * i, 0.3 - 0.07 * i) for i in range(4)]
    art.sprite("spr_rodger_stomped", [splat(f, i) for i, f in enumerate(flat)] + vanish, scale=S, origin=origin,
               fps=12, mask="none", sheet="enemies")
    art.sprite("spr_rodger_spun", [rodger_body(0, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")


# ---------------------------------------------------------------- ritz

CRACKER = (rgb("ffe08a"), rgb("e8a83c"), rgb("a8661e"))
ZW, ZH = 22, 22


def ritz_body(k):
    light, body, dark = CRACKER
    img, d = canvas(ZW, ZH)
    cx, cy = ZW // 2, ZH // 2 - 1 + (0, -1, 0, 1)[k % 4]
    pts = []
    for i in range(20):                           # a scalloped round cracker
        a = math.radians(i * 18)
        rr = 9 if i % 2 == 0 else 8
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d.polygon(pts, fill=body)
    disc(d, cx, cy, 6, light)
    disc(d, cx, cy + 1, 6, body)
    for hx, hy in ((-4, -3), (0, -5), (4, -3), (-4, 3), (4, 3)):
        d.point((cx + hx, cy + hy), fill=dark)
    # a jagged bite of a mouth and mean eyes
    d.rectangle([cx - 4, cy + 1, cx + 4, cy + 3], fill=INK)
    for tx in range(cx - 4, cx + 5, 2):
        d.point((tx, cy + 1 + (k % 2)), fill=WHITE)
    d.rectangle([cx - 4, cy - 3, cx - 2, cy - 1], fill=WHITE)
    d.rectangle([cx + 2, cy - 3, cx + 4, cy - 1], fill=WHITE)
    d.point((cx - 3, cy - 2), fill=INK)
    d.point((cx + 3, cy - 2), fill=INK)
    d.line([cx - 5, cy - 5, cx - 2, cy - 4], fill=INK)
    d.line([cx + 5, cy - 5, cx + 2, cy - 4], fill=INK)
    # crumbs falling off below it
    d.point((cx - 2 + k % 3, ZH - 2), fill=dark)
    return finish(img)


def ritz_sprites(art):
    art.sprite("spr_ritz", [ritz_body(k) for k in range(4)], scale=S, origin=feet(ZW, ZH), fps=8,
               bbox=(3 * S, 1 * S, (ZW - 3) * S - 1, (ZH - 2) * S - 1), sheet="enemies")


# ---------------------------------------------------------------- scarab and its bomb

SHELL = (rgb("7ee0e8"), rgb("2a9cb4"), rgb("165a78"))
GOLD = rgb("f0c040")
SW, SH = 22, 16


def scarab_body(k, mood="walk"):
    light, body, dark = SHELL
    img, d = canvas(SW, SH)
    if mood == "walk":
        for i, lx in enumerate((6, 10, 14)):
            off = (k + i) % 2
            d.line([lx, SH - 4, lx - 1 + 2 * off, SH - 1], fill=INK)
    top = 3 + (k % 2 if mood == "walk" else 0)
    d.ellipse([3, top, SW - 6, SH - 3], fill=body)
    d.ellipse([4, top + 4, SW - 7, SH - 3], fill=dark)
    d.ellipse([4, top, SW - 7, SH - 5], fill=body)
    d.line([11, top + 1, 11, SH - 4], fill=dark)          # the split of the wing cases
    d.line([6, top + 2, 8, top + 1], fill=light)
    d.ellipse([SW - 8, top + 3, SW - 2, SH - 4], fill=dark)   # head
    d.line([SW - 3, top + 5, SW, top + 3], fill=GOLD)          # mandibles
    d.line([SW - 3, SH - 5, SW, SH - 4], fill=GOLD)
    if mood == "spun":
        dizzy_eyes(d, SW - 6, top + 5, gap=2)
    else:
        eye_whites(d, SW - 6, top + 4, w=2, h=2, gap=1)
    return finish(img)


def bomb_body(k, warn):
    light, body, dark = SHELL
    img, d = canvas(SW, SH)
    shell = rgb("ff5040") if warn and k % 2 else body
    d.ellipse([4, 4, SW - 5, SH - 1], fill=shell)          # on its back, legs in the air
    d.chord([4, 4, SW - 5, SH - 1], 0, 180, fill=dark)
    d.ellipse([5, 5, SW - 6, SH - 3], fill=shell)
    d.line([7, 6, 9, 5], fill=light)
    for i, lx in enumerate((7, 11, 15)):
        wig = (k + i) % 2
        d.line([lx, 5, lx - 1 + 2 * wig, 1], fill=INK)
    d.rectangle([SW // 2 - 1, SH - 5, SW // 2 + 1, SH - 3], fill=GOLD)   # the ticking core
    if warn:
        d.point((SW // 2, SH - 4), fill=WHITE)
    return finish(img)


def scarab_sprites(art):
    origin = feet(SW, SH)
    art.sprite("spr_scarab", [scarab_body(k) for k in range(4)], scale=S, origin=origin, fps=10, sheet="enemies")
    art.sprite("spr_scarab_walk_eyes", [pupils(SW, SH, SW - 5, 7, gap=3)], scale=S, origin=origin, fps=1,
               mask="none", sheet="enemies")
    art.sprite("spr_scarab_spun", [scarab_body(0, "spun")], scale=S, origin=origin, fps=1, mask="none",
               sheet="enemies")
    # the flip: squash up, a half-turn, land on its back
    upright = scarab_body(0, "still")
    flip = [squash(upright, 1.1, 0.8), squash(upright, 0.9, 1.1), squash(bomb_body(0, False), 1.0, 0.6),
            squash(bomb_body(0, False), 1.1, 0.9), bomb_body(0, False)]
    art.sprite("spr_scarab_flip", flip, scale=S, origin=origin, fps=12, bbox=(5 * S, 4 * S, (SW - 5) * S - 1,
               SH * S - 1), sheet="enemies")
    art.sprite("spr_scarab_bomb", [bomb_body(k, False) for k in range(2)], scale=S, origin=origin, fps=6,
               mask="none", sheet="enemies")
    art.sprite("spr_scarab_bomb_edge", [bomb_body(k, True) for k in range(2)], scale=S, origin=origin, fps=12,
               mask="none", sheet="enemies")


def build(art):
    lip_sprites(art)
    ball_sprites(art)
    fly_sprites(art)
    rodger_sprites(art)
    ritz_sprites(art)
    scarab_sprites(art)
