#!/usr/bin/env python3
"""Writes the item garden: a small city room with one of every item, collectable and bonus thing
placed in it, and a stage file that drops a barrel, a parachute ZOK, a winged rainbow ZOK and a gem
into a cage. Run it after changing the garden: python3 tests/items/make_garden.py"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from round_rooms import build_room  # noqa: E402
from tiled import CELL, prop, write_json  # noqa: E402

LAYOUT = r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#     ======           #
#                      #
#                      #
#                      #
# @      ,b*  *,       #
####0~~~################
####    ################
####    ################
####    ################
########################
"""
FLOOR = 14 * CELL


def cx(c):
    return c * CELL + 32


def main():
    room, _ = build_room({"layout": LAYOUT})
    instances = next(l for l in room["layers"] if l["name"] == "Instances")
    objs = instances["objects"]

    def place(kind, x, y, **props):
        p = [prop(k, "int" if isinstance(v, int) else "float", v) for k, v in props.items()]
        objs.append({"id": 1000 + len(objs), "type": kind, "x": x, "y": y, "properties": p})

    place("dynalife", cx(9), FLOOR - 40)
    place("uranium", cx(10), FLOOR - 40)
    for c in range(6, 12):
        place("coin", cx(c), 9 * CELL - 16)
    place("food", cx(13), FLOOR - 80)
    for c in range(13, 16):
        place("coin_map", cx(c), 7 * CELL)
    place("coin_map", cx(13), 6 * CELL, image_index=1)  # the next set: hidden until the first is taken
    for c in (16, 17):
        place("orb", cx(c), 7 * CELL)
    place("gem", cx(15), FLOOR - 1, col=1)
    place("key", cx(16), FLOOR - 1, col=2)
    place("dud", cx(17), FLOOR - 1)
    place("zok_cage", cx(19), FLOOR - 1)
    place("zok_cage", cx(21), FLOOR - 1)
    write_json(os.path.join(HERE, "rooms", "rm_item_garden.json"), room)

    elements = [
        {"x": cx(12), "y": FLOOR - 1, "timestamp": 0, "row": 1, "ind": 0},
        {"x": cx(21), "y": FLOOR - 1, "timestamp": 0, "row": 2, "ind": 6, "col": 1},
        {"x": cx(18), "y": 8 * CELL, "timestamp": 0, "row": 7, "ind": 0, "wings": True},
        {"x": cx(11), "y": FLOOR - 1, "timestamp": 0, "row": 0, "ind": 4, "spd": 2, "chute": True},
    ]
    stage = {"bgm": "", "name": "ACT 1: ITEM GARDEN", "bossfight": False, "stage_event": -4, "paths": [],
             "elements": elements}
    write_json(os.path.join(HERE, "stages", "rm_item_garden.json"), stage)


if __name__ == "__main__":
    main()
