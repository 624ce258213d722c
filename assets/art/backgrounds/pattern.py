"""spr_pattern: the stage editor tiles it over the room while editing, so the backdrop reads as
"not the game" at a glance. Seamless: diagonal stripes on a 16-pixel period."""
import numpy as np
from PIL import Image


def stripes():
    n = 16
    y, x = np.mgrid[0:n, 0:n]
    a = np.zeros((n, n, 4), np.uint8)
    on = ((x + y) % n) < 6
    a[on] = (120, 90, 200, 255)
    a[~on] = (40, 30, 70, 255)
    return Image.fromarray(a, "RGBA")


def build(art):
    art.sprite("spr_pattern", [stripes()], scale=4, origin=(0, 0), fps=1, mask="none", sheet="backgrounds", trim=False)
