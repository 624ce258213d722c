"""New York behind the city rounds, in parallax layers, and side B's same city at sunset.

Every building layer has a second frame, its white silhouette, that the game tints with the haze
colour to push it into the distance; the layers stay soft and low in contrast so the play field
reads in front of them.

    spr_bg_kraxtown_sky        0 day sky, 1 day sky (drawn), 2 warm glow over the horizon
    spr_bg_kraxtown_clouds     a strip of clouds that wraps
    spr_bg_kraxtown_farback    the far skyline with its landmarks; _farback_sunset the same at dusk
    spr_bg_kraxtown_back       the middle skyline (both sides)
    spr_bg_kraxtown_mid        the near rooftops with water tanks and fire escapes
    spr_bg_kraxtown_billboard  a rooftop billboard; _billboard_wiz the Wizard's own
    bgr_city_sunset_sky        the sunset sky with its sun
    bgr_city_sunset            0 all three rows, 1..3 the rows from far to near; _overlays their silhouettes
    bgr_city_sunset_dome_empty the domed tower on the sunset skyline; _dome and _dome_wizard the
                               pictures on its glass, frame for frame in the same place
    spr_fog_single             a soft band of mist, drawn magnified and filtered
    spr_fog, spr_fog_1         the pieces of mist along the bottom of a room (size, and the pictures)
"""
import math
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _glyphs import draw_letters
from _bgkit import H, FACADES, building, gradient, hazed, nudge, silhouette, windows

# ---- skies and clouds

def day_sky():
    w = 480
    day = gradient(w, H, [(0, rgb("4a90e0")), (0.35, rgb("6aaaec")), (0.7, rgb("9ccaf2")), (1, rgb("d6ecf8"))])
    glow = np.zeros((H, w, 4), np.uint8)
    glow[:, :, :3] = (255, 236, 196)
    glow[:, :, 3] = (np.clip(np.linspace(-0.6, 1, H), 0, 1) ** 1.6 * 255).astype(np.uint8)[:, None]
    return [day, day, Image.fromarray(glow, "RGBA")]


def clouds():
    w, h = 480, 72
    img, d = canvas(w, h)
    rng = random.Random(140)
    body, shade = rgb("ffffff"), rgb("dce8f4")
    for cx in range(20, w, 95):
        cx += rng.randrange(-10, 20)
        cy = rng.randrange(26, 46)
        puffs = [(cx + k * rng.randrange(7, 11), cy - rng.randrange(0, 10), rng.randrange(6, 12)) for k in range(5)]
        for px, py, r in puffs:                          # shade first, the body over it one pixel higher
            disc(d, px % w, py + 2, r, shade)
        for px, py, r in puffs:
            disc(d, px % w, py, r, body)
    a = np.asarray(img).copy()
    a[h - 12:] = 0
    return [Image.fromarray(a, "RGBA")]


def sunset_sky():
    w = 480
    img = gradient(w, H, [(0, rgb("2c1a52")), (0.28, rgb("5a2474")), (0.52, rgb("b23a6e")),
                          (0.72, rgb("ee6a52")), (0.88, rgb("ffa25a")), (1, rgb("ffd27a"))])
    d = artkit.ImageDraw.Draw(img)
    cx, cy, r = 300, 124, 40
    disc(d, cx, cy, r + 6, rgb("ffb86a"))
    disc(d, cx, cy, r, rgb("ffe890"))
    disc(d, cx - 6, cy - 8, r - 12, rgb("fff2b4"))
    for k, y in enumerate(range(cy + 6, cy + r + 1, 7)):  # the sun sinks through bands of haze
        d.rectangle([cx - r - 6, y, cx + r + 6, y + 1 + k // 2], fill=rgb("ffa25a"))
    rng = random.Random(77)
    for _ in range(40):                                   # the first stars up high
        x, y = rng.randrange(w), rng.randrange(4, 70)
        d.point((x, y), fill=rgb("c8b4e8") if rng.random() < 0.7 else rgb("ffffff"))
    return [img]


# ---- skylines

def water_tank(d, x, top, wood, ink):
    """The wooden tanks on New York roofs: a barrel on legs under a cone."""
    d.line([x + 1, top, x + 1, top - 3], fill=ink)
    d.line([x + 6, top, x + 6, top - 3], fill=ink)
    d.rectangle([x, top - 11, x + 7, top - 4], fill=wood)
    d.line([x, top - 8, x + 7, top - 8], fill=ink)
    d.polygon([(x - 1, top - 11), (x + 3, top - 15), (x + 4, top - 15), (x + 8, top - 11)], fill=ink)


def landmark_spire(d, x, base, body, shade):
    """A stepped tower with a mast, the tallest thing on the far skyline."""
    steps = [(26, 70), (20, 96), (14, 118), (8, 132), (4, 140)]
    for w, h in steps:
        l = x + (26 - w) // 2
        d.rectangle([l, base - h, l + w - 1, base], fill=body)
        d.rectangle([l + w - 2, base - h, l + w - 1, base], fill=shade)
    d.line([x + 13, base - 140, x + 13, base - 160], fill=body)


def landmark_crown(d, x, base, body, shade):
    """A tower whose crown steps in arches to a needle."""
    d.rectangle([x, base - 104, x + 17, base], fill=body)
    d.rectangle([x + 15, base - 104, x + 17, base], fill=shade)
    for k in range(4):
        r = 9 - k * 2
        d.pieslice([x + 9 - r, base - 104 - k * 6 - r, x + 8 + r, base - 104 - k * 6 + r], 180, 360, fill=body)
    d.line([x + 8, base - 128, x + 8, base - 140], fill=body)


def skyline_far(width, seed, body, shade, glow, base=236, landmarks=True):
    img, d = canvas(width, H)
    rng = random.Random(seed)
    x = -rng.randrange(0, 10)
    while x < width:
        w, h = rng.randrange(12, 30), rng.randrange(30, 92)
        building(d, x, base - h, w, H - 1, body, shade)
        if rng.random() < 0.35:
            d.line([x + w // 2, base - h, x + w // 2, base - h - rng.randrange(4, 14)], fill=body)
        for wy in range(base - h + 5, H - 4, 8):          # faint floors
            d.line([x + 2, wy, x + w - 4, wy], fill=glow)
        x += w + rng.randrange(0, 3)
    if landmarks:
        landmark_spire(d, int(width * 0.3), base, body, shade)
        landmark_crown(d, int(width * 0.72), base, body, shade)
    return img


def skyline_back(width, seed, body, shade, edge, window_dark, window_lit, height=H):
    img, d = canvas(width, height)
    rng = random.Random(seed)
    x = -rng.randrange(0, 10)
    while x < width:
        w, h = rng.randrange(16, 36), rng.randrange(50, 130)
        top = 246 - h
        f = FACADES[rng.randrange(len(FACADES))]
        b, sh, e = nudge(body, f), nudge(shade, f), nudge(edge, f)
        building(d, x, top, w, height - 1, b, sh, e)
        if rng.random() < 0.3:                            # a setback: a narrower block on top
            iw = w // 2
            building(d, x + w // 4, top - 12, iw, top, b, sh, e)
        windows(d, rng, x, top, w, height - 1, window_lit, window_dark, lit=0.12)
        x += w + rng.randrange(0, 4)
    return img


def fire_escape(d, x, top, bottom, ink):
    """Landings with railings down a front, a ladder between each pair."""
    for k, y in enumerate(range(top + 10, bottom - 8, 16)):
        d.rectangle([x, y, x + 10, y], fill=ink)
        d.line([x, y - 3, x + 10, y - 3], fill=ink)
        d.line([x, y - 3, x, y], fill=ink)
        d.line([x + 10, y - 3, x + 10, y], fill=ink)
        lx = x + (2 if k % 2 == 0 else 7)
        d.line([lx, y + 1, lx, y + 13], fill=ink)


def skyline_mid(width, seed, pal, height=H):
    body, shade, edge, wdark, wlit, wood, ink = pal
    img, d = canvas(width, height)
    rng = random.Random(seed)
    x = -rng.randrange(0, 10)
    while x < width:
        w, h = rng.randrange(26, 48), rng.randrange(56, 150)
        top = H - 24 - h
        f = FACADES[rng.randrange(len(FACADES))]
        building(d, x, top, w, height - 1, nudge(body, f), nudge(shade, f), nudge(edge, f))
        d.rectangle([x - 1, top, x + w, top + 1], fill=nudge(edge, f))          # cornice
        windows(d, rng, x, top + 4, w, height - 1, wlit, wdark, lit=0.16, step=(6, 8), size=(3, 4))
        if rng.random() < 0.45:
            water_tank(d, x + rng.randrange(3, max(4, w - 10)), top, wood, ink)
        elif rng.random() < 0.4:
            d.line([x + w // 3, top, x + w // 3, top - rng.randrange(8, 20)], fill=ink)   # antenna
        if rng.random() < 0.5:
            fire_escape(d, x + 3, top, height - 1, ink)
        x += w + rng.randrange(1, 5)
    return img


# ---- billboards

def billboard(wizard):
    w = 560
    img, d = canvas(w, H)
    ink, steel = rgb("3a4660"), rgb("56647e")
    bx, by, bw, bh = 190, 116, 104, 52
    d.rectangle([bx - 8, by + bh + 10, bx + bw + 8, H - 1], fill=rgb("66789a"))      # the building under it
    d.rectangle([bx + bw - 4, by + bh + 10, bx + bw + 8, H - 1], fill=rgb("5a6c8e"))
    d.line([bx - 8, by + bh + 10, bx + bw + 8, by + bh + 10], fill=rgb("7a8cac"))
    for lx in (bx + 10, bx + bw // 2, bx + bw - 12):                                 # legs and bracing
        d.rectangle([lx, by + bh, lx + 2, by + bh + 10], fill=steel)
    d.line([bx + 10, by + bh + 10, bx + bw // 2, by + bh], fill=steel)
    d.line([bx + bw // 2, by + bh + 10, bx + bw - 12, by + bh], fill=steel)
    d.rectangle([bx - 2, by - 2, bx + bw + 1, by + bh + 1], fill=ink)
    if wizard:
        d.rectangle([bx, by, bx + bw - 1, by + bh - 1], fill=rgb("6a3aa8"))
        d.polygon([(bx + 10, by + 42), (bx + 26, by + 6), (bx + 42, by + 42)], fill=rgb("3a1e6a"))  # his hat
        d.rectangle([bx + 6, by + 40, bx + 46, by + 44], fill=rgb("3a1e6a"))
        for sx, sy in ((bx + 24, by + 20), (bx + 30, by + 32)):
            d.point([(sx, sy), (sx - 1, sy), (sx + 1, sy), (sx, sy - 1), (sx, sy + 1)], fill=rgb("ffe35a"))
        draw_letters(d, "WIZ", bx + 52, by + 10, 2, lambda r: rgb("ffe35a") if r < 8 else rgb("ffb43a"))
        draw_letters(d, "TV", bx + 60, by + 30, 2, lambda r: rgb("f0e8ff"))
    else:
        d.rectangle([bx, by, bx + bw - 1, by + bh - 1], fill=rgb("ffd84a"))
        d.rectangle([bx, by + bh - 8, bx + bw - 1, by + bh - 1], fill=rgb("f0a030"))
        disc(d, bx + 24, by + 25, 16, rgb("e8560a"))                                  # a ZOK, beaming
        disc(d, bx + 20, by + 20, 5, rgb("ff8a4a"))
        d.rectangle([bx + 17, by + 22, bx + 19, by + 26], fill=ink)
        d.rectangle([bx + 27, by + 22, bx + 29, by + 26], fill=ink)
        d.rectangle([bx + 20, by + 31, bx + 28, by + 32], fill=ink)
        d.line([bx + 24, by + 9, bx + 28, by + 3], fill=ink)
        draw_letters(d, "ZOK", bx + 48, by + 8, 2, lambda r: rgb("c8321e"))
        draw_letters(d, "POP", bx + 48, by + 26, 2, lambda r: rgb("3a4660"))
    for lx in range(bx + 8, bx + bw, 24):                                              # the lamps over it
        d.rectangle([lx, by - 6, lx + 3, by - 3], fill=steel)
    return hazed(artkit.outline(img, colour=ink), rgb("89a1b2"), 0.35)


# ---- the sunset skyline

SUNSET_W = 760
DOME_X, DOME_Y, DOME_R = 266, 132, 40        # art pixels in the dome's picture, before its offset


def sunset_rows():
    rows = []
    rng = random.Random(5)
    specs = [  # body, shade, rim, windows lit, lit share, base row, height range, widths
        (rgb("b0507a"), rgb("a24872"), rgb("f08a74"), rgb("f4a87a"), 0.05, 230, (30, 90), (16, 34)),
        (rgb("8a4276"), rgb("7e3a6e"), rgb("e07a72"), rgb("f6b87a"), 0.08, 246, (50, 120), (22, 40)),
        (rgb("6c3468"), rgb("622e60"), rgb("c86a70"), rgb("f4c27e"), 0.10, H - 14, (60, 140), (28, 50)),
    ]
    for body, shade, rim, lit_c, lit, base, (hmin, hmax), (wmin, wmax) in specs:
        img, d = canvas(SUNSET_W, H)
        x = -rng.randrange(0, 8)
        while x < SUNSET_W:
            w, h = rng.randrange(wmin, wmax), rng.randrange(hmin, hmax)
            top = base - h
            building(d, x, top, w, H - 1, body, shade)
            d.line([x + w - 1, top, x + w - 1, H - 1], fill=rim)           # the low sun catches the right edges
            d.line([x, top, x + w - 1, top], fill=rim)
            windows(d, rng, x, top, w, H - 1, lit_c, None, lit=lit, step=(5, 7))
            if base > 240 and w > 24 and rng.random() < 0.35:
                water_tank(d, x + 4, top, shade, artkit.shift(shade, -0.3))
            elif rng.random() < 0.3:
                d.line([x + w // 2, top, x + w // 2, top - rng.randrange(6, 16)], fill=body)
                d.point((x + w // 2, top - 17), fill=rgb("ff4a4a"))         # aircraft light
            x += w + rng.randrange(0, 4)
        rows.append(img)
    whole = rows[0]
    for r in rows[1:]:
        whole = artkit.paste(whole, r, 0, 0)
    return [whole] + rows


DOME_BOX = (DOME_X - DOME_R - 1, DOME_Y - DOME_R - 1, DOME_X + DOME_R + 2, DOME_Y + 2)  # what the pictures cover


def dome_mask():
    yy, xx = np.mgrid[0:H, 0:DOME_X + DOME_R + 40]
    return ((xx - DOME_X) ** 2 + (yy - DOME_Y) ** 2 <= (DOME_R - 2) ** 2) & (yy <= DOME_Y)


def dome_tower():
    w = DOME_X + DOME_R + 40
    img, d = canvas(w, H)
    body, shade, rim = rgb("9a4a78"), rgb("8a4270"), rgb("f08a74")
    d.rectangle([DOME_X - 30, DOME_Y, DOME_X + 29, H - 1], fill=body)
    d.rectangle([DOME_X + 20, DOME_Y, DOME_X + 29, H - 1], fill=shade)
    d.line([DOME_X + 29, DOME_Y, DOME_X + 29, H - 1], fill=rim)
    d.rectangle([DOME_X - DOME_R - 4, DOME_Y - 2, DOME_X + DOME_R + 3, DOME_Y + 4], fill=rgb("7a3a6a"))
    d.pieslice([DOME_X - DOME_R, DOME_Y - DOME_R, DOME_X + DOME_R, DOME_Y + DOME_R], 180, 360, fill=rgb("4a3a78"))
    rng = random.Random(9)
    windows(d, rng, DOME_X - 28, DOME_Y + 8, 48, H - 1, rgb("ffc46a"), None, lit=0.25, step=(6, 8))
    d.line([DOME_X, DOME_Y - DOME_R, DOME_X, DOME_Y - DOME_R - 14], fill=body)
    d.point((DOME_X, DOME_Y - DOME_R - 15), fill=rgb("ff4a4a"))
    return img


def dome_glass(img):
    """The dome's ribs and shine, over whatever picture its glass shows."""
    d = artkit.ImageDraw.Draw(img)
    rib = rgb("3a2450")
    d.arc([DOME_X - DOME_R, DOME_Y - DOME_R, DOME_X + DOME_R, DOME_Y + DOME_R], 180, 360, fill=rib)
    for k in (-2, -1, 1, 2):
        rx = int(DOME_R * abs(k) / 2.6)
        d.arc([DOME_X - rx, DOME_Y - DOME_R, DOME_X + rx, DOME_Y + DOME_R], 180 if k < 0 else 270,
              270 if k < 0 else 360, fill=rib)
    d.line([DOME_X - DOME_R, DOME_Y - 14, DOME_X + DOME_R, DOME_Y - 14], fill=rib)
    d.line([DOME_X, DOME_Y - DOME_R, DOME_X, DOME_Y], fill=rib)
    d.arc([DOME_X - DOME_R + 6, DOME_Y - DOME_R + 6, DOME_X + DOME_R - 6, DOME_Y + DOME_R - 6], 200, 240,
          fill=rgb("ffffff", 160))
    return img


def dome_picture(paint):
    """One picture on the glass: paint(draw) draws it on a blank, the dome's outline keeps it in."""
    w = DOME_X + DOME_R + 40
    pic, d = canvas(w, H)
    paint(d)
    a = np.asarray(pic).copy()
    a[~dome_mask()] = 0
    return dome_glass(Image.fromarray(a, "RGBA")).crop(DOME_BOX)


def picture_fill(colour):
    return lambda d: d.rectangle([DOME_X - DOME_R, DOME_Y - DOME_R, DOME_X + DOME_R, DOME_Y], fill=colour)


def dome_pictures():
    X, Y = DOME_X, DOME_Y
    ink = rgb("1c1438")

    def zok(d):
        picture_fill(rgb("3aa8e0"))(d)
        disc(d, X, Y - 6, 22, rgb("e8560a"))
        d.rectangle([X - 8, Y - 16, X - 5, Y - 10], fill=ink)
        d.rectangle([X + 5, Y - 16, X + 8, Y - 10], fill=ink)
        d.rectangle([X - 6, Y - 4, X + 6, Y - 2], fill=ink)

    def money(d):
        picture_fill(rgb("2e9a4a"))(d)
        draw_letters(d, "$", X - 8, Y - 32, 3, lambda r: rgb("ffe35a"))

    def heart(d):
        picture_fill(rgb("f06aa0"))(d)
        disc(d, X - 8, Y - 22, 9, rgb("ffffff"))
        disc(d, X + 8, Y - 22, 9, rgb("ffffff"))
        d.polygon([(X - 17, Y - 19), (X + 17, Y - 19), (X, Y - 2)], fill=rgb("ffffff"))

    def bars(d):
        for k, c in enumerate(("ffffff", "ffe35a", "3ae0e0", "4ae04a", "e04ae0", "e0403a", "3a4ae0")):
            x0 = X - DOME_R + k * (2 * DOME_R) // 7
            d.rectangle([x0, Y - DOME_R, x0 + (2 * DOME_R) // 7, Y], fill=rgb(c))

    def star(d):
        picture_fill(rgb("2a3a9a"))(d)
        pts = [(X + (18 if k % 2 == 0 else 7) * math.sin(k * math.pi / 5),
                Y - 16 - (18 if k % 2 == 0 else 7) * math.cos(k * math.pi / 5)) for k in range(10)]
        d.polygon(pts, fill=rgb("ffe35a"))

    def hi(d):
        picture_fill(rgb("ff8a3a"))(d)
        draw_letters(d, "HI!", X - 18, Y - 26, 2, lambda r: rgb("ffffff"))

    def wizard_face(d):
        picture_fill(rgb("5a2a9a"))(d)
        disc(d, X, Y - 8, 14, rgb("f0c8a0"))
        d.polygon([(X - 20, Y - 18), (X, Y - 44), (X + 20, Y - 18)], fill=rgb("3a1e6a"))
        d.rectangle([X - 5, Y - 12, X - 3, Y - 9], fill=ink)
        d.rectangle([X + 3, Y - 12, X + 5, Y - 9], fill=ink)
        d.polygon([(X - 12, Y - 2), (X + 12, Y - 2), (X, Y + 8)], fill=rgb("e8e8f0"))

    def wizard_laugh(d):
        picture_fill(rgb("3a1e6a"))(d)
        draw_letters(d, "HA", X - 14, Y - 34, 2, lambda r: rgb("c8f04a"))
        draw_letters(d, "HA", X - 14, Y - 16, 2, lambda r: rgb("c8f04a"))

    def wizard_hat(d):
        picture_fill(rgb("6a3aa8"))(d)
        d.polygon([(X - 24, Y - 6), (X + 4, Y - 40), (X + 24, Y - 6)], fill=rgb("2a1450"))
        for sx, sy in ((X - 4, Y - 22), (X + 8, Y - 14)):
            d.rectangle([sx - 1, sy - 1, sx + 1, sy + 1], fill=rgb("ffe35a"))

    def wizard_zok(d):
        picture_fill(rgb("c8f04a"))(d)
        disc(d, X, Y - 6, 20, rgb("5a2a9a"))
        d.rectangle([X - 8, Y - 14, X - 4, Y - 12], fill=rgb("ff3a3a"))
        d.rectangle([X + 4, Y - 14, X + 8, Y - 12], fill=rgb("ff3a3a"))
        d.polygon([(X - 10, Y - 22), (X + 2, Y - 44), (X + 12, Y - 22)], fill=rgb("2a1450"))

    # The glass shows them through the evening haze, so they never outshine the play field.
    plain = [hazed(dome_picture(p), rgb("ba2e60"), 0.25) for p in (zok, money, heart, bars, star, hi)]
    wizard = [hazed(dome_picture(p), rgb("ba2e60"), 0.25) for p in (wizard_face, wizard_laugh, wizard_hat, wizard_zok)]
    return plain, wizard


# ---- mist

def mist_band():
    """Soft mist in the lower half, wrapping left to right: built at full size, magnified filtered."""
    w, h = 960, 270
    x = np.arange(w)[None, :] / w * 2 * math.pi
    y = np.arange(h)[:, None] / h
    ripple = 0.5 + 0.25 * np.sin(3 * x + 0.5) + 0.15 * np.sin(7 * x + 2.0) + 0.1 * np.sin(13 * x)
    centre = 0.74 - 0.08 * np.sin(2 * x + 1.0)
    band = np.exp(-((y - centre) / (0.12 + 0.06 * ripple)) ** 2)
    a = np.zeros((h, w, 4), np.uint8)
    a[:, :, :3] = (236, 244, 255)
    a[:, :, 3] = (np.clip(band * (0.55 + 0.45 * ripple), 0, 1) * 255).astype(np.uint8)
    return [Image.fromarray(a, "RGBA")]


FOG_W, FOG_H = 96, 48                     # one piece of the bottom mist, art pixels


def fog_pieces():
    frames = []
    levels = [rgb("e8f0ff", 90), rgb("e8f0ff", 170), rgb("f4f8ff", 255)]
    for k in range(4):
        rng = random.Random(300 + k)
        img, d = canvas(FOG_W, FOG_H)
        for level, grow in ((0, 6), (1, 3), (2, 0)):       # three steps of density, outermost first
            for _ in range(7):
                cx, cy = rng.randrange(-6, FOG_W + 6), rng.randrange(16, 30)
                r = rng.randrange(8, 14) + grow
                d.ellipse([cx - r * 1.6, cy - r, cx + r * 1.6, cy + r], fill=levels[level])
            d.rectangle([0, 30 - grow, FOG_W - 1, FOG_H - 1], fill=levels[level])
        frames.append(img)
    return frames


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds", trim=True)
    art.sprite("spr_bg_kraxtown_sky", day_sky(), **bg)
    art.sprite("spr_bg_kraxtown_clouds", clouds(), **bg)

    far = skyline_far(480, 1, rgb("b0c4dc"), rgb("a2b6d0"), rgb("bccde2"))
    far_sunset = skyline_far(480, 1, rgb("d86c8a"), rgb("c85e80"), rgb("e07e92"))
    back = skyline_back(600, 2, rgb("8aa0c0"), rgb("7a90b2"), rgb("9cb2d0"), rgb("7c92b4"), rgb("e6e0b8"), height=300)
    mid = skyline_mid(700, 3, (rgb("5e7294"), rgb("506486"), rgb("7488aa"), rgb("4a5c80"), rgb("f2d890"),
                               rgb("7a6258"), rgb("3a4664")), height=330)
    for name, img in (("spr_bg_kraxtown_farback", far), ("spr_bg_kraxtown_farback_sunset", far_sunset),
                      ("spr_bg_kraxtown_back", back), ("spr_bg_kraxtown_mid", mid)):
        art.sprite(name, [img, silhouette(img)], **bg)
    art.sprite("spr_bg_kraxtown_billboard", [billboard(False)], **bg)
    art.sprite("spr_bg_kraxtown_billboard_wiz", [billboard(True)], **bg)

    art.sprite("bgr_city_sunset_sky", sunset_sky(), **bg)
    rows = sunset_rows()
    art.sprite("bgr_city_sunset", rows, **bg)
    art.sprite("bgr_city_sunset_overlays", [silhouette(r) for r in rows], **bg)
    art.sprite("bgr_city_sunset_dome_empty", [dome_glass(dome_tower())], **bg)
    plain, wizard = dome_pictures()
    # Only the glass is stored; the origin puts it back over the tower's dome.
    glass = dict(bg, origin=(-4 * DOME_BOX[0], -4 * DOME_BOX[1]))
    art.sprite("bgr_city_sunset_dome", plain, **glass)
    art.sprite("bgr_city_sunset_dome_wizard", wizard, **glass)

    art.sprite("spr_fog_single", mist_band(), smooth=True, **dict(bg, scale=1))
    fog = dict(bg, origin=(0, FOG_H * 4 // 2))
    art.sprite("spr_fog", fog_pieces()[:1], **fog)
    art.sprite("spr_fog_1", fog_pieces(), **fog)
