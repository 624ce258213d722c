#!/usr/bin/env python3
"""The real game over broken files, one case each: a data file or a file of the save area that is
damaged, out of range, nested without end, a folder, a FIFO or a link to /dev/zero. Every run
reaches the title (or the room it was sent to), says what is wrong with which file, and leaves the
player's good files byte for byte as they were."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

TITLE_FRAMES = 700  # the title comes at frame 659
ROOM_FRAMES = 30

SAVE = json.dumps({"campaign_beat_A": True, "deaths_A": 7, "stages_beat": ["rm_round_1"], "last_room_A": -4,
                   "last_room_B": -4}, indent=2) + "\n"
ACHIEVEMENTS = "[ACHIEVEMENTS]\nDIE=1\n"
DEEP = "[" * 100000 + "]" * 100000


def write(path, text):
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)


def fifo(path):
    os.mkfifo(path)


def zero(path):
    os.symlink("/dev/zero", path)


def folder(path):
    os.mkdir(path)


def edit_json(change):
    def edit(path):
        with open(path) as f:
            doc = json.load(f)
        change(doc)
        os.remove(path)  # it is a link into the build's data
        write(path, json.dumps(doc))
    return edit


def replace(text):
    def put(path):
        os.remove(path)
        write(path, text)
    return put


def first_of(key, field, value):
    def change(doc):
        doc[key][0][field] = value
    return change


def set_tilewidth(doc):
    doc["tilewidth"] = 1e300


def first_enemy_facing(doc):
    doc["elements"].append({"timestamp": 5, "row": 3, "ind": 0, "facing": 1e300})


# name, data file changes {path in data: how}, save-area changes {name: how}, room (None: boot to the
# title), what stderr must say, and where the broken save-area file must be afterwards: "in place"
# when it could not be read, "aside" (as NAME.bad) when it was read and found broken.
CASES = [
    ("sound manifest is a folder", {"sounds.json": lambda p: (os.remove(p), folder(p))}, {}, None,
     "sounds.json: it is a folder", None),
    ("sound manifest is a FIFO", {"sounds.json": lambda p: (os.remove(p), fifo(p))}, {}, None,
     "sounds.json: it is not a regular file", None),
    ("sound manifest nested without end", {"sounds.json": replace(DEEP)}, {}, None,
     "sounds.json: nested deeper than 64 levels", None),
    ("pause ghost pose out of range", {"ghost_pause.json": edit_json(first_of("ghost", "a", 1e300))}, {}, None,
     "ghost_pause.json: 'a' of 1 steps is not 0 to 3", None),
    ("pause ghost nested without end", {"ghost_pause.json": replace('{"ghost": ' + DEEP + "}")}, {}, None,
     "ghost_pause.json: nested deeper than 64 levels", None),
    ("options are a FIFO", {}, {"options.ini": fifo}, None, "options.ini: it is not a regular file", "in place"),
    ("achievements link to /dev/zero", {}, {"achievements.ini": zero}, None,
     "achievements.ini: it is not a regular file", "in place"),
    ("options line past the parser's limit", {}, {"options.ini": lambda p: write(
        p, "[GAME]\nFirst=0\n[OPTIONS]\nResolution=3" + " " * 300 + "Colorblind=1\n")}, None,
     "options.ini: not an INI file (line 4)", "aside"),
    ("save is a FIFO", {}, {"save.json": fifo}, None, "save.json: it is not a regular file", "in place"),
    ("save too large, in a round that saves", {}, {"save.json": lambda p: write(p, SAVE + " " * (17 << 20))},
     "rm_round_1", "save.json: it is larger than 16 MB; the game goes on without saving", "in place"),
    ("save is a FIFO, in a round that saves", {}, {"save.json": fifo}, "rm_round_1",
     "save.json: it is not a regular file", "in place"),
    ("room file out of range", {"rooms/rm_title.json": edit_json(set_tilewidth)}, {}, None,
     "rm_title.json: 'tilewidth' is out of range (1 to 1024); the room plays empty", None),
    ("room file missing", {"rooms/rm_results.json": os.remove}, {}, "rm_results",
     "rm_results.json: the room file of rm_results is missing; the room plays empty", None),
    ("stage element facing out of range", {"stages/campaign/rm_round_1.json": edit_json(first_enemy_facing)}, {},
     "rm_round_1", "'facing' is out of range (-1 to 1)", None),
    ("stage paths nested without end", {"stages/campaign/rm_round_1.json": replace('{"paths": ' + DEEP + "}")}, {},
     "rm_round_1", "rm_round_1.json: nested deeper than 64 levels", None),
]


def run(playtest, data, save_dir, room):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    args = [playtest, "--data-dir", data, "--save-dir", save_dir]
    args += ["--room", room, "--frames", str(ROOM_FRAMES)] if room else ["--frames", str(TITLE_FRAMES)]
    # The timeout only stops a run that hangs on a FIFO; the checks never depend on speed.
    run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=300)
    lines = [json.loads(l) for l in run.stdout.splitlines() if l.strip().startswith("{")]
    return run.returncode, lines, run.stderr


def check(playtest, shipped, name, data_changes, save_changes, room, said, kept):
    with tempfile.TemporaryDirectory() as d:
        data = os.path.join(d, "data")
        # The shipped data as links, so only the broken file is a copy.
        shutil.copytree(shipped, data, copy_function=os.symlink)
        for path, how in data_changes.items():
            how(os.path.join(data, path))
        save_dir = os.path.join(d, "save")
        os.mkdir(save_dir)
        good = {"save.json": SAVE, "achievements.ini": ACHIEVEMENTS}
        for file, text in good.items():
            if file not in save_changes:
                write(os.path.join(save_dir, file), text)
        for file, how in save_changes.items():
            how(os.path.join(save_dir, file))
        before = {f: os.lstat(os.path.join(save_dir, f)) for f in save_changes}

        code, lines, err = run(playtest, data, save_dir, room)
        problems = []
        want_room = room or "rm_title"
        if code != 0 or not any(l["event"] == "room" and l["room"] == want_room for l in lines):
            return [f"did not reach {want_room} (exit {code}): {err.strip()[-600:]}"]
        if said not in err:
            problems.append(f"stderr does not say {said!r}: {err.strip()[-600:]}")
        if "save.json" in save_changes and err.count("save.json") > 1:
            problems.append(f"the save's error was shown {err.count('save.json')} times, not once")
        for file, text in good.items():
            if file in save_changes or (file == "save.json" and room):  # a round may save a good record
                continue
            with open(os.path.join(save_dir, file), encoding="latin-1") as f:
                if f.read() != text:
                    problems.append(f"the good {file} was changed")
        for file, st in before.items():
            path = os.path.join(save_dir, file) + (".bad" if kept == "aside" else "")
            now = os.lstat(path) if os.path.lexists(path) else None
            if now is None or (now.st_mode, now.st_size) != (st.st_mode, st.st_size):
                problems.append(f"the broken {file} is not {kept} as it was")
        return problems


def check_inputs(playtest):
    """--inputs reads through the same checked reader: a FIFO is refused at once, not waited on."""
    problems = []
    with tempfile.TemporaryDirectory() as d:
        cases = [("fifo.txt", fifo, "cannot read the input file"),
                 ("zero.txt", zero, "cannot read the input file"),
                 ("far.txt", lambda p: write(p, "0 0 right\n9223372036854775807 0 jump\n"),
                  "far.txt:2: frame '9223372036854775807' is past the last frame")]
        for file, make, said in cases:
            path = os.path.join(d, file)
            make(path)
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
            run = subprocess.run([playtest, "--inputs", path, "--frames", "5"], capture_output=True, text=True,
                                 env=env, timeout=300)
            if run.returncode != 2 or said not in run.stderr:
                problems.append(f"--inputs {file}: exit {run.returncode}, said {run.stderr.strip()!r}")
    return problems


def main(playtest, shipped):
    failed = 0
    for case in CASES:
        problems = check(playtest, shipped, *case)
        print(("FAIL " if problems else "ok   ") + case[0])
        for p in problems:
            print("     ", p)
        failed += bool(problems)
    problems = check_inputs(playtest)
    print(("FAIL " if problems else "ok   ") + "input scripts")
    for p in problems:
        print("     ", p)
    failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
