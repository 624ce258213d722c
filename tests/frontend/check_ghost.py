#!/usr/bin/env python3
"""The debug recorder and the tutorial's demonstrator, through the headless runner: a take made
with Tab holds one record per step at the player's own place and facing, and played back in a
tutorial room it shows those records frame for frame, looping; with two players each writes its
own take; a cancelled save keeps the take; broken ghost files and unknown sprites are skipped with
a logged error; without debug the recorder does nothing.

    check_ghost.py PLAYTEST DATA_DIR"""
import json
import os
import subprocess
import sys
import tempfile

ROOM = "rm_tutorial_2"
START, STOP = 130, 190  # Tab presses: the take holds the steps from START to STOP - 1
MOVES = "126 0 right\n150 0 right jump\n151 0 right\n170 0 left\n185 0\n"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(playtest, script, *args, data=None):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "inputs.txt")
        with open(path, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=tmp)
        cmd = [playtest, "--room", ROOM, "--inputs", path, "--seed", "7", *args]
        if data:
            cmd += ["--data-dir", data]
        out = subprocess.run(cmd, capture_output=True, text=True, env=env)
        return [json.loads(line) for line in out.stdout.splitlines() if line.strip()], out.stderr


def with_tabs(script):
    """MOVES with Tab held for one frame at START and STOP (over whatever slot 0 holds then)."""
    lines = [ln.split() for ln in script.strip().splitlines()]

    def held(frame):
        h = []
        for ln in lines:
            if int(ln[0]) <= frame and ln[1] == "0":
                h = ln[2:]
        return h

    extra = []
    for at in (START, STOP):
        extra += [[str(at), "0", *held(at), "key:9"], [str(at + 1), "0", *held(at + 1)]]
    keep = [ln for ln in lines if int(ln[0]) not in (START, START + 1, STOP, STOP + 1)]
    return "".join(" ".join(ln) + "\n" for ln in sorted(keep + extra, key=lambda ln: int(ln[0])))


def traced(events, kind):
    out = {}
    for e in events:
        if e["event"] == "trace":
            out[e["frame"]] = [i for i in e["instances"] if i["kind"] == kind]
    return out


def data_copy(data, tmp, ghost_text):
    """A data folder that is the built one except for this room's ghost file."""
    root = os.path.join(tmp, "data")
    os.mkdir(root)
    for name in os.listdir(data):
        if name != "ghosts":
            os.symlink(os.path.abspath(os.path.join(data, name)), os.path.join(root, name))
    os.makedirs(os.path.join(root, "ghosts", "tutorial"))
    if ghost_text is not None:
        with open(os.path.join(root, "ghosts", "tutorial", ROOM + ".json"), "w") as f:
            f.write(ghost_text)
    return root


def main(playtest, data):
    script = with_tabs(MOVES)
    with tempfile.TemporaryDirectory() as tmp:
        take_path = os.path.join(tmp, "take.json")
        events, err = run(playtest, script, "--debug", "--ghost-out", take_path, "--frames", "220", "--trace", "player")
        check(os.path.exists(take_path), "stopping a take writes the chosen file")
        take = json.load(open(take_path)) if os.path.exists(take_path) else []
        check(len(take) == STOP - START, f"one record a step: {len(take)} records for {STOP - START} steps")
        players = traced(events, "player")
        # The take starts with the step Tab is pressed on: record k is the place the trace gives
        # for frame START + k.
        same = all(abs(take[k]["x"] - players[START + k][0]["x"]) < 1e-6 and
                   abs(take[k]["y"] - players[START + k][0]["y"]) < 1e-6 and
                   take[k]["facing"] == players[START + k][0]["facing"] for k in range(len(take)))
        check(bool(take) and same, "each record holds the player's place and facing of its step")
        check(bool(take) and all(r["spr"].startswith("spr_rivold") for r in take) and
              len({r["spr"] for r in take}) > 1, "records name the hero's sprites as they change")
        check({"x", "y", "spr", "ind", "facing", "xscale_squish", "yscale_squish"} <= set(take[0]) if take else False,
              "a record has every pose field")

        # Played back in the tutorial room: the demonstrator shows record `frame` each step, in order.
        played, err = run(playtest, "", "--frames", "400", "--trace", "tutorial_ghost",
                          data=data_copy(data, tmp, json.dumps(take)))
        ghosts = traced(played, "tutorial_ghost")
        steps = [(f, g[0]) for f, g in sorted(ghosts.items()) if g]
        matches = [abs(g["x"] - take[g["frame"]]["x"]) < 1e-6 and abs(g["y"] - take[g["frame"]]["y"]) < 1e-6 and
                   g["facing"] == take[g["frame"]]["facing"] and abs(g["anim_index"] - take[g["frame"]]["ind"]) < 1e-6
                   for _, g in steps]
        check(bool(steps) and all(matches), "the demonstrator shows the recorded poses")
        moving = [g["frame"] for f, g in steps if f > 200]
        check(len(moving) > len(take) and all((b - a) % len(take) == 1 for a, b in zip(moving, moving[1:])),
              "after the title card it steps one record a frame and loops with the take's length")
        held_first = [g["frame"] for f, g in steps if f < 60]
        check(bool(held_first) and set(held_first) == {0}, "it holds its first pose while the title card is up")

    with tempfile.TemporaryDirectory() as tmp:
        take_path = os.path.join(tmp, "take.json")
        run(playtest, script, "--debug", "--players", "2", "--ghost-out", take_path, "--frames", "220")
        p2 = os.path.join(tmp, "take_p2.json")
        both = os.path.exists(take_path) and os.path.exists(p2)
        check(both, "with two players each recorder saves its own take")
        if both:
            a, b = json.load(open(take_path)), json.load(open(p2))
            check(len(a) == len(b) == STOP - START and a[0]["x"] != b[0]["x"], "the two takes follow their own players")

    _, err = run(playtest, script, "--debug", "--frames", "220")
    check("no file chosen; the take of 60 steps stays with player 1" in err, "a cancelled save keeps the take and says so")
    with tempfile.TemporaryDirectory() as tmp:
        take_path = os.path.join(tmp, "take.json")
        run(playtest, script, "--ghost-out", take_path, "--frames", "220")
        check(not os.path.exists(take_path), "without debug, Tab records nothing")

    good = {"x": 300, "y": 895, "spr": "spr_rivold_idle", "ind": 0, "facing": 1, "xscale_squish": 1, "yscale_squish": 1}
    broken = [
        ("not JSON", "{not json", "rm_tutorial_2.json", False),
        ("not a list", json.dumps({"x": 1}), "not a list of recorded steps", False),
        ("only unknown sprites", json.dumps([dict(good, spr="spr_nothing_like_it")] * 3),
         "3 steps name a sprite the game does not have (spr_nothing_like_it)", False),
        ("one unknown sprite among good records", json.dumps([good, dict(good, spr="spr_gone"), good, 7]),
         "1 steps name a sprite the game does not have (spr_gone)", True),
    ]
    for name, text, message, ghost_stays in broken:
        with tempfile.TemporaryDirectory() as tmp:
            events, err = run(playtest, "", "--frames", "200", "--trace", "tutorial_ghost", data=data_copy(data, tmp, text))
            ended = events[-1]["event"] == "end" if events else False
            ghosts = [g for f, g in traced(events, "tutorial_ghost").items() if g]
            check(ended and message in err and (bool(ghosts) == ghost_stays),
                  f"{name}: the room plays on, the error is logged, {'the rest plays' if ghost_stays else 'no ghost'}")
            if ghost_stays:
                frames = {g[0]["frame"] for g in ghosts}
                check(frames <= {0, 1}, "the unusable records are left out of the loop")
    with tempfile.TemporaryDirectory() as tmp:
        events, err = run(playtest, "", "--frames", "60", "--trace", "tutorial_ghost", data=data_copy(data, tmp, None))
        check(events and events[-1]["event"] == "end" and not any(traced(events, "tutorial_ghost").values()),
              "a tutorial room without a replay file has no ghost and plays on")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
