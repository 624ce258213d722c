#!/usr/bin/env python3
"""Records the tutorial rooms' winning replays (tests/content/replays/rm_tutorial_N.txt) and their
demonstrator takes (ghosts/tutorial/rm_tutorial_N.json).

The ZOK rooms (4 to 6) are played by the replay builder; the others keep their hand-written
scripts. Each take is made by the game's own debug recorder: the replay is played again with the
debug switch on, Tab pressed as the hero gets control and again as the room is won, and the
recorder's save answered with the ghost file (--ghost-out).

    tools/ghost/record_tutorial.py BUILD_DIR [--takes-only] [ROOM...]

--takes-only keeps the replays as they are and records the takes again.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "rooms"))
from replay_builder import SEED, Builder  # noqa: E402

ROOMS = [f"rm_tutorial_{n}" for n in range(1, 8)]
PIPES = {"rm_tutorial_4": {0: (10 * 64 + 128, 896)}, "rm_tutorial_5": {0: (18 * 64 + 128, 896)},
         "rm_tutorial_6": {0: (18 * 64 + 128, 896)}}
REPLAYS = os.path.join(ROOT, "tests", "content", "replays")


def run(build, room, script_text, *args):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "inputs.txt")
        with open(path, "w") as f:
            f.write(script_text)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=tmp)
        out = subprocess.run([os.path.join(build, "tools", "playtest", "playtest"), "--room", room, "--inputs", path,
                              "--seed", str(SEED), "--data-dir", os.path.join(build, "data"), *args],
                             capture_output=True, text=True, env=env, check=True)
        return [json.loads(line) for line in out.stdout.splitlines() if line.strip()]


def script_lines(text):
    lines = []
    for raw in text.splitlines():
        raw = raw.split("#", 1)[0].split()
        if raw:
            lines.append((int(raw[0]), int(raw[1]), raw[2:]))
    return lines


def with_tab(text, presses):
    """The script with Tab held for one frame at each of the given frames (first player's slot)."""
    lines = script_lines(text)

    def held_at(frame):
        held = []
        for f, slot, verbs in lines:
            if slot == 0 and f <= frame:
                held = verbs
        return held

    for at in presses:
        now, after = held_at(at), held_at(at + 1)
        lines = [ln for ln in lines if not (ln[1] == 0 and ln[0] in (at, at + 1))]
        lines += [(at, 0, now + ["key:9"]), (at + 1, 0, after)]
        lines.sort(key=lambda ln: (ln[0], ln[1]))
    return "".join(f"{f} {slot} {' '.join(v)}".rstrip() + "\n" for f, slot, v in lines)


def first_control_frame(build, room):
    """The first frame the hero moves when right is held from the start."""
    events = run(build, room, "0 0 right\n", "--frames", "400", "--trace", "player")
    for e in events:
        if e["event"] == "trace" and e["instances"] and e["instances"][0]["x"] != events[1]["instances"][0]["x"]:
            return e["frame"] - 1
    raise SystemExit(f"{room}: the hero never moves")


def won_frame(build, room, text):
    end = run(build, room, text, "--until", "won")[-1]
    if not end.get("won"):
        raise SystemExit(f"{room}: the replay does not win")
    return end["frame"]


def main(build, rooms, takes_only=False):
    for room in rooms or ROOMS:
        replay = os.path.join(REPLAYS, room + ".txt")
        if room in PIPES and not takes_only:
            b = Builder(build, room, "a")
            b.play(PIPES[room])
            st = b.wait_until(lambda s: s["c"]["win"], limit=200, what="the win")
            with open(replay, "w") as f:
                f.write(f"# {room}: recorded by tools/ghost/record_tutorial.py (seed {SEED}); won at frame {st['frame']}\n")
                f.write(b.text())
        with open(replay) as f:
            text = f.read()
        start, end = first_control_frame(build, room), won_frame(build, room, text)
        ghost = os.path.join(ROOT, "ghosts", "tutorial", room + ".json")
        os.makedirs(os.path.dirname(ghost), exist_ok=True)
        run(build, room, with_tab(text, [start, end - 1]), "--debug", "--ghost-out", ghost, "--frames", str(end + 2))
        with open(ghost) as f:
            steps = len(json.load(f))
        print(f"{room}: won at {end}, take of {steps} steps")


if __name__ == "__main__":
    args = sys.argv[2:]
    main(sys.argv[1], [a for a in args if a != "--takes-only"], "--takes-only" in args)
