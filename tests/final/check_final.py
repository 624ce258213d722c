"""The final climb played by its replay: the stage clock is the camera's height, the Wizard's first
120 frames after the first hit only hurt him and the first hit after them kills, the nuke's landing
whites the screen out, grants THE_END and writes the finale mark to save.json at once, and the game
goes on to rm_final_ending about 258 frames later and from there to the ending cutscene."""
import json
import math
import os
import subprocess
import sys
import tempfile

PLAYTEST, DATA, REPLAYS = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(room, side, frames, trace, save_dir):
    cmd = [PLAYTEST, "--room", room, "--side", side, "--seed", "7", "--data-dir", DATA, "--save-dir", save_dir,
           "--inputs", os.path.join(REPLAYS, room + ".txt"), "--frames", str(frames), "--trace", trace]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        failures.append(f"{' '.join(cmd)} failed: {out.stderr[-400:]}")
        return []
    return [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]


def traced(lines, kind):
    return {j["frame"]: [i for i in j["instances"] if i["kind"] == kind] for j in lines if j.get("event") == "trace"}


def rooms_by_frame(lines):
    return [(j["frame"], j["room"]) for j in lines if j.get("event") in ("room", "end")]


def final_room(room, side):
    with tempfile.TemporaryDirectory() as tmp:
        lines = run(room, side, 3800, "controller,wizard_final,final_nuke,final_blow", tmp)
        if not lines:
            return
        ctl, wiz = traced(lines, "controller"), traced(lines, "wizard_final")
        nuke, blow = traced(lines, "final_nuke"), traced(lines, "final_blow")

        # The clock is the height of the view's top (8 px under the camera's own y), read by the
        # timeline before the camera moves in the frame: timestamp 0 at 28552, 60 a 64-px rise.
        checked = 0
        for f in range(2, 128):  # the first throws shake the view from frame 131
            if ctl.get(f) and ctl.get(f - 1):
                top = ctl[f - 1][0]["y"] + 8
                want = math.floor(-(top - 28552) / 64 * 60)
                check(ctl[f][0]["durodod_timer"] == want, f"{room} frame {f}: clock {ctl[f][0]['durodod_timer']}, "
                      f"height rule {want} at view top {top}")
                checked += 1
        check(checked > 90, f"{room}: too few frames of the clock traced ({checked})")
        # The camera stands still until its go timer fires on the 30th step.
        check(all(ctl[f][0]["y"] == ctl[1][0]["y"] for f in range(1, 30) if ctl.get(f)), f"{room}: the camera rose early")
        check(ctl[31][0]["y"] < ctl[1][0]["y"], f"{room}: the camera did not start climbing")

        # The hits: the first one opens a 120-frame window in which further hits do not kill.
        hits = {f: w[0]["hit_count"] for f, w in wiz.items() if w}
        first = min((f for f, n in hits.items() if n > 0), default=None)
        check(first is not None, f"{room}: the Wizard was never hit")
        if first is None:
            return
        dead = min((f for f, w in wiz.items() if w and w[0]["state"] == 2), default=None)
        in_window = [f for f in range(first + 1, first + 120) if hits.get(f, 0) > hits.get(f - 1, 0)]
        check(len(in_window) >= 2, f"{room}: the replay lands too few hits in the window ({in_window})")
        check(dead is not None and dead >= first + 120, f"{room}: the Wizard died at {dead}, first hit at {first}")
        if dead is not None:
            check(hits[dead] > hits[dead - 1], f"{room}: the kill at {dead} was no hit")
            earlier = [f for f in range(first + 120, dead) if hits.get(f, 0) > hits.get(f - 1, 0)]
            check(not earlier, f"{room}: hits after the window that did not kill: {earlier}")

        # The nuke drops 120 counts after the kill (the kill's own step is the first) at 4.35 px a frame and lands on the floor.
        drop = min((f for f, n in nuke.items() if n and n[0]["vspd"] > 0), default=None)
        landed = min((f for f, n in nuke.items() if n and n[0]["landed"]), default=None)
        check(dead is not None and drop is not None and drop - dead in (119, 120), f"{room}: the drop at {drop}, kill at {dead}")
        check(landed is not None and min((f for f, b in blow.items() if b), default=None) == landed,
              f"{room}: the final blow did not come with the landing ({landed})")
        if landed is None:
            return
        changes = rooms_by_frame(lines)
        ending = [f for f, r in changes if r == "rm_final_ending"]
        check(ending and 250 <= ending[0] - landed <= 266, f"{room}: rm_final_ending at {ending}, landing at {landed}")
        cut = [f for f, r in changes if r == "rm_cutscene_ending"]
        check(ending and cut and cut[0] - ending[0] in range(358, 364), f"{room}: the cutscene at {cut}, wait from {ending}")

    # Landed, the finale is marked and on disk before the white-out ends.
    with tempfile.TemporaryDirectory() as tmp:
        lines = run(room, side, landed + 5, "final_blow", tmp)
        end = [j for j in lines if j.get("event") == "end"]
        finale = "rm_final_scroll_b" if side == "b" else "rm_final_scroll"
        check(end and (("THE_END_B" if side == "b" else "THE_END") in end[-1]["achievements_got"]),
              f"{room}: no ending achievement in {end[-1]['achievements_got'] if end else None}")
        try:
            save = json.load(open(os.path.join(tmp, "save.json")))
        except (OSError, ValueError) as e:
            save = {}
            failures.append(f"{room}: no save.json written at the final blow ({e})")
        check(finale in save.get("stages_beat", []), f"{room}: {finale} not in the saved stages_beat {save.get('stages_beat')}")


final_room("rm_final", "a")
final_room("rm_final_b", "b")
for f in failures:
    print("FAIL:", f)
print("ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
