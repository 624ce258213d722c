#!/usr/bin/env python3
"""A whole side of the campaign from launch: the title, the scenes and menus tapped through, every
round won by its own replay (each plays when its room is entered), up to the results.

The rounds must come in the campaign's order, each one exactly once, on their side. A round not
built yet is passed over by the campaign (the check names them). While a built round has no
winning replay yet, the run is checked as far as entering that round, and the check names it.

    check_campaign.py <playtest> <data dir> <rooms dir> <replays dir> <a|b>
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def side_order(side):
    b = side == "b"
    rounds = []

    def round_(n):
        rounds.append(f"rm_round_b{n}" if b else f"rm_round_{n}")

    def tower(n):
        for part in (1, 2, 3):
            rounds.append(f"rm_round_b{n}_{part}" if b else f"rm_round_{n}_{part}")

    for n in range(1, 7):
        round_(n)
    tower(7)
    rounds.append("rm_bonus_b1" if b else "rm_bonus_1")
    for n in (8, 9, 10):
        round_(n)
    rounds.append("rm_mall_extrab1" if b else "rm_mall_extra1")
    for n in (11, 12, 13):
        round_(n)
    tower(14)
    rounds.append("rm_bonus_b2" if b else "rm_bonus_2")
    for n in (15, 16, 17, 18):
        round_(n)
    rounds.append("rm_factory_extrab1" if b else "rm_factory_extra1")
    for n in (19, 20):
        round_(n)
    tower(21)
    rounds.append("rm_bonus_b3" if b else "rm_bonus_3")
    for part in (1, 2, 3):
        rounds.append(f"rm_outskirts_b{part}" if b else f"rm_outskirts_{part}")
    rounds += ["rm_final_scroll_b", "rm_final_b"] if b else ["rm_final_scroll", "rm_final"]
    return rounds


def main(playtest, data_dir, rooms_dir, replays, side):
    order = side_order(side)
    chain = [r for r in order if os.path.exists(os.path.join(rooms_dir, r + ".json"))]
    unbuilt = [r for r in order if r not in chain]
    missing = [r for r in chain if not os.path.exists(os.path.join(replays, r + ".txt"))]
    goal = missing[0] if missing else "rm_results"
    if missing:
        chain = chain[:chain.index(goal) + 1]

    inputs = [f"{r}={os.path.join(replays, r + '.txt')}" for r in chain if r not in missing]
    # Side A's tutorial is part of a new game: its rooms play their own scripts.
    inputs += [f"{f[:-4]}={os.path.join(replays, f)}" for f in sorted(os.listdir(replays))
               if f.startswith("rm_tutorial_")]
    with tempfile.TemporaryDirectory() as tmp:
        save = os.path.join(tmp, "save")
        os.mkdir(save)
        if side == "b":
            with open(os.path.join(save, "save.json"), "w") as f:
                json.dump({"campaign_beat_A": True}, f)
            inputs.append(f"rm_title={os.path.join(HERE, 'campaign', 'title_side_b.txt')}")
        inputs.append(f"*={os.path.join(HERE, 'campaign', 'taps.txt')}")
        env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": tmp}
        cmd = [playtest, "--seed", "7", "--data-dir", data_dir, "--save-dir", save,
               "--frames", str(60 * 60 * 200), "--inputs", ",".join(inputs)]
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, text=True, env=env, stderr=subprocess.DEVNULL)
        visited = []
        for line in proc.stdout:
            e = json.loads(line)
            if e["event"] == "room":
                visited.append((e["room"], e["frame"], e.get("bside")))
                if e["room"] in ("rm_results", goal):
                    proc.kill()
                    break
        proc.wait()
    names = [r for r, _, _ in visited]
    rounds_seen = [r for r in names if r in order]
    if goal not in names:
        print(f"FAIL side {side}: never reached {goal}; rooms {visited[-12:]}")
        return 1
    if rounds_seen != chain:
        print(f"FAIL side {side}: rounds played {rounds_seen}, expected {chain}")
        return 1
    wrong_side = [r for r, _, bside in visited if r in order and bool(bside) != (side == "b")]
    if wrong_side:
        print(f"FAIL side {side}: rounds played on the other side: {wrong_side}")
        return 1
    frame = next(f for r, f, _ in visited if r == goal)
    print(f"campaign-ok side {side}: {len(chain)} rounds, {goal} at frame {frame}"
          + (f"; not built yet, passed over: {unbuilt}" if unbuilt else "")
          + (f"; built but without a winning replay yet: {missing}" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
