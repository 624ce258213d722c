#!/usr/bin/env python3
"""From launch to play, headless: scripts that only tap jump now and then (one starts with the
start button, one is the second player's, one flips the side with the menu's extra button) reach
the first room of their side (side A's tutorial, side B's first round) within a bounded number of
frames; CONTINUE takes a sound save to
its room and treats a damaged one as nothing to continue."""
import os
import sys
import tempfile

from runner import rooms, run

LIMIT = 2600  # frames from launch
TAPS = range(30, LIMIT, 40)


def jumps(slot=0, start_at=30):
    return [(f, slot, "jump") for f in TAPS if f >= start_at]


BEATEN = {"campaign_beat_A": True}
CASES = [
    # name, script, save, runner args, room that must be reached, rooms that must be passed
    ("one player, jump only", jumps(), None, [], "rm_tutorial_1", ["rm_title", "rm_cutscene_opening"]),
    ("start opens the title", [(30, 0, "jump"), (400, 0, "start")] + jumps(start_at=600), None, [],
     "rm_tutorial_1", ["rm_title"]),
    ("the second player alone", jumps(slot=1), None, ["--players", "2"], "rm_tutorial_1", ["rm_title"]),
    # The tutorial question's first answer is YES.
    ("campaign A beaten: side A passes the character select", jumps(), BEATEN, [], "rm_tutorial_1",
     ["rm_charselect", "rm_tutorial_ask"]),
    ("campaign A beaten: the extra button flips to side B, up goes back to CAMPAIGN", [t for t in jumps() if t[0] != 310] + [(310, 0, "dash"), (330, 0, "up")], BEATEN, [], "rm_round_b1",
     ["rm_cutscene_opening"]),
    ("CONTINUE a sound save", jumps(), {"last_room_A": "rm_round_2", "dollars_A": 40}, [], "rm_round_2", []),
    ("a room the tables do not name", jumps(), {"last_room_A": "rm_nowhere", "dollars_A": 0}, [], "rm_tutorial_1",
     ["rm_cutscene_opening"]),
    # the game's data with the room's file taken away (every room of the tables may be built)
    ("a campaign room not built yet", jumps(), {"last_room_A": "rm_outskirts_2", "dollars_A": 0},
     ["--data-dir", "{without rm_outskirts_2}"], "rm_tutorial_1",
     ["rm_cutscene_opening"]),
    ("dollars below nothing", jumps(), {"last_room_A": "rm_round_2", "dollars_A": -50}, [], "rm_tutorial_1",
     ["rm_cutscene_opening"]),
]


def data_without(playtest, room, into):
    """A copy of the game's data folder, made of links, that lacks one room's file."""
    src = os.path.abspath(os.path.join(os.path.dirname(playtest), "..", "..", "data"))
    for entry in os.listdir(src):
        if entry != "rooms":
            os.symlink(os.path.join(src, entry), os.path.join(into, entry))
    os.mkdir(os.path.join(into, "rooms"))
    for f in os.listdir(os.path.join(src, "rooms")):
        if f != room + ".json":
            os.symlink(os.path.join(src, "rooms", f), os.path.join(into, "rooms", f))
    return into


def main(playtest):
    ok = True
    for name, script, save, args, goal, passed in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            args = [data_without(playtest, a[len("{without "):-1], tmp) if a.startswith("{without ") else a
                    for a in args]
            events = run(playtest, sorted(script), LIMIT, save, args)
        seen = rooms(events)
        names = [r for r, _ in seen]
        reached = next((f for r, f in seen if r == goal), None)
        dollars = [e["dollars"] for e in events if e["event"] == "room" and e["room"] == goal]
        if reached is None or any(p not in names for p in passed) or names[-1] != goal:
            print(f"FAIL {name}: rooms {seen}")
            ok = False
        elif name.startswith("CONTINUE") and dollars[0] != 40:
            print(f"FAIL {name}: continued with {dollars[0]} dollars")
            ok = False
        else:
            print(f"ok   {name}: {goal} at frame {reached}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
