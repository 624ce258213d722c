"""Writes the built art: texture pages, sprites.json and the per-page layout, as docs/asset-formats.md says."""
import hashlib
import json
from pathlib import Path

import numpy as np
from PIL import Image

from . import cells, masks, pack, scale, tiles
from .trim import trim_rect


def _frame_images(sprite):
    """Per frame: (key, image, ox, oy). Identical trimmed images of one group share a key (and a page rect)."""
    out = []
    for f in sprite.frames:
        x, y, w, h = trim_rect(f) if sprite.trim else (0, 0, sprite.w, sprite.h)
        img = np.ascontiguousarray(f[y:y + h, x:x + w])
        digest = hashlib.sha1(repr(img.shape).encode() + img.tobytes()).hexdigest()
        out.append((f"{sprite.group}/{digest}", img, x, y))
    return out


def _sprite_record(s, frame_refs, placed):
    rec = {"name": s.name, "w": s.w, "h": s.h, "xorig": s.xorig, "yorig": s.yorig, "fps": s.fps,
           "group": s.group, "mask": s.mask, "bbox": list(masks.sprite_bbox(s))}
    if s.mask == "precise":
        rec["masks"] = [masks.encode_mask(masks.union_solid(s.frames))]
    elif s.mask == "precise_frames":
        rec["masks"] = [masks.encode_mask(masks.solid(f)) for f in s.frames]
    rec["frames"] = []
    for key, img, ox, oy in frame_refs:
        page, px, py = placed[key]
        frame = {"page": page, "x": px, "y": py, "w": img.shape[1], "h": img.shape[0], "ox": ox, "oy": oy}
        if _opaque(img):
            frame["opaque"] = True
        rec["frames"].append(frame)
    return rec


# Frames at least this large that are opaque everywhere are drawn without blending: a software
# rasteriser then skips reading what is under them. Smaller ones keep sharing batches with the rest.
OPAQUE_AREA = 256 * 256


def _opaque(img):
    return img.shape[0] * img.shape[1] >= OPAQUE_AREA and bool((img[:, :, 3] == 255).all())


# Frames at least this large (pixels) go on pages of their sprite's family; smaller ones share.
CLUSTER_AREA = 512 * 512


# What the round's side panel draws, one piece over another: a page of its own, so the panel is a
# few draw calls. Its 8x pieces (the TV's backdrop, the alarm digits) are stored at 4x there, a few
# kilobytes more; the TV's characters, many and 8x, keep their own class.
PANEL = ("spr_ui_", "spr_font_alarm", "spr_font_bomb", "spr_tv_bg", "spr_tv_bag", "spr_tv_ground")
PANEL_SCALE = 4
# The menus' small pieces (the title draws the bar and the key glyphs): a page of their own, so the
# title does not hold the sprites' page, which a round needs and a menu does not.
MENUS = ("spr_paused_bar", "spr_glyph_", "spr_controls", "spr_title_charswap", "spr_results_", "spr_cutout_wizard")
# The most a cluster's art is scaled down (blocks finer than it are kept): art of one cluster then
# shares pages whatever its own block size.
CLUSTER_SCALE = {"panel": PANEL_SCALE}


def _cluster(sprite, img):
    """The page cluster of a frame: the panel's art; the menus' pieces; big pictures by family (spr_bg_kraxtown_*,
    bgr_city_sunset_*, the TV's Wizard), so that a world's backdrop fills pages of its own; the rest
    shares."""
    parts = sprite.name.split("_")
    if sprite.name.startswith(PANEL):
        return "panel"
    if sprite.name.startswith(MENUS):
        return "menus"
    if sprite.name.startswith("spr_tv_wizard"):
        return "spr_tv_wizard"
    if img.shape[0] * img.shape[1] >= CLUSTER_AREA:
        return "_".join(parts[:3])
    return ""


# Small backdrop pieces are stored no coarser than the sprites' page, where the small pieces of every
# world's backdrop lie: a piece that could go coarser (the factory's tread, one frame of its glass)
# would sit alone on the 8x page, and a conveyor column would cost two draws instead of one.
BACKDROP_PIECE = "spr_bg_"
SPRITES_SCALE = 4


def _scale_classes(ctx, refs, images, clusters):
    """Per packed key: how coarsely it can be stored, and whether it was held finer than it could be
    only to share the sprites' page. Art drawn with texture filtering keeps every pixel (filtering a
    magnified texel would blend across what were hard block edges), and so do palettes, which are read
    back texel by texel. A cluster may store its art finer than it could be (a k x k block is also four
    k/2 x k/2 ones), so that it shares pages."""
    fine = {key for s, fr in zip(ctx.sprites, refs) if s.smooth or s.name.startswith("pal_") for key, _, _, _ in fr}
    pieces = {key for s, fr in zip(ctx.sprites, refs) if s.name.startswith(BACKDROP_PIECE) for key, _, _, _ in fr}
    classes, held = {}, set()
    for key, (_, img) in images.items():
        cluster = clusters.get(key, "")
        if key in fine:
            classes[key] = 1
            continue
        classes[key] = scale.page_scale(img, CLUSTER_SCALE.get(cluster, scale.MOST))
        if cluster == "" and key in pieces and classes[key] > SPRITES_SCALE:
            classes[key] = SPRITES_SCALE
            held.add(key)
    return classes, held


def write(ctx, out_dir):
    """Packs and writes everything; returns the manifest dict."""
    out_dir = Path(out_dir)
    images, refs, clusters = {}, [], {}
    for s in ctx.sprites:
        fr = _frame_images(s)
        refs.append(fr)
        for key, img, _, _ in fr:
            images.setdefault(key, (s.group, img))
            clusters.setdefault(key, _cluster(s, img))
    images.update({f"tileset/{ts.name}": (ts.group, tiles.render_block(ts)) for ts in ctx.tilesets})
    classes, held = _scale_classes(ctx, refs, images, clusters)
    placed, pages = pack.pack([(k, g, img.shape[1], img.shape[0], clusters.get(k, ""), classes[k], k in held)
                               for k, (g, img) in images.items()])

    # Each page is built at its stored size: every item on it is made of scale x scale blocks.
    extents = [pack.page_extent(p) for p in pages]
    canvases = [np.zeros((h // p.scale, w // p.scale, 4), dtype=np.uint8) for p, (w, h) in zip(pages, extents)]
    for key, (_, img) in images.items():
        page, x, y = placed[key]
        k = pages[page].scale
        small = scale.shrink(img, k)
        canvases[page][y // k:y // k + small.shape[0], x // k:x // k + small.shape[1]] = small

    page_dir = out_dir / "pages"
    page_dir.mkdir(parents=True, exist_ok=True)
    keep = set()
    for i, c in enumerate(canvases):
        name = f"page{i}.png"
        keep.add(name)
        Image.fromarray(c, "RGBA").save(page_dir / name, "PNG", compress_level=6)
    for stale in page_dir.glob("page*.png"):
        if stale.name not in keep:
            stale.unlink()

    manifest = {
        "version": 1,
        "pages": [_page_record(i, e, p) for i, (e, p) in enumerate(zip(extents, pages))],
        "sprites": [_sprite_record(s, fr, placed) for s, fr in zip(ctx.sprites, refs)],
        "tilesets": [],
    }
    for ts in ctx.tilesets:
        page, x, y = placed[f"tileset/{ts.name}"]
        manifest["tilesets"].append({"name": ts.name, "page": page, "x": x, "y": y, "columns": ts.columns,
                                     "count": len(ts.tiles), "cell": ts.cell, "stride": tiles.stride(ts.cell)})
    _write_json(manifest, out_dir / "sprites.json")
    cells.write(ctx, out_dir)
    return manifest


def _page_record(index, extent, page):
    """w and h are the drawn size; the file is 1/scale of it each way."""
    rec = {"file": f"pages/page{index}.png", "w": extent[0], "h": extent[1], "group": page.group}
    if page.scale > 1:
        rec["scale"] = page.scale
    return rec


def _write_json(manifest, path):
    """Compact, one sprite per line, so a diff of two builds reads per sprite."""
    dump = lambda v: json.dumps(v, separators=(",", ":"), sort_keys=False)
    lines = ['{"version":1,', '"pages":' + dump(manifest["pages"]) + ",", '"sprites":[']
    lines += [dump(s) + ("," if i + 1 < len(manifest["sprites"]) else "") for i, s in enumerate(manifest["sprites"])]
    lines += ["],", '"tilesets":[']
    lines += [dump(t) + ("," if i + 1 < len(manifest["tilesets"]) else "") for i, t in enumerate(manifest["tilesets"])]
    lines += ["]}"]
    tmp = path.with_suffix(".json.tmp")
    tmp.write_text("\n".join(lines) + "\n", encoding="utf-8")
    tmp.replace(path)
