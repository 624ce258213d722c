#!/usr/bin/env python3
"""Writes the boot rooms (setup, the footstep scan rooms, the splash screens, the title and the
character select) and the stand-ins of screens still to come on the route into play, as Tiled maps
into rooms/. Run it again after changing a tile set's footstep surfaces."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled import CELL, prop, tiled_map, write_json  # noqa: E402

COLUMNS = 8  # every terrain tile set is 8 tiles wide
TILES = 81   # tile 0 is the empty one

# Footstep surfaces by tile number (see assets/art/tiles/terrain.py).
METAL_KIT = list(range(49, 73)) + list(range(77, 81))
SCANS = {
    "city": {"grass": list(range(1, 25)), "metal": METAL_KIT},
    "mall": {"grass": [], "metal": METAL_KIT},
    "factory": {"grass": [], "metal": list(range(1, 25)) + METAL_KIT},
    "tower": {"grass": [], "metal": METAL_KIT},
}


def instances(objects, name="Instances"):
    def obj(i, kind, x, y, scale=None):
        props = [] if scale is None else [prop("image_xscale", "float", scale), prop("image_yscale", "float", scale)]
        return {"id": i + 1, "type": kind, "x": x, "y": y, "properties": props}
    return {"type": "objectgroup", "name": name, "visible": True,
            "objects": [obj(i, *o) for i, o in enumerate(objects)]}


def transition_layer():
    return {"type": "objectgroup", "name": "Transition", "visible": True, "objects": [],
            "properties": [prop("depth", "int", -10000)]}


def background(colour=None, sprite=None):
    props = []
    if colour:
        props.append(prop("colour", "color", colour))
    if sprite:
        props.append(prop("sprite", "string", sprite))
    return {"type": "imagelayer", "name": "Background", "visible": True, "properties": props}


def room(width, height, layers, tilesets=()):
    return tiled_map(width // CELL, height // CELL, [(1, t) for t in tilesets], layers)


def scan_room(world):
    rows = (TILES + COLUMNS - 1) // COLUMNS
    cells = [k + 1 if k < TILES else 0 for k in range(rows * COLUMNS)]
    objects = [("tileset_setup_" + world, 0, 0)]
    for surface in ("grass", "metal"):
        for k in SCANS[world][surface]:
            # Half a cell in the middle of the cell: it touches that cell only.
            objects.append(("footstep_" + surface, CELL * (k % COLUMNS) + 16, CELL * (k // COLUMNS) + 16, 0.5))
    tiles = {"type": "tilelayer", "name": "Tiles", "visible": True, "width": COLUMNS, "height": rows,
             "data": cells, "properties": [prop("depth", "int", 100)]}
    return room(COLUMNS * CELL, rows * CELL,
                [background("#ff141420"), tiles, instances(objects), transition_layer()], ["tst_" + world])


def main(out_dir):
    rooms = {
        "rm_setup": room(1920, 1080, [background("#ff000000"), instances([("persistent", 0, 0)]), transition_layer()]),
        "rm_tileset_setup": room(1920, 1080, [background("#ff000000"), instances([("tileset_setup_manager", 0, 0)]),
                                              transition_layer()]),
        "rm_disclaimer": room(1920, 1080, [background("#ff000000"), instances([("disclaimer", 960, 540)]),
                                           transition_layer()]),
        "rm_logo": room(1920, 1080, [background("#ff000000"), instances([("logo", 960, 540)]), transition_layer()]),
        "rm_title": room(1920, 1080, [background("#ff000000"), instances([("title", 0, 0), ("title_menu", 0, 0)]),
                                      transition_layer()]),
        "rm_charselect": room(1920, 1080, [background("#ff0c0a18"), instances([("charselect", 0, 0)]),
                                           transition_layer()]),
        "rm_results": room(1920, 1080, [background("#ff000000"), instances([("results", 0, 0)]), transition_layer()]),
        "rm_youcannow": room(1920, 1080, [background("#ff000000"), instances([("youcannow", 240, 0)]),
                                          transition_layer()]),
        "rm_revenge_unlocked": room(1920, 1080, [background("#ff000000"), instances([("revenge_unlocked", 0, 0)]),
                                                 transition_layer()]),
    }
    rooms["rm_tutorial_ask"] = room(1920, 1080, [background("#ff000000"), instances([("tutorial_ask", 0, 0)]),
                                                 transition_layer()])
    # Each stand-in passes on to where its finished screen would lead.
    for name in ["rm_cutscene_opening"]:
        rooms[name] = room(1920, 1080, [background("#ff000000"), instances([("pass_room", 0, 0)]), transition_layer()])
    for world in SCANS:
        rooms["rm_tst_" + world] = scan_room(world)
    for name, data in rooms.items():
        write_json(os.path.join(out_dir, name + ".json"), data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "rooms"))
