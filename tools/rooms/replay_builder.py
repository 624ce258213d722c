#!/usr/bin/env python3
"""Records a winning input script for a round by playing it through the headless runner.

The builder plays the round the way a player does: it takes the oldest ZOK lying in the room,
carries it to the pipe of its colour and spins it in, until the round is won (round_plans.py
says where each pipe is and which moves reach the raised places). Each move (walk to an x, jump
up to a floor, spin) is tried in the real game and the held inputs are cut at the frame where the
move is done, so the script follows what actually happens in the room. The result is a plain
input script ("FRAME SLOT VERBS...") for `playtest --inputs`, written to tests/content/replays.
Run it again whenever the rooms, the drops or the hero's moves change.

    python3 tools/rooms/replay_builder.py <build dir> [room...]
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
SEED = 7


class Stuck(Exception):
    pass


def held(p, zoks):
    """The ZOKs over the hero's head: the trace has no carrier field, so the stack is found by
    where it sits: the bottom one 103 px above his feet, the others piled on it."""
    near = sorted((z for z in zoks if not z["tossed"] and z["vspd"] == 0 and abs(z["x"] - p["x"]) < 80 and z["y"] < p["y"]),
                  key=lambda z: -z["y"])
    if not near or not 80 <= p["y"] - near[0]["y"] <= 125:
        return []
    stack = [near[0]]
    for z in near[1:]:
        if stack[-1]["y"] - z["y"] <= 110:
            stack.append(z)
    return stack


class Builder:
    def __init__(self, build, room, side):
        self.playtest = os.path.join(build, "tools", "playtest", "playtest")
        self.data = os.path.join(build, "data")
        self.room, self.side = room, side
        self.lines = [(0, [])]
        self.f = 0
        self.trace = ["player", "zok", "controller"]  # a plan may add the kinds its moves look at

    # ---- the script

    def hold(self, verbs, at=None):
        at = self.f if at is None else at
        self.lines = [(fr, v) for fr, v in self.lines if fr < at] + [(at, list(verbs))]

    def text(self):
        return "".join(f"{fr} 0 {' '.join(v)}".rstrip() + "\n" for fr, v in self.lines)

    def traces(self, upto, kinds):
        """The runner's trace lines of the script so far, played up to frame `upto`."""
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as t:
            t.write(self.text())
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
        out = subprocess.run([self.playtest, "--room", self.room, "--side", self.side, "--inputs", t.name,
                              "--seed", str(SEED), "--frames", str(upto), "--data-dir", self.data,
                              "--trace", ",".join(kinds)], capture_output=True, text=True, env=env)
        os.unlink(t.name)
        lines = (json.loads(line) for line in out.stdout.splitlines())
        return [j for j in lines if j.get("event") == "trace"]

    def sim(self, upto):
        states = {}
        for j in self.traces(upto, self.trace):
            s = {"zoks": [], "frame": j["frame"]}
            for i in j["instances"]:
                if i["kind"] == "player":
                    s["p"] = i
                elif i["kind"] == "controller":
                    s["c"] = i
                elif i["kind"].startswith("zok"):
                    s["zoks"].append(i)
                else:
                    s.setdefault("other", []).append(i)
            if "p" not in s:  # the hero died: nothing after this counts
                break
            s["carried"] = held(s["p"], s["zoks"])
            states[j["frame"]] = s
        return states

    def dump(self, first, last, every=4):
        """What happened around a move that did not work, for the one reading the plan."""
        st = self.sim(last)
        for k in range(max(first, 1), last, every):
            if k not in st or "p" not in st[k]:
                continue
            s, p = st[k], st[k]["p"]
            zoks = " ".join(f"{z['col']}@{z['x']:.0f},{z['y']:.0f}{'T' if z['tossed'] else ''}{'L' if z['landed'] else ''}"
                            for z in s["zoks"])
            print(f"{k:5d} hero {p['x']:7.1f},{p['y']:6.1f} g{int(p['grounded'])} hs {p['hspd']:5.2f} "
                  f"held {len(s['carried'])} left {s['c']['zoks_left']} | {zoks}")
        print(self.text())

    # ---- moves

    def wait_until(self, pred, limit=1500, what="condition"):
        self.hold([])
        st = self.sim(self.f + limit)
        for k in sorted(st):
            if k > self.f and pred(st[k]):
                self.f = k
                return st[k]
        raise Stuck(f"{self.room}: {what} not reached by frame {self.f + limit}")

    def state(self):
        s = self.sim(self.f + 1).get(self.f + 1)
        if not s or "p" not in s:
            raise Stuck(f"{self.room}: no hero at frame {self.f + 1} (he died)")
        return s

    def go_x(self, target, tol=20, jump=False):
        """Walks (or jumps, holding jump) toward x and stops near it."""
        start = self.state()
        d = 1 if target > start["p"]["x"] else -1
        verb = "right" if d > 0 else "left"
        lead = 0.0
        for _ in range(4):
            f0 = self.f
            self.hold([verb, "jump"] if jump else [verb])
            st = self.sim(f0 + 400)
            cut = next((k for k in sorted(st) if k > f0 and (st[k]["p"]["x"] - target) * d >= -lead), None)
            if cut is None:
                raise Stuck(f"{self.room}: walking {verb} never reached x {target} from frame {f0}")
            self.hold([], at=cut)
            st = self.sim(cut + 90)
            stop = next((k for k in sorted(st) if k > cut and abs(st[k]["p"]["hspd"]) < 0.01 and st[k]["p"]["grounded"]),
                        max(st))
            over = (st[stop]["p"]["x"] - target) * d
            if abs(over) <= tol:
                self.f = stop
                return st[stop]
            lead += over
            self.f = f0
        self.f = stop
        return st[stop]

    def jump_to(self, target, double=False):
        """Jumps toward x (a floor higher up or across a gap) and lands there."""
        start = self.state()
        d = 1 if target > start["p"]["x"] else -1
        verb = "right" if d > 0 else "left"
        f0 = self.f
        if double:
            self.hold([verb, "jump"])
            self.hold([verb], at=f0 + 14)
            self.f = f0 + 16
        return self.go_x(target, jump=True)

    def spin(self):
        self.hold(["spin"])
        self.f += 1
        self.hold([])
        self.f += 1

    # ---- round steps

    def zoks_left(self):
        return self.state()["c"]["zoks_left"]

    def play(self, pipes, routes=()):
        """Plays the round out: takes the oldest ZOK lying in the room, carries whatever it holds to
        the pipe of that colour and spins it in, until the round is won. `pipes` maps a colour to
        the x to stand at over its pipe; `routes` are (x from, x to, floor y, moves) for places the
        hero reaches only by a set of moves (a raised pipe and its rim)."""
        for _ in range(60):
            s = self.state()
            if s["c"]["win"]:
                return
            if s["carried"]:
                col = s["carried"][0]["col"]
                self.reach(pipes[col][0], pipes[col][1], routes)
                self.toss()
                continue
            lying = [z for z in s["zoks"] if z["landed"] and not z["tossed"] and z["vspd"] == 0]
            if not lying:
                self.wait_until(lambda s: s["c"]["win"] or any(z["landed"] and not z["tossed"] and z["vspd"] == 0
                                                                for z in s["zoks"]), what="the next ZOK")
                continue
            z = min(lying, key=lambda z: z["id"])
            self.reach(z["x"], z["y"] + 1, routes)
            self.wait_until(lambda s: bool(s["carried"]), limit=40, what=f"picking up the ZOK at {z['x']:.0f}")
        raise Stuck(f"{self.room}: not won after 60 moves")

    def reach(self, x, y, routes):
        """Gets the hero's feet to (x, y): along a route, by walking, or by one jump up."""
        p = self.state()["p"]
        for lo, hi, fy, moves in routes:
            if lo <= x <= hi and abs(y - fy) < 12 and abs(p["y"] + 1 - fy) >= 12:
                moves(self)
                break
        for _ in range(3):  # a walk may end on another level (off a floor's end): look again
            p = self.state()["p"]
            if abs(p["y"] + 1 - y) <= 12 and abs(p["x"] - x) <= 40:
                return
            if p["y"] + 1 - y > 12:  # higher up, on a one-way floor above: get under it and jump
                self.go_x(x - 40 if x > p["x"] else x + 40)
                self.jump_to(x)
            elif abs(p["x"] - x) <= 40:  # right over it on a floor above: walk off that floor first
                self.go_x(x - 300 if x - 300 > 100 else x + 300)
                self.go_x(x)
            else:
                self.go_x(x)

    def toss(self):
        """Spins the stack down and waits until every ZOK of it has gone in."""
        left = self.zoks_left()
        self.spin()
        self.wait_until(lambda s: s["c"]["zoks_left"] < left and not any(z["tossed"] for z in s["zoks"]), limit=90,
                        what="the stack entering the pipe")


def tower_won(states):
    """A tower room's third part raises `wizard_win` where the others raise `win`: both count as the
    round's win for a plan."""
    for s in states.values():
        if "c" in s:
            s["c"]["win"] = bool(s["c"].get("win")) or bool(s["c"].get("wizard_win"))
    return states


def all_plans():
    """The city's plans (round_plans.py) and every area's own plans_*.py module."""
    import importlib
    from round_plans import PLANS
    plans = dict(PLANS)
    for f in sorted(os.listdir(HERE)):
        if f.startswith("plans_") and f.endswith(".py"):
            plans.update(importlib.import_module(f[:-3]).PLANS)
    return plans


def side_of(room):
    """Side B's rooms, told by name as the content tests tell them."""
    return "b" if re.match(r"^rm_(round_b|bonus_b|outskirts_b|mall_extrab|factory_extrab)", room) or room.endswith("_b") \
        else "a"


def main(build, rooms):
    PLANS = all_plans()
    for room in rooms or PLANS:
        side = side_of(room)
        b = Builder(build, room, side)
        try:
            PLANS[room](b)
        except Stuck:
            b.dump(b.f - 60, b.f + 240)
            raise
        st = b.wait_until(lambda s: s["c"]["win"], limit=200, what="the win")
        path = os.path.join(ROOT, "tests", "content", "replays", room + ".txt")
        with open(path, "w") as f:
            f.write(f"# {room}: recorded by tools/rooms/replay_builder.py (seed {SEED}); won at frame {st['frame']}\n")
            f.write(b.text())
        print(room, "won at", st["frame"])


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main(sys.argv[1], sys.argv[2:])
