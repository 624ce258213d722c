"""Writes the hazard fixture rooms: the lab the in-process tests run in, the garden with every
hazard at work for the pictures, and the Wizard's room that a stage file fills with his tricks.
Run it again after changing a layout:
    python3 tests/hazards/rooms/make_rooms.py tests/hazards/rooms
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
        for name in ("Instances_Over", "Particles_Behind", "Particles_Over", "GUI", "Transition"):
            layers.append({"type": "objectgroup", "name": name, "objects": []})
        return {"type": "map", "orientation": "orthogonal", "renderorder": "right-down", "width": self.w,
                "height": self.h, "tilewidth": 64, "tileheight": 64, "properties": [], "tilesets": [],
                "layers": layers}


def lab():
    """A clock that counts the freeze, a floor, walls and the hero."""
    r = Room(30, 17)
    r.add("hazard_clock", 0, 0)
    r.block("par_ground", 0, 960, 30, 2)
    r.block("solid", 0, 576, 1, 6)
    r.block("solid", 29 * 64, 576, 1, 6)
    r.add("player", 1000, 959)
    return r


def spikes():
    """The lab with a three-cell strip of spikes far from the hero."""
    r = lab()
    r.add("spike", 128, 896, image_xscale=3.0)
    return r


def garden():
    """One screen: the hero on the left, then every placed hazard at work along the floor and above."""
    r = Room(30, 17)
    r.block("par_ground", 0, 960, 30, 2)
    r.block("solid", 0, 576, 1, 6)
    r.block("solid", 29 * 64, 576, 1, 6)
    r.add("player", 160, 959)
    r.add("spike", 384, 896, image_xscale=3.0)
    r.add("landmine", 640, 896)
    r.add("barbedwire", 768, 912, image_xscale=3.0, active_wait=30)
    r.add("buzzsaw", 1216, 832)
    r.add("firebar", 1472, 448, fireballs=5, rotation_speed=3.0)
    r.add("lava", 1600, 896, image_xscale=4.0)
    r.add("pit_old", 64, 1100, image_xscale=28.0)
    return r


def wizard():
    """A flat room where the stage file's hazards fall on the hero."""
    r = Room(30, 17)
    r.block("par_ground", 0, 960, 30, 2)
    r.add("player", 960, 959)
    return r


def main(out):
    out = Path(out)
    for name, room in {"rm_hazard_lab": lab(), "rm_hazard_spikes": spikes(), "rm_hazard_garden": garden(), "rm_hazard_wizard": wizard()}.items():
        (out / f"{name}.json").write_text(json.dumps(room.json(), indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
