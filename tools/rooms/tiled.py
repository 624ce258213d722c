"""The pieces of a Tiled map (JSON) that every room generator writes the same way."""
import json

CELL = 64


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def tiled_map(width, height, tilesets, layers):
    """A map of width x height cells; tilesets are (first gid, name) pairs."""
    return {"type": "map", "orientation": "orthogonal", "renderorder": "right-down", "width": width,
            "height": height, "tilewidth": CELL, "tileheight": CELL, "properties": [],
            "tilesets": [{"firstgid": gid, "name": name} for gid, name in tilesets], "layers": layers}


def write_json(path, data):
    """Indented by one space and ending in a newline, the way every room and stage file is kept."""
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
