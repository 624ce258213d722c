"""How a player wins each outskirts room, for the replay builder (replay_builder.py): where to stand
over each colour's pipe and the moves up to the raised ones (layouts_outskirts.py).

The fire bars kill at a touch, so every move here is tried in the game and, if the hero dies
within a second of it, tried again a few steps later: the hero waits where he stands (the plans
keep the places he stops at out of the bars' reach) until an arm has passed.

    python3 tools/rooms/replay_builder.py <build dir> rm_outskirts_1 ...
"""
import os
import sys

from replay_builder import tower_won
from round_plans import climb, cx, pipe_x

STREET = 1088          # the road of parts 1 and 2 (rows 0..21)
SAFE_FOR = 50          # steps the hero must live on after a move for it to count
RETRIES = 45           # a little over a full turn of the slowest bar, 4 steps at a time


def careful(builder_class):
    """The builder's moves, retried later while they get the hero killed. A tower room's third
    part raises `wizard_win` instead of `win`: both count as the win here."""
    # The builder may run as a script: its moves then raise __main__'s Stuck.
    stuck = sys.modules[builder_class.__module__].Stuck

    class Careful(builder_class):
        def sim(self, upto):
            return tower_won(super().sim(upto))

        def survives(self):
            return self.f + SAFE_FOR in self.sim(self.f + SAFE_FOR)

        def retried(self, move, *args):
            lines, f0, why = list(self.lines), self.f, ""
            for k in range(RETRIES):
                self.lines, self.f = list(lines), f0 + 4 * k
                self.hold([], at=f0)
                try:
                    out = move(*args)
                    if self.survives():
                        return out
                    why = "the hero died"
                except stuck as e:
                    why = str(e)
                if os.environ.get("PLAN_VERBOSE"):
                    print(f"  {move.__name__} from {self.f}: {why}", file=sys.stderr)
                    with open(f"/tmp/plan_{self.room}.txt", "w") as t:
                        t.write(self.text())
            # The last try's reason: a hero who kept waiting for the bars dies of a fuse run out.
            raise stuck(f"{self.room}: no safe moment for {move.__name__} from frame {f0} (last try: {why})")

        def reach(self, x, y, routes):
            return self.retried(super().reach, x, y, routes)

        def toss(self):
            return self.retried(super().toss)

    return Careful


def plan(pipes, routes, trace=()):
    def run(b):
        b.__class__ = careful(type(b))
        b.trace = b.trace + list(trace)
        b.play(pipes, routes)
    return run


def on(x0, x1, y, moves):
    """A route: the floor at height y between columns x0 and x1, reached by `moves`."""
    return (cx(x0), cx(x1), y, moves)


# Part 1: cyan on the ruin (up the plank step on either side), lime at the top of the right-hand
# stair past the second fire bar, the step on the left for the ZOKs that land on it.
UP_LEFT_STEP = climb((cx(16) - 20, cx(18), 896))
TO_CYAN_1 = climb((cx(16) - 20, cx(18), 896), (cx(18), cx(22), 768))
TO_LIME_1 = climb((cx(29) + 20, cx(27), 896), (cx(27), cx(31), 704), (cx(31), cx(35), 512))

# Part 2: the walkway up the step in the middle; cyan and purple across the jello of their
# colour, with the switch over the walkway set first (the cyan jello is there in state 0).
STEP_2 = climb((cx(19), cx(21), 896))
WALKWAY_2 = climb((cx(19), cx(21), 896), (cx(22), cx(23), 704))


def switch_state(b):
    """The on/off state at the builder's frame, counted from the switch's pops so far (a stack
    on the hero's head may bump it on the way up, too)."""
    st = b.sim(b.f)
    pops, was = 0, False
    for k in sorted(st):
        now = any(i["kind"] == "onoff_block" and i["scale_percent"] > 0 for i in st[k].get("other", []))
        pops += now and not was
        was = now
    return pops % 2


def switch_to(state, under_x):
    """Bumps the switch from the walkway under it until the state is `state`."""
    def moves(b):
        for _ in range(3):
            if switch_state(b) == state:
                return
            b.go_x(under_x)
            b.hold(["jump"])
            b.f += 30
            b.wait_until(lambda s: s["p"]["grounded"], limit=90, what="landing after the switch")
        raise sys.modules[type(b).__module__].Stuck(f"{b.room}: the switch stays off {state} at frame {b.f}")
    return moves


def across(state, edge, to):
    """From the walkway: the switch set for the jello of `state` (None: a jello that is always
    there), then a run off the walkway's end at `edge` that bounces on it and comes down at `to`."""
    def moves(b):
        WALKWAY_2(b)
        if state is not None:
            switch_to(state, cx(22))(b)
        b.go_x(edge)
        b.jump_to(to)
    return moves


# Part 3: cyan up the step on the left, yellow by the cannon beside its ruin, lime up the stair on
# the right past the second fire bar; the road runs under the cannon's plank.
STEP_3 = climb((cx(9), cx(7), 896))
TO_CYAN_3 = climb((cx(9), cx(7), 896), (cx(7), cx(11), 768))
TO_A_3 = climb((cx(34), cx(32), 896))
TO_LIME_3 = climb((cx(34), cx(32), 896), (cx(32), cx(34), 704), (cx(34), cx(37), 576))
IN_CANNON = 5  # the hero's state while loaded and flying


def shot_up(cannon_x, to_x):
    """Jumps up into the automatic cannon over the road, waits for the shot and dashes over to
    to_x at its top."""
    def moves(b):
        b.go_x(cannon_x, tol=12)
        b.hold(["jump"])  # up through the plank into it
        st = b.sim(b.f + 200)
        b.f = next((k for k in sorted(st) if k > b.f and st[k]["p"]["state"] == IN_CANNON), None)
        if b.f is None:
            raise sys.modules[type(b).__module__].Stuck(f"{b.room}: the hero never got into the cannon")
        b.wait_until(lambda s: s["p"]["vspd"] < -4, limit=120, what="the cannon's shot")
        b.wait_until(lambda s: s["p"]["vspd"] > -2, limit=60, what="the top of the shot")
        # the shot leaves no say over the fall: a dash at the top carries him over
        b.hold(["right" if to_x > cannon_x else "left", "dash"])
        b.f += 2
        b.go_x(to_x)
    return moves


PLANS = {
    "rm_outskirts_1": plan({0: (pipe_x(2), STREET), 1: (pipe_x(21), 768), 2: (pipe_x(37), STREET),
                            3: (pipe_x(34), 512)},
                           (on(21, 24, 768, TO_CYAN_1), on(34, 37, 512, TO_LIME_1), on(17, 19, 896, UP_LEFT_STEP))),
    "rm_outskirts_2": plan({0: (pipe_x(12), STREET), 1: (pipe_x(5), 768), 2: (pipe_x(36), 768),
                            3: (pipe_x(28), STREET)},
                           (on(5, 8, 768, across(0, cx(17), cx(6))), on(36, 39, 768, across(1, cx(27), cx(37))),
                            on(16, 28, 704, WALKWAY_2), on(20, 24, 896, STEP_2)), trace=["onoff_block"]),
    "rm_outskirts_3": plan({0: (pipe_x(2), STREET), 1: (pipe_x(10), 768), 2: (pipe_x(44), STREET),
                            3: (pipe_x(36), 576), 4: (pipe_x(26), 576)},
                           (on(10, 13, 768, TO_CYAN_3), on(6, 8, 896, STEP_3), on(26, 29, 576, shot_up(1632, pipe_x(26))),
                            on(36, 39, 576, TO_LIME_3), on(31, 33, 896, TO_A_3))),
}

# Side B keeps side A's ground: part 1 and part 3 play the same way; part 2's jellos are always
# there and yellow sits in the road under the step.
PLANS["rm_outskirts_b1"] = PLANS["rm_outskirts_1"]
PLANS["rm_outskirts_b3"] = PLANS["rm_outskirts_3"]
PLANS["rm_outskirts_b2"] = plan({0: (pipe_x(12), STREET), 1: (pipe_x(5), 768), 2: (pipe_x(36), 768),
                                 3: (pipe_x(28), STREET), 4: (pipe_x(20), STREET)},
                                (on(5, 8, 768, across(None, cx(17), cx(6))), on(36, 39, 768, across(None, cx(27), cx(37))),
                                 on(16, 28, 704, WALKWAY_2), on(20, 24, 896, STEP_2)))
