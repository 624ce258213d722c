"""How a player wins each factory round on side A, for the replay builder (replay_builder.py):
where to stand over each colour's pipe and the moves that reach the raised pipes (springs, belts,
lifts, the cannon). The x of pipes and pieces follow the layouts in layouts_factory.py."""
from plans_mall import Stuck, catch_at, platforms, play, ride_up, trace
from round_plans import climb, cx, pipe_x

FLOOR = 896
LIFT_FLOOR = 1024  # round 19 stands a storey taller

# Round 16's cyan pipe stands on the press-house, reached by walking onto the spring by its wall
# and riding the launch over the grating; round 17's purple pipe is on the press by the left
# wall, up the one-way belt in front of it.
ROUND_PLAYS = {
    "rm_round_15": ({0: (pipe_x(2), FLOOR), 1: (pipe_x(24), FLOOR)}, ()),
    "rm_round_16": ({0: (pipe_x(2), FLOOR), 1: (pipe_x(22), 448)},
                    ((cx(17), cx(28), 448, lambda b: (b.go_x(cx(14)), b.go_x(cx(23)))),)),
    "rm_round_17": ({2: (pipe_x(2), 576), 0: (pipe_x(10), FLOOR), 1: (pipe_x(27), FLOOR)},
                    ((cx(1), cx(6), 576, climb((cx(9), cx(8), 704), (cx(7), cx(4), 576))),)),
    "rm_round_18": ({2: (pipe_x(2), 576), 0: (pipe_x(10), FLOOR), 1: (pipe_x(18), FLOOR), 3: (pipe_x(26), 576)},
                    ((cx(1), cx(7), 576, lambda b: (b.go_x(cx(9)), b.go_x(cx(3)))),
                     (cx(24), cx(30), 576, lambda b: (b.go_x(cx(22)), b.go_x(cx(28)))))),
}


def plan(room):
    pipes, routes = ROUND_PLAYS[room]
    return lambda b: b.play(pipes, routes)


PLANS = {room: plan(room) for room in ROUND_PLAYS}

# Round 19: the lift takes the hero from the left end of its bottom run up to the press-house's
# cyan pipe; a ZOK riding the lift is caught on the floor under its bottom run.
PLANS["rm_round_19"] = trace("movingsemi")(lambda b: play(
    b, {0: (pipe_x(2), LIFT_FLOOR), 2: (pipe_x(15), LIFT_FLOOR), 1: (pipe_x(27), 512)},
    ((cx(25), cx(31), 512, ride_up(1290, 960, 512, 1440, pipe_x(27))),),
    (400, 968, catch_at(1250, limit=900))))


def cannon_up(board_x, to_x, run_y):
    """Round 20: jumps up into the cannon as it comes over board_x on its lower run, fires it and
    walks on from where the shot lands toward to_x."""
    def moves(b):
        b.go_x(board_x)
        for _ in range(4):
            hx = b.state()["p"]["x"]
            b.wait_until(lambda s: any(o["kind"] == "cannon" and abs(o["y"] - run_y) < 1 and abs(o["x"] - hx) < 16
                                       for o in s.get("other", [])), limit=600, what="the cannon coming over")
            f0 = b.f
            b.hold(["jump"], at=f0)
            st = b.sim(f0 + 30)
            inside = next((k for k in sorted(st) if k > f0 and st[k]["p"]["state"] == 5), None)
            if inside is not None:
                b.hold([], at=inside + 1)
                b.hold(["jump"], at=inside + 4)  # a fresh press fires it
                b.hold([], at=inside + 5)
                b.f = inside + 5
                break
            b.hold([], at=f0 + 12)
            b.f = f0 + 12
            b.wait_until(lambda s: s["p"]["grounded"], limit=90, what="landing after a missed cannon")
        else:
            raise Stuck(f"{b.room}: the cannon never took the hero")
        b.wait_until(lambda s: s["p"]["state"] == 0, limit=120, what="the cannon shot's end")
        b.go_x(to_x)
    return moves


PLANS["rm_round_20"] = trace("cannon")(lambda b: play(
    b, {0: (pipe_x(2), FLOOR), 2: (pipe_x(8), FLOOR), 1: (pipe_x(21), 448), 3: (pipe_x(26), 448)},
    ((cx(12), cx(30), 448, cannon_up(1000, cx(21), 720)),)))


def lift_left(board_x, bottom_y, top_y, off_by_x, to_x):
    """The extra room's lift: its bottom run goes right and its top run left toward the press, so
    the hero waits under the bottom run a little right of a platform coming his way, hops on,
    rides up and hops off left once the top run has brought it within off_by_x."""
    def moves(b):
        b.go_x(board_x)
        hx = b.state()["p"]["x"]
        b.wait_until(lambda s: any(abs(m["y"] - bottom_y) < 1 and hx - 75 <= m["x"] <= hx - 50 for m in platforms(s)),
                     limit=600, what="a platform coming over")
        b.hold(["jump"])
        b.f += 10
        b.hold([])
        b.wait_until(lambda s: s["p"]["grounded"] and s["p"]["y"] + 1 < bottom_y + 2, limit=90, what="boarding")
        b.wait_until(lambda s: s["p"]["y"] + 1 <= top_y + 2 and any(abs(m["y"] - top_y) < 1 and m["x"] <= off_by_x
                                                                    for m in platforms(s)),
                     limit=300, what="the lift's top run")
        b.go_x(to_x, jump=True)
    return moves


# The extra room: the spring in the nook at the lime press's foot throws the hero up through the
# grating; the lift by the left wall carries him up to the purple pipe.
PLANS["rm_factory_extra1"] = trace("movingsemi")(lambda b: play(
    b, {0: (pipe_x(12), FLOOR), 1: (pipe_x(19), FLOOR), 2: (pipe_x(2), 576), 3: (pipe_x(28), 384)},
    ((cx(1), cx(6), 576, lift_left(620, 832, 576, 520, pipe_x(2))),
     (cx(25), cx(32), 384, lambda b: (b.go_x(cx(24)), b.go_x(cx(30)))))))
