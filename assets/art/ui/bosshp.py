"""The Wizard's hit points in the side panel, drawn over the shield meter at (1398, 915): a plate with
three stars for the Wizard, or three towers in the outskirts. Frame k has k of them knocked out
(frame 3: all gone)."""
import math

import artkit
from artkit import canvas, rgb
from _glyphs import bits

W, H = 130, 32                      # 520 x 128, from 10 px left of the panel over the meter and its icon
PLATE = rgb("3a2458")
PLATE_LIGHT = rgb("5a3a88")
PLATE_DARK = rgb("1c1230")
STEEL = rgb("8c90a8")
STEEL_LIGHT = rgb("c8ccdc")
LABEL = rgb("d8b4ff")
LIT = rgb("ffd84a")
LIT_LIGHT = rgb("fff4b0")
OUT = rgb("4a3e5a")
TOWER = rgb("b8a890")
TOWER_DARK = rgb("7a6a58")
ROOF = rgb("c83a2e")


def write(d, text, x, y, colour):
    for ch in text:
        b = bits(ch)
        for gy, row in enumerate(b):
            for gx, on in enumerate(row):
                if on:
                    d.point((x + gx, y + gy), fill=colour)
        x += len(b[0]) + 1


def plate(label):
    img, d = canvas(W, H)
    d.rounded_rectangle([4, 1, W - 3, H - 2], radius=4, fill=STEEL)
    d.rounded_rectangle([5, 2, W - 4, H - 3], radius=3, fill=PLATE)
    d.line([8, 3, W - 8, 3], fill=PLATE_LIGHT)
    d.line([8, H - 4, W - 8, H - 4], fill=PLATE_DARK)
    for x in (8, W - 8):
        d.point((x, 6), fill=STEEL_LIGHT)
        d.point((x, H - 7), fill=STEEL_LIGHT)
    write(d, label, 12, 12, LABEL)
    return img, d


def star(d, cx, cy, fill, light):
    r = 6
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((round(cx + rr * math.cos(ang)), round(cy + rr * math.sin(ang))))
    d.polygon(pts, fill=fill)
    if light:
        d.point((cx - 1, cy - 2), fill=light)


def tower(d, cx, cy, standing):
    if standing:
        d.rectangle([cx - 3, cy - 4, cx + 3, cy + 7], fill=TOWER)
        d.line([cx + 3, cy - 4, cx + 3, cy + 7], fill=TOWER_DARK)
        d.polygon([(cx - 5, cy - 4), (cx, cy - 9), (cx + 5, cy - 4)], fill=ROOF)
        d.rectangle([cx - 1, cy - 1, cx, cy + 1], fill=rgb("ffd86a"))
    else:                                          # a stump of rubble
        d.polygon([(cx - 4, cy + 7), (cx - 3, cy + 2), (cx - 1, cy + 4), (cx + 1, cy + 1), (cx + 4, cy + 7)],
                  fill=OUT)


def frames(label, icon):
    out = []
    for lost in range(4):
        img, d = plate(label)
        for i in range(3):
            cx, cy = 66 + 20 * i, H // 2
            d.rectangle([cx - 8, cy - 9, cx + 8, cy + 9], fill=PLATE_DARK)
            icon(d, cx, cy, i < 3 - lost)
        out.append(artkit.outline(img))
    return out


def build(art):
    ui = dict(scale=4, mask="none", fps=1, sheet="hud")
    art.sprite("spr_ui_bosshp", frames("WIZARD", lambda d, x, y, on: star(d, x, y, LIT if on else OUT,
                                                                             LIT_LIGHT if on else None)),
               origin=(0, 0), **ui)
    art.sprite("spr_ui_bosshp_tower", frames("TOWERS", tower), origin=(0, 0), **ui)
