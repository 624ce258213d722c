"""The pause, the two-player join and the options screens in real rooms, driven by input scripts:
pause and resume pick up exactly where play stopped, DIE kills with the pause's own death (both
players with two), EXIT & SAVE saves and reaches the title while EXIT in a Wizard event saves
nothing, a keyboard second player joins beside the start and REMOVE PLAYER sends him away, player 1
can back out of the join, options changed from the pause are in options.ini for the next start, the
title opens the options and the how-to-play picture, and a damaged pause replay harms nothing."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

PLAYTEST = sys.argv[1]
ROOM = "rm_round_1"
# Rows: RESUME, DIE, PALETTES, OPTIONS, EXIT & SAVE. The pause pops in for 12 steps.
PAUSE = ["250 0 start", "252 0"]
failures = []


def run(lines, *args, save_dir=None, room=ROOM):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "in.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        cmd = [PLAYTEST, "--room", room, "--inputs", script, "--save-dir", save_dir or tmp, *args]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        if out.returncode != 0:
            failures.append(f"{' '.join(cmd)} failed: {out.stderr[-500:]}")
            return []
        return [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]


def frames(lines, kind):
    """frame -> the traced instances of `kind`."""
    return {j["frame"]: [i for i in j["instances"] if i["kind"] == kind] for j in lines if j.get("event") == "trace"}


def check(ok, what):
    if not ok:
        failures.append(what)


# Pause, then RESUME: while paused nothing moves (the player is not even active), and the
# positions afterwards are those of a run that never paused.
walk = ["0 0 right", "200 0"]
plain = frames(run(walk, "--frames", "400", "--trace", "player"), "player")
paused_run = run(walk + PAUSE + ["280 0 jump", "282 0"], "--frames", "430", "--trace", "player,paused")
players = frames(paused_run, "player")
pauses = frames(paused_run, "paused")
check(all(pauses[f] and not players[f] for f in range(251, 281)), "the pause stops the player from 251 to 280")
check(not pauses.get(300), "RESUME closes the pause")
xs_plain = [(p[0]["x"], p[0]["y"]) for f, p in sorted(plain.items()) if p]
xs_paused = [(p[0]["x"], p[0]["y"]) for f, p in sorted(players.items()) if p]
check(len(xs_paused) > 350 and xs_paused == xs_plain[: len(xs_paused)],
      "after RESUME the player goes on exactly as without the pause")

# DIE: the pause's death is gore without a body.
die = run(PAUSE + ["265 0 down", "266 0", "270 0 jump", "272 0"], "--frames", "300", "--trace", "gut,paused")
guts = frames(die, "gut")
check(any(guts.get(f) for f in range(271, 300)), "DIE throws the gore of the pause's death")
check(not frames(die, "paused").get(280), "DIE closes the pause")

# EXIT & SAVE: the save is written and the fade ends on the title.
with tempfile.TemporaryDirectory() as save:
    downs = [f"{265 + 3 * k} 0 down\n{266 + 3 * k} 0" for k in range(4)]
    exit_lines = PAUSE + "\n".join(downs).split("\n") + ["280 0 jump", "282 0"]
    out = run(exit_lines, "--until", "room-change", save_dir=save)
    rooms = [j["room"] for j in out if j.get("event") == "room"]
    check(rooms[-1:] == ["rm_title"], f"EXIT & SAVE reaches rm_title: {rooms}")
    check(os.path.exists(os.path.join(save, "save.json")), "EXIT & SAVE writes save.json")

# EXIT in a Wizard event's later room saves nothing. That room is stood in for by round 1's map
# and stage file under the event room's name.
def mirror(src, dst, skip=()):
    os.makedirs(dst, exist_ok=True)
    for name in os.listdir(src):
        if name not in skip:
            os.symlink(os.path.abspath(os.path.join(src, name)), os.path.join(dst, name))


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(os.path.dirname(PLAYTEST), "..", "..", "data")
SHIPPED = os.path.join(DATA, "stages", "campaign", "rm_round_7_2.json")
shipped_before = open(SHIPPED, "rb").read() if os.path.exists(SHIPPED) else None
with tempfile.TemporaryDirectory() as tmp:
    data, maps, save = (os.path.join(tmp, d) for d in ("data", "rooms", "save"))
    mirror(DATA, data, skip=("stages",))
    for side in os.listdir(os.path.join(DATA, "stages")):
        mirror(os.path.join(DATA, "stages", side), os.path.join(data, "stages", side))
    # The event room's own stage file is mirrored as a link: copying over it would write through
    # the link into the build's data.
    stand_in = os.path.join(data, "stages", "campaign", "rm_round_7_2.json")
    if os.path.lexists(stand_in):
        os.unlink(stand_in)
    shutil.copy(os.path.join(DATA, "stages", "campaign", "rm_round_1.json"), stand_in)
    os.makedirs(maps)
    shutil.copy(os.path.join(SOURCE, "rooms", "rm_round_1.json"), os.path.join(maps, "rm_round_7_2.json"))
    os.makedirs(save)
    out = run(exit_lines, "--until", "room-change", "--data-dir", data, "--rooms", maps, save_dir=save, room="rm_round_7_2")
    rooms = [j["room"] for j in out if j.get("event") == "room"]
    check(rooms == ["rm_round_7_2", "rm_title"], f"EXIT leaves the Wizard event for the title: {rooms}")
    check(not os.path.exists(os.path.join(save, "save.json")), "EXIT in a Wizard event writes no save")
check(shipped_before is None or open(SHIPPED, "rb").read() == shipped_before,
      "the stand-in stage file leaves the build's own stage file of the room alone")

# Join a second player on the keyboard (player 1 presses Z, player 2 presses J), then remove him.
join = PAUSE + ["265 0 dash", "266 0", "270 0 key:90", "272 0", "280 1 key:74", "282 1"]
out = run(join, "--frames", "400", "--trace", "player,player2")
end = [j for j in out if j.get("event") == "end"][-1]
second = [p for f, p in sorted(frames(out, "player2").items()) if p]
first = [p for f, p in sorted(frames(out, "player").items()) if p]
check(len(end["players"]) == 2, f"after the join the round has two players: {end['players']}")
check(bool(second) and (second[0][0]["x"], second[0][0]["y"]) == (160 - 64, 895),
      "the second player drops in 64 px behind the first player's start")
# He plays with player 2's keys on the shared keyboard: J jumps him.
jumped = run(join + ["380 1 key:74", "390 1"], "--frames", "400", "--trace", "player2")
ys = [p[0]["y"] for f, p in sorted(frames(jumped, "player2").items()) if p and f > 380]
check(bool(ys) and min(ys) < 895 - 20, "player 2's J makes the second player jump")

leave = join + ["400 0 start", "402 0", "420 0 dash", "421 0"]
out = run(leave, "--frames", "460", "--trace", "player2,paused")
end = [j for j in out if j.get("event") == "end"][-1]
check(len(end["players"]) == 1, f"REMOVE PLAYER leaves one player: {end['players']}")
check(not frames(out, "paused").get(450), "REMOVE PLAYER closes the pause")

# Two players are equals: DIE takes the second player with the first.
both = join + ["400 0 start", "402 0", "420 0 down", "421 0", "425 0 jump", "426 0"]
out = run(both, "--frames", "440", "--trace", "player_death,player,player2")
deaths = frames(out, "player_death").get(435, [])
check(sorted(d["player"] for d in deaths) == [0, 1], f"DIE with two players kills both: {deaths}")

# Player 1 on a gamepad (the runner's virtual pad of slot 0), player 2 on the keyboard: player 1's
# pad cannot join twice, and the keyboard player plays with player 1's keys (Z jumps him).
pad_join = (PAUSE + ["265 0 pad:3", "266 0"]  # the top face button: the menus' extra verb on a pad
            + ["270 0 pad:0", "272 0", "280 0 pad:0", "282 0", "290 1 key:90", "292 1", "380 1 key:90", "390 1"])
out = run(pad_join, "--frames", "400", "--trace", "multiplayer,player2")
states = {f: [i["state"] for i in insts] for f, insts in frames(out, "multiplayer").items()}
check(states.get(268) == [0], f"the pad press opening the join chooses nothing: {states.get(268)}")
check(states.get(285) == [1], f"player 1's pad does not join as player 2 too: {states.get(285)}")
ys = [p[0]["y"] for f, p in sorted(frames(out, "player2").items()) if p and f > 380]
check(bool(ys) and min(ys) < 895 - 20, "the keyboard second player jumps with player 1's Z")

# Player 1 backs out of the join with spin: the pause takes input again and the round has one player.
back = PAUSE + ["265 0 dash", "266 0", "275 0 spin", "276 0", "290 0 jump", "292 0"]
out = run(back, "--frames", "330", "--trace", "multiplayer,paused")
check(not frames(out, "multiplayer").get(280), "spin closes the join screen")
check(not frames(out, "paused").get(300), "after backing out, RESUME works")

# The keyboard's C (player 1's dash, the menus' extra verb on the keyboard) opens the join screen;
# that same press is not player 1's choice of device: the join still waits for him.
opened = PAUSE + ["265 0 key:67", "266 0", "275 0 key:90", "276 0"]
states = {f: [i["state"] for i in insts] for f, insts in frames(run(opened, "--frames", "290", "--trace", "multiplayer"),
                                                                "multiplayer").items()}
check(states.get(266) == [0] and states.get(274) == [0], f"the opening press chooses nothing: {states.get(266)}")
check(states.get(276) == [1], f"player 1's own press then chooses the keyboard: {states.get(276)}")

# The options screen from the pause: each change is in options.ini at once and the next start
# of the game reads it. Main page: GAME VIDEO AUDIO HOW TO PLAY BACK.
def press(frame, *verbs, slot=0):
    return [f"{frame} {slot} {' '.join(verbs)}", f"{frame + 1} {slot}"]


to_options = PAUSE + press(265, "down") + press(268, "down") + press(271, "down") + press(275, "jump")
changes = (to_options
           + press(285, "jump")                      # GAME
           + press(290, "down") + press(293, "right")  # PAD DEADZONE: NORMAL -> HIGH
           + press(297, "spin")                      # back to the main page, GAME lit
           + press(300, "down") + press(303, "down") + press(306, "jump")  # AUDIO
           + press(310, "right")                     # MASTER 50 % -> 60 %
           + press(314, "spin") + press(317, "up") + press(320, "up") + press(323, "jump")  # GAME
           + press(326, "jump")                      # REMAP KEYBOARD
           + press(330, "down") + press(333, "jump") + press(345, "key:83")   # UP takes S
           + press(350, "down") + press(353, "down") + press(356, "down") + press(359, "down")  # JUMP
           + press(362, "jump") + press(375, "key:88"))  # X is player 1's spin: refused
with tempfile.TemporaryDirectory() as save:
    run(changes, "--frames", "400", save_dir=save)
    with open(os.path.join(save, "options.ini")) as f:
        ini = f.read().replace(" ", "")
    for want in ["GamepadDeadzone=2", "Master=0.6", "up=83", "jump=90"]:
        check(want in ini, f"options.ini holds {want}:\n{ini}")
    again = run([], "--frames", "5", save_dir=save)
    room = [j for j in again if j.get("event") == "room"][0]
    check(room["options_master_vol"] == 0.6, f"the next start reads the new master volume: {room['options_master_vol']}")
    check(room["options_key_jump"] == [90, 74], f"the refused key left jump alone: {room['options_key_jump']}")

# On the title: OPTIONS opens the screen beside the menu; EXTRAS > HOW TO PLAY opens the picture,
# and spin closes it and gives the extras menu its input back.
title = (press(100, "jump") + [l for k in range(5) for l in press(300 + 3 * k, "down")] + press(320, "jump")
         + press(345, "jump"))
opts = frames(run(title, "--frames", "360", "--trace", "options", room="rm_title"), "options")
check(bool(opts.get(330)) and opts[330][0]["xoff"] == 200, "the title's OPTIONS row opens the options screen")
check(bool(opts.get(350)) and opts[350][0]["options_draw_max"] == 4, "its GAME row shows the GAME page")
extras = (press(100, "jump") + [l for k in range(4) for l in press(300 + 3 * k, "down")] + press(320, "jump")
          + press(330, "down") + press(333, "down") + press(340, "jump") + press(360, "spin"))
out = run(extras, "--frames", "380", "--trace", "howtoplay,title_extras", room="rm_title")
pics, menus = frames(out, "howtoplay"), frames(out, "title_extras")
check(bool(pics.get(350)) and menus[350][0]["deac"], "HOW TO PLAY opens the picture over the extras menu")
check(not pics.get(365) and menus.get(365) and not menus[365][0]["deac"], "spin closes the picture only")

# The shipped replay damaged: not JSON at all, or records with poses, facings and numbers out of
# range. The pause still stands and runs its replay to the end without a crash.
bad_ghosts = ["{not json", json.dumps({"ghost": [{"x": 1e308, "y": -1e308, "a": 9, "fac": 0, "ind": -5},
                                                 {"x": "left", "a": 2.5}, 7, {"a": 1e300, "ind": 1e300}]})]
for ghost in bad_ghosts:
    with tempfile.TemporaryDirectory() as data:
        for name in os.listdir(DATA):
            if name != "ghost_pause.json":
                os.symlink(os.path.abspath(os.path.join(DATA, name)), os.path.join(data, name))
        with open(os.path.join(data, "ghost_pause.json"), "w") as f:
            f.write(ghost)
        out = run(PAUSE, "--frames", "1900", "--data-dir", data, "--trace", "paused")
        still = frames(out, "paused").get(1900, [])
        check(bool(still) and still[0]["little_rivold_go"], f"a damaged replay leaves the pause standing: {ghost[:20]}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
