"""How a player wins the factory's tower rooms (layouts_tower_factory.py), for the replay builder:
where to stand over each colour's pipe and the moves up to the raised ones.

    python3 tools/rooms/replay_builder.py <build dir> rm_round_21_1 ...

A tower room counts as won once its last ZOK is in: the event's third room raises `wizard_win`
instead of `win`, and the barrage that follows needs no input.
"""
from replay_builder import tower_won
from round_plans import FLOOR, climb, cx, pipe_x

# From the floor by the left grating up onto it, and from its end onto the raised pipe's rim.
RISE_MOVES = climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576))
NARROW_RISE = (cx(17), cx(20), 576, RISE_MOVES)

# The wider hall: from the floor onto the middle grating, and from its right end onto the rim.
WIDE_RISE = (cx(22), cx(25), 576, climb((cx(16) - 20, cx(17), 704), (cx(18) + 20, cx(23), 576)))


def off_the_press(moves):
    """Walks off the press top by the right wall to the floor first: the climb starts below."""
    def run(b):
        p = b.state()["p"]
        if p["x"] > cx(33) and p["y"] + 1 < FLOOR - 12:
            b.go_x(cx(30))
        moves(b)
    return run

# Along the floor onto the spring at the press's foot; the launch and the held walk carry him up
# beside its wall and over onto the pipe on top.
PRESS_SPRING = (cx(34), cx(38), 512, lambda b: (b.go_x(cx(29)), b.go_x(pipe_x(35))))

# Into the cannon below the gantry's left grating: it shoots him up through the grating, which
# catches him on the way down beside the lime pipe.
GANTRY_CANNON = (cx(29) - 32, cx(40) + 32, 384, lambda b: (b.go_x(cx(27)), b.go_x(cx(31))))


def tower_plan(pipes, routes):
    def run(b):
        sim = b.sim

        def sim_with_tower_win(upto):
            return tower_won(sim(upto))

        b.sim = sim_with_tower_win
        b.play(pipes, routes)
    return run


TOWER_PLAYS = {
    "rm_round_21_1": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(32), FLOOR)}, (NARROW_RISE,)),
    "rm_round_21_2": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(35), 512)},
                      ((cx(17), cx(20), 576, off_the_press(RISE_MOVES)), PRESS_SPRING)),
    "rm_round_b21_2": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(17), 576), 1: (pipe_x(35), 512)},
                       ((cx(17), cx(20), 576, off_the_press(RISE_MOVES)), PRESS_SPRING)),
    "rm_round_21_3": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(12), FLOOR), 2: (pipe_x(21), FLOOR), 3: (pipe_x(33), 384)},
                      (GANTRY_CANNON,)),
    "rm_round_b21_3": ({2: (pipe_x(4), FLOOR), 0: (pipe_x(12), FLOOR), 1: (pipe_x(21), FLOOR), 3: (pipe_x(33), 384)},
                       (GANTRY_CANNON,)),
    "rm_round_b21_1": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(12), FLOOR), 1: (pipe_x(22), 576), 3: (pipe_x(40), FLOOR)},
                       (WIDE_RISE,)),
}

PLANS = {room: tower_plan(*play) for room, play in TOWER_PLAYS.items()}
