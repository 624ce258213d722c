"""Contact sheets: every sprite of a sheet with its name, all frames on a checker, origin and bbox marked."""
from collections import defaultdict
from functools import lru_cache
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import masks

SHEET_W = 2048
GAP = 6
LABEL_H = 14
CHECK = 8


@lru_cache(maxsize=64)
def _checker(w, h):
    """The background tile (cached: read-only, callers copy)."""
    yy, xx = np.mgrid[0:h, 0:w]
    light = ((xx // CHECK + yy // CHECK) % 2) == 0
    out = np.empty((h, w, 4), dtype=np.uint8)
    out[...] = (120, 120, 128, 255)
    out[light] = (150, 150, 158, 255)
    out.setflags(write=False)
    return out


def _view_scale(w, h):
    if max(w, h) > 384:
        return 384 / max(w, h)
    if max(w, h) <= 32:
        return 2
    return 1


def _frame_tile(sprite, frame, k, bbox):
    w, h = sprite.w, sprite.h
    tile = _checker(w, h).copy()
    a = frame[:, :, 3:4].astype(np.uint16)
    tile[:, :, :3] = ((frame[:, :, :3] * a + tile[:, :, :3] * (255 - a)) // 255).astype(np.uint8)
    img = Image.fromarray(tile, "RGBA")
    if k != 1:
        img = img.resize((max(1, int(w * k)), max(1, int(h * k))), Image.NEAREST)
    d = ImageDraw.Draw(img)
    l, t, r, b = bbox
    d.rectangle([l * k, t * k, (r + 1) * k - 1, (b + 1) * k - 1], outline=(0, 255, 255, 255))
    ox, oy = sprite.xorig * k, sprite.yorig * k
    d.line([ox - 3, oy, ox + 3, oy], fill=(255, 0, 64, 255))
    d.line([ox, oy - 3, ox, oy + 3], fill=(255, 0, 64, 255))
    return img


def _sprite_block(sprite, font):
    k = _view_scale(sprite.w, sprite.h)
    bbox = masks.sprite_bbox(sprite)
    tiles = [_frame_tile(sprite, f, k, bbox) for f in sprite.frames]
    tw, th = tiles[0].size
    per_row = max(1, (SHEET_W - GAP) // (tw + 2))
    rows = (len(tiles) + per_row - 1) // per_row
    bw = min(len(tiles), per_row) * (tw + 2)
    label = f"{sprite.name}  {len(sprite.frames)}f {sprite.w}x{sprite.h} {sprite.fps:g}fps {sprite.mask}"
    block = Image.new("RGBA", (max(bw, 8 * len(label)), LABEL_H + rows * (th + 2)), (40, 40, 48, 255))
    d = ImageDraw.Draw(block)
    d.text((2, 1), label, fill=(255, 255, 255, 255), font=font)
    for i, t in enumerate(tiles):
        block.paste(t, ((i % per_row) * (tw + 2), LABEL_H + (i // per_row) * (th + 2)))
    return block


def _tileset_block(ts, font):
    s = ts.cell + 2
    rows = (len(ts.tiles) + ts.columns - 1) // ts.columns
    block = Image.new("RGBA", (max(ts.columns * s, 400), LABEL_H + rows * s), (40, 40, 48, 255))
    d = ImageDraw.Draw(block)
    d.text((2, 1), f"{ts.name}  {len(ts.tiles)} tiles, {ts.columns} columns", fill=(255, 255, 255, 255), font=font)
    for i, tile in enumerate(ts.tiles):
        img = Image.fromarray(tile, "RGBA")
        bg = Image.fromarray(_checker(ts.cell, ts.cell).copy(), "RGBA")
        bg.alpha_composite(img)
        x, y = (i % ts.columns) * s, LABEL_H + (i // ts.columns) * s
        block.paste(bg, (x, y))
        d.text((x + 2, y + 1), str(i), fill=(255, 255, 0, 255), font=font)
    return block


def write(ctx, out_dir):
    font = ImageFont.load_default()
    sheets = defaultdict(list)
    for s in ctx.sprites:
        sheets[s.sheet].append(_sprite_block(s, font))
    for ts in ctx.tilesets:
        sheets[ts.sheet].append(_tileset_block(ts, font))
    out = Path(out_dir) / "contact"
    out.mkdir(parents=True, exist_ok=True)
    for stale in out.glob("*.png"):
        if stale.stem not in sheets:
            stale.unlink()
    for name, blocks in sorted(sheets.items()):
        _compose(blocks).save(out / f"{name}.png", "PNG", compress_level=1)   # for eyes, not for shipping
    return sorted(sheets)


def _compose(blocks):
    """Blocks flow left to right in rows of at most SHEET_W."""
    rows, row, x = [], [], 0
    for b in blocks:
        if row and x + b.width > SHEET_W:
            rows.append(row)
            row, x = [], 0
        row.append(b)
        x += b.width + GAP
    rows.append(row)
    width = min(SHEET_W, max(sum(b.width + GAP for b in r) for r in rows))
    width = max(width, max(b.width for b in blocks))
    height = sum(max(b.height for b in r) + GAP for r in rows)
    sheet = Image.new("RGBA", (width, height), (24, 24, 30, 255))
    y = 0
    for r in rows:
        x = 0
        for b in r:
            sheet.paste(b, (x, y))
            x += b.width + GAP
        y += max(b.height for b in r) + GAP
    return sheet
