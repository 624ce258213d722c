"""The bonus rooms float in a purple night full of stars; the final climb goes up the shaft of the
Wizard's tower; and the tower itself stands far away behind the tower-event rounds.

    spr_bg_bonus           0 the moon and the glow around it, 1 the deep sky under it
    spr_bg_bonus_stars     a field of stars, some with sparkle crosses
    spr_bg_bonus_clouds_0  a far band of violet clouds; _1 a nearer, brighter one
    spr_bg_tower_shaft     one tile of the shaft's brick wall (it scrolls at half the climb)
    spr_tower              the Wizard's tower: 0 side A, 1 side B, 2 silhouette
"""
import math
import random

import artkit
from artkit import canvas, disc, rgb
from _bgkit import gradient, silhouette

BONUS_W, BONUS_H = 560, 320


def bonus_sky():
    deep = gradient(BONUS_W, BONUS_H, [(0, rgb("140a30")), (0.5, rgb("2a1458")), (1, rgb("4a2478"))])
    glow, d = canvas(BONUS_W, BONUS_H)
    cx, cy = 400, 80
    for r, a in ((60, 40), (46, 70), (36, 110)):
        disc(d, cx, cy, r, rgb("b48ae8", a))
    disc(d, cx, cy, 28, rgb("f4ecff"))
    for x, y, r in ((392, 72, 5), (410, 90, 4), (402, 98, 2)):
        disc(d, x, y, r, rgb("d8c8f0"))
    return [glow, deep]


def stars():
    img, d = canvas(BONUS_W, BONUS_H)
    rng = random.Random(99)
    for _ in range(220):
        x, y = rng.randrange(BONUS_W), rng.randrange(BONUS_H)
        c = rgb("ffffff") if rng.random() < 0.5 else rgb("f8e890")
        d.point((x, y), fill=c)
        if rng.random() < 0.1:
            d.line([x - 2, y, x + 2, y], fill=c)
            d.line([x, y - 2, x, y + 2], fill=c)
    return [img]


def cloud_band(y0, seed, body, shade):
    img, d = canvas(BONUS_W, BONUS_H)
    rng = random.Random(seed)
    for cx in range(-10, BONUS_W + 20, 30):
        r = rng.randrange(14, 26)
        cy = y0 + rng.randrange(-8, 8)
        disc(d, cx, cy + 3, r, shade)
        disc(d, cx, cy, r, body)
    d.rectangle([0, y0 + 8, BONUS_W - 1, BONUS_H - 1], fill=body)
    return [img]


def shaft_tile():
    img, d = canvas(64, 64)
    d.rectangle([0, 0, 63, 63], fill=rgb("3a2a4e"))
    for y in range(0, 64, 8):
        d.line([0, y, 63, y], fill=rgb("2a1e3a"))
        off = 0 if (y // 8) % 2 == 0 else 8
        for x in range(off, 64, 16):
            d.line([x, y, x, y + 7], fill=rgb("2a1e3a"))
            d.point((x + 3, y + 2), fill=rgb("4a3a62"))
    d.rectangle([26, 18, 37, 40], fill=rgb("1a1028"))          # a slit window with a glint of rain
    d.pieslice([26, 12, 37, 24], 180, 360, fill=rgb("1a1028"))
    d.line([30, 22, 28, 34], fill=rgb("5a6a9a"))
    return [img]


def wizard_tower():
    w, h = 32, 130
    img, d = canvas(w, h)
    body, shade, trim = rgb("4a3a6a"), rgb("342850"), rgb("8a6ab8")
    d.rectangle([6, 34, 25, h - 1], fill=body)
    d.rectangle([21, 34, 25, h - 1], fill=shade)
    for y in range(44, h - 6, 18):
        d.rectangle([13, y, 17, y + 7], fill=rgb("f0d060"))     # lit windows
    d.rectangle([3, 30, 28, 35], fill=trim)
    d.polygon([(2, 31), (16, 0), (29, 31)], fill=rgb("5a2a9a"))  # the hat-shaped roof
    d.polygon([(16, 0), (29, 31), (20, 31)], fill=rgb("3a1e6a"))
    for x, y in ((12, 20), (18, 12)):
        d.point((x, y), fill=rgb("ffe35a"))
    a = artkit.outline(img)
    b = a.copy()
    bd = artkit.ImageDraw.Draw(b)
    bd.rectangle([7, 35, 20, h - 1], fill=rgb("6a2a3a"))          # side B: the stone glows red
    for y in range(44, h - 6, 18):
        bd.rectangle([13, y, 17, y + 7], fill=rgb("ff6a3a"))
    return [a, b, silhouette(a)]


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds_bonus", trim=True)
    art.sprite("spr_bg_bonus", bonus_sky(), **bg)
    art.sprite("spr_bg_bonus_stars", stars(), **bg)
    art.sprite("spr_bg_bonus_clouds_0", cloud_band(230, 5, rgb("4a2a7a"), rgb("3a1e62")), **bg)
    art.sprite("spr_bg_bonus_clouds_1", cloud_band(270, 6, rgb("6a3a9a"), rgb("54307e")), **bg)
    art.sprite("spr_bg_tower_shaft", shaft_tile(), **dict(bg, trim=False))
    art.sprite("spr_tower", wizard_tower(), **dict(bg, trim=False))
