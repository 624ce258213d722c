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
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from replay_builder import ROOT, SEED, Builder, Stuck  # noqa: E402

CRATES = ["crate", "crate_64", "crate_128", "metal_128", "bricks_96", "bricks_128", "itemcrate"]
SIZES = {"crate": 96, "crate_64": 64, "crate_128": 128, "metal_128": 128, "bricks_96": 96, "bricks_128": 128,
         "itemcrate": 96}


class BonusBuilder(Builder):
    def sim(self, upto):
        states = {}
        for j in self.traces(upto, ["player", "bonus_controller"] + CRATES):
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

    def approach(self, x):
        """A running start from close by."""
        p = self.state()["p"]
        if abs(x - p["x"]) > 150:
            self.go_x(x - (1 if x > p["x"] else -1) * 110, tol=30)

    def drift_to(self, x, after, jump):
        """From `after` frames on, holds the way to x (with jump, when asked) until he is over it."""
        f0 = self.f
        d = 1 if x > self.state()["p"]["x"] else -1
        verb = "right" if d > 0 else "left"
        self.hold([verb, "jump"] if jump else [verb], at=f0 + after)
        st = self.sim(f0 + 200)
        cut = next((k for k in sorted(st) if k > f0 + after and (st[k]["p"]["x"] - x) * d >= -6), None)
        if cut is None:
            raise Stuck(f"{self.room}: never got over x {x:.0f} from frame {f0}")
        self.hold([], at=cut)
        self.f = cut

    def settled(self, what):
        return self.wait_until(lambda s: s["b"]["ended"] or (s["p"]["grounded"] and abs(s["p"]["vspd"]) < 0.01),
                               limit=300, what=what)

    def bounce_on(self, x, rise=11, approach=True):
        """Jumps up, drifts over the crate at x and drops onto it, then rides the bounces down its
        stack to the ground."""
        if approach:
            self.approach(x)
        self.hold(["jump"])
        self.drift_to(x, rise, True)
        return self.settled("back on the ground")

    def spring(self, xs, xland):
        """Jumps onto the spring at xs, rides the launch and drifts over to x land on the way down."""
        self.approach(xs)
        self.hold(["jump"])
        self.drift_to(xs, 11, True)
        self.wait_until(lambda s: s["p"]["vspd"] < -12, limit=60, what="the spring's launch")
        self.drift_to(xland, 0, False)
        return self.settled("landing after the spring")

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
            self.go_x(cx - d * (c["size"] / 2 + 45), tol=20)
            verb = "right" if d > 0 else "left"
            f0 = self.f
            self.hold([verb])
            self.hold([verb, "spin"], at=f0 + 3)
            self.hold([verb], at=f0 + 5)
            self.hold([], at=f0 + 14)
            self.f = f0 + 14
            # The last crate ends the round, and the hold stops him wherever he is.
            self.wait_until(lambda s: s["b"]["ended"] or (s["p"]["grounded"] and abs(s["p"]["hspd"]) < 0.01),
                            limit=120, what="stopping")
        else:  # stand where the plan says (under the crate, clear of pits) and jump into it
            self.go_x(x, tol=14)
            self.jump_up(double=how == "up2")
            if c["kind"] == "metal_128":  # two hits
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
            elif how == "leap":  # straight from where he stands, over a pit
                self.bounce_on(step[1], rise=4, approach=False)
            elif how == "spring":
                self.spring(step[1], step[2])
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
    "rm_bonus_b3": [("bounce", 1024), ("up", 1024, 640), ("bounce", 1152), ("up", 1240, 640), ("leap", 1380),
                    ("bounce", 1440, 704), ("bounce", 1632, 704), ("up", 1408, 448), ("up", 1700, 448), ("go", 1760),
                    ("bounce", 1856), ("jump", 1600), ("go", 1380), ("leap", 1200), ("bounce", 800), ("up", 780, 640),
                    ("jump", 662), ("bounce", 608, 704), ("bounce", 416, 704), ("up", 384, 448), ("up", 680, 448),
                    ("go", 280), ("bounce", 192)],
    "rm_bonus_b2": [("jump", 1230), ("up", 1280, 512), ("bounce", 1376, 704), ("up", 1510, 512), ("bounce", 1568, 704),
                    ("up", 1700, 512), ("bounce", 1760, 704), ("go", 1830), ("bounce", 1856), ("jump", 1700),
                    ("go", 1120), ("up", 1120, 512), ("go", 1000), ("spin", 1152, 896), ("bounce", 896), ("bounce", 672), ("bounce", 448),
                    ("spring", 224, 352), ("bounce", 544, 320), ("bounce", 736, 320), ("bounce", 928, 320)],
    "rm_bonus_b1": [("up", 1024, 704), ("bounce", 864), ("up", 800, 640), ("bounce", 1216), ("up", 1216, 640),
                    ("up", 1376, 704), ("jump", 1330), ("up", 1570, 448), ("bounce", 1632, 704), ("go", 1790),
                    ("up", 1834, 640), ("bounce", 1888), ("bounce", 1910), ("jump", 1700), ("go", 1240), ("up", 672, 704), ("jump", 560),
                    ("up", 512, 448), ("bounce", 416, 704), ("up", 640, 448), ("go", 280), ("up", 266, 640),
                    ("bounce", 192)],
    "rm_bonus_3": [("up", 1024, 704), ("up", 1024, 608), ("up", 1196, 704), ("up", 1196, 608), ("bounce", 1280),
                   ("up", 1408, 640), ("spin", 1536), ("up", 1504, 704), ("spin", 1696), ("up", 1760, 704),
                   ("jump", 1600), ("up", 1472, 448), ("up", 1792, 448), ("go", 1200), ("bounce", 896),
                   ("up", 832, 640), ("spin", 608, 896), ("spin", 448, 896), ("bounce", 256), ("spin", 448, 896), ("up", 416, 704), ("up", 672, 704),
                   ("jump", 540), ("up", 384, 448), ("up", 704, 448), ("go", 280), ("spin", 448, 896),
                   ("spin", 608, 896)],
    "rm_bonus_2": [("up", 1312, 704), ("up", 1504, 704), ("spin", 1632), ("up", 1700, 704), ("jump", 1400),
                   ("up", 1280, 512), ("up", 1600, 512), ("up", 1728, 512), ("go", 1800), ("bounce", 1856),
                   ("go", 1300), ("bounce", 1088), ("bounce", 896), ("bounce", 672), ("bounce", 512),
                   ("spring", 224, 416), ("bounce", 608, 320), ("bounce", 800, 320), ("bounce", 992, 320)],
    "rm_bonus_1": [("up", 960), ("up", 1152), ("spin", 832), ("up", 768, 640), ("up", 1312, 704), ("up", 1632, 704), ("jump", 1500),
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
