"""Trimming transparent borders off frames."""
import numpy as np


def trim_rect(frame):
    """(x, y, w, h) of the smallest rectangle holding every non-transparent pixel; a 1x1 at 0,0 if empty."""
    alpha = frame[:, :, 3] > 0
    rows = np.flatnonzero(alpha.any(axis=1))
    if len(rows) == 0:
        return (0, 0, 1, 1)
    cols = np.flatnonzero(alpha.any(axis=0))
    return (int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1))
