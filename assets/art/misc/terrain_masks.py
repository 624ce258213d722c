"""Collision shapes of the ramps: invisible in play, drawn as a wedge so a room editor shows them.

Column c of a ramp rising one pixel every `run` columns is solid from row h - 1 - c // run down,
which the per-pixel mask takes exactly from the picture."""
import numpy as np


def ramp(w, h, run):
    img = np.zeros((h, w, 4), dtype=np.uint8)
    for c in range(w):
        top = max(0, h - 1 - c // run)
        img[top:, c] = (120, 200, 255, 160)
    return img


def build(art):
    art.sprite("spr_slope", [ramp(64, 64, 1)], scale=1, origin=(0, 0), mask="precise", trim=False, sheet="misc")
    art.sprite("spr_slope_long", [ramp(128, 64, 2)], scale=1, origin=(0, 0), mask="precise", trim=False, sheet="misc")
