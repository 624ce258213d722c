#!/usr/bin/env python3
"""The round clear in round-select play, headless from the title: round 2 (the second row) is
started from ROUND SELECT and won by its replay; 210 steps after the win the PLAY AGAIN / RETURN
menu opens and the clear has been saved. RETURN leads back to the title with the round select open
at the row it was left at (a jump starts round 2 again); PLAY AGAIN enters the round again as a
first entry, with its title card and nothing carried over. The 441 steps before the round are the
title's part (the runner's room lines tell it; the script relies on it only for its pictures)."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPLAY = os.path.join(ROOT, "tests", "content", "replays", "rm_round_2.txt")
# From the title: press, two rows down to ROUND SELECT, open it, one row down to round 2, start it.
TITLE = [(100, "jump"), (240, "down"), (250, "down"), (270, "jump"), (300, "down"), (340, "jump")]
WON = 1799        # the replay's win, in the round's own frames
MENU = WON + 210  # the banner's time


def script(path, presses, base=""):
    lines = [l for l in base.splitlines() if l.strip() and not l.startswith("#")]
    for frame, verbs in presses:
        lines += [f"{frame} 0 {verbs}", f"{frame + 1} 0"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def run(playtest, tmp, name, round_presses, after_presses, frames, shots=()):
    d = os.path.join(tmp, name)
    os.makedirs(os.path.join(d, "save"))
    with open(os.path.join(d, "save", "save.json"), "w") as f:
        json.dump({"stages_beat": ["rm_round_1", "rm_round_2"]}, f)
    with open(REPLAY) as f:
        replay = f.read()
    script(os.path.join(d, "title.txt"), TITLE)
    script(os.path.join(d, "round.txt"), round_presses, replay)
    script(os.path.join(d, "after.txt"), after_presses)
    inputs = ",".join(os.path.join(d, n) for n in ("title.txt", "round.txt", "after.txt"))
    cmd = [playtest, "--room", "rm_title", "--save-dir", os.path.join(d, "save"), "--inputs", inputs, "--seed", "7",
           "--frames", str(frames), "--trace", "round_clear_select,stagestart,roundselect"]
    for frame, png in shots:
        cmd += ["--screenshot", f"{frame}:{png}"]
    env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": tmp}
    out = subprocess.run(cmd, capture_output=True, text=True, check=True, env=env).stdout
    events = [json.loads(l) for l in out.splitlines() if l.strip()]
    with open(os.path.join(d, "save", "save.json")) as f:
        saved = json.load(f)
    return events, saved


def rooms(events):
    return [(e["room"], e["frame"]) for e in events if e["event"] == "room"]


def kinds_at(events, frame):
    for e in events:
        if e["event"] == "trace" and e["frame"] == frame:
            return {i["kind"] for i in e["instances"]}
    return set()


def main(playtest, pictures=None):
    good = True

    def check(ok, what):
        nonlocal good
        print(("ok   " if ok else "FAIL ") + what)
        good &= bool(ok)

    with tempfile.TemporaryDirectory() as tmp:
        # RETURN: down to the second row, confirm; then, back at the title, confirm again.
        shots = [(441 + MENU + 25, os.path.join(pictures, "round_clear_select_menu.png"))] if pictures else []
        events, saved = run(playtest, tmp, "back", [(MENU + 20, "down"), (MENU + 30, "jump")], [(90, "jump")],
                            441 + MENU + 400, shots)
        visited = rooms(events)
        check([r for r, _ in visited][:3] == ["rm_title", "rm_round_2", "rm_title"], f"RETURN goes to the title: {visited}")
        start = visited[1][1]
        check("round_clear_select" not in kinds_at(events, start + MENU - 1), "no menu before the banner's time")
        check("round_clear_select" in kinds_at(events, start + MENU), "the menu opens 210 steps after the win")
        check(saved.get("round_highscores", {}).get("rm_round_2", 0) > 0,
              f"the clear was saved in round-select play: {saved.get('round_highscores')}")
        check(saved.get("last_room_A", -4) == -4, "round-select play moves no continue point")
        if len(visited) >= 3:
            back = visited[2][1]
            check("roundselect" in kinds_at(events, back + 1), "the title opens with the round select")
        check([r for r, _ in visited][3:4] == ["rm_round_2"], "the round select kept its row: round 2 again")

        # PLAY AGAIN: confirm the first row. The room is the same one, so the runner reports no room
        # change: the menu's going tells it.
        events, _ = run(playtest, tmp, "again", [(MENU + 20, "jump")], [], 441 + MENU + 200)
        start = rooms(events)[1][1]
        press = start + MENU + 20
        frames = sorted({e["frame"] for e in events if e["event"] == "trace" and e["frame"] > press})
        entered = next((f for f in frames if "round_clear_select" not in kinds_at(events, f)), None)
        check(entered is not None, f"PLAY AGAIN enters the round again (frame {entered})")
        if entered is not None:
            check("stagestart" in kinds_at(events, entered), "with the title card of a first entry")
        end = events[-1]
        check(end["room"] == "rm_round_2" and end["dollars"] == 0 and end["deaths"] == 0 and not end["won"],
              "round 2 afresh, with no dollars and no deaths")
    return 0 if good else 1


if __name__ == "__main__":
    # An optional folder: the menu is also pictured there.
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None))
