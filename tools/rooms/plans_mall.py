"""How a player wins each mall round, for the replay builder (replay_builder.py): where to stand
over each colour's pipe and the moves that reach the places a walk and a jump do not (springs,
the on/off switch, platforms). The x of pipes and pieces follow the layouts in layouts_mall.py."""
import sys

import replay_builder

# The builder runs as a script: its Stuck is __main__'s, so that a stuck plan is dumped.
Stuck = getattr(sys.modules.get("__main__"), "Stuck", replay_builder.Stuck)
from round_plans import climb, cx, pipe_x

FLOOR = 896


def switch_to(state, under_x):
    """Bumps the on/off switch (standing under it at under_x) until the state is `state`. The
    trace does not show the room's state, so the plan counts its own bumps (the state starts at
    0 and steps 0, 1, 0, ... in a room of two states); each bump is seen on the block's pop."""
    def moves(b):
        if getattr(b, "onoff", 0) == state:
            return
        b.go_x(under_x)
        b.hold(["jump"])
        st = b.sim(b.f + 40)
        hit = next((k for k in sorted(st) if k > b.f and any(i["kind"] == "onoff_block" and i["scale_percent"] > 0
                                                               for i in st[k].get("other", []))), None)
        if hit is None:
            raise Stuck(f"{b.room}: the switch was not bumped from frame {b.f}")
        b.f = hit
        b.hold([])
        b.wait_until(lambda s: s["p"]["grounded"], limit=90, what="landing after the switch")
        b.onoff = 1 - getattr(b, "onoff", 0)
    return moves


def spring_up(spring_x, to_x, state=None, switch_x=None):
    """Rides a spring up to a ledge: (sets the on/off state first,) walks onto the spring and
    steers to to_x in the air."""
    def moves(b):
        if state is not None:
            switch_to(state, switch_x)(b)
        b.go_x(spring_x, tol=6)
        b.wait_until(lambda s: s["p"]["vspd"] < -4, limit=60, what="the spring's launch")
        b.go_x(to_x)
    return moves


def hop_on(jello_x, to_x):
    """Hops onto a jello (or a spring) from beside it and steers to to_x on the way up."""
    def moves(b):
        p = b.state()["p"]
        d = 1 if jello_x > p["x"] else -1
        verb = "right" if d > 0 else "left"
        b.hold([verb, "jump"])
        st = b.sim(b.f + 90)
        over = next((k for k in sorted(st) if k > b.f and (st[k]["p"]["x"] - jello_x) * d >= 0), None)
        if over is None:
            raise Stuck(f"{b.room}: the hop never got over x {jello_x} from frame {b.f}")
        b.f = over
        b.hold([])
        b.wait_until(lambda s: s["p"]["vspd"] < -8, limit=60, what="the jello's throw")
        b.go_x(to_x)
    return moves


def hop_stair(start_x, steps, to_x):
    """Climbs a stair of falling platforms to the right: from start_x on the floor, one hop per
    (centre x, top y) step, each taken the frame the hero lands on the one before (a shelf drops
    soon after it is stood on); a hop steers right only for as long as it needs to come down on
    the shelf's middle. Then jumps across to to_x."""
    def moves(b):
        b.go_x(start_x)
        for centre, top in steps:
            f0, best, seen = b.f, None, []
            for k in range(2, 30, 3):
                b.hold(["right", "jump"], at=f0)
                b.hold(["jump"], at=f0 + k)
                st = b.sim(f0 + 90)
                land = next((f for f in sorted(st) if f > f0 + 4 and st[f]["p"]["grounded"]), None)
                seen.append((k, land, land and (st[land]["p"]["x"], st[land]["p"]["y"])))
                if land is not None and abs(st[land]["p"]["y"] + 1 - top) < 3:
                    off = abs(st[land]["p"]["x"] - centre)
                    if best is None or off < best[0]:
                        best = (off, k, land)
                    if off < 24:
                        break
            if best is None:
                raise Stuck(f"{b.room}: no hop from frame {f0} lands on the shelf at y {top}: {seen}")
            _, k, land = best
            b.hold(["right", "jump"], at=f0)
            b.hold(["jump"], at=f0 + k)
            b.hold([], at=land)
            b.f = land + 1  # jump let go for a frame: the next hop is a fresh press
        b.go_x(to_x, jump=True)
    return moves


def saw_lane(lo, hi, top_y):
    """Wraps the builder's walk so that every walk across a saw's lane (x from lo to hi) first
    stops at the lane's edge and waits for the saw to come to rest at the top of its run (y at or
    above top_y, on its way back): then the lane is clear for longer than a crossing takes."""
    def up(s):
        return any(i["kind"] == "buzzsaw" and i["y"] <= top_y and i["path_dir"] == 0 for i in s.get("other", []))

    def wrap(plan):
        def run(b):
            walk = b.go_x

            def go_x(target, tol=20, jump=False):
                x = b.state()["p"]["x"]
                if min(x, target) < hi and max(x, target) > lo:
                    edge = lo - 48 if target > x else hi + 48
                    if abs(x - edge) > 30 and (x < lo or x > hi):
                        walk(edge)
                    b.wait_until(up, limit=400, what="the saw up at the top of its lane")
                return walk(target, tol, jump)
            b.go_x = go_x
            plan(b)
        return run
    return wrap


def pit_hop(d, edge, land_from, floor_y, ready=None):
    """Crosses a pit by its jello: from the pit's edge a hop that steers toward it only for as
    long as it takes to come down on the jello, then steers on from the bounce until the hero
    stands on the far floor (past land_from, on floor_y). With `ready`, the hop waits at the
    edge for the first frame that answers it true (a moving jello in place)."""
    verb = "right" if d > 0 else "left"

    def moves(b):
        b.go_x(edge - d * 24, tol=8)
        if ready is not None:
            b.wait_until(ready, limit=400, what="a jello coming by")
        f0 = b.f
        for k in range(2, 30, 2):
            b.hold([verb, "jump"], at=f0)
            b.hold(["jump"], at=f0 + k)
            st = b.sim(f0 + 70)
            fs = sorted(f for f in st if f > f0)
            bounce = next((f for a, f in zip(fs, fs[1:]) if f > f0 + 5 and st[a]["p"]["vspd"] > 0
                           and st[f]["p"]["vspd"] < -10), None)
            if bounce is None:
                continue
            b.hold([verb], at=bounce)
            st = b.sim(bounce + 70)
            land = next((f for f in sorted(st) if f > bounce + 2 and st[f]["p"]["grounded"]), None)
            if land is not None and abs(st[land]["p"]["y"] + 1 - floor_y) < 3 and (st[land]["p"]["x"] - land_from) * d > 0:
                b.hold([], at=land)
                b.f = land
                return
        raise Stuck(f"{b.room}: no hop from frame {f0} crosses the pit at x {edge} by its jello")
    return moves


def pit_floors(floors, crossings):
    """Wraps the builder's walk for a room of floors standing apart over pits: `floors` are the x
    where each floor ends and the next begins (the middle of each pit); a walk to another floor
    first crosses the pits between, one by one, with the moves `crossings[(i, j)]` (from floor i
    to the next floor j)."""
    def floor_of(x):
        return sum(1 for m in floors if x > m)

    def wrap(plan):
        def run(b):
            walk = b.go_x

            def go_x(target, tol=20, jump=False):
                here = floor_of(b.state()["p"]["x"])
                there = floor_of(target)
                while here != there:
                    nxt = here + (1 if there > here else -1)
                    crossings[(here, nxt)](b)
                    here = nxt
                return walk(target, tol, jump)
            b.go_x = go_x
            plan(b)
        return run
    return wrap


def zoned(zone_of, crossings):
    """Wraps the builder's reach for a room whose places are joined only by set moves: zone_of(x, y)
    names the zone of a place, crossings[(a, b)] the moves from zone a to zone b; a reach into
    another zone first takes the shortest chain of crossings there."""
    def route(a, z):
        paths, seen = [[a]], {a}
        while paths:
            p = paths.pop(0)
            if p[-1] == z:
                return p
            for (f, t) in crossings:
                if f == p[-1] and t not in seen:
                    seen.add(t)
                    paths.append(p + [t])
        raise Stuck(f"no way from zone {a} to zone {z}")

    def wrap(plan):
        def run(b):
            reach = b.reach

            def zoned_reach(x, y, routes=()):
                p = b.state()["p"]
                chain = route(zone_of(p["x"], p["y"] + 1), zone_of(x, y))
                for f, t in zip(chain, chain[1:]):
                    crossings[(f, t)](b)
                return reach(x, y, routes)
            b.reach = zoned_reach
            plan(b)
        return run
    return wrap


def platforms(s):
    return [i for i in s.get("other", []) if i["kind"] == "movingsemi"]


def hop_aboard(b, bottom_y, top_y, off_from_x, to_x, board_limit=90, top_limit=900, what="the platform"):
    """Hops up onto a platform now coming over the hero, rides it to its top run (at top_y) and
    hops off toward to_x once it is past off_from_x."""
    b.hold(["jump"])
    b.f += 10
    b.hold([])
    b.wait_until(lambda s: s["p"]["grounded"] and s["p"]["y"] + 1 < bottom_y + 2, limit=board_limit,
                 what="boarding" if what == "the platform" else f"boarding {what}")
    b.wait_until(lambda s: s["p"]["y"] + 1 <= top_y + 2 and any(abs(m["y"] - top_y) < 1 and m["x"] >= off_from_x
                                                                for m in platforms(s)),
                 limit=top_limit, what=f"{what}'s top run")
    b.go_x(to_x, jump=True)


def ride_up(board_x, bottom_y, top_y, off_from_x, to_x):
    """Boards a platform going round (standing under its bottom run at board_x, hopping up as
    one comes over), rides it to its top run and hops off toward to_x once the platform is past
    off_from_x."""
    def moves(b):
        b.go_x(board_x)
        hx = b.state()["p"]["x"]
        # An empty one: a stack of two riding up meets something over the run and holds it.
        def empty(m, s):
            return not any(m["x"] - 40 <= z["x"] <= m["x"] + 168 and z["y"] < m["y"] and not z["tossed"]
                           and abs(z["y"] + 1 - m["y"]) < 4 for z in s["zoks"])
        b.wait_until(lambda s: any(abs(m["y"] - bottom_y) < 1 and abs(m["x"] - hx) <= 6 and empty(m, s)
                                   for m in platforms(s)),
                     limit=1200, what="an empty platform coming over")
        hop_aboard(b, bottom_y, top_y, off_from_x, to_x)
    return moves


def catch_at(x, limit=700):
    """Waits at x on the floor for a ZOK riding a platform to come by and join the stack."""
    def moves(b):
        b.go_x(x)
        b.wait_until(lambda s: bool(s["carried"]), limit=limit, what=f"a ZOK riding by x {x}")
    return moves


def play(b, pipes, routes=(), riders=None):
    """Builder.play, but a ZOK lying on a moving platform (its feet within `riders` = (y from, y to,
    moves[, (x from, x to)])) is caught with the given moves instead of walked to. The x span,
    where given, keeps out ZOKs lying on fixed floors at the lift's heights."""
    def riding(z):
        span = riders[3] if riders and len(riders) > 3 else (float("-inf"), float("inf"))
        return bool(riders) and riders[0] <= z["y"] + 1 <= riders[1] and span[0] <= z["x"] <= span[1]

    for _ in range(80):
        s = b.state()
        if s["c"]["win"]:
            return
        if s["carried"]:
            col = s["carried"][0]["col"]
            b.reach(pipes[col][0], pipes[col][1], routes)
            b.toss()
            continue
        lying = [z for z in s["zoks"] if z["landed"] and not z["tossed"] and (z["vspd"] == 0 or riding(z))]
        if not lying:
            b.wait_until(lambda s: s["c"]["win"] or any(z["landed"] and not z["tossed"] and (z["vspd"] == 0 or riding(z))
                                                        for z in s["zoks"]), what="the next ZOK")
            continue
        z = min(lying, key=lambda z: z["id"])
        if riding(z):
            riders[2](b)
            continue
        b.reach(z["x"], z["y"] + 1, routes)
        b.wait_until(lambda s: bool(s["carried"]), limit=40, what=f"picking up the ZOK at {z['x']:.0f}")
    raise Stuck(f"{b.room}: not won after 80 moves")


def trace(*kinds):
    def wrap(plan):
        def run(b):
            b.trace = b.trace + list(kinds)
            plan(b)
        return run
    return wrap


ROUND_PLAYS = {
    "rm_round_8": ({3: (pipe_x(1), 448), 0: (pipe_x(19), 448)},
                   ((0, cx(5), 448, spring_up(cx(7), pipe_x(1), 0, cx(13))),
                    (cx(18), 1408, 448, spring_up(cx(17), pipe_x(19), 1, cx(13)))),
                   ("onoff_block",), None),
    "rm_round_9": ({0: (pipe_x(1), FLOOR), 1: (pipe_x(6), FLOOR), 2: (pipe_x(19), 448)},
                   ((cx(18), 1408, 448, hop_stair(cx(9) - 24, ((cx(10) + 32, 768), (cx(13) + 32, 640), (cx(16) + 32, 512)), pipe_x(19))),),
                   ("fallingplatform",), None),
    "rm_round_11": ({1: (pipe_x(1), FLOOR), 2: (pipe_x(12), FLOOR), 3: (pipe_x(19), 640)},
                    ((cx(19), 1408, 640, climb((cx(16), cx(17), 768), (cx(17), pipe_x(19), 640))),),
                    ("buzzsaw",), None),
    "rm_round_12": ({0: (pipe_x(2), 768), 2: (pipe_x(21), 768), 1: (pipe_x(34), 768)}, (), ("onoff_block", "jello"),
                    None),
    "rm_round_13": ({0: (pipe_x(1), 768), 1: (pipe_x(6), 768), 2: (pipe_x(26), 512)}, (), ("jello",), None),
    "rm_mall_extra1": ({0: (pipe_x(2), FLOOR), 1: (pipe_x(11), 384), 3: (pipe_x(19), FLOOR)},
                       ((cx(11), cx(14), 384, lambda b: (b.go_x(cx(7) - 8), hop_on(cx(9), pipe_x(11))(b))),),
                       (), (800, 840, catch_at(cx(4)))),
    "rm_round_10": ({2: (pipe_x(2), FLOOR), 3: (pipe_x(19), 512)},
                    ((cx(19), cx(22), 512, ride_up(900, 832, 512, 990, pipe_x(19))),),
                    ("movingsemi",), (800, 840, catch_at(cx(14)))),
    "rm_round_b8": ({3: (pipe_x(1), 448), 0: (pipe_x(19), 448), 1: (pipe_x(9), FLOOR)},
                    ((0, cx(5), 448, spring_up(cx(7), pipe_x(1), 0, cx(13))),
                     (cx(18), 1408, 448, spring_up(cx(17), pipe_x(19), 1, cx(13)))),
                    ("onoff_block",), None),
}
ROUND_PLAYS["rm_mall_extrab1"] = ROUND_PLAYS["rm_mall_extra1"]


def plan(room):
    pipes, routes, kinds, riders = ROUND_PLAYS[room]
    return trace(*kinds)(lambda b: play(b, pipes, routes, riders))


PLANS = {room: plan(room) for room in ROUND_PLAYS}
PLANS["rm_round_11"] = saw_lane(528, 688, 482)(PLANS["rm_round_11"])


def _round_12_crossings():
    """Round 12: the purple jello (state 0) bridges the first pit, the cyan one (state 1) the
    second; a switch stands over the left floor and one over the island."""
    def step(state, switch_x, d, edge, land_from):
        def moves(b):
            if switch_x is not None:
                switch_to(state, switch_x)(b)
            pit_hop(d, edge, land_from, 768)(b)
        return moves
    return {(0, 1): step(0, cx(9), 1, 832, 1280), (1, 2): step(1, cx(22), 1, 1664, 2112),
            (2, 1): step(1, None, -1, 2112, 1664), (1, 0): step(0, cx(22), -1, 1280, 832)}


PLANS["rm_round_12"] = pit_floors((1056, 1888), _round_12_crossings())(PLANS["rm_round_12"])


def _round_13():
    """Round 13: over the pit on a passing jello (they run right from x 736), up the glass step to
    the kiosk's rim (and down it again to the far floor), and back along the walkway to the near
    floor."""
    def jello_near(s):
        return any(i["kind"] == "jello" and 760 <= i["x"] <= 800 for i in s.get("other", []))

    def zone_of(x, y):
        return 2 if y <= 520 else 0 if x < 928 else 1

    def walkway_home(b):
        if b.state()["p"]["y"] + 1 > 400:  # on the kiosk: hop up onto the walkway's end
            b.jump_to(cx(24))
        b.go_x(cx(9))

    crossings = {(0, 1): pit_hop(1, 704, 1152, 768, ready=jello_near),
                 (1, 2): climb((cx(22), cx(23) + 8, 640), (cx(24), pipe_x(26), 512)),
                 (2, 0): walkway_home, (2, 1): lambda b: b.go_x(cx(21))}
    return zoned(zone_of, crossings)


PLANS["rm_round_13"] = _round_13()(PLANS["rm_round_13"])
