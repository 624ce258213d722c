"""Writes the hazard fixture rooms: the lab the in-process tests run in, the garden with every
hazard at work for the pictures, and the Wizard's room that a stage file fills with his tricks.
Run it again after changing a layout:
    python3 tests/hazards/rooms/make_rooms.py tests/hazards/rooms
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
import fixture_room  # noqa: E402


Room = fixture_room.Room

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
    """One view wide: the hero on the left, then every placed hazard at work along the concrete floor
    and above it. The floor is drawn with the city tiles."""
    r = Room(22, 17)
    r.block("par_ground", 0, 960, 22, 2)
    r.add("player", 128, 959)
    r.add("spike", 256, 896, image_xscale=3.0)
    r.add("landmine", 512, 896)
    r.add("barbedwire", 640, 912, image_xscale=3.0, active_wait=30)
    r.add("buzzsaw", 960, 800)
    r.add("firebar", 1120, 384, fireballs=5, rotation_speed=3.0)
    r.add("lava", 1088, 896, image_xscale=5.0)
    r.add("pit_old", 0, 1080, image_xscale=22.0)
    data = []
    for row in range(r.h):
        for c in range(r.w):
            lava = 17 <= c <= 21
            if row == 15 and not lava:
                data.append(1 + 26)
            elif row == 16 and not lava:
                data.append(1 + 29)
            else:
                data.append(0)
    r.tiles = data
    return r


def wizard():
    """A flat room whose stage file (tests/hazards/stages) throws the Wizard's tricks at the hero."""
    r = Room(30, 17)
    r.add("controller", 0, 0)
    r.block("par_ground", 0, 960, 30, 2)
    r.add("player", 960, 959)
    return r


def main(out):
    out = Path(out)
    for name, room in {"rm_hazard_lab": lab(), "rm_hazard_spikes": spikes(), "rm_hazard_garden": garden(), "rm_hazard_wizard": wizard()}.items():
        (out / f"{name}.json").write_text(json.dumps(room.json(), indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
