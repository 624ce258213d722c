#!/usr/bin/env python3
"""Writes the developer's rooms (the debugger's jump table) as Tiled maps into rooms/."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boot_rooms import background, instances, room, transition_layer  # noqa: E402
from tiled import write_json  # noqa: E402

ROOMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rooms")


def debugger_room():
    return room(1920, 1088, [background("#ff181420"), instances([("debugger", 0, 0)]), transition_layer()])


if __name__ == "__main__":
    write_json(os.path.join(ROOMS, "rm_debugger.json"), debugger_room())
