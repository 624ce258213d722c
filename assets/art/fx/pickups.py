"""The power-up pick-up burst: a bright plus that pulses; the game draws six of them in a ring."""
import numpy as np

import artkit

GLOW = [(120, 255, 140), (180, 255, 190), (230, 255, 235), (180, 255, 190)]


def plus(colour, arm):
    img = np.zeros((9, 9, 4), dtype=np.uint8)
    c = 4
    img[c - arm:c + arm + 1, c] = (*colour, 255)
    img[c, c - arm:c + arm + 1] = (*colour, 255)
    img[c, c] = (255, 255, 255, 255)
    return artkit.outline(img)


def build(art):
    frames = [plus(colour, arm) for colour, arm in zip(GLOW, (2, 3, 3, 2))]
    art.sprite("spr_fx_hp", frames, scale=4, origin="center", fps=12, mask="none", sheet="fx_particles")
