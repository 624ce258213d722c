"""The TOP 10 screen's pieces. spr_results_bg: a seamless 32x32 tile the screen drifts diagonally
(frame 0 the results, a dark violet checker of dollar coins; frame 1 the palettes screen, the same
weave in teal with paint drops). spr_results_arrow: the initials cursor, frame 0 the up arrow drawn
above the letter, frame 1 the down arrow below it."""
import numpy as np
from PIL import Image, ImageDraw

import artkit
from artkit import canvas, rgb


def tile(base, check, mark, shine, emblem):
    n = 32
    y, x = np.mgrid[0:n, 0:n]
    a = np.zeros((n, n, 4), np.uint8)
    a[...] = base
    a[((x // 16 + y // 16) % 2) == 1] = check
    # thin diagonal weave so the drift reads even on the flat squares
    a[((x + y) % 16) == 0] = artkit.shift(check, 0.12)
    img = Image.fromarray(a, "RGBA")
    d = ImageDraw.Draw(img)
    for cx, cy in ((8, 8), (24, 24)):
        emblem(d, cx, cy, mark, shine)
    return img


def coin(d, cx, cy, mark, shine):
    d.ellipse([cx - 4, cy - 4, cx + 4, cy + 4], fill=mark)
    d.ellipse([cx - 3, cy - 3, cx + 2, cy + 2], fill=shine)
    d.ellipse([cx - 2, cy - 2, cx + 3, cy + 3], fill=mark)
    # the "$" stroke
    d.line([cx, cy - 3, cx, cy + 3], fill=shine)
    d.point([(cx - 1, cy - 1), (cx + 1, cy + 1)], fill=shine)


def drop(d, cx, cy, mark, shine):
    d.polygon([(cx, cy - 5), (cx + 3, cy), (cx - 3, cy)], fill=mark)
    d.ellipse([cx - 3, cy - 2, cx + 3, cy + 4], fill=mark)
    d.point([(cx - 1, cy), (cx - 1, cy + 1)], fill=shine)


def arrow(up):
    img, d = canvas(9, 6)
    pts = [(0, 5), (4, 1), (8, 5)] if up else [(0, 0), (4, 4), (8, 0)]
    d.polygon(pts, fill=rgb("ffe84a"))
    d.line([pts[0], pts[1]], fill=rgb("fff4a0"))
    return artkit.outline(img)


def build(art):
    results = tile(rgb("1c1630"), rgb("241c3e"), rgb("3a2f62"), rgb("4e4284"), coin)
    palettes = tile(rgb("10262a"), rgb("153238"), rgb("1f4c52"), rgb("2e6a70"), drop)
    art.sprite("spr_results_bg", [results, palettes], scale=4, origin=(0, 0), fps=1, mask="none",
               sheet="menus", trim=False)
    art.sprite("spr_results_arrow", [arrow(True), arrow(False)], scale=4, origin=(18, 12), fps=1, mask="none",
               sheet="menus", trim=False)
