"""Shared pieces of the world backdrops: the screen-high canvas, flat-band skies, silhouettes for the
haze overlays, and the blocks and windows that skylines are built from."""
import numpy as np
from PIL import Image

H = 270                                   # 1080 px at scale 4
BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def silhouette(img):
    a = np.asarray(img).copy()
    solid = a[:, :, 3] > 0
    a[solid] = (255, 255, 255, 255)
    a[~solid] = 0
    return Image.fromarray(a, "RGBA")


def gradient(w, h, stops, bands=14):
    """A vertical gradient through the stop colours in flat bands, dithered only where bands meet."""
    pos, cols = zip(*stops)
    cols = np.array([c[:3] for c in cols], np.float64)
    levels = np.linspace(0, 1, bands)
    ramp = np.stack([np.interp(levels, pos, cols[:, k]) for k in range(3)], axis=1)
    t = np.arange(h)[:, None] / max(1, h - 1) * (bands - 1)
    i = np.clip(np.floor(t).astype(int), 0, bands - 2)
    f = np.clip((t - i - 0.5) * 3 + 0.5, 0, 1)           # the dither covers a third of each band
    xs = np.arange(w)[None, :]
    pick = f > BAYER[np.arange(h)[:, None] % 4, xs % 4]
    a = np.zeros((h, w, 4), np.uint8)
    a[:, :, :3] = np.where(pick[:, :, None], ramp[i + 1], ramp[i]).astype(np.uint8)
    a[:, :, 3] = 255
    return Image.fromarray(a, "RGBA")


# Muted hue shifts that keep a block of buildings from reading as one wall: none, brownstone, sand.
FACADES = ((0, 0, 0), (16, -2, -14), (8, 6, -10))


def nudge(colour, shift):
    return tuple(max(0, min(255, c + s)) for c, s in zip(colour[:3], shift)) + (255,)


def building(d, x, top, w, bottom, body, shade, edge=None):
    d.rectangle([x, top, x + w - 1, bottom], fill=body)
    d.rectangle([x + w - max(2, w // 6), top, x + w - 1, bottom], fill=shade)
    if edge is not None:
        d.line([x, top, x + w - 1, top], fill=edge)


def windows(d, rng, x, top, w, bottom, lit_colour, dark_colour, lit, step=(5, 6), size=(2, 3)):
    for wy in range(top + 4, bottom - 2, step[1]):
        for wx in range(x + 2, x + w - 4, step[0]):
            on = rng.random() < lit
            if on or dark_colour is not None:
                d.rectangle([wx, wy, wx + size[0] - 1, wy + size[1] - 1], fill=lit_colour if on else dark_colour)


def hazed(img, haze, k):
    """Pulls the colours toward the haze, for art the game draws without an overlay."""
    a = np.asarray(img).astype(np.float64)
    a[:, :, :3] = a[:, :, :3] * (1 - k) + np.array(haze[:3]) * k
    return Image.fromarray(a.astype(np.uint8), "RGBA")
