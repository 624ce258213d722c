"""The New York sky behind the city rounds, in parallax layers. Each building layer has a second
frame, its white silhouette, that the game tints with the haze colour to push it into the distance."""
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb

H = 270                                   # 1080 px at scale 4


def silhouette(img):
    a = np.asarray(img).copy()
    solid = a[:, :, 3] > 0
    a[solid] = (255, 255, 255, 255)
    return Image.fromarray(a, "RGBA")


def sky():
    w = 480
    a = np.zeros((H, w, 4), np.uint8)
    top, bottom = np.array(rgb("5aa8f0")[:3]), np.array(rgb("cfe8ff")[:3])
    t = np.linspace(0, 1, H)[:, None]
    a[:, :, :3] = (top * (1 - t) + bottom * t)[:, None, :].astype(np.uint8)
    a[:, :, 3] = 255
    # dithered bands keep the gradient in flat steps, the pixel-art way
    a[:, :, :3] = (a[:, :, :3] // 12) * 12
    day = Image.fromarray(a, "RGBA")
    glow = np.zeros((H, w, 4), np.uint8)
    glow[:, :, :3] = (255, 240, 200)
    glow[:, :, 3] = (np.linspace(0, 255, H) ** 1.5 / 255 ** 0.5).astype(np.uint8)[:, None]
    return [day, day, Image.fromarray(glow, "RGBA")]


def clouds():
    img, d = canvas(480, 60)
    rng = random.Random(140)
    for _ in range(9):
        x, y = rng.randrange(0, 480), rng.randrange(16, 44)
        for k in range(5):
            disc(d, (x + k * 7) % 480, y - (k % 2) * 4, 7 + rng.randrange(5), rgb("ffffff"))
    d.rectangle([0, 50, 479, 59], fill=(0, 0, 0, 0))
    return [img]


def skyline(width, seed, base_y, min_h, max_h, body, shade, window, lit=0.35, ledge=None):
    """A row of buildings standing on row base_y (art pixels), with window grids."""
    img, d = canvas(width, H)
    rng = random.Random(seed)
    x = -rng.randrange(0, 10)
    while x < width:
        w, h = rng.randrange(14, 34), rng.randrange(min_h, max_h)
        top = base_y - h
        d.rectangle([x, top, x + w - 1, H - 1], fill=body)
        d.rectangle([x + w - 3, top, x + w - 1, H - 1], fill=shade)
        if ledge and rng.random() < 0.5:
            d.rectangle([x - 1, top, x + w, top + 1], fill=ledge)
        if rng.random() < 0.3:                                      # water tank on the roof
            d.rectangle([x + 3, top - 6, x + 8, top - 1], fill=shade)
            d.line([x + 3, top - 1, x + 3, top + 1], fill=shade)
        if window is not None:
            for wy in range(top + 4, H - 2, 6):
                for wx in range(x + 3, x + w - 4, 5):
                    on = rng.random() < lit
                    d.rectangle([wx, wy, wx + 2, wy + 3], fill=window if on else shade)
        x += w + rng.randrange(0, 4)
    return img


def fog():
    a = np.zeros((17, 90, 4), np.uint8)
    a[:, :, :3] = 255
    y = np.abs(np.linspace(-1, 1, 17))[:, None]
    x = np.abs(np.linspace(-1, 1, 90))[None, :]
    a[:, :, 3] = (np.clip(1 - y ** 2, 0, 1) * np.clip(1.2 - x ** 4, 0, 1) * 255).astype(np.uint8)
    return [Image.fromarray(a, "RGBA")]


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds", trim=True)
    art.sprite("spr_bg_kraxtown_sky", sky(), **bg)
    art.sprite("spr_bg_kraxtown_clouds", clouds(), **bg)
    far = skyline(480, 1, 230, 40, 110, rgb("a8bcd8"), rgb("98acc8"), None)
    back = skyline(600, 2, 245, 50, 130, rgb("7890b0"), rgb("687ea0"), rgb("c8d8ec"), lit=0.2, ledge=rgb("8ca4c4"))
    mid = skyline(700, 3, H, 60, 150, rgb("50607e"), rgb("46566f"), rgb("c8c090"), lit=0.18, ledge=rgb("64769a"))
    for name, img in (("spr_bg_kraxtown_farback", far), ("spr_bg_kraxtown_back", back), ("spr_bg_kraxtown_mid", mid)):
        art.sprite(name, [img, silhouette(img)], **bg)
    art.sprite("spr_fog_single", fog(), **bg)
