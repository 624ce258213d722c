"""Writes the enemy fixture rooms: the garden with every kind in its own pen, and the small
scenario rooms the per-kind playtests run in. Run it again after changing a layout:
    python3 tests/enemies/rooms/make_rooms.py tests/enemies/rooms
"""
import json
import sys
from pathlib import Path


class Room:
    def __init__(self, w_tiles, h_tiles, colour="#ff304058"):
        self.w, self.h = w_tiles, h_tiles
        self.objects = []
        self.colour = colour

    def add(self, kind, x, y, **props):
        o = {"id": len(self.objects) + 1, "type": kind, "x": x, "y": y, "properties": []}
        for k, v in props.items():
            t = "bool" if isinstance(v, bool) else ("int" if isinstance(v, int) else
                                                     ("float" if isinstance(v, float) else "string"))
            o["properties"].append({"name": k, "type": t, "value": v})
        self.objects.append(o)
        return self

    def block(self, kind, x, y, w_tiles, h_tiles):
        return self.add(kind, x, y, image_xscale=float(w_tiles), image_yscale=float(h_tiles))

    def json(self):
        layers = [{"type": "imagelayer", "name": "Background",
                   "properties": [{"name": "colour", "type": "color", "value": self.colour}]},
                  {"type": "objectgroup", "name": "Instances", "objects": self.objects}]
        for name in ("Instances_Over", "Particles_Over", "GUI", "Transition"):
            layers.append({"type": "objectgroup", "name": name, "objects": []})
        return {"type": "map", "orientation": "orthogonal", "renderorder": "right-down", "width": self.w,
                "height": self.h, "tilewidth": 64, "tileheight": 64, "properties": [], "tilesets": [],
                "layers": layers}


def garden():
    """One screen, three shelves of four pens; the hero waits in the top-left pen."""
    r = Room(22, 17)
    pen_w = 352
    shelves = (320, 672, 1024)           # the floor tops
    for top in shelves:
        r.block("par_ground", 0, top, 22, 1 if top < 1000 else 1)
        for i in range(5):                # the walls between pens
            r.block("solid", i * pen_w - (32 if i else 0) + (0 if i < 4 else -32), top - 192, 0.5 if i else 0.5, 3)
    kinds = [("player", None), ("hissy", None), ("lip", None), ("ball", None),
             ("goblinjr", None), ("rodger", None), ("scarab", None), ("pinky", None),
             ("hamster", None), ("ritz", None), ("grodiespawn", "lip"), ("ball_fly", None)]
    for n, (kind, what) in enumerate(kinds):
        top = shelves[n // 4]
        x = (n % 4) * pen_w + pen_w // 2
        if kind == "grodiespawn":
            r.add(kind, x, top - 1, enemy=what)
        elif kind == "ritz":
            r.add(kind, x, top - 96)
        elif kind == "ball_fly":
            r.add(kind, x, top - 64)
        else:
            r.add(kind, x, top - 1)
    return r


def flat(kinds, width=30, player_x=None, colour="#ff304058", player_y=959):
    """A long flat floor with walls at both ends; kinds are (name, x, extra props)."""
    r = Room(width, 17, colour)
    r.block("par_ground", 0, 960, width, 2)
    r.block("solid", 0, 576, 1, 6)
    r.block("solid", (width - 1) * 64, 576, 1, 6)
    if player_x is not None:
        r.add("player", player_x, player_y)
    for kind, x, props in kinds:
        r.add(kind, x, props.pop("y", 959), **props)
    return r


def lab():
    """The in-process tests' room: a clock that counts the freeze, a floor, walls and the hero."""
    r = Room(30, 17)
    r.add("enemy_clock", 0, 0)
    r.block("par_ground", 0, 960, 30, 2)
    r.block("solid", 0, 576, 1, 6)
    r.block("solid", 29 * 64, 576, 1, 6)
    r.add("player", 1000, 959)
    return r


def ledge():
    """A walker at the edge of a raised floor: the ball turns there, the lip walks off."""
    r = Room(30, 17)
    r.block("par_ground", 0, 960, 30, 2)
    r.block("par_ground", 640, 768, 6, 3)
    r.add("player", 1600, 959)
    r.add("ball", 900, 767)
    r.add("lip", 1000, 767)
    return r


def main(out):
    out = Path(out)
    rooms = {
        "rm_enemy_garden": garden(),
        "rm_enemy_walk": flat([("lip", 640, {}), ("rodger", 1280, {}), ("scarab", 1700, {})], player_x=1000),
        "rm_enemy_ledge": ledge(),
        "rm_enemy_lab": lab(),
        "rm_enemy_hissy": flat([("hissy", 900, {})], player_x=1300),
        "rm_enemy_hamster": flat([("hamster", 700, {})], player_x=1000),
        "rm_enemy_goblin": flat([("goblinjr", 700, {})], player_x=1100),
        "rm_enemy_pinky": flat([("pinky", 400, {})], player_x=1700),
        "rm_enemy_flyer": flat([("ball_fly", 500, {"y": 700})], player_x=1400),
        "rm_enemy_ritz": flat([("ritz", 600, {"y": 700})], player_x=1400),
        "rm_enemy_stomp": flat([("scarab", 1000, {})], player_x=1000, player_y=700),
    }
    for name, room in rooms.items():
        (out / f"{name}.json").write_text(json.dumps(room.json(), indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
