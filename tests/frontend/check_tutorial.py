#!/usr/bin/env python3
"""The tutorial rooms' signs, prompts and triggers, through the headless runner: the hint signs of
the first group are drawn (their boards found on a screenshot) and the ones that start faded out
are not; the floor triggers swap the sign groups and send the demonstrator away; a prompt zone
brings its prompt in; prompts leave once the round is cleared; the question screen shows its
answers.

    check_tutorial.py PLAYTEST REPLAYS_DIR"""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(playtest, room, script, *args):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "inputs.txt")
        with open(path, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=tmp)
        out = subprocess.run([playtest, "--room", room, "--inputs", path, "--seed", "7", *args], capture_output=True,
                             text=True, env=env)
        return [json.loads(line) for line in out.stdout.splitlines() if line.strip()]


def traced(events, frame, kind):
    for e in events:
        if e["event"] == "trace" and e["frame"] == frame:
            return [i for i in e["instances"] if i["kind"] == kind]
    return []


def board_pixels(img, x, y):
    """Pixels of a sign's dark board (over sky or buildings) in a box around a screen point."""
    box = (max(0, x - 130), max(0, y - 110), min(1408, x + 130), min(1080, y + 110))
    if box[0] >= box[2] or box[1] >= box[3]:
        return 0
    return sum(1 for r, g, b in img.crop(box).getdata() if r < 90 and g < 90 and b < 115 and b > r + 10)


def main(playtest, replays):
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "t1.png")
        events = run(playtest, "rm_tutorial_1", "", "--frames", "201", "--screenshot", f"200:{shot}",
                     "--trace", "controls,player")
        img = Image.open(shot).convert("RGB")
        signs = traced(events, 200, "controls")
        # A sign stands at its place plus 30 % of the camera's offset (shown_x, shown_y), and the
        # play view starts at the screen's left edge: on screen it is at shown - camera.
        for s in signs:
            camx, camy = (s["shown_x"] - s["x"]) / 0.3, (s["shown_y"] - s["y"]) / 0.3
            sx, sy = s["shown_x"] - camx, s["shown_y"] - camy
            n = board_pixels(img, int(sx), int(sy))
            if s["out"]:
                check(n < 500, f"the faded-out sign of group {s['ID']} at {s['x']:.0f} is not drawn ({n} board pixels)")
            else:
                check(n > 8000, f"the sign of group {s['ID']} at {s['x']:.0f} is drawn ({n} board pixels)")
        check(sorted(s["ID"] for s in signs) == [0, 0, 0, 1, 2], "the room's signs carry their groups")

    with open(os.path.join(replays, "rm_tutorial_1.txt")) as f:
        replay = f.read()
    events = run(playtest, "rm_tutorial_1", replay, "--frames", "420", "--trace", "controls,tutorial_text,trigger")
    first = next(e["frame"] for e in events if e["event"] == "trace" and
                 any(i["kind"] == "trigger" and i["triggered"] and i["type"] == 1 for i in e["instances"]))
    after = traced(events, first + 30, "controls")
    check(all((s["image_alpha"] == 0) == (s["ID"] != 1) for s in after),
          f"the first floor trigger (frame {first}) leaves only the spin sign of group 1")
    texts = traced(events, first + 30, "tutorial_text")
    check(sorted((t["string_index"], t["in"]) for t in texts) == [(0, False), (1, True)],
          "past the prompt zone the spin prompt shows instead of the jumps")
    won = next(e["frame"] for e in events if e["event"] == "trace" and
               all(i["triggered"] for i in e["instances"] if i["kind"] == "trigger"))
    final = traced(events, won + 30, "controls")
    check(all((s["image_alpha"] > 0) == (s["ID"] == 2) for s in final), "the second trigger leaves only the way-out sign")
    late = traced(events, 400, "tutorial_text")
    check(bool(late) and all(t["image_alpha"] == 0 and not t["in"] for t in late),
          "once the round-clear banner is up every prompt has faded")

    with open(os.path.join(replays, "rm_tutorial_3.txt")) as f:
        replay = f.read()
    events = run(playtest, "rm_tutorial_3", replay, "--frames", "260", "--trace", "tutorial_ghost,trigger")
    fired = next((e["frame"] for e in events if e["event"] == "trace" and
                  any(i["kind"] == "trigger" and i["triggered"] for i in e["instances"])), None)
    ghost_before = traced(events, fired - 1, "tutorial_ghost") if fired else []
    ghost_after = traced(events, fired + 12, "tutorial_ghost") if fired else []
    check(bool(ghost_before) and not ghost_before[0]["out"] and bool(ghost_after) and ghost_after[0]["out"] and
          ghost_after[0]["image_alpha"] == 0, "the dash room's trigger sends the demonstrator away")

    # The last room: the shield brings two cut-outs (one per prompt) at the same spot; walking into
    # them breaks nothing, a spin breaks both, and only the last one's breaking wins and hides the signs.
    with open(os.path.join(replays, "rm_tutorial_7.txt")) as f:
        replay = f.read()
    walk_in = "".join(ln + "\n" for ln in replay.splitlines() if not ln.startswith(("450 ", "470 ")))
    events = run(playtest, "rm_tutorial_7", walk_in, "--frames", "560", "--trace", "cutout_wizard,player")
    cutouts = traced(events, 520, "cutout_wizard")
    hero = traced(events, 520, "player")
    check(len(cutouts) == 2 and bool(hero) and hero[0]["x"] < cutouts[0]["x"] - 100 and not events[-1]["won"],
          "walking through the cut-outs without a spin breaks nothing")
    events = run(playtest, "rm_tutorial_7", replay, "--frames", "470", "--trace", "cutout_wizard,controls,controller")
    won_at = next(e["frame"] for e in events if e["event"] == "trace" and
                  any(i["kind"] == "controller" and i["win"] for i in e["instances"]))
    before = traced(events, won_at - 1, "cutout_wizard")
    check(len(before) in (1, 2) and not traced(events, won_at, "cutout_wizard"),
          "the round is won in the step the last cut-out breaks")
    check(all(s["out"] for s in traced(events, won_at, "controls")), "breaking the last cut-out hides every sign")

    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "ask.png")
        run(playtest, "rm_tutorial_ask", "", "--frames", "31", "--screenshot", f"30:{shot}")
        img = Image.open(shot).convert("RGB")
        yellow = sum(1 for p in img.crop((860, 590, 1060, 640)).getdata() if max(p) > 150 and max(p) - min(p) > 100)
        white = sum(1 for p in img.crop((860, 670, 1060, 720)).getdata() if min(p) > 200)
        check(yellow > 200 and white > 200, f"the question shows YES picked in the gradient's colour and NO in white ({yellow}, {white})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
