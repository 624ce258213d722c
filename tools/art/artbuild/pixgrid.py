"""The indexed pixel-grid source form (*.pix).

    # comment
    palette                     # shared by every sprite below it in the file
      . none                    # a character, then a colour: none, RRGGBB or RRGGBBAA
      k 1c1526
    sprite spr_thing            # starts a sprite; settings follow until the first frame
      scale 4                   # output pixels per grid cell
      origin feet               # X Y in output pixels, or feet (centre of the lowest solid row), or center
      fps 8
      mask box                  # box | precise | precise_frames | none
      bbox 0 0 63 63            # optional, output pixels, inclusive
      group default             # texture group
      sheet zoks                # contact sheet
      notrim                    # palette sprites: keep the full frame
    palette                     # inside a sprite: extra colours for this sprite only
      r ff0000
    frame
      ..kk..
      .krrk.
"""
import numpy as np

from .records import ArtError

SETTINGS = ("scale", "origin", "fps", "mask", "bbox", "group", "sheet", "notrim")


def parse_colour(text, where):
    if text == "none":
        return (0, 0, 0, 0)
    t = text.lstrip("#")
    if len(t) not in (6, 8):
        raise ArtError(f"{where}: colour '{text}' is not RRGGBB or RRGGBBAA")
    try:
        v = [int(t[i:i + 2], 16) for i in range(0, len(t), 2)]
    except ValueError:
        raise ArtError(f"{where}: colour '{text}' is not hexadecimal") from None
    return tuple(v + [255] * (4 - len(v)))


class _Spec:
    def __init__(self, name, palette, where):
        self.name, self.where = name, where
        self.palette = dict(palette)
        self.settings = {"scale": 1, "origin": "0 0", "fps": 10, "mask": "box", "group": "default",
                         "sheet": "misc", "trim": True, "bbox": None}
        self.frames = []


def parse(text, path):
    """Returns a list of dicts ready for ArtContext.sprite(): name, frames (RGBA art-pixel arrays), settings."""
    shared, specs = {}, []
    mode, cur, frame_rows = None, None, None

    def close_frame():
        nonlocal frame_rows
        if frame_rows is not None:
            cur.frames.append(_grid_to_rgba(frame_rows, cur))
        frame_rows = None

    for n, raw in enumerate(text.splitlines(), 1):
        where = f"{path}:{n}"
        line = raw.split("#", 1)[0].rstrip() if not raw.lstrip().startswith(("#",)) else ""
        if mode == "frame" and raw.strip() and not raw.strip().startswith(("frame", "sprite", "palette", "#")):
            frame_rows.append((raw.strip(), where))
            continue
        if not line.strip():
            continue
        words = line.split()
        key = words[0]
        if key == "palette":
            close_frame()
            mode = "palette"
        elif key == "sprite":
            close_frame()
            if len(words) != 2:
                raise ArtError(f"{where}: 'sprite' takes one name")
            cur = _Spec(words[1], shared, where)
            specs.append(cur)
            mode = "settings"
        elif key == "frame":
            if cur is None:
                raise ArtError(f"{where}: 'frame' before any 'sprite'")
            close_frame()
            frame_rows, mode = [], "frame"
        elif mode == "palette":
            if len(words) != 2 or len(key) != 1:
                raise ArtError(f"{where}: a palette line is one character and one colour")
            target = cur.palette if cur is not None else shared
            target[key] = parse_colour(words[1], where)
        elif mode == "settings" and key in SETTINGS:
            if key == "notrim":
                cur.settings["trim"] = False
            else:
                cur.settings[key] = " ".join(words[1:])
        else:
            raise ArtError(f"{where}: unexpected '{key}'")
    close_frame()
    return [_finish(s) for s in specs]


def _grid_to_rgba(rows, spec):
    if not rows:
        raise ArtError(f"{spec.where}: sprite {spec.name} has an empty frame")
    width = len(rows[0][0])
    out = np.zeros((len(rows), width, 4), dtype=np.uint8)
    for y, (row, where) in enumerate(rows):
        if len(row) != width:
            raise ArtError(f"{where}: row is {len(row)} wide, the frame's first row is {width}")
        for x, ch in enumerate(row):
            if ch not in spec.palette:
                raise ArtError(f"{where}: '{ch}' is not in the palette of {spec.name}")
            out[y, x] = spec.palette[ch]
    return out


def _finish(spec):
    s = spec.settings
    try:
        scale = int(s["scale"])
        fps = float(s["fps"])
        bbox = tuple(int(v) for v in s["bbox"].split()) if s["bbox"] else None
        origin = s["origin"].split()
        origin = origin[0] if len(origin) == 1 else (int(origin[0]), int(origin[1]))
    except ValueError:
        raise ArtError(f"{spec.where}: sprite {spec.name} has a setting that is not a number") from None
    if bbox is not None and len(bbox) != 4:
        raise ArtError(f"{spec.where}: bbox takes four numbers")
    if not spec.frames:
        raise ArtError(f"{spec.where}: sprite {spec.name} has no frames")
    return dict(name=spec.name, frames=spec.frames, scale=scale, origin=origin, fps=fps, mask=s["mask"],
                bbox=bbox, group=s["group"], sheet=s["sheet"], trim=s["trim"])
