"""How a player wins each mall round, for the replay builder (replay_builder.py): where to stand
over each colour's pipe and the moves that reach the places a walk and a jump do not (springs,
the on/off switch, platforms). The x of pipes and pieces follow the layouts in layouts_mall.py."""
from replay_builder import Stuck
from round_plans import cx, pipe_x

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


def trace(*kinds):
    def wrap(plan):
        def run(b):
            b.trace = b.trace + list(kinds)
            plan(b)
        return run
    return wrap


ROUND_PLAYS = {
    "rm_round_8": ({3: (pipe_x(1), 448), 0: (pipe_x(19), 448)},
                   ((0, cx(5), 448, spring_up(cx(6), pipe_x(1), 0, cx(13))),
                    (cx(18), 1408, 448, spring_up(cx(17), pipe_x(19), 1, cx(13)))),
                   ("onoff_block",)),
}


def plan(room):
    pipes, routes, kinds = ROUND_PLAYS[room]
    return trace(*kinds)(lambda b: b.play(pipes, routes))


PLANS = {room: plan(room) for room in ROUND_PLAYS}
