#!/usr/bin/env python3
"""Records the hero's run that the pause screen replays: plays tools/ghost/pause_run.txt in the
player's fixture room through the headless runner and writes ghost_pause.json, one pose a step.

    tools/ghost/record_pause_ghost.py BUILD_DIR [OUT]
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ARCADE_FPS = 10  # the small arcade sprites' speed
GROUND_GUI_Y = 1000  # where the mini-hero's feet stand on the pause screen


def main():
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "ghost_pause.json")
    run = subprocess.run(
        [os.path.join(build, "tools", "playtest", "playtest"), "--rooms", os.path.join(ROOT, "tests", "player", "rooms"),
         "--room", "rm_player_flat", "--inputs", os.path.join(HERE, "pause_run.txt"), "--frames", "330",
         "--trace", "player", "--seed", "1"],
        capture_output=True, text=True, check=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
    poses = []
    for line in run.stdout.splitlines():
        event = json.loads(line)
        if event.get("event") != "trace" or not event["instances"]:
            continue
        p = event["instances"][0]
        poses.append(p)
    floor = max(p["y"] for p in poses)
    ghost, last_a, ind = [], None, 0.0
    for p in poses:
        a = 2 if not p["grounded"] else 3 if p["skidding"] else 1 if abs(p["hspd"]) > 0.5 else 0
        ind = 0.0 if a != last_a else ind + ARCADE_FPS / 60
        last_a = a
        ghost.append({"x": round(p["x"], 2), "y": round(p["y"] - floor + GROUND_GUI_Y, 2), "a": a,
                      "fac": -1 if p["facing"] < 0 else 1, "ind": round(ind, 4)})
    with open(out, "w") as f:
        json.dump({"ghost": ghost}, f, separators=(",", ":"))
        f.write("\n")
    print(f"{out}: {len(ghost)} steps")


if __name__ == "__main__":
    main()
