"""Writes the enemy fixture rooms: the garden with every kind in its own pen, and the small
scenario rooms the per-kind playtests run in. Run it again after changing a layout:
    python3 tests/enemies/rooms/make_rooms.py tests/enemies/rooms
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
import fixture_room  # noqa: E402


class Room(fixture_room.Room):
    EMPTY_LAYERS = ("Instances_Over", "Particles_Over", "GUI", "Transition")

def garden():
    """One screen, three shelves of four pens with walls between; the hero waits in the top-left pen.
    Tiles show the shelves and walls (concrete of the city set)."""
    r = Room(22, 17)
    cells = set()
    shelves = (6, 11, 16)                 # the floor rows
    pen_cols = (1, 6, 11, 16)             # first column of each 4-wide pen; walls at 0, 5, 10, 15, 20
    for row in shelves:
        r.block("par_ground", 0, row * 64, 21, 1)
        cells |= {(c, row) for c in range(21)}
        for wc in (0, 5, 10, 15, 20):
            r.block("solid", wc * 64, (row - 3) * 64, 1, 3)
            cells |= {(wc, row - k) for k in (1, 2, 3)}
    kinds = ["player", "hissy", "lip", "ball",
             "goblinjr", "rodger", "scarab", "pinky",
             "hamster", "ritz", "grodiespawn", "ball_fly"]
    for n, kind in enumerate(kinds):
        top = shelves[n // 4] * 64
        x = pen_cols[n % 4] * 64 + 128
        if kind == "grodiespawn":
            r.add(kind, x, top - 1, enemy="lip")
        elif kind in ("ritz", "ball_fly"):
            r.add(kind, x, top - 96)
        else:
            r.add(kind, x, top - 1)
    data = []
    for row in range(r.h):
        for c in range(r.w):
            if (c, row) not in cells:
                data.append(0)
            elif row in shelves:
                data.append(1 + (26 if (c, row - 1) not in cells else 29))
            else:
                data.append(1 + (35 if (c, row - 1) not in cells else 36))
    r.tiles = data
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
        "rm_enemy_goblin": flat([("goblinjr", 900, {})], player_x=500),
        "rm_enemy_pinky": flat([("pinky", 400, {})], player_x=1700),
        "rm_enemy_flyer": flat([("ball_fly", 500, {"y": 700})], player_x=1400),
        "rm_enemy_ritz": flat([("ritz", 600, {"y": 700})], player_x=1400),
        "rm_enemy_stomp": flat([("scarab", 1000, {})], player_x=1000, player_y=700),
    }
    for name, room in rooms.items():
        (out / f"{name}.json").write_text(json.dumps(room.json(), indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
