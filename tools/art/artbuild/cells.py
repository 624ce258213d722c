"""Writes cells.json: for each large frame, which square cells of it are empty, opaque or mixed.

The renderer skips empty cells (nothing to see, yet a software rasteriser shades them) and may
draw opaque cells without blending or leave out what they hide. Cells lie on a grid from the
untrimmed frame's top-left corner, so the data names a sprite's frame and never a page position:
packing and trimming can change without it.

Format: {"version": 1, "cell": C, "sprites": {name: [frame, ...]}}, one entry per frame: null
(no data: draw it whole) or {"cols": n, "rows": m, "cells": runs}, where runs spell the n x m
cells row by row as run-length groups "<count><kind>" (count left out when 1), kind "." empty,
"#" opaque, "+" mixed. "tilesets": {name: marks}, one mark per tile, "#" opaque, "." not.
"""
import json

import numpy as np

CELL = 32
# Frames smaller than this (pixels) are cheap to shade whole and are left out.
MIN_AREA = 256 * 256


def frame_cells(img, cell=CELL):
    """(cols, rows, kinds): kinds is a string of '.', '#', '+', one per cell, row by row."""
    h, w = img.shape[:2]
    cols, rows = -(-w // cell), -(-h // cell)
    a = np.zeros((rows * cell, cols * cell), dtype=np.uint8)
    a[:h, :w] = img[:, :, 3]
    blocks = a.reshape(rows, cell, cols, cell).swapaxes(1, 2).reshape(rows, cols, cell * cell)
    # Parts of edge cells past the frame count as empty: nothing is drawn there.
    inside = np.zeros((rows * cell, cols * cell), dtype=bool)
    inside[:h, :w] = True
    inside = inside.reshape(rows, cell, cols, cell).swapaxes(1, 2).reshape(rows, cols, cell * cell)
    empty = (blocks == 0).all(axis=2)
    opaque = (blocks == 255).all(axis=2) & inside.all(axis=2)
    kinds = np.where(empty, ".", np.where(opaque, "#", "+"))
    return cols, rows, "".join(kinds.ravel())


def encode_runs(kinds):
    out, i = [], 0
    while i < len(kinds):
        j = i
        while j < len(kinds) and kinds[j] == kinds[i]:
            j += 1
        out.append((str(j - i) if j - i > 1 else "") + kinds[i])
        i = j
    return "".join(out)


def _frame_record(img):
    if img.shape[0] * img.shape[1] < MIN_AREA:
        return None
    cols, rows, kinds = frame_cells(img)
    if "." not in kinds and "#" not in kinds:
        return None  # all mixed: nothing to gain
    return {"cols": cols, "rows": rows, "cells": encode_runs(kinds)}


def write(ctx, out_dir):
    """Writes out_dir/cells.json for every sprite of ctx with a large frame."""
    sprites = {}
    for s in ctx.sprites:
        frames = [_frame_record(f) for f in s.frames]
        if any(frames):
            sprites[s.name] = frames
    # Per tile set, one mark per tile: "#" every pixel opaque (it hides what is under it), "." not.
    tilesets = {ts.name: "".join("#" if bool((t[:, :, 3] == 255).all()) else "." for t in ts.tiles)
                for ts in ctx.tilesets}
    doc = {"version": 1, "cell": CELL, "sprites": sprites, "tilesets": tilesets}
    path = out_dir / "cells.json"
    tmp = path.with_suffix(".json.tmp")
    tmp.write_text(json.dumps(doc, separators=(",", ":")) + "\n", encoding="utf-8")
    tmp.replace(path)
