"""Bounding boxes and collision masks, in the manifest's bit layout."""
import base64

import numpy as np

SOLID_ALPHA = 128   # a pixel at least this opaque counts as solid


def solid(frame):
    return frame[:, :, 3] >= SOLID_ALPHA


def union_solid(frames):
    acc = np.zeros(frames[0].shape[:2], dtype=bool)
    for f in frames:
        acc |= solid(f)
    return acc


def bbox_of(mask):
    """(l, t, r, b) inclusive of the True pixels, or the whole frame when there are none."""
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return (0, 0, mask.shape[1] - 1, mask.shape[0] - 1)
    return (int(xs.min()), int(ys.min()), int(xs.max()), int(ys.max()))


def sprite_bbox(sprite):
    """The sprite's own bbox, or the box round the solid pixels of all its frames."""
    return sprite.bbox if sprite.bbox is not None else bbox_of(union_solid(sprite.frames))


def encode_mask(mask):
    """w*h bits row-major; bit (i % 8) of byte (i / 8) is pixel i."""
    bits = np.packbits(mask.reshape(-1).astype(np.uint8), bitorder="little")
    return base64.b64encode(bits.tobytes()).decode("ascii")
