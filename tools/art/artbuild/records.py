"""The in-memory records every source form turns into before packing."""
from dataclasses import dataclass, field

import numpy as np

MASK_KINDS = ("box", "precise", "precise_frames", "none")


class ArtError(Exception):
    """A broken source: the message names the file and what is wrong."""


@dataclass
class Sprite:
    name: str
    frames: list            # RGBA uint8 arrays, all the same (h, w, 4), in final pixels
    xorig: int = 0
    yorig: int = 0
    fps: float = 10.0
    mask: str = "box"
    bbox: tuple = None      # explicit (l, t, r, b) or None: union of the frames' opaque pixels
    group: str = "default"
    trim: bool = True
    sheet: str = "misc"     # contact sheet it appears on
    source: str = ""
    smooth: bool = False    # drawn with texture filtering: its page is stored at full size

    @property
    def w(self):
        return self.frames[0].shape[1]

    @property
    def h(self):
        return self.frames[0].shape[0]


@dataclass
class Tileset:
    name: str
    tiles: list             # RGBA uint8 arrays (cell, cell, 4); tile 0 is the empty tile
    columns: int = 8
    cell: int = 64
    group: str = "default"
    sheet: str = "tiles"
    source: str = ""
    notes: dict = field(default_factory=dict)   # tile index -> what it is, for the contact sheet


def validate_sprite(s: Sprite):
    where = f"{s.source}: sprite {s.name}"
    if not s.name.startswith(("spr_", "pal_", "bgr_")):
        raise ArtError(f"{where}: sprite names start with spr_, pal_ or bgr_")
    if not s.frames:
        raise ArtError(f"{where}: no frames")
    shape = s.frames[0].shape
    for i, f in enumerate(s.frames):
        if f.dtype != np.uint8 or f.ndim != 3 or f.shape[2] != 4:
            raise ArtError(f"{where}: frame {i} is not an RGBA image")
        if f.shape != shape:
            raise ArtError(f"{where}: frame {i} is {f.shape[1]}x{f.shape[0]}, frame 0 is {shape[1]}x{shape[0]}")
    if s.mask not in MASK_KINDS:
        raise ArtError(f"{where}: mask must be one of {', '.join(MASK_KINDS)}")
    if s.fps <= 0:
        raise ArtError(f"{where}: fps must be above 0")
    if s.bbox is not None:
        l, t, r, b = s.bbox
        if not (0 <= l <= r < s.w and 0 <= t <= b < s.h):
            raise ArtError(f"{where}: bbox {s.bbox} lies outside the {s.w}x{s.h} frame")
