"""How coarsely art can be stored. Most art is drawn at a few output pixels per art pixel; an item
whose every k x k block (k a power of two) is one colour goes on a page of its scale class, written at
1/k of its size and drawn magnified k times with nearest sampling: the same pixels on screen for a
fraction of the memory.
Sprite rects and the page size in sprites.json stay in drawn pixels, so texture coordinates are the
same numbers as for the full page, and scaling by a power of two keeps the sampled texel exact."""
import numpy as np

MOST = 8


def page_scale(canvas, most=MOST):
    """The largest power of two k <= most such that canvas (h, w, 4) is made of k x k one-colour blocks
    aligned to its top-left corner."""
    h, w = canvas.shape[:2]
    k = 1
    while k * 2 <= most and h % (k * 2) == 0 and w % (k * 2) == 0:
        n = k * 2
        small = canvas[::n, ::n]
        if not (canvas.reshape(h // n, n, w // n, n, -1) == small[:, None, :, None, :]).all():
            break
        k = n
    return k


def shrink(canvas, k):
    """One pixel for every k x k block."""
    return np.ascontiguousarray(canvas[::k, ::k]) if k > 1 else canvas
