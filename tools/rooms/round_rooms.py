#!/usr/bin/env python3
"""Writes the first city rounds of both sides: each room from a small ASCII layout (rooms/*.json,
Tiled maps) and its stage file from a drop list (stages/campaign, stages/revenge).

Layout legend (one character per 64-px cell):
    #   ground (grass on dirt)        %   concrete ground
    /   1:1 ramp rising to the right  \\   1:1 ramp rising to the left
    =   one-way floor
    0-4 a pipe of that colour; its left cell on the floor row, written as 0~~~ (256 px wide).
        Its glass box stands in a pit below it that the generator digs (3 rows under the pipe)
    @   the hero's start (standing on the cell below)
    A-K drop spots (not O, C, U): a drop lands on the floor under the spot
    b   bush  f fence  h hydrant  t trash can  i street lamp (drawn upward)  , grass  * flowers
Everything else is air. Columns 0 and the last one, and the first row, sit outside the view.

A spec may also name its "tileset", "deco_tileset" and backdrop "bg", place further "objects" and
"deco_tiles" ((column, row, tile) of its deco tile set) and add hand-written stage "elements",
"paths", "bossfight" and "stage_event". Each area keeps its rooms in
its own module tools/rooms/layouts_<area>.py (a dict ROUNDS like round_layouts.py's).

Run it after changing a layout: python3 tools/rooms/round_rooms.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled import CELL, prop, tiled_map, write_json  # noqa: E402

VIEW_W = 1408  # the play view beside the side panel

# Tile numbers of the terrain sets (assets/art/tiles/terrain.py): kit offsets and the one-way floor.
KIT = {"#": 0, "%": 24}
TOP_L, TOP, TOP_R, LEFT, CENTRE, RIGHT, BOT_L, BOT, BOT_R, SINGLE = range(1, 11)
COL_TOP, COL_MID, COL_BOT = 11, 12, 13
RAMP_UP_R, RAMP_UP_L = 17, 18
ONEWAY = {"left": 73, "middle": 74, "right": 75, "single": 76}
# Decoration tiles (assets/art/tiles/deco.py).
DECO = {"h": 15, "t": 16, ",": 23, "*": 24}
BUSH = (9, 10, 11)
FENCE = (12, 13, 14)
LAMP = (19, 18, 17)  # base, post, top: drawn upward from the base cell

PIPE_COLOURS = "01234"
SPOTS = "ABDEFGHIJKLMNPQRSTVWXYZ"  # drop spots: capitals that name no pipe colour
GROUND = "#%"
RAMPS = "/\\"


class Layout:
    def __init__(self, text):
        rows = [r for r in text.strip("\n").split("\n")]
        self.w = max(len(r) for r in rows)
        self.h = len(rows)
        self.cells = [list(r.ljust(self.w)) for r in rows]
        self.pipes, self.spots, self.start = [], {}, None
        for r in range(self.h):
            for c in range(self.w):
                ch = self.cells[r][c]
                if ch in PIPE_COLOURS:
                    self.pipes.append((c, r, int(ch)))
                elif ch in SPOTS:
                    self.spots[ch] = (c, r)
                    self.cells[r][c] = " "
                elif ch == "@":
                    self.start = (c, r)
                    self.cells[r][c] = " "
        for c, r, _ in self.pipes:
            for dc in range(4):
                for dr in range(1, 4):
                    if self.at(c + dc, r + dr) not in " ~":
                        raise SystemExit(f"pipe at ({c},{r}): its box needs air at ({c + dc},{r + dr})")
            if self.at(c, r + 4) not in GROUND:
                raise SystemExit(f"pipe at ({c},{r}): its box needs ground under it")
        if self.start is None:
            raise SystemExit("a layout needs the hero's start '@'")

    def at(self, c, r):
        if c < 0 or c >= self.w or r >= self.h:
            return "#"  # the room's edges count as ground so the walls look whole
        if r < 0:
            return " "
        return self.cells[r][c]

    def solid(self, c, r):
        return self.at(c, r) in GROUND or self.at(c, r) in RAMPS

    def floor_under(self, c, r):
        """The y a thing dropped in cell (c, r) comes to rest on."""
        for rr in range(r + 1, self.h):
            ch = self.at(c, rr)
            if ch in GROUND or ch == "=" or ch in RAMPS:
                return rr * CELL
            if ch in PIPE_COLOURS or ch == "~":
                return rr * CELL  # the rim
        raise SystemExit(f"spot ({c},{r}) has no floor under it")


def ground_tile(L, c, r):
    ch = L.at(c, r)
    kit = KIT[ch]
    up, down = L.solid(c, r - 1), L.solid(c, r + 1)
    left, right = L.solid(c - 1, r), L.solid(c + 1, r)
    if not left and not right:
        t = SINGLE if not up and not down else COL_TOP if not up else COL_BOT if not down else COL_MID
    elif not up:
        t = TOP_L if not left else TOP_R if not right else TOP
    elif not down:
        t = BOT_L if not left else BOT_R if not right else BOT
    else:
        t = LEFT if not left else RIGHT if not right else CENTRE
    return kit + t


def runs(L, chars, row):
    """Start column and length of every run of the given characters in a row."""
    out, c = [], 0
    while c < L.w:
        if L.at(c, row) in chars:
            s = c
            while c < L.w and L.at(c, row) in chars:
                c += 1
            out.append((s, c - s))
        else:
            c += 1
    return out


def ground_boxes(L):
    """Ground cells merged into rectangles: runs per row, stacked while the run below matches."""
    used = [[False] * L.w for _ in range(L.h)]
    boxes = []
    for r in range(L.h):
        for s, n in runs(L, GROUND, r):
            if used[r][s]:
                continue
            h = 1
            while r + h < L.h and (s, n) in runs(L, GROUND, r + h) and not used[r + h][s]:
                h += 1
            for rr in range(r, r + h):
                for cc in range(s, s + n):
                    used[rr][cc] = True
            boxes.append((s, r, n, h))
    return boxes


def build_room(spec):
    L = Layout(spec["layout"])
    width, height = L.w * CELL, L.h * CELL
    terrain = [0] * (L.w * L.h)
    deco = [0] * (L.w * L.h)

    def put(layer, c, r, tile, base):
        if 0 <= c < L.w and 0 <= r < L.h:
            layer[r * L.w + c] = base + tile

    for r in range(L.h):
        for c in range(L.w):
            ch = L.at(c, r)
            if ch in GROUND:
                put(terrain, c, r, ground_tile(L, c, r), 1)
            elif ch == "/":
                put(terrain, c, r, RAMP_UP_R, 1)
            elif ch == "\\":
                put(terrain, c, r, RAMP_UP_L, 1)
            elif ch in DECO:
                put(deco, c, r, DECO[ch], DECO_GID)
            elif ch == "i":
                for k, t in enumerate(LAMP):
                    put(deco, c, r - k, t, DECO_GID)
        for chars, tiles in (("b", BUSH), ("f", FENCE)):
            for s, n in runs(L, chars, r):
                for k in range(n):
                    t = tiles[1] if n > 1 and 0 < k < n - 1 else tiles[0] if k == 0 else tiles[2]
                    put(deco, s + k, r, t, DECO_GID)
        for s, n in runs(L, "=", r):
            for k in range(n):
                part = "single" if n == 1 else "left" if k == 0 else "right" if k == n - 1 else "middle"
                put(terrain, s + k, r, ONEWAY[part], 1)
    # Decoration a layout module places itself (its own tile set's numbers): (column, row, tile).
    for c, r, t in spec.get("deco_tiles", []):
        put(deco, c, r, t, DECO_GID)

    objs = []

    def obj(layer, kind, x, y, **props):
        p = []
        for k, v in props.items():
            kind_name = "float" if isinstance(v, float) else "int" if isinstance(v, int) else "string"
            p.append(prop(k, kind_name, v))
        objs.append((layer, {"id": len(objs) + 1, "type": kind, "x": x, "y": y, "properties": p}))

    obj("BG", spec.get("bg", "bg_city"), 0, 0)
    obj("Instances", "controller", 0, 0)
    for c, r, n, h in ground_boxes(L):
        obj("Collision", "par_ground", c * CELL, r * CELL, image_xscale=float(n), image_yscale=float(h))
    for r in range(L.h):
        for c in range(L.w):
            if L.at(c, r) == "/":
                obj("Collision", "slope", c * CELL, r * CELL)
            elif L.at(c, r) == "\\":
                obj("Collision", "slope", (c + 1) * CELL, r * CELL, image_xscale=-1.0)
        for s, n in runs(L, "=", r):
            obj("Collision", "semisolid", s * CELL, r * CELL, image_xscale=float(n))
    for c, r, col in L.pipes:
        # The rim sits flush with the floor row; the box below it is found by the pipe through
        # the box's mask, which reaches up from the box to the pipe.
        x, y = c * CELL, r * CELL + 4
        obj("Pipes", "pipebox", x, y + 64, mask_index="spr_solid", image_xscale=4.0, image_yscale=-1.0)
        obj("Pipes", "pipe", x, y, image_index=col)
    sc, sr = L.start
    obj("Player", "player", sc * CELL + 32, sr * CELL + 63)
    # Anything else a room places: {"kind", "c", "r"} in cells (or "x", "y" in px), optional
    # "layer" (Instances) and "props" (the instance's settings by field name).
    for o in spec.get("objects", []):
        x = o["x"] if "x" in o else o["c"] * CELL
        y = o["y"] if "y" in o else o["r"] * CELL
        obj(o.get("layer", "Instances"), o["kind"], x, y, **o.get("props", {}))
    # Camera barriers where the room is wider than the view: the camera runs from one edge of
    # the play space to the other while the hero crosses between them.
    if width > VIEW_W + 2 * CELL:
        obj("Instances", "cambarrierL", spec.get("barrier_left", VIEW_W // 2), 0)
        obj("Instances", "cambarrierR", width - spec.get("barrier_right", VIEW_W // 2), 0)

    def tiles(name, data, tileset):
        return {"type": "tilelayer", "name": name, "visible": True, "width": L.w, "height": L.h, "data": data,
                "properties": [prop("tileset", "string", tileset)]}

    def group(name, visible=True):
        return {"type": "objectgroup", "name": name, "visible": visible,
                "objects": [o for layer, o in objs if layer == name]}

    tileset, deco_set = spec.get("tileset", "tst_city"), spec.get("deco_tileset", "tst_city_deco")
    layers = [group("BG"), group("Particles_Behind"), tiles("Tiles_Decor", deco, deco_set),
              group("Pipes"), tiles("Tiles_1", terrain, tileset), group("Collision", False),
              group("Instances_Behind"), group("Instances"), group("Player"), group("Instances_Over"),
              group("Particles_Over"), group("GUI"), group("Transition")]
    room = tiled_map(L.w, L.h, [(1, tileset), (DECO_GID, deco_set)], layers)
    return room, L


DECO_GID = 101  # first gid of the decoration set (the terrain set holds 81 tiles)


def build_stage(spec, L):
    elements = []
    for t, spot, col, spd in spec["drops"]:
        c, r = L.spots[spot]
        # A falling ZOK only starts to collide once it is past its landing line and outside any
        # solid; at up to 26 px a step, a line half a cell over the floor lets it land on it.
        elements.append({"x": c * CELL + 32, "y": L.floor_under(c, r) - 32, "cx": 1460, "timestamp": t, "row": 0,
                         "ind": col, "spd": spd})
    elements += spec.get("elements", [])  # hand-written elements (throws, platform landings, ...)
    return {"bgm": spec["bgm"], "name": spec["act"], "bossfight": spec.get("bossfight", False),
            "stage_event": spec.get("stage_event", -4), "paths": spec.get("paths", []), "elements": elements}


def all_rounds():
    """The city's first rounds (round_layouts.py) and every area's own layouts_*.py module."""
    import importlib
    from round_layouts import ROUNDS
    rounds = dict(ROUNDS)
    here = os.path.dirname(os.path.abspath(__file__))
    for f in sorted(os.listdir(here)):
        if f.startswith("layouts_") and f.endswith(".py"):
            rounds.update(importlib.import_module(f[:-3]).ROUNDS)
    return rounds


def main(root):
    for name, spec in all_rounds().items():
        room, layout = build_room(spec)
        write_json(os.path.join(root, "rooms", name + ".json"), room)
        side = spec.get("side") or ("revenge" if name.startswith("rm_round_b") else "campaign")
        os.makedirs(os.path.join(root, "stages", side), exist_ok=True)
        write_json(os.path.join(root, "stages", side, name + ".json"), build_stage(spec, layout))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
