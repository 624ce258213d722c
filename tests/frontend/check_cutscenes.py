#!/usr/bin/env python3
"""The story scenes, headless: the opening plays to its end on jump presses and, once side A is
beaten, start pressed on every other frame skips it with exactly one room change; each story room of
either side plays to its end and leads to the round after its bonus room; a scene is in the save's
watched list as soon as it has started, even when the game stops during it; the ending rolls its
credits to the end and goes on to the results; after a restart the theater lists what was watched,
plays it and comes back to itself."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from runner import rooms, run, traced

HERE = os.path.dirname(os.path.abspath(__file__))
ROOMS = os.path.join(HERE, "..", "..", "rooms")


def jumps(every=25, until=3000):
    return [(f, 0, "jump") for f in range(20, until, every)]


def stub_rooms(folder, names):
    """Empty rooms for the campaign rounds the scenes lead to that have no content yet."""
    with open(os.path.join(ROOMS, "rm_cutscene_opening.json")) as f:
        room = json.load(f)
    room["layers"][1]["objects"] = []
    for name in names:
        if not os.path.exists(os.path.join(ROOMS, name + ".json")):
            with open(os.path.join(folder, name + ".json"), "w") as f:
                json.dump(room, f)


def main(playtest):
    ok = True

    def check(name, good, detail):
        nonlocal ok
        print(("ok   " if good else "FAIL ") + name + ("" if good else f": {detail}"))
        ok = ok and good

    seen = rooms(run(playtest, jumps(), 2000, None, ["--room", "rm_cutscene_opening"]))
    check("the opening plays through its blackout to the first tutorial",
          len(seen) > 1 and seen[1][0] == "rm_tutorial_1" and seen[1][1] > 18 * 21 + 486, seen[:2])

    starts = [(f, 0, "start") for f in range(5, 400, 2)]
    seen = rooms(run(playtest, starts, 500, {"campaign_beat_A": True}, ["--room", "rm_cutscene_opening"]))
    check("start on every other frame skips the opening with one room change",
          [r for r, _ in seen] == ["rm_cutscene_opening", "rm_charselect"], seen)

    with tempfile.TemporaryDirectory() as extra:
        targets = {("rm_cutscene_city", "a"): "rm_round_8", ("rm_cutscene_city", "b"): "rm_round_b8",
                   ("rm_cutscene_mall", "a"): "rm_round_15", ("rm_cutscene_mall", "b"): "rm_round_b15",
                   ("rm_cutscene_factory", "a"): "rm_outskirts_1", ("rm_cutscene_factory", "b"): "rm_outskirts_b1"}
        stub_rooms(extra, set(targets.values()))
        for (room, side), goal in targets.items():
            seen = rooms(run(playtest, jumps(), 1000, None, ["--room", room, "--side", side, "--rooms", ROOMS,
                                                             "--rooms", extra]))
            check(f"{room} on side {side} plays to its end and leads to {goal}",
                  len(seen) == 2 and seen[1][0] == goal and seen[1][1] > 20, seen)

    seen = rooms(run(playtest, jumps(until=1400), 6000, None, ["--room", "rm_cutscene_ending"]))
    check("the ending animates, plays its slides, rolls the credits and goes to the results",
          len(seen) > 1 and seen[1][0] == "rm_results" and seen[1][1] > 219 * 2 + 150 + 3000, seen[:2])

    with tempfile.TemporaryDirectory() as tmp:
        save_dir = os.path.join(tmp, "save")
        os.mkdir(save_dir)
        env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": tmp}
        subprocess.run([playtest, "--room", "rm_cutscene_opening", "--frames", "30", "--save-dir", save_dir],
                       capture_output=True, check=True, env=env)
        with open(os.path.join(save_dir, "save.json")) as f:
            watched = json.load(f).get("cutscenes_watched")
        check("a scene stopped during its first slide is already in the saved watched list", watched == ["OPENING"],
              watched)

        # The game again with that save: EXTRAS, THEATER, the opening, and start straight back.
        taps = [(30, "jump")] + [(300 + 20 * i, "down") for i in range(4)] + [(400, "jump"), (440, "down"),
                                                                             (460, "jump"), (520, "jump"), (700, "start")]
        inputs = os.path.join(tmp, "inputs.txt")
        with open(inputs, "w") as f:
            f.write("".join(f"{frame} 0 {verb}\n{frame + 1} 0\n" for frame, verb in taps))
        out = subprocess.run([playtest, "--room", "rm_title", "--frames", "760", "--save-dir", save_dir, "--inputs",
                              inputs, "--trace", "theater"], capture_output=True, text=True, check=True, env=env).stdout
        events = [json.loads(line) for line in out.splitlines() if line.strip()]
        seen = rooms(events)
        shown = traced(events, "theater")
        rows = shown[min(shown)]["rows"] if shown else None
        check("after a restart the theater lists the watched opening and hides the rest",
              rows is not None and rows[0] == "OPENING" and rows.count("???") == 7, rows)
        back = seen[-1][1] if seen else 0
        check("the theater plays the opening, start goes straight back and the theater opens again",
              [r for r, _ in seen] == ["rm_title", "rm_cutscene_opening", "rm_title"] and
              any(f >= back and shown[f]["selected"] == 0 for f in shown), seen)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
