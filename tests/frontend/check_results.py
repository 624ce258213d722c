#!/usr/bin/env python3
"""The end of a side, headless: the three-ZOK fixture round won on side B, with no next room, so the
win leads to the results with the run's $6.00; a script enters initials (down, down: C; jump; up: !;
jump; jump) and the B table read back holds the row where it belongs. Side A's table is never
touched, and a damaged table is kept aside and replaced by the built-in one."""
import json
import os
import subprocess
import sys
import tempfile

ENTRY = [(20, "down"), (30, "down"), (40, "jump"), (50, "up"), (60, "jump"), (70, "jump"), (130, "jump")]


def rows(pairs):
    return {"highscores": [list(p) for p in pairs]}


DEFAULTS = [["MOX", 2400], ["WIZ", 2150], ["BRI", 2000], ["RIV", 1900], ["GOB", 1800], ["HIS", 1600],
            ["PIN", 1500], ["ROD", 1400], ["BAL", 1200], ["LIP", 1000]]
NINE = [[f"R{i}X", 100 * (10 - i)] for i in range(9)]
CASES = [
    # name, B table before (dict, raw text or None), the table expected after (None: no file written)
    ("a tie with the tenth row goes ahead of it", rows(NINE + [["TEN", 6.0]]),
     NINE + [["C!A", 6.0, "new"]]),
    ("a tie further up goes ahead of every equal row", rows(NINE[:5] + [["SIX", 6.0]] * 5),
     NINE[:5] + [["C!A", 6.0, "new"]] + [["SIX", 6.0]] * 4),
    ("a full table of better runs takes no row", rows(NINE + [["TEN", 6.01]]), None),
    ("an empty table of zero rows takes the row on top", rows([["---", 0]] * 10),
     [["C!A", 6.0, "new"]] + [["---", 0]] * 9),
    ("a long table is cut to the ten rows shown", rows(NINE + [["TEN", 5], ["ELV", 4], ["TWL", 3]]),
     NINE + [["C!A", 6.0, "new"]]),
    ("no file: the built-in table, which $6 does not reach", None, None),
    ("a damaged file is kept aside; the built-in table shows", "{\"highscores\": [[\"MOX\"", None),
]


def play(playtest, data, case_dir, before):
    save = os.path.join(case_dir, "save")
    os.mkdir(save)
    path = os.path.join(save, "highscoresB.json")
    if isinstance(before, dict):
        with open(path, "w") as f:
            json.dump(before, f)
    elif isinstance(before, str):
        with open(path, "w") as f:
            f.write(before)
    with open(os.path.join(save, "highscores.json"), "w") as f:
        json.dump(rows(DEFAULTS), f)
    # Side B is played once side A is beaten: a later win leads back to the title.
    with open(os.path.join(save, "save.json"), "w") as f:
        json.dump({"campaign_beat_A": True}, f)
    a_before = open(os.path.join(save, "highscores.json")).read()
    entry = os.path.join(case_dir, "entry.txt")
    with open(entry, "w") as f:
        for frame, verb in ENTRY:
            f.write(f"{frame} 0 {verb}\n{frame + 1} 0\n")
    win = os.path.join(os.path.dirname(__file__), "..", "round", "win", "three_zoks_win.txt")
    env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": case_dir}
    out = subprocess.run([playtest, "--room", "rm_round_b1", "--side", "b", "--data-dir", data, "--save-dir", save,
                          "--seed", "7", "--inputs", f"{win},{entry}", "--frames", "1150"],
                         capture_output=True, text=True, check=True, env=env).stdout
    events = [json.loads(line) for line in out.splitlines() if line.strip()]
    visited = [e["room"] for e in events if e["event"] == "room"]
    try:
        after = json.load(open(path))["highscores"]
    except (OSError, ValueError, KeyError):
        after = None
    return visited, after, open(os.path.join(save, "highscores.json")).read() == a_before, save, events


def script(path, frames):
    with open(path, "w") as f:
        for frame in frames:
            f.write(f"{frame} 0 jump\n{frame + 1} 0\n")
    return path


def unlock_route(playtest, game_data, tmp):
    """From the results of a first side-A win (a save that has never beaten it) through both unlock
    screens to the title. Each script takes over at its room: the early jumps (100 steps in, before
    either screen takes input) and a second jump during the fade change nothing."""
    save = os.path.join(tmp, "unlock_save")
    os.mkdir(save)
    files = [script(os.path.join(tmp, "u0.txt"), [30]), script(os.path.join(tmp, "u1.txt"), [100, 260, 270]),
             script(os.path.join(tmp, "u2.txt"), [100, 200, 210])]
    env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": tmp}
    out = subprocess.run([playtest, "--room", "rm_results", "--side", "a", "--data-dir", game_data, "--save-dir", save,
                          "--seed", "7", "--inputs", ",".join(files), "--frames", "1000"],
                         capture_output=True, text=True, check=True, env=env).stdout
    events = [json.loads(line) for line in out.splitlines() if line.strip()]
    got = [(e["room"], e["frame"]) for e in events if e["event"] == "room"]
    # jump at 30, fade of 120 steps; jump 260 steps into each screen (150 on the second: 200)
    want = [("rm_results", 0), ("rm_youcannow", 164), ("rm_revenge_unlocked", 558), ("rm_title", 892)]
    saved = json.load(open(os.path.join(save, "save.json")))
    ok = got[:4] == want and saved.get("campaign_beat_A") is True
    print(("ok   " if ok else "FAIL ") + "the first win of side A leads through both unlock screens"
          + ("" if ok else f": {got}, beaten {saved.get('campaign_beat_A')}"))
    return ok


def main(playtest, game_data, win_dir):
    good = True
    with tempfile.TemporaryDirectory() as tmp:
        good &= unlock_route(playtest, game_data, tmp)
        data = os.path.join(tmp, "data")
        subprocess.run(["sh", os.path.join(win_dir, "make_data.sh"), game_data, win_dir, data], check=True)
        # The side ends with the fixture round: every side-B round and story scene after it is left
        # out of this data folder (they are links into the build's data; only the links go), since
        # the campaign passes over rooms that are not there.
        side_b = ("rm_round_b", "rm_bonus_b", "rm_mall_extrab", "rm_factory_extrab", "rm_outskirts_b", "rm_cutscene_")
        for f in os.listdir(os.path.join(data, "rooms")):
            room = f[:-5]
            if (room.startswith(side_b) and room != "rm_round_b1") or room in ("rm_final_scroll_b", "rm_final_b"):
                os.remove(os.path.join(data, "rooms", f))
        for n, (name, before, want) in enumerate(CASES):
            case_dir = os.path.join(tmp, f"case{n}")
            os.mkdir(case_dir)
            visited, after, a_kept, save, events = play(playtest, data, case_dir, before)
            ok = visited[:3] == ["rm_round_b1", "rm_results", "rm_title"]
            if want is None:
                if isinstance(before, dict):
                    ok &= after == before["highscores"]
                elif isinstance(before, str):
                    ok &= after is None and open(os.path.join(save, "highscoresB.json.bad")).read() == before
                else:
                    ok &= after is None
            else:
                ok &= after == want
            ok &= a_kept
            saved = json.load(open(os.path.join(save, "save.json")))
            ok &= saved.get("campaign_beat_B") is True and saved.get("campaign_beat_A") is True
            end = [e for e in events if e["event"] == "end"][0]
            ok &= all(a in end["achievements_got"] for a in ("WIN_DEATH_30", "WIN_DEATH_15", "WIN_DEATH_5", "WIN_DEATH_0"))
            print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": rooms {visited}, table {after}"))
            good &= ok
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
