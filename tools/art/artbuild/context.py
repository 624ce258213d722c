"""What a source hands its art to: ArtContext collects sprites and tile sets from both source forms."""
import importlib.util
import sys
from pathlib import Path

import numpy as np
from PIL import Image

from . import masks, pixgrid
from .records import ArtError, Sprite, Tileset, validate_sprite


def to_rgba(img):
    """A PIL image or an array -> RGBA uint8 array."""
    if isinstance(img, Image.Image):
        return np.asarray(img.convert("RGBA"), dtype=np.uint8).copy()
    arr = np.asarray(img, dtype=np.uint8)
    if arr.ndim != 3 or arr.shape[2] != 4:
        raise ArtError(f"frame of shape {arr.shape} is not RGBA")
    return arr


def upscale(arr, scale):
    return arr if scale == 1 else np.repeat(np.repeat(arr, scale, axis=0), scale, axis=1)


class ArtContext:
    def __init__(self):
        self.sprites, self.tilesets = [], []
        self._names = {}
        self.source = ""

    def _claim(self, name):
        if name in self._names:
            raise ArtError(f"{self.source}: {name} is already defined in {self._names[name]}")
        self._names[name] = self.source

    def sprite(self, name, frames, scale=4, origin=(0, 0), fps=10, mask="box", bbox=None,
               group="default", sheet="misc", trim=True, smooth=False):
        """frames: PIL images or RGBA arrays in art pixels. origin: (x, y) output pixels, 'feet' or 'center'.
        smooth: the game draws it with texture filtering (so its page keeps every pixel)."""
        self._claim(name)
        big = [upscale(to_rgba(f), scale) for f in frames]
        s = Sprite(name=name, frames=big, fps=fps, mask=mask, bbox=tuple(bbox) if bbox else None,
                   group=group, trim=trim, sheet=sheet, source=self.source, smooth=smooth)
        if not big:
            raise ArtError(f"{self.source}: sprite {name} has no frames")
        s.xorig, s.yorig = self._origin(s, origin)
        validate_sprite(s)
        self.sprites.append(s)
        return s

    def _origin(self, s, origin):
        if origin == "feet":
            return s.w // 2, masks.sprite_bbox(s)[3]
        if origin == "center":
            return s.w // 2, s.h // 2
        if isinstance(origin, str):
            raise ArtError(f"{self.source}: sprite {s.name}: origin '{origin}' is not X Y, feet or center")
        return int(origin[0]), int(origin[1])

    def tileset(self, name, tiles, columns=8, scale=4, group="default", sheet="tiles", notes=None):
        self._claim(name)
        big = [upscale(to_rgba(t), scale) for t in tiles]
        cell = big[0].shape[0]
        for i, t in enumerate(big):
            if t.shape != (cell, cell, 4):
                raise ArtError(f"{self.source}: tile set {name}: tile {i} is not {cell}x{cell}")
        if big[0][:, :, 3].any():
            raise ArtError(f"{self.source}: tile set {name}: tile 0 must be empty")
        ts = Tileset(name=name, tiles=big, columns=columns, cell=cell, group=group, sheet=sheet,
                     source=self.source, notes=dict(notes or {}))
        self.tilesets.append(ts)
        return ts


def load_sources(src_dir):
    """Every *.pix file and every drawing program (*.py not starting with '_') under src_dir, in path order."""
    src_dir = Path(src_dir)
    ctx = ArtContext()
    if str(src_dir) not in sys.path:
        sys.path.insert(0, str(src_dir))
    for path in sorted(p for p in src_dir.rglob("*") if p.is_file()):
        rel = path.relative_to(src_dir).as_posix()
        ctx.source = rel
        if path.suffix == ".pix":
            for spec in pixgrid.parse(path.read_text(encoding="utf-8"), rel):
                ctx.sprite(**spec)
        elif path.suffix == ".py" and not path.name.startswith("_"):
            _run_program(path, rel, ctx)
    return ctx


def _run_program(path, rel, ctx):
    spec = importlib.util.spec_from_file_location("art_" + rel.replace("/", "_")[:-3], path)
    module = importlib.util.module_from_spec(spec)
    here = str(path.parent)                 # a program may import the _helpers beside it
    if here not in sys.path:
        sys.path.insert(0, here)
    try:
        spec.loader.exec_module(module)
    except ArtError:
        raise
    except Exception as e:  # a broken program: say which file, keep the traceback's gist
        raise ArtError(f"{rel}: {type(e).__name__}: {e}") from e
    if not hasattr(module, "build"):
        raise ArtError(f"{rel}: a drawing program defines build(art)")
    try:
        module.build(ctx)
    except ArtError:
        raise
    except Exception as e:
        raise ArtError(f"{rel}: {type(e).__name__}: {e}") from e
