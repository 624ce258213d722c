"""Tile set blocks: each cell with a border that repeats its edge pixels, so filtering never bleeds."""
import numpy as np

# As wide as the blocks of the art drawn at 4x: a tile set keeps its 4x4 blocks on the page, so it is
# stored at 1/4 and shares a page with the sprites drawn among its tiles.
BORDER = 4


def stride(cell):
    return cell + 2 * BORDER


def block_size(ts):
    rows = (len(ts.tiles) + ts.columns - 1) // ts.columns
    return ts.columns * stride(ts.cell), rows * stride(ts.cell)


def render_block(ts):
    w, h = block_size(ts)
    out = np.zeros((h, w, 4), dtype=np.uint8)
    s = stride(ts.cell)
    for i, tile in enumerate(ts.tiles):
        cx, cy = (i % ts.columns) * s, (i // ts.columns) * s
        out[cy:cy + s, cx:cx + s] = np.pad(tile, ((BORDER, BORDER), (BORDER, BORDER), (0, 0)), mode="edge")
    return out
