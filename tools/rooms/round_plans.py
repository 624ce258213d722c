"""How a player wins each round, for the replay builder (replay_builder.py): where to stand over
each colour's pipe, and the moves up to the places a walk and one jump do not reach. The x of
pipes and floors follow the layouts in round_layouts.py (64-px columns)."""

FLOOR = 896  # the street of every round


def cx(col):
    """Centre of a column."""
    return col * 64 + 32


def pipe_x(col):
    """Centre of a pipe whose left cell is this column."""
    return col * 64 + 128


def climb(*steps):
    """Moves up a stair of floors: for each (stand at, jump to, floor y) the hero still below."""
    def moves(b):
        for stand, to, y in steps:
            if b.state()["p"]["y"] + 1 > y + 12:
                b.go_x(stand)
                b.jump_to(to)
    return moves


ROUND_PLAYS = {
    "rm_round_1": ({0: (pipe_x(10), FLOOR)}, ()),
    "rm_round_2": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(18), FLOOR)}, ()),
    "rm_round_3": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(28), FLOOR)},
                   ((cx(16), cx(20), 512, climb((cx(22), cx(23) + 8, 640), (cx(23), cx(20), 512))),)),
    "rm_round_4": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576)},
                   ((cx(17), cx(20), 576, climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576))),)),
    "rm_round_6": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(32), FLOOR)},
                   ((cx(17), cx(20), 576, climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576))),)),
    "rm_round_5": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(18), FLOOR), 1: (pipe_x(32), FLOOR)}, ()),
    "rm_round_b1": ({0: (pipe_x(10), FLOOR), 1: (pipe_x(16), 640)},
                    ((cx(16), cx(19), 640, climb((cx(11), cx(13), 768), (cx(13), cx(17), 640))),)),
    "rm_round_b2": ({1: (pipe_x(4), FLOOR), 0: (pipe_x(18), FLOOR)}, ()),
    "rm_round_b3": ({1: (pipe_x(4), FLOOR), 0: (pipe_x(28), FLOOR)}, ()),
    "rm_round_b4": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(17), 576), 1: (pipe_x(32), FLOOR)},
                    ((cx(17), cx(20), 576, climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576))),)),
    "rm_round_b5": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(18), FLOOR), 2: (pipe_x(32), FLOOR)}, ()),
    "rm_round_b6": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(12), FLOOR), 3: (pipe_x(22), 576), 1: (pipe_x(40), FLOOR)},
                    ((cx(22), cx(25), 576, climb((cx(16) - 20, cx(17), 704), (cx(18) + 20, cx(23), 576))),)),
}


def plan(room):
    pipes, routes = ROUND_PLAYS[room]
    return lambda b: b.play(pipes, routes)


PLANS = {room: plan(room) for room in ROUND_PLAYS}


def careful_plan(room):
    """A plan whose moves wait for a safe moment (a fire bar's arm going by)."""
    def run(b):
        from plans_mall_b import careful
        careful(plan(room))(b)
    return run


PLANS["rm_round_b2"] = careful_plan("rm_round_b2")

