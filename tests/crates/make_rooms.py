"""Writes the crate and cannon fixture rooms: `rm_crate_garden` with every crate, the brick wall and
its switch block, the spring pad and cannons, and one small room per cannon scenario. Run it from the
repository root: python3 tests/crates/make_rooms.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "rooms"))
from tiled import CELL, prop, tiled_map, write_json  # noqa: E402

HERE = os.path.join(os.path.dirname(__file__), "rooms")
H = 17


def room(name, width, pieces, player_x=96):
    tiles = [0] * (width * H)
    for c in range(width):
        tiles[15 * width + c] = 3
        tiles[16 * width + c] = 6
    objs = [("par_ground", 0, 960, {"image_xscale": float(width), "image_yscale": 2.0}),
            ("solid", -64, 0, {"image_yscale": float(H)}), ("solid", width * CELL, 0, {"image_yscale": float(H)})]
    objs += pieces + [("player", player_x, 959, {})]
    out = []
    for i, (kind, x, y, props) in enumerate(objs):
        ps = []
        for k, v in props.items():
            t = "bool" if isinstance(v, bool) else "float" if isinstance(v, float) else "int" if isinstance(v, int) \
                else "string"
            ps.append(prop(k, t, v))
        out.append({"id": i + 1, "type": kind, "x": x, "y": y, "properties": ps})
    layers = [
        {"type": "imagelayer", "name": "Background", "properties": [prop("colour", "color", "#ff6a88b4")]},
        {"type": "tilelayer", "name": "Tiles", "width": width, "height": H, "data": tiles,
         "properties": [prop("depth", "int", 100)]},
        {"type": "objectgroup", "name": "Instances", "objects": out},
        {"type": "objectgroup", "name": "Instances_Over", "objects": []},
        {"type": "objectgroup", "name": "Particles_Over", "objects": []},
    ]
    write_json(os.path.join(HERE, name + ".json"), tiled_map(width, H, [(1, "tst_city")], layers))


def main():
    # The garden, left to right: a row of crates on the floor, a winged crate and the item crate in
    # the air, the metal and brick blocks, the switch block over a brick wall, the spring pad, then
    # an up cannon, a right cannon and a free one; two jellos on the floor and a spawner's stream above.
    room("rm_crate_garden", 40, [
        ("crate_64", 320, 896, {}), ("crate", 448, 864, {}), ("crate_128", 608, 832, {}),
        ("crate_128", 800, 512, {"wings": True}), ("itemcrate", 1024, 608, {}),
        ("metal_128", 1216, 832, {}), ("bricks_128", 1408, 832, {}), ("bricks_96", 1600, 864, {}),
        ("kraxblock", 1792, 640, {}), ("bricks", 1984, 768, {"image_yscale": 3.0}),
        ("bouncepounce", 2176, 920, {}),
        ("cannon", 2432, 832, {}), ("cannon", 2624, 832, {"image_angle": 270.0, "bounce_height": 4.0}),
        ("cannon", 2048, 320, {"free": True, "image_angle": 0.0}),
        ("jello", 900, 959, {}), ("jello", 1080, 959, {"bounce_height": 4.0, "bounce_height_hold": 6.0}),
        ("jellospawner", 64, 256, {"hspd": 2.0, "timer_length": 130, "create_multiple": True}),
    ])
    # One cannon each, straight up, fired right, free: the player walks right into it.
    room("rm_cannon_up", 22, [("cannon", 448, 896, {})])
    room("rm_cannon_right", 22, [("cannon", 448, 896, {"image_angle": 270.0, "bounce_height": 4.0}),
                                 ("solid", 1216, 0, {"image_yscale": 15.0})])
    room("rm_cannon_free", 22, [("cannon", 448, 896, {"free": True})])


if __name__ == "__main__":
    main()
