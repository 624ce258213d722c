"""The mall behind the second act: a glass-roofed atrium seen from the ground floor, the gallery of
the upper floor with its shoppers walking past, and on side B the same mall decked out for the
holidays on a winter evening.

    spr_bg_mall_sky        0 day through the glass roof, 1 winter dusk (side B)
    spr_bg_mall            0 the atrium: roof trusses, upper shops, gallery, ground-floor shops; 1 silhouette
    spr_bg_mall_bars       0 the gallery's glass railing, drawn in front of the shoppers; 1 silhouette
    spr_bg_mall_guy        shoppers (frame 1 glides on a scooter and does not bob); _overlay silhouettes
    spr_bg_xmas_1          side B: garlands and baubles hung across the atrium; 1 silhouette
    spr_bg_xmas            side B: the big tree and the gift piles in front; 1 silhouette
"""
import random

import artkit
from artkit import canvas, disc, rgb
from _bgkit import H, gradient, silhouette
from _glyphs import draw_letters

MALL_W = 600                  # art pixels: 2400 px, enough for the widest room at factor 0.9
GALLERY = 140                 # the gallery floor's top row, where the shoppers' feet are
SIGNS = ("SHOES", "TOYS", "GAMES", "PIZZA", "BOOKS", "TECH", "DONUTS", "HATS", "MUSIC", "SPORT")


def skies():
    day = gradient(120, H, [(0, rgb("78c0f0")), (0.5, rgb("a8daf6")), (1, rgb("e4f4fa"))])
    dusk = gradient(120, H, [(0, rgb("1a2250")), (0.45, rgb("34407a")), (0.8, rgb("6a6aa4")), (1, rgb("9a88b8"))])
    d = artkit.ImageDraw.Draw(dusk)
    rng = random.Random(31)
    for _ in range(60):                                   # snow drifting past the glass
        x, y = rng.randrange(120), rng.randrange(H)
        d.point((x, y), fill=rgb("eef2ff") if rng.random() < 0.6 else rgb("b8c4ec"))
    return [day.resize((480, H)), dusk.resize((480, H))]


def roof(d, w):
    """The glass roof: steel arches with the sky showing between them."""
    steel, light = rgb("8aa4a8"), rgb("b4cccc")
    for x in range(-20, w + 40, 48):
        d.arc([x, -30, x + 48, 60], 180, 360, fill=steel, width=3)
        d.line([x + 24, 0, x + 24, 40], fill=steel, width=2)
    d.rectangle([0, 40, w - 1, 47], fill=steel)
    d.line([0, 41, w - 1, 41], fill=light)


def shopfront(d, rng, x, top, w, h, sign, floor_colour):
    """One shop: a wall, an awning in a bright colour, a lit window and a sign over it."""
    awning = [rgb(c) for c in ("e85a5a", "3ab0c8", "f0b43a", "7ac84a", "b46ad0", "f07aa8")][rng.randrange(6)]
    wall, trim = rgb("efe2c8"), rgb("d2c2a4")
    d.rectangle([x, top, x + w - 1, top + h - 1], fill=wall)
    d.rectangle([x, top, x + 2, top + h - 1], fill=trim)
    d.rectangle([x + w - 3, top, x + w - 1, top + h - 1], fill=trim)
    sy = top + 4
    d.rectangle([x + 6, sy, x + w - 7, sy + 11], fill=rgb("3a3450"))
    draw_letters(d, sign, x + w // 2 - len(sign) * 3, sy + 2, 1, lambda r: rgb("ffe890"))
    ay = sy + 15
    for k in range(0, w - 8, 8):                          # a striped awning
        d.rectangle([x + 4 + k, ay, x + 7 + k, ay + 6], fill=awning)
        d.rectangle([x + 8 + k, ay, x + 11 + k, ay + 6], fill=rgb("fbf4e4"))
    d.rectangle([x + 4, ay + 7, x + w - 5, ay + 8], fill=artkit.shift(awning, -0.25))
    wy = ay + 11
    d.rectangle([x + 6, wy, x + w - 7, top + h - 1], fill=rgb("fff2c4"))
    d.rectangle([x + 6, wy, x + w - 7, wy + 2], fill=rgb("ffe0a0"))
    d.rectangle([x + w // 2 - 6, wy + 6, x + w // 2 + 5, top + h - 1], fill=rgb("c8b48a"))   # the door
    for k in range(3):                                    # goods in the window
        gx = x + 9 + k * 7
        if gx + 5 < x + w // 2 - 7:
            d.rectangle([gx, top + h - 10 - rng.randrange(6), gx + 4, top + h - 4], fill=awning)
    d.rectangle([x, top + h, x + w - 1, top + h + 1], fill=floor_colour)


def sign_for(rng, w):
    """A shop name that fits its sign board (6 art pixels a letter)."""
    fits = [s for s in SIGNS if len(s) * 6 <= w - 16]
    return fits[rng.randrange(len(fits))]


def atrium():
    img, d = canvas(MALL_W, H)
    rng = random.Random(8)
    roof(d, MALL_W)
    d.rectangle([0, 48, MALL_W - 1, GALLERY - 1], fill=rgb("e6d8bc"))          # upper floor wall
    x = 4
    while x < MALL_W:
        w = rng.randrange(54, 78)
        shopfront(d, rng, x, 62, w, GALLERY - 62, sign_for(rng, w), rgb("c8b494"))
        px = x + w + 1                                    # a pillar between each pair of shops
        d.rectangle([px, 48, px + 7, GALLERY - 1], fill=rgb("d8ccb0"))
        d.rectangle([px + 6, 48, px + 7, GALLERY - 1], fill=rgb("bcae90"))
        x += w + 10
    d.rectangle([0, GALLERY, MALL_W - 1, GALLERY + 9], fill=rgb("b8a888"))    # gallery slab
    d.line([0, GALLERY, MALL_W - 1, GALLERY], fill=rgb("d8c8a8"))
    d.rectangle([0, GALLERY + 10, MALL_W - 1, H - 1], fill=rgb("dccfb4"))      # ground floor
    x = 20
    while x < MALL_W:
        w = rng.randrange(60, 84)
        shopfront(d, rng, x, GALLERY + 22, w, 70, sign_for(rng, w), rgb("bcae90"))
        x += w + 14
    for ex in (150, 430):                                 # escalators up to the gallery
        d.polygon([(ex, H - 30), (ex + 60, GALLERY + 10), (ex + 70, GALLERY + 10), (ex + 10, H - 30)],
                  fill=rgb("9aa8ac"))
        for k in range(0, 60, 4):
            d.point((ex + 5 + k, H - 32 - k * (H - 40 - GALLERY) // 60), fill=rgb("6a7a80"))
    d.rectangle([0, H - 30, MALL_W - 1, H - 1], fill=rgb("cfc2a6"))            # the tiled floor far away
    for x in range(0, MALL_W, 12):
        d.line([x, H - 30, x, H - 1], fill=rgb("c2b498"))
    for px, py in ((60, H - 30), (300, H - 30), (520, H - 30)):                # planters
        d.rectangle([px, py - 8, px + 20, py], fill=rgb("8a6a4a"))
        for k in range(5):
            disc(d, px + 2 + k * 4, py - 12 - (k % 2) * 3, 4, rgb("5aa44a"))
    return img


def railing():
    img, d = canvas(MALL_W, H)
    top = GALLERY - 16
    d.rectangle([0, top + 2, MALL_W - 1, GALLERY + 1], fill=rgb("bfe6ea", 255))   # glass panels
    for x in range(0, MALL_W, 30):
        d.rectangle([x, top, x + 1, GALLERY + 1], fill=rgb("8a9ea4"))
        d.line([x + 6, top + 4, x + 12, top + 10], fill=rgb("eaffff"))             # a glint on each pane
    d.rectangle([0, top - 1, MALL_W - 1, top + 1], fill=rgb("7a8e94"))
    d.line([0, top - 1, MALL_W - 1, top - 1], fill=rgb("b0c4c8"))
    d.rectangle([0, GALLERY + 2, MALL_W - 1, GALLERY + 9], fill=rgb("a89878"))
    return img


GUY_W, GUY_H = 24, 44


def shopper(k):
    """A shopper, drawn facing left (the game mirrors them); frame 1 rides a scooter."""
    img, d = canvas(GUY_W, GUY_H)
    rng = random.Random(50 + k)
    skin = [rgb(c) for c in ("f0c8a0", "c89470", "8a5a3a", "f4d4b4")][k % 4]
    shirt = [rgb(c) for c in ("e0504a", "3a8ad0", "f0c040", "6ab44a", "b060c8", "f08a3a")][k % 6]
    legs = [rgb(c) for c in ("3a4a6a", "5a4a3a", "2a2a3a")][k % 3]
    hair = [rgb(c) for c in ("3a2a1a", "e0c060", "8a3a1a", "1a1a1a")][(k + 1) % 4]
    cx = GUY_W // 2
    foot = GUY_H - 1 if k != 1 else GUY_H - 7
    d.rectangle([cx - 4, foot - 12, cx - 1, foot], fill=legs)
    d.rectangle([cx + 1, foot - 12, cx + 4, foot], fill=legs)
    d.rectangle([cx - 5, foot - 26, cx + 5, foot - 12], fill=shirt)
    d.rectangle([cx - 7, foot - 24, cx - 6, foot - 14], fill=shirt)
    d.rectangle([cx + 6, foot - 24, cx + 7, foot - 14], fill=shirt)
    disc(d, cx, foot - 32, 5, skin)
    d.rectangle([cx - 5, foot - 38, cx + 5, foot - 35], fill=hair)
    d.point((cx - 2, foot - 32), fill=artkit.OUTLINE)
    if k == 1:                                            # the scooter under him
        d.rectangle([cx - 8, GUY_H - 6, cx + 8, GUY_H - 5], fill=rgb("5a5a6a"))
        d.line([cx - 7, GUY_H - 6, cx - 7, foot - 24], fill=rgb("8a8a9a"))
        disc(d, cx - 7, GUY_H - 3, 2, rgb("2a2a3a"))
        disc(d, cx + 7, GUY_H - 3, 2, rgb("2a2a3a"))
    elif rng.random() < 0.7:                              # a shopping bag
        bag = [rgb(c) for c in ("f0e0a0", "e86a8a", "8ad0e0")][k % 3]
        d.rectangle([cx + 6, foot - 14, cx + 11, foot - 7], fill=bag)
        d.line([cx + 7, foot - 16, cx + 10, foot - 16], fill=artkit.OUTLINE)
    return artkit.outline(img)


def garlands():
    w = 740
    img, d = canvas(w, H)
    green, dark = rgb("2a8a4a"), rgb("1a6a3a")
    rng = random.Random(12)
    for x0 in range(-40, w, 120):
        pts = [(x0 + t, 20 + int(22 * (1 - ((t - 60) / 60) ** 2))) for t in range(0, 121, 4)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            d.line([ax, ay, bx, by], fill=green, width=4)
            d.line([ax, ay + 2, bx, by + 2], fill=dark)
        for t in range(10, 120, 22):
            bx, by = pts[t // 4]
            c = [rgb(c) for c in ("e8403a", "f0c040", "3ab0e0", "e8e8f0")][rng.randrange(4)]
            d.line([bx, by, bx, by + 8], fill=rgb("c0a060"))
            disc(d, bx, by + 12, 4, c)
            d.point((bx - 1, by + 10), fill=rgb("ffffff"))
    return img


def tree_and_gifts():
    w = 800
    img, d = canvas(w, H)
    rng = random.Random(21)
    for cx in (200, 610):
        base = H - 6
        for k, (half, top) in enumerate(((70, base - 60), (56, base - 110), (40, base - 152), (24, base - 186))):
            d.polygon([(cx - half, top + 60), (cx, top), (cx + half, top + 60)], fill=rgb("2a7a46"))
            d.polygon([(cx, top), (cx + half, top + 60), (cx + half // 3, top + 60)], fill=rgb("1e6236"))
            for _ in range(6):                            # baubles and lights
                bx = cx + rng.randrange(-half + 10, half - 10)
                by = top + rng.randrange(30, 56)
                disc(d, bx, by, 3, [rgb(c) for c in ("e8403a", "f0c040", "3ab0e0", "f4f4ff")][rng.randrange(4)])
        d.rectangle([cx - 8, base - 6, cx + 7, base], fill=rgb("6a4a2a"))
        star = [(cx, base - 210), (cx + 5, base - 200), (cx + 14, base - 198), (cx + 7, base - 192),
                (cx + 9, base - 182), (cx, base - 188), (cx - 9, base - 182), (cx - 7, base - 192),
                (cx - 14, base - 198), (cx - 5, base - 200)]
        d.polygon(star, fill=rgb("ffe35a"))
        for gx in range(cx - 90, cx + 90, 26):            # gifts round its foot
            gw, gh = rng.randrange(16, 24), rng.randrange(12, 22)
            c = [rgb(c) for c in ("e85a5a", "3a8ad0", "f0b43a", "b060c8", "6ab44a")][rng.randrange(5)]
            d.rectangle([gx, base - gh, gx + gw, base], fill=c)
            d.rectangle([gx + gw // 2 - 1, base - gh, gx + gw // 2 + 1, base], fill=rgb("fff0c0"))
            d.rectangle([gx, base - gh // 2 - 1, gx + gw, base - gh // 2 + 1], fill=rgb("fff0c0"))
    return artkit.outline(img)


def build(art):
    bg = dict(scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds_mall", trim=True)
    art.sprite("spr_bg_mall_sky", skies(), **bg)
    mall = atrium()
    art.sprite("spr_bg_mall", [mall, silhouette(mall)], **bg)
    bars = railing()
    art.sprite("spr_bg_mall_bars", [bars, silhouette(bars)], **bg)
    guys = [shopper(k) for k in range(6)]
    guy = dict(bg, origin=(GUY_W // 2, 0), trim=False)
    art.sprite("spr_bg_mall_guy", guys, **guy)
    art.sprite("spr_bg_mall_guy_overlay", [silhouette(g) for g in guys], **guy)
    hang = garlands()
    art.sprite("spr_bg_xmas_1", [hang, silhouette(hang)], **bg)
    tree = tree_and_gifts()
    art.sprite("spr_bg_xmas", [tree, silhouette(tree)], **bg)
