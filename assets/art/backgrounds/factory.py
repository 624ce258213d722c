"""The factory behind the third act: a brick hall with tall windows, gears turning against each
other, two rows of conveyor machines, great pipes and the machinery in front; on side B the hall
stands open to the city at night and the same steel has gone purple in the moonlight.

    spr_bg_factory_farback         0 the hall's back wall (side A); 1 silhouette
    spr_bg_factory_gear            0 side A, 1 side B, 2 silhouette (turned about its centre)
    spr_bg_factory_belt_0          the belt's tread, drawn squashed; _overlay its silhouette
    spr_bg_factory_belt_1          the rollers under a belt (turning); _overlay silhouettes
    spr_bg_factory_belt_2          the housing behind a belt with its signal lamps; _overlay silhouettes
    spr_bg_factory_pipes           0 side A, 1 side B, 2 silhouette
    spr_bg_factory_front_left      machinery in front, left; 0 A, 1 B, 2 silhouette
    spr_bg_factory_front_right     the same on the right
    spr_bg_factory_b_sky           side B's night sky
    spr_bg_kraxtown_farback_b      side B: the city at night; 1 the buildings without their windows
    spr_bg_factory_glass           the grid of the hall's glass, tiled over the view faintly
"""
import math
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _bgkit import H, building, gradient, silhouette, windows

STEEL_A = (rgb("7a8494"), rgb("5c6474"), rgb("9aa4b2"))     # body, shade, light
STEEL_B = (rgb("6a5a8a"), rgb("4e4270"), rgb("8c7cae"))
BELT_W = 64


def recolour(img, src, dst):
    """The same drawing in another steel: each colour of the A palette becomes its B twin."""
    a = np.asarray(img).copy()
    for s, t in zip(src, dst):
        hit = np.all(a[:, :, :3] == s[:3], axis=2) & (a[:, :, 3] > 0)
        a[hit, :3] = t[:3]
    return Image.fromarray(a, "RGBA")


def sided(img):
    """Frames 0 side A, 1 side B, 2 silhouette."""
    return [img, recolour(img, STEEL_A, STEEL_B), silhouette(img)]


def hall_wall():
    w = 520
    img, d = canvas(w, H)
    brick, mortar, dark = rgb("6e4a44"), rgb("5a3c38"), rgb("4a3230")
    d.rectangle([0, 0, w - 1, H - 1], fill=brick)
    for y in range(0, H, 6):
        d.line([0, y, w - 1, y], fill=mortar)
        off = 0 if (y // 6) % 2 == 0 else 6
        for x in range(off, w, 12):
            d.line([x, y, x, y + 5], fill=mortar)
    for x in range(30, w, 110):                           # tall windows with their glazing bars
        d.rectangle([x - 2, 28, x + 52, 200], fill=dark)
        d.rectangle([x, 30, x + 50, 198], fill=rgb("8aa0b8"))
        d.rectangle([x, 30, x + 50, 60], fill=rgb("a8bccc"))
        for gx in range(x, x + 51, 10):
            d.line([gx, 30, gx, 198], fill=rgb("4a4a5a"))
        for gy in range(30, 199, 14):
            d.line([x, gy, x + 50, gy], fill=rgb("4a4a5a"))
        d.pieslice([x - 2, 14, x + 52, 44], 180, 360, fill=dark)
    for y in (8, 214):                                    # girders along the wall
        d.rectangle([0, y, w - 1, y + 7], fill=rgb("4a4e5a"))
        for x in range(0, w, 16):
            d.line([x, y, x + 8, y + 7], fill=rgb("3a3e4a"))
            d.line([x + 8, y + 7, x + 16, y], fill=rgb("3a3e4a"))
    return img


def gear(r=46, teeth=14):
    body, shade, light = STEEL_A
    size = 2 * r + 12
    img, d = canvas(size, size)
    c = size // 2
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rr = r + 5 if (k % 4) in (1, 2) else r
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d.polygon(pts, fill=body)
    disc(d, c, c, r - 8, shade)
    disc(d, c, c, r - 12, body)
    for k in range(6):                                    # spokes with holes between
        a = 2 * math.pi * k / 6 + math.pi / 6
        disc(d, c + int((r - 24) * math.cos(a)), c + int((r - 24) * math.sin(a)), 7, (0, 0, 0, 0))
    disc(d, c, c, 10, light)
    disc(d, c, c, 4, shade)
    return artkit.outline(img)


def belt_tread():
    img, d = canvas(BELT_W, 32)
    d.rectangle([0, 0, BELT_W - 1, 31], fill=rgb("3a3a44"))
    for x in range(0, BELT_W, 8):
        d.rectangle([x, 0, x + 3, 31], fill=rgb("50505c"))
    return img


def belt_rollers(frame):
    """Rollers just under the tread (the tread itself lies over art rows 22 to 33)."""
    img, d = canvas(BELT_W, 64)
    y = 36
    for cx in (8, 32, 56):
        disc(d, cx, y, 5, rgb("5c6474"))
        a = frame * math.pi / 4
        for k in range(2):                                # the spoke shows the turn
            aa = a + k * math.pi
            d.line([cx, y, cx + 4 * math.cos(aa), y + 4 * math.sin(aa)], fill=rgb("9aa4b2"))
        disc(d, cx, y, 1, rgb("2a2a34"))
    return img


def belt_housing(frame):
    img, d = canvas(BELT_W, 64)
    d.rectangle([0, 33, BELT_W - 1, 42], fill=rgb("4a5060"))
    d.line([0, 42, BELT_W - 1, 42], fill=rgb("3a3e4a"))
    for lx in (6, 54):                                    # legs to the floor
        d.rectangle([lx, 42, lx + 4, 63], fill=rgb("3e4452"))
    d.rectangle([24, 4, 40, 18], fill=rgb("5c6474"))      # a press over the belt
    d.rectangle([20, 0, 44, 5], fill=rgb("7a8494"))
    d.rectangle([29, 18, 35, 18 + (3 if frame % 4 == 1 else 1)], fill=rgb("9aa4b2"))
    lamp = rgb("f04a3a") if frame % 4 < 2 else rgb("3af06a")
    disc(d, 32, 10, 2, lamp)
    return img


def pipes():
    w = 740
    img, d = canvas(w, H)
    body, shade, light = STEEL_A
    for y, th in ((52, 16), (150, 22)):                   # long pipes across the hall
        d.rectangle([0, y, w - 1, y + th], fill=body)
        d.line([0, y + 2, w - 1, y + 2], fill=light)
        d.rectangle([0, y + th - 4, w - 1, y + th], fill=shade)
        for x in range(40, w, 90):                        # flanges
            d.rectangle([x, y - 3, x + 5, y + th + 3], fill=shade)
    rng = random.Random(4)
    for x in range(70, w, 140):                           # risers with valves
        top = rng.choice((52, 150))
        d.rectangle([x, top, x + 12, H - 1], fill=body)
        d.line([x + 2, top, x + 2, H - 1], fill=light)
        d.rectangle([x + 9, top, x + 12, H - 1], fill=shade)
        vy = rng.randrange(top + 30, H - 30)
        disc(d, x + 6, vy, 8, rgb("c8402a"))
        d.line([x - 2, vy, x + 14, vy], fill=rgb("e8604a"), width=2)
    return artkit.outline(img)


def front(left):
    w = 420
    img, d = canvas(w, H)
    body, shade, light = STEEL_A
    x0 = 0 if left else w - 70
    d.rectangle([x0, 40, x0 + 64, H - 1], fill=body)      # a tall tank
    d.pieslice([x0, 10, x0 + 64, 70], 180, 360, fill=body)
    d.rectangle([x0 + 50, 40, x0 + 64, H - 1], fill=shade)
    d.line([x0 + 6, 40, x0 + 6, H - 1], fill=light)
    for y in range(60, H, 36):
        d.rectangle([x0, y, x0 + 64, y + 3], fill=shade)
    gx = x0 + 20
    d.rectangle([gx, 150, gx + 24, 180], fill=rgb("2a2e3a"))   # its gauge
    disc(d, gx + 12, 165, 9, rgb("e8e4d0"))
    d.line([gx + 12, 165, gx + 18, 159], fill=rgb("c8402a"))
    if not left:                                          # a ladder up the right tank
        for y in range(60, H, 8):
            d.line([x0 - 8, y, x0 - 2, y], fill=shade)
        d.line([x0 - 8, 50, x0 - 8, H - 1], fill=shade)
        d.line([x0 - 2, 50, x0 - 2, H - 1], fill=shade)
    return artkit.outline(img)


def night_sky():
    img = gradient(240, H, [(0, rgb("140c2a")), (0.6, rgb("2a1a4a")), (1, rgb("4a2a62"))])
    d = artkit.ImageDraw.Draw(img)
    rng = random.Random(9)
    for _ in range(70):
        d.point((rng.randrange(240), rng.randrange(180)), fill=rgb("e8e0ff") if rng.random() < 0.5 else rgb("9a8ac8"))
    disc(d, 180, 50, 14, rgb("f4eed8"))                   # the moon
    disc(d, 186, 46, 12, rgb("2a1a4a"))
    return [img]


def night_city():
    w = 480
    img, d = canvas(w, H)
    rng = random.Random(17)
    x = 0
    while x < w:
        bw, bh = rng.randrange(14, 30), rng.randrange(40, 130)
        building(d, x, H - bh, bw, H - 1, rgb("3a2a5a"), rgb("2e2250"))
        windows(d, rng, x, H - bh, bw, H - 1, rgb("ffe08a"), None, lit=0.25, step=(5, 7))
        x += bw + rng.randrange(0, 3)
    # Frame 1 covers the buildings but not their windows: under the full haze only the lights glow.
    a = np.asarray(img)
    lit = np.all(a[:, :, :3] == rgb("ffe08a")[:3], axis=2)
    cover = a.copy()
    solid = (a[:, :, 3] > 0) & ~lit
    cover[solid] = (255, 255, 255, 255)
    cover[~solid] = 0
    return [img, Image.fromarray(cover, "RGBA")]


def glass():
    frames = []
    for k in range(2):
        img, d = canvas(64, 64)
        d.rectangle([0, 0, 63, 1], fill=rgb("ffffff"))
        d.rectangle([0, 0, 1, 63], fill=rgb("ffffff"))
        if k == 1:                                        # the streaks of light on the panes
            for s in range(0, 64, 16):
                d.line([s, 63, s + 16, 47], fill=rgb("ffffff"))
        frames.append(img)
    return frames


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds_factory", trim=True)
    wall = hall_wall()
    art.sprite("spr_bg_factory_farback", [wall, silhouette(wall)], **bg)
    g = gear()
    art.sprite("spr_bg_factory_gear", sided(g), **dict(bg, origin=(g.width // 2, g.height // 2), trim=False))
    tread = belt_tread()
    art.sprite("spr_bg_factory_belt_0", [tread], **dict(bg, trim=False))
    art.sprite("spr_bg_factory_belt_0_overlay", [silhouette(tread)], **dict(bg, trim=False))
    rollers = [belt_rollers(k) for k in range(4)]
    belt = dict(bg, fps=8, trim=False)
    art.sprite("spr_bg_factory_belt_1", rollers, **belt)
    art.sprite("spr_bg_factory_belt_1_overlay", [silhouette(r) for r in rollers], **belt)
    housing = [belt_housing(k) for k in range(4)]
    art.sprite("spr_bg_factory_belt_2", housing, **belt)
    art.sprite("spr_bg_factory_belt_2_overlay", [silhouette(h) for h in housing], **belt)
    art.sprite("spr_bg_factory_pipes", sided(pipes()), **bg)
    art.sprite("spr_bg_factory_front_left", sided(front(True)), **bg)
    art.sprite("spr_bg_factory_front_right", sided(front(False)), **bg)
    art.sprite("spr_bg_factory_b_sky", night_sky(), **bg)
    art.sprite("spr_bg_kraxtown_farback_b", night_city(), **bg)
    art.sprite("spr_bg_factory_glass", glass(), **dict(bg, trim=False))
