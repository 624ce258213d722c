"""The outskirts, where the Wizard's tower stands: a storm sky over bare mountains, a sea of
clouds below, ruined towers leaning in the distance and rocks hanging in the air. Side A at dusk
under violet clouds, side B under a burning red sky. Every layer has frames 0 (side A), 1 (side B)
and 2 (its silhouette, for the haze).

    spr_bg_outskirts_sky, _mountains, _mountains_closer, _clouds_top0..2, _clouds_bottom0..2,
    _tower0, _tower1, _rock0, _rock1
"""
import math
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _bgkit import H, gradient, silhouette

# Each layer is drawn in side A's colours; side B maps them by this table (nearest A colour wins).
A_TO_B = {
    "2a2048": "3a1010", "3e2e62": "5a1a14", "5a4480": "8a2a1a", "7a62a0": "b84a2a", "a08ac0": "e0804a",
    "c8b8e0": "f8c070", "4a3a6a": "6a2418", "342850": "4a1812", "6a5a8a": "9a3a24", "e8e0f4": "ffe0a0",
}


def to_side_b(img):
    a = np.asarray(img).copy()
    src = np.array([rgb(k)[:3] for k in A_TO_B], np.int32)
    dst = np.array([rgb(v)[:3] for v in A_TO_B.values()], np.int32)
    solid = a[:, :, 3] > 0
    px = a[solid][:, :3].astype(np.int32)
    nearest = np.argmin(((px[:, None, :] - src[None, :, :]) ** 2).sum(axis=2), axis=1)
    out = a[solid]
    out[:, :3] = dst[nearest]
    a[solid] = out
    return Image.fromarray(a, "RGBA")


def sided(img):
    return [img, to_side_b(img), silhouette(img)]


def sky():
    img = gradient(480, H, [(0, rgb("2a2048")), (0.45, rgb("3e2e62")), (0.8, rgb("5a4480")), (1, rgb("7a62a0"))])
    d = artkit.ImageDraw.Draw(img)
    rng = random.Random(3)
    for _ in range(30):
        d.point((rng.randrange(480), rng.randrange(90)), fill=rgb("c8b8e0"))
    return img


def ridge(w, h, seed, peaks, body, shade, snow=None):
    img, d = canvas(w, h)
    rng = random.Random(seed)
    xs = sorted(rng.randrange(0, w) for _ in range(peaks))
    pts = [(0, h - 1)]
    for x in xs:
        pts.append((x - rng.randrange(20, 50), h - rng.randrange(20, h // 3)))
        pts.append((x, rng.randrange(10, h // 2)))
    pts += [(w - 1, h - rng.randrange(20, h // 3)), (w - 1, h - 1)]
    d.polygon(pts, fill=body)
    for (x0, y0), (x1, y1) in zip(pts[1:-2], pts[2:-1]):   # the shaded faces on the right of each peak
        if y1 > y0:
            d.polygon([(x0, y0), (x1, y1), (x1, h - 1), (x0 + (x1 - x0) // 3, h - 1)], fill=shade)
    if snow:
        for x, y in pts[2:-2:2]:
            d.polygon([(x, y), (x - 6, y + 8), (x + 6, y + 8)], fill=snow)
    return img


def cloud_band(w, h, seed, body, shade, top):
    """A band of cloud whose free edge billows; puffs wrap round so the band tiles left to right."""
    img, d = canvas(w, h)
    rng = random.Random(seed)
    edge = int(h * 0.45)
    for cx in range(-10, w + 10, 18):
        r = rng.randrange(h // 8 + 4, h // 4 + 6)
        reach = rng.randrange(0, h // 4)
        cy = edge + reach if top else h - edge - reach
        for k in (0, w, -w):
            disc(d, cx + k, cy + (3 if top else -3), r, shade)
        for k in (0, w, -w):
            disc(d, cx + k, cy, r, body)
    if top:
        d.rectangle([0, 0, w - 1, edge], fill=body)
    else:
        d.rectangle([0, h - edge, w - 1, h - 1], fill=body)
    return img


def ruined_tower(tall, seed):
    w, h = 40, tall
    img, d = canvas(w, h)
    rng = random.Random(seed)
    body, shade, light = rgb("4a3a6a"), rgb("342850"), rgb("6a5a8a")
    d.rectangle([8, 20, 31, h - 1], fill=body)
    d.rectangle([26, 20, 31, h - 1], fill=shade)
    d.line([9, 20, 9, h - 1], fill=light)
    for y in range(30, h - 10, 22):                        # dark windows
        d.rectangle([15, y, 19, y + 7], fill=rgb("2a2048"))
    top = [(8, 20)]                                        # a broken crown
    for x in range(8, 32, 4):
        top.append((x, 20 - rng.randrange(0, 14)))
    top.append((31, 20))
    d.polygon(top, fill=body)
    return artkit.outline(img)


def rock(w, h, seed):
    img, d = canvas(w, h)
    rng = random.Random(seed)
    body, shade, light = rgb("5a4480"), rgb("3e2e62"), rgb("7a62a0")
    top = [(0, h // 3)] + [(x, rng.randrange(0, h // 4)) for x in range(4, w - 4, 8)] + [(w - 1, h // 3)]
    d.polygon(top + [(w * 3 // 4, h - 10), (w // 2, h - 1), (w // 4, h - 12)], fill=body)
    d.polygon([(w // 2, h // 3), (w - 1, h // 3), (w * 3 // 4, h - 10), (w // 2, h - 1)], fill=shade)
    for x, y in top[1:-1]:
        d.line([x - 3, y + 1, x + 3, y + 1], fill=light)
    d.line([w // 3, h // 2, w // 3 + 6, h // 2 + 6], fill=rgb("2a2048"))
    return artkit.outline(img)


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds_outskirts", trim=True)
    art.sprite("spr_bg_outskirts_sky", sided(sky())[:2], **dict(bg, trim=False))
    art.sprite("spr_bg_outskirts_mountains",
               sided(ridge(240, 150, 1, 5, rgb("5a4480"), rgb("4a3a6a"), rgb("c8b8e0"))), **bg)
    art.sprite("spr_bg_outskirts_mountains_closer",
               sided(ridge(300, 140, 2, 6, rgb("3e2e62"), rgb("342850"))), **bg)
    tops = (("a08ac0", "7a62a0", 60), ("7a62a0", "6a5a8a", 54), ("6a5a8a", "5a4480", 48))
    for i, (body, shade, h) in enumerate(tops):
        art.sprite(f"spr_bg_outskirts_clouds_top{i}",
                   sided(cloud_band(320, h, 10 + i, rgb(body), rgb(shade), True)), **dict(bg, trim=False))
    bottoms = (("c8b8e0", "a08ac0", 90), ("a08ac0", "7a62a0", 110), ("e8e0f4", "c8b8e0", 170))
    for i, (body, shade, h) in enumerate(bottoms):
        art.sprite(f"spr_bg_outskirts_clouds_bottom{i}",
                   sided(cloud_band(320, h, 20 + i, rgb(body), rgb(shade), False)), **dict(bg, trim=False))
    tower = dict(bg, origin=(20, 0), trim=False)
    for i, tall in enumerate((150, 120)):
        t = ruined_tower(tall, 30 + i)
        art.sprite(f"spr_bg_outskirts_tower{i}", sided(t), **dict(tower, origin=(20, tall)))
    for i, (w, h) in enumerate(((60, 40), (84, 52))):
        r = rock(w, h, 40 + i)
        art.sprite(f"spr_bg_outskirts_rock{i}", sided(r), **dict(bg, origin=(w // 2, h // 2), trim=False))
