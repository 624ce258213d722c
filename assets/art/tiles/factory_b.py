"""tst_factory_b: side B's look of the factory's terrain (terrain.py's tst_factory), tile for tile -
the night shift with the alarm on: the steel and brick gone cold and dark under the emergency
lights, the yellow safety paint on the floor edges turned to a hot red warning stripe. The shapes,
the index layout and the footstep surfaces are the day set's.
"""
import numpy as np
from PIL import Image


def alarm_night(img):
    """One tile at night: cooler and darker, the shadows going blue-violet, the yellow paint
    (warm, saturated) shifted to alarm red, the outlines untouched."""
    a = np.asarray(img).astype(np.float32)
    rgb_ = a[:, :, :3]
    r, g, b = rgb_[:, :, 0], rgb_[:, :, 1], rgb_[:, :, 2]
    lum = (rgb_ @ np.array([0.3, 0.59, 0.11]))[:, :, None] / 255
    cool = rgb_ * np.array([0.7, 0.74, 0.9]) + np.array([0, 2, 16])
    out = cool * (0.7 + 0.22 * lum) + np.array([34, 20, 64]) * (1 - lum) * 0.28
    # Safety paint: strongly yellow pixels (red and green high, blue low) become the warning red,
    # its highlight a bright coral, so the floor's edge still reads from across the room.
    paint = (r > 150) & (g > 130) & (b < 0.7 * g)
    hot = lum[:, :, 0] > 0.8
    out[paint & ~hot] = np.array([214, 44, 40])
    out[paint & hot] = np.array([255, 120, 96])
    dark = rgb_.sum(axis=2) < 120
    out[dark] = rgb_[dark]
    a[:, :, :3] = np.clip(out, 0, 255)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def build(art):
    from terrain import WORLDS, tiles_for
    tiles, names = tiles_for(WORLDS["tst_factory"])
    art.tileset("tst_factory_b", [alarm_night(t) for t in tiles], columns=8, scale=4, notes=dict(enumerate(names)))
