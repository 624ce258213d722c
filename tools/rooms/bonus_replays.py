#!/usr/bin/env python3
"""Records a winning input script for each bonus room by playing it through the headless runner.

A bonus room is won when every crate is broken before the clock runs out and the players move on
from the results with a jump. The builder waits for the count-in, then breaks the crates one by
one: the nearest first, jumping onto those that stand on the player's level (a stack breaks from
the top down, each landing bouncing the hero back onto the next) and jumping up into those that
hang above him; a room may give its own moves where the crates need a route (a ledge, a spring,
a thrown ZOK). At the "GO" prompt it presses jump. Each move is tried in the real game and cut
where it is done, as replay_builder.py does.

    python3 tools/rooms/bonus_replays.py <build dir> [room...]
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from replay_builder import ROOT, SEED, Builder, Stuck  # noqa: E402

CRATES = ["crate", "crate_64", "crate_128", "metal_128", "bricks_96", "bricks_128", "itemcrate"]
SIZES = {"crate": 96, "crate_64": 64, "crate_128": 128, "metal_128": 128, "bricks_96": 96, "bricks_128": 128,
         "itemcrate": 96}


class BonusBuilder(Builder):
    def sim(self, upto):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as t:
            t.write(self.text())
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
        out = subprocess.run([self.playtest, "--room", self.room, "--side", self.side, "--inputs", t.name,
                              "--seed", str(SEED), "--frames", str(upto), "--data-dir", self.data,
                              "--trace", ",".join(["player", "bonus_controller"] + CRATES)],
                             capture_output=True, text=True, env=env)
        os.unlink(t.name)
        states = {}
        for line in out.stdout.splitlines():
            j = json.loads(line)
            if j.get("event") != "trace":
                continue
            s = {"crates": [], "frame": j["frame"]}
            seen = set()
            for i in j["instances"]:
                if i.get("id") in seen:  # a crate is traced under its own kind and its parent's
                    continue
                seen.add(i.get("id"))
                if i["kind"] == "player":
                    s["p"] = i
                elif i["kind"] == "bonus_controller":
                    s["b"] = i
                elif i["kind"] in SIZES:
                    i["size"] = SIZES[i["kind"]]
                    s["crates"].append(i)
            if "p" not in s:
                break
            states[j["frame"]] = s
        return states

    def crates(self):
        return self.state()["crates"]

    def hits_until(self, count, limit, what):
        return self.wait_until(lambda s: len(s["crates"]) < count or s["b"]["ended"], limit=limit, what=what)

    def jump_up(self, hold=16, double=False):
        """Jumps straight up from where he stands (twice with double) and waits to land."""
        f0 = self.f
        self.hold(["jump"])
        self.hold([], at=f0 + hold)
        if double:
            self.hold(["jump"], at=f0 + hold + 1)
            self.hold([], at=f0 + 2 * hold + 1)
        self.f = f0 + (2 * hold + 2 if double else hold)
        return self.wait_until(lambda s: s["b"]["ended"] or (s["p"]["grounded"] and s["frame"] > f0 + 6), limit=240,
                               what="landing")

    def bounce_on(self, x, rise=11):
        """Jumps up, drifts over the crate at x and drops onto it, then rides the bounces down its
        stack to the ground."""
        p = self.state()["p"]
        d = 1 if x > p["x"] else -1
        if abs(x - p["x"]) > 150:  # a running start from close by
            self.go_x(x - d * 110, tol=30)
        verb = "right" if d > 0 else "left"
        f0 = self.f
        self.hold(["jump"])
        self.hold([verb, "jump"], at=f0 + rise)
        st = self.sim(f0 + 200)
        cut = next((k for k in sorted(st) if k > f0 + rise and (st[k]["p"]["x"] - x) * d >= -6), None)
        if cut is None:
            raise Stuck(f"{self.room}: never got over x {x:.0f} from frame {f0}")
        self.hold([], at=cut)
        self.f = cut
        return self.wait_until(lambda s: s["b"]["ended"] or (s["p"]["grounded"] and abs(s["p"]["vspd"]) < 0.01),
                               limit=300, what="back on the ground")

    def target(self, x, y=None):
        """The crate whose centre is nearest to x (and to the bottom y, when given)."""
        crates = self.crates()
        if not crates:
            raise Stuck(f"{self.room}: no crate left to break at x {x}")
        return min(crates, key=lambda c: abs(c["x"] + c["size"] / 2 - x) + (abs(c["y"] - y) if y is not None else 0))

    def hit(self, how, x, y=None):
        """Breaks the crate nearest to (x, y): `bounce` jumps onto it (and down its stack), `up`
        jumps into it from under it, `up2` with a double jump."""
        c = self.target(x, y)
        n = len(self.crates())
        cx = c["x"] + c["size"] / 2
        if abs(cx - x) > 120 or (y is not None and abs(c["y"] - y) > 120):
            return  # broken on the way already
        if how == "bounce":
            self.bounce_on(cx)
        elif how == "spin":  # from the side, spinning into it along the floor
            p = self.state()["p"]
            d = 1 if cx > p["x"] else -1
            self.go_x(cx - d * (c["size"] / 2 + 70), tol=20)
            verb = "right" if d > 0 else "left"
            f0 = self.f
            self.hold([verb])
            self.hold([verb, "spin"], at=f0 + 3)
            self.hold([verb], at=f0 + 5)
            self.hold([], at=f0 + 14)
            self.f = f0 + 14
            self.wait_until(lambda s: s["p"]["grounded"] and abs(s["p"]["hspd"]) < 0.01, limit=120, what="stopping")
        else:
            self.go_x(cx, tol=14)
            self.jump_up(double=how == "up2")
        if len(self.crates()) >= n:
            raise Stuck(f"{self.room}: the crate at {c['x']:.0f},{c['y']:.0f} did not break ({how})")

    def run(self, plan):
        """Plays a room's plan: ("go", x) walks, ("jump", x) jumps over to a floor at x, ("spring",
        x) walks onto a spring and rides it, anything else is a hit (how, x[, y])."""
        for step in plan:
            how = step[0]
            if self.state()["b"]["ended"]:
                break
            if not self.state()["p"]["grounded"]:
                self.wait_until(lambda s: s["p"]["grounded"] or s["b"]["ended"], limit=200, what="landing")
            if how == "go":
                self.go_x(step[1])
            elif how == "jump":
                self.bounce_on(step[1])
            elif how == "wait":
                self.f += step[1]
            else:
                self.hit(*step)

    def finish(self):
        """Waits for the prompt after the verdict and jumps to move on."""
        self.wait_until(lambda s: s["b"]["go"], limit=900, what="the GO prompt")
        self.f += 2
        self.hold(["jump"])
        self.f += 1
        self.hold([])
        self.f += 1
        return self.wait_until(lambda s: s["b"]["left_room"], limit=30, what="the move on")


PLANS = {
    "rm_bonus_1": [("up", 960), ("up", 1152), ("spin", 832), ("up", 1312, 704), ("up", 1632, 704), ("jump", 1500),
                   ("up", 1536, 448), ("go", 1800), ("bounce", 1760), ("bounce", 1920), ("go", 1100), ("up", 800, 704),
                   ("up", 480, 704), ("jump", 620), ("up", 576, 448), ("go", 330), ("bounce", 288), ("bounce", 192)],
}


def main(build, rooms):
    for room in rooms or PLANS:
        side = "b" if room.startswith("rm_bonus_b") else "a"
        b = BonusBuilder(build, room, side)
        b.wait_until(lambda s: not s["p"].get("bonus_freeze", False) and s["frame"] > 10, limit=400, what="the start")
        try:
            b.run(PLANS[room])
            st = b.state()
            if not st["b"]["ended"] or st["crates"]:
                raise Stuck(f"{room}: the round has not ended with every crate broken")
            b.finish()
        except Stuck:
            dump(b)
            raise
        st = b.state()
        path = os.path.join(ROOT, "tests", "content", "replays", room + ".txt")
        with open(path, "w") as f:
            f.write(f"# {room}: recorded by tools/rooms/bonus_replays.py (seed {SEED}); every crate broken "
                    f"with {st['b']['time']:.2f} s left, moved on at frame {st['frame']}\n")
            f.write(b.text())
        print(room, "won with", round(st["b"]["time"], 2), "s left, moved on at", st["frame"])


def dump(b):
    st = b.sim(b.f + 120)
    for k in range(max(b.f - 60, 1), b.f + 120, 4):
        if k in st:
            p = st[k]["p"]
            print(k, f"hero {p['x']:.0f},{p['y']:.0f} g{int(p['grounded'])} crates {len(st[k]['crates'])} "
                  f"time {st[k]['b']['time']:.2f}")
    print(b.text())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
