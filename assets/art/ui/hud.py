"""The side panel of a round: background, the frame around TV and panel (by partner), the shield
meter and its icon, the ZOK counter bomb with its burning fuse, and the off-screen ZOK markers.

The panel is 512x1080 drawn at x 1408; positions below are in art pixels (4 px) from its top-left.
"""
import math

import numpy as np

import artkit
from artkit import canvas, disc, rgb
from _glyphs import draw_letters

W, H = 128, 270                     # 512 x 1080
TV_H = 97                           # the TV window: rows 0..96 (386 px) stay clear
PANEL = rgb("2c2440")
PANEL_LIGHT = rgb("3c3258")
PANEL_DARK = rgb("1c1630")
WELL = rgb("120e1e")
STEEL = rgb("8c90a8")
STEEL_LIGHT = rgb("c8ccdc")
ACCENT = {0: (rgb("e0463a"), rgb("8e2620")), 1: (rgb("3ab864"), rgb("207840"))}   # frame 0: hero, 1: Durodod

# boxes the HUD draws into (art pixels, inclusive), from the controller's text and meter positions
TOP_BOX = (38, 180, 123, 199)       # top dollars, text at (1580, 734)
CASH_BOX = (38, 205, 123, 225)      # dollars, text at (1575, 835); sparkles x 162..454, y 834..897
METER = (6, 237)                    # spr_ui_meter at (1433, 950)
ICON = (89, 232)                    # spr_ui_meter_icon at (1765, 928)
BOMB = (17, 73)                     # spr_ui_bomb at (1478, 294)


def write(d, text, x, y, colour, cell=1):
    draw_letters(d, text, x, y, cell, lambda r: colour, space=4)


def well(d, box):
    l, t, r, b = box
    d.rectangle([l - 1, t - 1, r + 1, b + 1], fill=PANEL_DARK)
    d.rectangle(box, fill=WELL)
    d.line([l - 1, b + 1, r + 1, b + 1], fill=PANEL_LIGHT)


def background():
    img, d = canvas(W, H)
    d.rectangle([0, TV_H, W - 1, H - 1], fill=PANEL)
    for y in range(TV_H + 4, H, 8):                                  # riveted plates
        d.line([3, y, W - 4, y], fill=PANEL_DARK)
        d.line([3, y + 1, W - 4, y + 1], fill=PANEL_LIGHT)
        for x in range(6, W - 4, 20):
            d.point((x + (y // 8 % 2) * 10, y + 4), fill=PANEL_LIGHT)
    write(d, "ZOKS", 72, 118, rgb("ffc531"), 2)
    write(d, "LEFT", 72, 136, rgb("ffc531"), 2)
    well(d, TOP_BOX)
    well(d, CASH_BOX)
    write(d, "TOP", 8, TOP_BOX[1] + 6, rgb("ff6a5a"), 1)
    write(d, "CASH", 6, CASH_BOX[1] + 7, rgb("7cf05a"), 1)
    well(d, (METER[0] - 1, METER[1] - 1, METER[0] + 80, METER[1] + 14))
    return img


def border(kind):
    light, dark = ACCENT[kind]
    img, d = canvas(W, H)
    d.rectangle([0, 0, W - 1, H - 1], outline=STEEL)                 # outer frame
    d.rectangle([1, 1, W - 2, H - 2], outline=dark)
    d.rectangle([0, 0, 2, H - 1], fill=STEEL)                        # left post against the play view
    d.line([2, 0, 2, H - 1], fill=STEEL_LIGHT)
    d.rectangle([3, TV_H - 3, W - 1, TV_H], fill=STEEL)              # bezel under the TV
    d.line([3, TV_H - 3, W - 1, TV_H - 3], fill=STEEL_LIGHT)
    d.rectangle([3, TV_H - 2, W - 1, TV_H - 1], fill=light)
    for x in range(8, W, 16):
        d.point((x, TV_H - 1), fill=dark)
    d.rectangle([W - 3, 0, W - 1, H - 1], fill=STEEL)
    d.rectangle([3, 0, W - 4, 1], fill=STEEL)
    d.rectangle([3, H - 3, W - 4, H - 1], fill=STEEL)
    d.line([3, H - 3, W - 4, H - 3], fill=light)
    return img


def meter():
    shape, d = canvas(80, 14)
    # tinted green by the game; a mid grey so the empty bar reads as empty, not as a full green one
    d.rounded_rectangle([0, 0, 79, 13], radius=4, fill=rgb("5c5c5c"))
    fill, f = canvas(80, 14)
    f.rounded_rectangle([1, 1, 78, 12], radius=3, fill=rgb("38d8ff"))
    f.rectangle([2, 2, 77, 4], fill=rgb("b8f4ff"))
    f.rectangle([2, 10, 77, 11], fill=rgb("1c8ce0"))
    for x in range(6, 78, 8):
        f.line([x, 5, x - 2, 9], fill=rgb("7ce8ff"))
    return [shape, fill]


def meter_overlay():
    img, d = canvas(80, 14)
    d.rounded_rectangle([0, 0, 79, 13], radius=4, outline=STEEL_LIGHT)
    d.line([4, 1, 75, 1], fill=rgb("ffffff"))
    for x in (20, 40, 60):
        d.line([x, 2, x, 11], fill=(255, 255, 255, 90))
    return artkit.outline(img)


def shield(fill, mark):
    img, d = canvas(24, 26)
    d.polygon([(2, 2), (21, 2), (21, 12), (12, 24), (2, 12)], fill=fill)
    if mark:
        d.polygon([(5, 5), (18, 5), (18, 12), (12, 20), (5, 12)], fill=rgb("38d8ff"))
        d.rectangle([10, 8, 13, 15], fill=rgb("ffffff"))
        d.rectangle([8, 10, 15, 13], fill=rgb("ffffff"))
    return artkit.outline(img)


def meter_icon():
    base = shield(STEEL, False)
    mark, d = canvas(24, 26)
    mark = artkit.paste(mark, shield(STEEL, True), 0, 0)
    a = np.asarray(mark).copy()
    a[np.all(a == np.array(STEEL, np.uint8), axis=2)] = 0                # frame 1: the emblem alone
    flash = shield(rgb("ffffff"), False)
    return [base, artkit.Image.fromarray(a, "RGBA"), flash]


# the fuse of the ZOK counter, from its free end to the socket on the bomb (art pixels in spr_ui_bomb)
FUSE_PATH = [(30, 2), (40, 1), (50, 3), (56, 9), (57, 16), (52, 21), (46, 24)]
BOMB_C, BOMB_R = (25, 47), 25


def bomb(shine_only=False):
    img, d = canvas(62, 72)
    cx, cy = BOMB_C
    if shine_only:
        d.rectangle([cx - 14, cy - 15, cx - 10, cy - 13], fill=(255, 255, 255, 200))
        d.rectangle([cx - 16, cy - 12, cx - 14, cy - 8], fill=(255, 255, 255, 200))
        return img
    disc(d, cx, cy, BOMB_R, rgb("3a3454"))
    d.chord([cx - BOMB_R, cy - BOMB_R, cx + BOMB_R, cy + BOMB_R], 10, 170, fill=rgb("262038"))
    disc(d, cx - 9, cy - 9, 5, rgb("5a5478"))
    d.polygon([(40, 28), (47, 21), (52, 26), (45, 33)], fill=STEEL)        # the socket
    d.line([(41, 29), (47, 23)], fill=STEEL_LIGHT)
    return artkit.outline(img)


def fuse_points(n=200):
    pts = []
    for (x0, y0), (x1, y1) in zip(FUSE_PATH, FUSE_PATH[1:]):
        for i in range(n // len(FUSE_PATH)):
            t = i / (n // len(FUSE_PATH))
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    pts.append(FUSE_PATH[-1])
    return pts


def fuse_frames(n=16):
    """Frame i: the fuse burnt down by i / n, the rest from the spark to the socket."""
    pts = fuse_points()
    out = []
    for i in range(n):
        img, d = canvas(62, 72)
        keep = pts[int(len(pts) * i / n):]
        for x, y in keep:
            d.rectangle([round(x), round(y), round(x) + 1, round(y) + 1], fill=rgb("c8a070"))
        for x, y in keep[::9]:
            d.point((round(x), round(y)), fill=rgb("8a6a40"))
        out.append(artkit.outline(img))
    return out


def spark_frames():
    out = []
    for k in range(4):
        img, d = canvas(13, 13)
        r = [3, 5, 4, 6][k]
        for a in range(0, 360, 45):
            ex = 6 + r * math.cos(math.radians(a + 20 * k))
            ey = 6 + r * math.sin(math.radians(a + 20 * k))
            d.line([6, 6, round(ex), round(ey)], fill=rgb("ffb020"))
        disc(d, 6, 6, 2, rgb("fff6a0"))
        d.point((6, 6), fill=rgb("ffffff"))
        out.append(img)
    return out


def hey(direction):
    frames = []
    for k in range(2):
        img, d = canvas(18, 13)
        fill = rgb("ffe84a") if k == 0 else rgb("ff6a3a")
        if direction == "R":
            d.polygon([(1, 2), (11, 2), (16, 6), (11, 10), (1, 10)], fill=fill)
            write(d, "!", 6, 3, artkit.OUTLINE)
        else:
            d.polygon([(16, 2), (6, 2), (1, 6), (6, 10), (16, 10)], fill=fill)
            write(d, "!", 11, 3, artkit.OUTLINE)
        frames.append(artkit.outline(img))
    return frames


def build(art):
    ui = dict(scale=4, fps=10, mask="none", sheet="hud")
    art.sprite("spr_ui_meter_bg", [background()], origin=(0, 0), **ui)
    art.sprite("spr_ui_border", [border(0), border(1)], origin=(0, 0), **ui)
    art.sprite("spr_ui_meter", meter(), origin=(0, 0), **ui)
    art.sprite("spr_ui_meter_overlay", [meter_overlay()], origin=(4, 4), **ui)
    art.sprite("spr_ui_meter_icon", meter_icon(), origin=(0, 0), **ui)
    art.sprite("spr_ui_bomb", [bomb(), bomb(shine_only=True)], origin=(0, 0), **ui)
    art.sprite("spr_ui_bomb_fuse", fuse_frames(), origin=(0, 0), **ui)
    art.sprite("spr_ui_bombSpark", spark_frames(), origin=(26, 26), **{**ui, "fps": 20})
    art.sprite("spr_heyL", hey("L"), origin=(36, 26), **ui)
    art.sprite("spr_heyR", hey("R"), origin=(36, 26), **ui)
