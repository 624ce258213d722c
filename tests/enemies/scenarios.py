"""One scenario per enemy kind, run headless through `playtest --trace` on a fixture room and judged
from the traced frames. Usage:
    scenarios.py PLAYTEST ROOMS_DIR DATA_DIR SCENARIO
Prints what it saw and exits 1 when the kind did not move as it should.
"""
import json
import os
import subprocess
import sys
import tempfile


def run(playtest, rooms, room, frames, trace, inputs="0 0\n", players=1):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "inputs.txt")
        with open(script, "w") as f:
            f.write(inputs)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=tmp)
        out = subprocess.run([playtest, "--rooms", rooms, "--room", room, "--frames", str(frames), "--inputs", script,
                              "--players", str(players), "--save-dir", tmp, "--trace", ",".join(trace)],
                             capture_output=True, text=True, env=env, check=False)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    frames_seen = [ln for ln in lines if ln.get("event") == "trace"]
    end = next((ln for ln in lines if ln.get("event") == "end"), None)
    if not frames_seen or end is None:
        sys.exit(f"playtest gave no trace for {room}:\n{out.stderr[-2000:]}")
    return frames_seen, end


def of_kind(frame, kind):
    return [i for i in frame["instances"] if i["kind"] == kind]


def one(frame, kind):
    found = of_kind(frame, kind)
    return found[0] if found else None


class Check:
    def __init__(self, name):
        self.name, self.failed = name, []

    def expect(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failed.append(what)


def sprite_names(data_dir):
    with open(os.path.join(data_dir, "sprites.json")) as f:
        return {i: s["name"] for i, s in enumerate(json.load(f)["sprites"])}


# ---------------------------------------------------------------- the scenarios


def lip(c, a):
    """The lip walks 2 px a frame toward the wall, turns there and walks back."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_walk", 900, ["lip"])
    xs = [one(f, "lip")["x"] for f in frames if one(f, "lip")]
    steps = {round(xs[i + 1] - xs[i], 3) for i in range(2, 60)}
    c.expect(steps == {2.0}, f"walks 2 px a frame at first (saw {sorted(steps)})")
    c.expect(min(xs[200:]) < max(xs) - 50, "turned back at the far wall")


def ball(c, a):
    """The spiked ball turns at the end of its shelf; the lip beside it walks off and falls."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_ledge", 300, ["ball", "lip"])
    ball_ys = [one(f, "ball")["y"] for f in frames if one(f, "ball")]
    lip_ys = [one(f, "lip")["y"] for f in frames if one(f, "lip")]
    c.expect(max(ball_ys) == 767, f"the ball stays on its shelf (lowest y {max(ball_ys)})")
    c.expect(max(lip_ys) == 959, f"the lip drops to the floor (lowest y {max(lip_ys)})")


def goblinjr(c, a):
    """Spun once, the goblin loses its spear, hops and runs off naked at 5 px a frame."""
    inputs = "0 0 right\n41 0 right spin\n42 0\n"
    frames, end = run(a.playtest, a.rooms, "rm_enemy_goblin", 260, ["goblinjr"], inputs)
    names = sprite_names(a.data)
    hit = next((i for i, f in enumerate(frames) if one(f, "goblinjr") and not one(f, "goblinjr")["has_spear"]), None)
    c.expect(hit is not None, "the spin took its spear")
    if hit is None:
        return
    g = [one(f, "goblinjr") for f in frames[hit:] if one(f, "goblinjr")]
    c.expect(min(x["vspd"] for x in g[:3]) <= -5.5, "it hopped at the hit")
    c.expect(names.get(g[0]["anim_sprite"]) == "spr_goblinjr_framed", "framed by the hit")
    later = g[40:60]
    c.expect(later and all(abs(round(later[i + 1]["x"] - later[i]["x"])) == 5 for i in range(len(later) - 1)),
             "runs naked at 5 px a frame")
    c.expect(end["dollars"] == 0.0, "no coin for the spear")


def rodger(c, a):
    """The rodger plays its turn animation when the wall turns it."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_walk", 500, ["rodger"])
    names = sprite_names(a.data)
    seen = [names.get(one(f, "rodger")["anim_sprite"]) for f in frames if one(f, "rodger")]
    facings = [one(f, "rodger")["facing"] for f in frames if one(f, "rodger")]
    c.expect("spr_rodger_turn" in seen, "played its turn")
    c.expect(-1 in facings and facings[0] == 1, "faced about at the wall")
    c.expect(seen[-1] == "spr_rodger", "walks on after the turn")


def ritz(c, a):
    """A ritz without a path floats along at the parent's 2 px a frame, never falling or turning."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_ritz", 120, ["ritz"])
    r = [one(f, "ritz") for f in frames if one(f, "ritz")]
    c.expect(len({x["y"] for x in r}) == 1, "keeps its height")
    c.expect(round(r[-1]["x"] - r[10]["x"]) == 2 * (len(r) - 11), "moves 2 px a frame")
    c.expect({x["facing"] for x in r} == {1}, "never turns")


def hissy(c, a):
    """Idle 25, crouch 35, spring toward the hero 4 blocks high, land, and crouch again 45 later."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_hissy", 260, ["hissy"])
    h = [one(f, "hissy") for f in frames]
    states = [x["state"] for x in h]
    first = {s: states.index(s) for s in (1, 2, 3) if s in states}
    c.expect(first.get(1) == 24 and first.get(2) == 59, f"crouches at 25 and springs at 60 (saw {first})")
    top = min(x["y"] for x in h)
    c.expect(abs((959 - top) - 256) <= 16, f"springs 4 blocks high (rose {959 - top})")
    c.expect(h[first.get(2, 0)]["facing"] == 1, "toward the hero on its right")
    land = first.get(3)
    again = next((i for i in range(land or 0, len(states)) if land and states[i] == 1), None)
    # The landing step is the first of the 45 the slot counts.
    c.expect(land is not None and again is not None and again - land == 44, "crouches again 45 frames after landing")


def hamster(c, a):
    """The hero's first jump makes the hamster hop about 221 px; it lands with its landing animation."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_hamster", 120, ["hamster"], "0 0\n20 0 jump\n21 0\n")
    names = sprite_names(a.data)
    h = [one(f, "hamster") for f in frames]
    top = min(x["y"] for x in h)
    c.expect(abs((959 - top) - 221) <= 8, f"rises about 221 px (rose {959 - top})")
    c.expect(all(x["y"] == 959 for x in h[:19]), "waits for the jump")
    c.expect("spr_hamster_land" in [names.get(x["anim_sprite"]) for x in h], "lands")


def ball_fly(c, a):
    """The flying ball drifts for 30 frames, then homes in on the hero; once he is dead it stops."""
    frames, end = run(a.playtest, a.rooms, "rm_enemy_flyer", 300, ["ball_fly", "player"])
    b = [one(f, "ball_fly") for f in frames]
    c.expect(all(round(b[i + 1]["x"] - b[i]["x"]) == 2 for i in range(2, 25)), "drifts at 2 px toward him first")
    c.expect(any(x["go"] for x in b[31:33]) and not any(x["go"] for x in b[:28]), "sets off after 30 frames")
    c.expect(abs(b[150]["hspd"] ** 2 + b[150]["vspd"] ** 2 - 25) < 1, "at full speed, 5 px a frame")
    c.expect(b[150]["vspd"] > 0 and b[150]["hspd"] > 0, "heading down and right, at him")
    c.expect(end["deaths"] == 1, "and it got him")
    c.expect(b[-1]["hspd"] == 0 and b[-1]["vspd"] == 0, "with nobody left it hangs still")


def pinky(c, a):
    """The pinky stops at 150, shoots a pellet that flies 6 px a frame, and runs on."""
    frames, _ = run(a.playtest, a.rooms, "rm_enemy_pinky", 480, ["pinky", "pinky_pellet"])
    names = sprite_names(a.data)
    p = [one(f, "pinky") for f in frames]
    c.expect(p[148]["hspd"] != 0 and p[149]["hspd"] == 0, "stops at frame 150")
    sprites = [names.get(x["anim_sprite"]) for x in p]
    prep = sprites.index("spr_pinky_prep") if "spr_pinky_prep" in sprites else -1
    c.expect(prep - 149 == 30, f"winds up 30 frames after stopping (saw {prep - 149})")
    runs = next((i for i in range(prep, len(p)) if p[i]["hspd"] != 0), None)
    stop2 = next((i for i in range(runs or len(p), len(p)) if p[i]["hspd"] == 0), None)
    c.expect(runs is not None and stop2 is not None and stop2 - runs == 180, "stops again 180 frames after running on")
    shot = next((i for i, f in enumerate(frames) if one(f, "pinky_pellet")), None)
    c.expect(shot is not None, "fired a pellet")
    if shot is None:
        return
    xs = [one(f, "pinky_pellet")["x"] for f in frames[shot:shot + 10] if one(f, "pinky_pellet")]
    c.expect(all(round(xs[i + 1] - xs[i]) == 6 for i in range(len(xs) - 1)), "the pellet flies 6 px a frame")
    c.expect(runs is not None and abs(p[runs]["hspd"]) == 3, "runs on at 3 px a frame")


def scarab(c, a):
    """Stomped, the scarab pays its coin and leaves a bomb that blows up."""
    frames, end = run(a.playtest, a.rooms, "rm_enemy_stomp", 200, ["scarab", "scarab_bomb", "explosion_hurt"])
    gone = next((i for i, f in enumerate(frames) if not one(f, "scarab")), None)
    c.expect(gone is not None, "stomped")
    c.expect(any(one(f, "scarab_bomb") for f in frames), "left a bomb")
    c.expect(any(one(f, "explosion_hurt") for f in frames), "the bomb blew up")
    c.expect(end["dollars"] == 1.0, f"paid one dollar (end line says {end['dollars']})")


SCENARIOS = {f.__name__: f for f in (lip, ball, goblinjr, rodger, ritz, hissy, hamster, ball_fly, pinky, scarab)}


def main():
    class Args:
        pass
    a = Args()
    a.playtest, a.rooms, a.data, name = sys.argv[1:5]
    c = Check(name)
    SCENARIOS[name](c, a)
    sys.exit(1 if c.failed else 0)


if __name__ == "__main__":
    main()
