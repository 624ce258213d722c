#!/usr/bin/env python3
"""The real boot over a prepared save area: what the player's files hold reaches the game-wide
record by the time the title shows, and a damaged file is kept aside while the boot goes on."""
import configparser
import json
import os
import subprocess
import sys
import tempfile

FRAMES = 700  # the title comes at frame 659

SAVE = {
    "campaign_beat_A": True, "campaign_beat_B": False, "dollars_A": 120.5, "dollars_B": 0,
    "last_room_A": "rm_round_12", "last_room_B": "rm_title", "deaths_A": 7, "deaths_B": 3,
    "palette_rivold": 0, "palette_durodod": 0, "cutscenes_watched": ["OPENING"],
    "stages_beat": ["rm_round_1", "rm_round_2"], "round_highscores": {"rm_round_1": 40}, "round_foods": [],
}
OPTIONS = """[GAME]
First=0
[OPTIONS]
Resolution=3
Colorblind=1
[AUDIO]
Master=0.3
[0 KEYBOARD]
jump=65
[1 KEYBOARD]
jump=66
"""
ACHIEVEMENTS = "[ACHIEVEMENTS]\nDIE=1\nTOWER_1=0\nFIRE=1\n"
GARBAGE = "\x00\x01 this is no file of ours \xff"

# What the title line shows when a file is missing or unusable.
FRESH_SAVE = {"save_deaths_A": 0, "save_deaths_B": 0, "save_campaign_beat_A": False, "save_stages_beat": [],
              "continue_A": "", "continue_B": ""}
FROM_SAVE = {"save_deaths_A": 7, "save_deaths_B": 3, "save_campaign_beat_A": True,
             "save_stages_beat": ["rm_round_1", "rm_round_2"],
             # side B's saved room is no room of the campaign: it starts again at its first round
             "continue_A": "rm_round_12", "continue_B": "rm_round_b1"}
DEFAULT_OPTIONS = {"options_first": True, "options_resolution": 0, "options_master_vol": 0.5, "options_colorblind": False,
                   "options_key_jump": [90, 74]}
FROM_OPTIONS = {"options_first": False, "options_resolution": 3, "options_master_vol": 0.3, "options_colorblind": True,
                "options_key_jump": [65, 66]}

CASES = [
    # name, files written before the boot, fields expected at the title, files moved aside
    ("every file read", {"save.json": json.dumps(SAVE), "options.ini": OPTIONS, "achievements.ini": ACHIEVEMENTS},
     {**FROM_SAVE, **FROM_OPTIONS, "achievements_got": ["DIE", "FIRE"]}, []),
    ("first launch", {}, {**FRESH_SAVE, **DEFAULT_OPTIONS, "achievements_got": []}, []),
    ("broken save", {"save.json": '{"deaths_A": 7,', "options.ini": OPTIONS, "achievements.ini": ACHIEVEMENTS},
     {**FRESH_SAVE, **FROM_OPTIONS, "achievements_got": ["DIE", "FIRE"]}, ["save.json"]),
    ("save not a record", {"save.json": "[1, 2, 3]"}, {**FRESH_SAVE, **DEFAULT_OPTIONS}, ["save.json"]),
    ("broken settings files", {"save.json": json.dumps(SAVE), "options.ini": GARBAGE, "achievements.ini": GARBAGE},
     {**FROM_SAVE, **DEFAULT_OPTIONS, "achievements_got": []}, ["options.ini", "achievements.ini"]),
]

KEYS = ["up", "down", "left", "right", "jump", "spin", "dash", "special", "crouch", "start"]


def boot(playtest, save_dir):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([playtest, "--save-dir", save_dir, "--frames", str(FRAMES)], capture_output=True,
                         text=True, env=env)
    lines = [json.loads(l) for l in run.stdout.splitlines() if l.strip().startswith("{")]
    return run.returncode, lines, run.stderr


def check(playtest, name, files, expected, moved):
    problems = []
    with tempfile.TemporaryDirectory() as d:
        for file, text in files.items():
            with open(os.path.join(d, file), "w", encoding="latin-1") as f:
                f.write(text)
        code, lines, err = boot(playtest, d)
        titles = [l for l in lines if l["event"] == "room" and l["room"] == "rm_title"]
        if code != 0 or not titles:
            return [f"did not reach the title (exit {code}): {err.strip()}"]
        shown = titles[0]
        for key, want in expected.items():
            if shown.get(key) != want:
                problems.append(f"{key} is {shown.get(key)!r}, expected {want!r}")
        for file in moved:
            aside = os.path.join(d, file + ".bad")
            if not os.path.exists(aside):
                problems.append(f"{file} was not kept aside as {file}.bad")
            elif open(aside, encoding="latin-1").read() != files[file]:
                problems.append(f"{file}.bad does not hold the damaged file as it was")
        if "save.json" in files and "save.json" not in moved:
            with open(os.path.join(d, "save.json")) as f:
                if json.load(f) != SAVE:
                    problems.append("save.json was changed by the boot")
        # Every boot leaves a settings file with First cleared and both keyboard layouts whole.
        ini = configparser.ConfigParser()
        ini.optionxform = str
        ini.read(os.path.join(d, "options.ini"), encoding="latin-1")
        if ini.get("GAME", "First", fallback=None) != "0":
            problems.append("options.ini does not hold First=0")
        for slot in (0, 1):
            section = f"{slot} KEYBOARD"
            missing = [k for k in KEYS if not ini.has_option(section, k)]
            if missing:
                problems.append(f"options.ini [{section}] lacks {missing}")
        if "options.ini" in files and "options.ini" not in moved:
            if ini.get("OPTIONS", "Resolution", fallback=None) not in ("3", "3.0"):
                problems.append("options.ini lost its Resolution line")
    return problems


def main(playtest):
    failed = 0
    for name, files, expected, moved in CASES:
        problems = check(playtest, name, files, expected, moved)
        print(("FAIL " if problems else "ok   ") + name)
        for p in problems:
            print("     ", p)
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
