"""How a player wins the factory's tower rooms (layouts_tower_factory.py), for the replay builder:
where to stand over each colour's pipe and the moves up to the raised ones.

    python3 tools/rooms/replay_builder.py <build dir> rm_round_21_1 ...

A tower room counts as won once its last ZOK is in: the event's third room raises `wizard_win`
instead of `win`, and the barrage that follows needs no input.
"""
from round_plans import FLOOR, climb, cx, pipe_x

# From the floor by the left grating up onto it, and from its end onto the raised pipe's rim.
NARROW_RISE = (cx(17), cx(20), 576, climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576)))

# Along the floor onto the spring at the press's foot; the launch and the held walk carry him up
# beside its wall and over onto the pipe on top.
PRESS_SPRING = (cx(34), cx(38), 512, lambda b: (b.go_x(cx(29)), b.go_x(pipe_x(35))))


def tower_plan(pipes, routes):
    def run(b):
        sim = b.sim

        def sim_with_tower_win(upto):
            states = sim(upto)
            for s in states.values():
                if "c" in s:
                    s["c"]["win"] = bool(s["c"].get("win")) or bool(s["c"].get("wizard_win"))
            return states

        b.sim = sim_with_tower_win
        b.play(pipes, routes)
    return run


TOWER_PLAYS = {
    "rm_round_21_1": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(32), FLOOR)}, (NARROW_RISE,)),
    "rm_round_21_2": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(35), 512)},
                      (NARROW_RISE, PRESS_SPRING)),
}

PLANS = {room: tower_plan(*play) for room, play in TOWER_PLAYS.items()}
