"""How a player wins each of the factory's side-B rounds, for the replay builder (replay_builder.py):
where to stand over each colour's pipe and the moves up to the places a walk and a jump do not
reach. The x of pipes and pieces follow the layouts in layouts_factory_b.py."""
import sys

import replay_builder
from plans_factory import lift_left
from plans_mall import hop_aboard, platforms
from round_plans import FLOOR, climb, cx, pipe_x

# The builder runs as a script: its Stuck is __main__'s, so that a stuck plan is dumped.
Stuck = getattr(sys.modules.get("__main__"), "Stuck", replay_builder.Stuck)


def lift_up(board_x, bottom_y, top_y, off_from_x, to_x, lead=(90, 130)):
    """Rides a quick lift going round: stands at board_x under its bottom run (which runs left),
    hops as one comes `lead` px short of him so that it is under him when he comes down, rides
    it up to its top run and jumps off toward to_x once it is past off_from_x."""
    def moves(b):
        b.go_x(board_x)
        hx = b.state()["p"]["x"]
        b.wait_until(lambda s: any(abs(m["y"] - bottom_y) < 1 and lead[0] <= m["x"] - hx <= lead[1]
                                   for m in platforms(s)), limit=600, what="the lift coming over")
        hop_aboard(b, bottom_y, top_y, off_from_x, to_x, top_limit=600, what="the lift")
    return moves


PLAYS = {
    "rm_round_b15": ({0: (pipe_x(2), FLOOR), 2: (pipe_x(16), FLOOR), 1: (pipe_x(30), FLOOR)}, ()),
    # Up to the press-house roof: line up four cells short of the spring and walk on over it,
    # steering right in the air onto the roof.
    "rm_round_b16": ({0: (pipe_x(2), FLOOR), 2: (pipe_x(13), FLOOR), 1: (pipe_x(26), 448)},
                     ((cx(21), cx(32), 448, lambda b: (b.go_x(cx(18)), b.go_x(cx(27)))),), lambda z: cx(18)),
    # Purple up the left press by its one-way belt, as on side A; lime up the lift over the cyan
    # pipe, boarded from the cyan pipe's rim as it passes, off at the roof of the right press.
    "rm_round_b17": ({0: (pipe_x(10), FLOOR), 1: (pipe_x(27), FLOOR), 2: (pipe_x(2), 576), 3: (pipe_x(34), 576)},
                     ((cx(1), cx(6), 576, climb((cx(9), cx(8), 704), (cx(7), cx(4), 576))),
                      (cx(33), cx(38), 576, lift_up(1800, 832, 576, 1930, pipe_x(34)))),
                     lambda z: cx(9) if z["x"] < cx(7) else 1800, ("movingsemi",)),
    # Up each press by the spring at its foot as on side A, past the fire bar by the spring: the
    # throw up and the walk off wait for its arm to go by. Yellow is along the right press's roof.
    "rm_round_b18": ({1: (pipe_x(10), FLOOR), 0: (pipe_x(16), FLOOR), 2: (pipe_x(2), 576), 3: (pipe_x(25), 576),
                      4: (pipe_x(30), 576)},
                     ((cx(1), cx(6), 576, lambda b: (b.go_x(cx(9)), b.go_x(cx(3)))),
                      (cx(24), cx(34), 576, lambda b: (b.go_x(cx(21)), b.go_x(cx(27))))),
                     lambda z: z["x"], ()),
    # The extra room: the lift by the left wall up to the purple pipe as on side A (three
    # platforms on it now), the spring shaft up to the lime and yellow pipes on the right press.
    "rm_factory_extrab1": ({1: (pipe_x(12), FLOOR), 0: (pipe_x(19), FLOOR), 2: (pipe_x(2), 576),
                            3: (pipe_x(27), 384), 4: (pipe_x(32), 384)},
                           ((cx(1), cx(6), 576, lift_left(620, 832, 576, 520, pipe_x(2))),
                            (cx(27), cx(38), 384, lambda b: (b.go_x(cx(24)), b.go_x(cx(29))))),
                           lambda z: z["x"], ("movingsemi",)),
}
# Rooms with fire bars: every move waits for a safe moment.
CAREFUL = {"rm_round_b18", "rm_factory_extrab1"}


def lying(s):
    return [z for z in s["zoks"] if z["landed"] and not z["tossed"] and z["vspd"] == 0]


def next_zok(s, via):
    """The oldest ZOK lying about, unless another lies on the floor on the way to it: walking
    over that one picks it up anyway, and then the oldest would not fit on the stack. `via` is
    the x the hero walks to first for a ZOK up off the floor (the foot of its route)."""
    here = lying(s)
    z = min(here, key=lambda z: z["id"])
    px = s["p"]["x"]
    tx = z["x"] if abs(z["y"] + 1 - FLOOR) < 12 else via(z)
    if abs(s["p"]["y"] + 1 - FLOOR) >= 12:  # up off the floor: what lies up here first
        level = [w for w in here if abs(w["y"] - s["p"]["y"]) < 12 and abs(w["x"] - px) < 400]
        if level:
            return min(level, key=lambda w: abs(w["x"] - px))
    lo, hi = min(px, tx) - 40, max(px, tx) + 40
    # Those still falling onto the floor there count too: they are down by the time he passes.
    falling = [w for w in s["zoks"] if not w["tossed"] and not w["landed"] and w["y"] < FLOOR - 100
               and w is not z and w not in s["carried"]]
    on_way = [w for w in here + falling if (w in falling or abs(w["y"] + 1 - FLOOR) < 12) and lo <= w["x"] <= hi
              ]
    return min(on_way, key=lambda w: abs(w["x"] - px)) if on_way else z


def play(b, pipes, routes, via):
    """Builder.play, taking the ZOKs in the order next_zok gives."""
    for _ in range(80):
        s = b.state()
        if s["c"]["win"]:
            return
        if s["carried"]:
            col = s["carried"][0]["col"]
            b.reach(pipes[col][0], pipes[col][1], routes)
            b.toss()
            continue
        if not lying(s):
            b.wait_until(lambda s: s["c"]["win"] or bool(lying(s)), what="the next ZOK")
            continue
        z = next_zok(s, via)
        b.reach(z["x"], z["y"] + 1 if z["landed"] else FLOOR, routes)
        b.wait_until(lambda s: bool(s["carried"]), limit=40 if z["landed"] else 120,
                     what=f"picking up the ZOK at {z['x']:.0f}")
    raise Stuck(f"{b.room}: not won after 80 moves")


def plan(room):
    pipes, routes = PLAYS[room][:2]
    via = PLAYS[room][2] if len(PLAYS[room]) > 2 else (lambda z: z["x"])
    kinds = list(PLAYS[room][3]) if len(PLAYS[room]) > 3 else []

    def run(b):
        b.trace = b.trace + kinds
        if room in CAREFUL:
            from plans_mall_b import careful
            careful(lambda b: play(b, pipes, routes, via))(b)
        else:
            play(b, pipes, routes, via)
    return run


PLANS = {room: plan(room) for room in PLAYS}
