"""How a player wins each room of the mall's tower event, for the replay builder
(replay_builder.py): where to stand over each colour's pipe and the moves up to the kiosks. The x
of pipes and pieces follow the layouts in layouts_tower_mall.py.

A tower room counts as won once its last ZOK is in: the third part raises `wizard_win`, the
others `win`; the barrage that follows needs no input.

    python3 tools/rooms/replay_builder.py <build dir> rm_round_14_1 ...
"""
from plans_mall import play, spring_up, switch_to, trace
from replay_builder import tower_won
from round_plans import FLOOR, climb, cx, pipe_x

KIOSK = 512  # the rim of a raised pipe on a kiosk
BALCONY = 320  # the rim of a pipe up on a balcony


def tower(plan):
    """The builder's win, for a tower room: either flag that the last ZOK raises."""
    def run(b):
        sim = b.sim

        def sim_win(upto):
            return tower_won(sim(upto))
        b.sim = sim_win
        plan(b)
    return run


def kiosks(right, switch_col):
    """Routes onto both end kiosks of an on/off-spring floor (the left pipe at column 1, the
    right one at `right`, each kiosk's wall a column inside it): the state-0 spring two columns
    right of the left wall, the state-1 spring just left of the right wall."""
    return ((0, 6 * 64, KIOSK, spring_up(cx(7), pipe_x(1), 0, cx(switch_col))),
            ((right - 1) * 64, (right + 5) * 64, KIOSK, spring_up(cx(right - 2), pipe_x(right), 1, cx(switch_col))))


def guarded_steps(right, switch_col):
    """Routes up the glass steps by both end kiosks, each guarded by an on/off jello: the left
    step is open in state 0, the right one in state 1. A step stands two columns inside its
    kiosk's wall."""
    def up(state, stand, step, pipe):
        return lambda b: (switch_to(state, cx(switch_col))(b), climb((stand, step, 704), (step, pipe, KIOSK))(b))
    return ((0, 6 * 64, KIOSK, up(0, cx(9), cx(7), pipe_x(1))),
            ((right - 1) * 64, (right + 5) * 64, KIOSK, up(1, cx(right - 5), cx(right - 3), pipe_x(right))))


def cycle_until(open_in, under_x, states=3):
    """Bumps a switch of `states` states (0, 1, 2, 0, ...) until the state is one of `open_in`.
    Each bump is switch_to's own: told the state is 1 and asked for 0, it bumps exactly once."""
    def moves(b):
        while getattr(b, "onoff", 0) not in open_in:
            now = getattr(b, "onoff", 0)
            b.onoff = 1
            switch_to(0, under_x)(b)
            b.onoff = (now + 1) % states
    return moves


def three_state_steps(right, switch_col):
    """Side B's guarded steps: the wide left step opens in state 2 only, the right one in 0 and 1."""
    def up(open_in, stand, step, pipe):
        return lambda b: (cycle_until(open_in, cx(switch_col))(b), climb((stand, step, 704), (step, pipe, KIOSK))(b))
    return ((0, 6 * 64, KIOSK, up((2,), cx(9), cx(7), pipe_x(1))),
            ((right - 1) * 64, (right + 5) * 64, KIOSK, up((0, 1), cx(right - 5), cx(right - 3), pipe_x(right))))


# The strong springs under the balconies, one at each end.
BALCONIES = ((0, 6 * 64, BALCONY, spring_up(cx(7), pipe_x(1))), (30 * 64, 36 * 64, BALCONY, spring_up(cx(28), pipe_x(31))))


ROUND_PLAYS = {
    "rm_round_14_1": ({3: (pipe_x(1), KIOSK), 2: (pipe_x(31), KIOSK), 0: (pipe_x(10), FLOOR), 1: (pipe_x(23), FLOOR)},
                      kiosks(31, 18), ("onoff_block",), None),
    "rm_round_14_2": ({1: (pipe_x(1), KIOSK), 3: (pipe_x(31), KIOSK), 0: (pipe_x(10), FLOOR), 2: (pipe_x(23), FLOOR)},
                      guarded_steps(31, 18), ("onoff_block",), None),
    "rm_round_b14_1": ({2: (pipe_x(1), KIOSK), 3: (pipe_x(31), KIOSK), 1: (pipe_x(10), FLOOR), 0: (pipe_x(23), FLOOR)},
                       kiosks(31, 18), ("onoff_block",), None),
    "rm_round_b14_2": ({3: (pipe_x(1), KIOSK), 1: (pipe_x(31), KIOSK), 2: (pipe_x(10), FLOOR), 0: (pipe_x(23), FLOOR)},
                       three_state_steps(31, 18), ("onoff_block",), None),
    "rm_round_14_3": ({3: (pipe_x(1), BALCONY), 2: (pipe_x(31), BALCONY), 0: (pipe_x(10), FLOOR), 1: (pipe_x(22), FLOOR)},
                      BALCONIES, (), None),
    "rm_round_b14_3": ({2: (pipe_x(1), BALCONY), 3: (pipe_x(31), BALCONY), 1: (pipe_x(10), FLOOR), 0: (pipe_x(22), FLOOR)},
                       BALCONIES, (), None),
}


def plan(room):
    pipes, routes, kinds, riders = ROUND_PLAYS[room]
    return tower(trace(*kinds)(lambda b: play(b, pipes, routes, riders)))


PLANS = {room: plan(room) for room in ROUND_PLAYS}
