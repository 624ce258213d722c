"""How a player wins the mall's side-B rounds 9 to 13 (layouts_mall_b.py), for the replay builder.
The moves are plans_mall.py's; what these rooms add is danger on the way (fire bars, a pit): a
move that gets the hero killed is tried again a little later, the way a player waits for the
fire bar's arm to go by."""
import os
import sys

import replay_builder
from plans_mall import hop_aboard, hop_on, platforms, play, spring_up, switch_to, trace
from round_plans import climb, cx, pipe_x

Stuck = getattr(sys.modules.get("__main__"), "Stuck", replay_builder.Stuck)

FLOOR = 896


def alive_for(b, frames):
    st = b.sim(b.f + frames)
    return bool(st) and max(st) >= b.f + frames


def guarded(b, move, margin=20, step=6, tries=int(os.environ.get("GUARD_TRIES", 40))):
    """`move`, started later and later until the hero comes through it and stays alive `margin`
    frames after it."""
    def run(*args, **kw):
        lines, f0 = list(b.lines), b.f
        kept = {"onoff": getattr(b, "onoff", 0)}  # the on/off state the plan counts

        def restart(at):
            b.lines, b.f = list(lines), f0
            b.__dict__.update(kept)
            b.hold([])
            b.f = at

        first = None
        for t in range(tries):
            restart(f0 + t * step)
            try:
                out = move(*args, **kw)
                if alive_for(b, margin):
                    return out
                why = f"the hero died after the move from frame {f0 + t * step}"
            except Stuck as e:
                if tries == 1:
                    raise
                why = str(e)
            first = first or why
        restart(f0)
        raise Stuck(f"{b.room}: no safe moment from frame {f0} on; the first try: {first}")
    return run


def catch_lift(stand_x, lowest_y, top_y, off_from_x, to_x):
    """Round b10's one lift, boarded from the floor at stand_x, where the car ends its bottom run
    and turns up: the hero jumps as soon as a car is over him and low enough to land on, whether
    it is still on its way along the bottom or already rising (waiting for it to come over a
    point of the bottom run alone costs a whole turn of the lift whenever the hero arrives just
    late). Rides it to its top run and hops off toward to_x once it is past off_from_x."""
    def moves(b):
        b.go_x(stand_x, tol=8)
        hx = b.state()["p"]["x"]

        def over(s):
            return any(hx - 112 <= m["x"] <= hx - 16 and lowest_y - 90 <= m["y"] <= lowest_y + 1 for m in platforms(s))
        b.wait_until(over, limit=500, what="the lift over the hero")
        hop_aboard(b, lowest_y, top_y, off_from_x, to_x, board_limit=60, top_limit=400, what="the lift")
    return moves


def careful(plan):
    """A plan whose walks, jumps and tosses wait for a safe moment."""
    def run(b):
        b.reach = guarded(b, b.reach)
        b.toss = guarded(b, b.toss)
        plan(b)
    return run


def by_kiosk(left_jello, right_jello, to_x):
    """Up onto a tall kiosk by the jello on the hero's side of it."""
    def moves(b):
        if b.state()["p"]["x"] < left_jello:
            b.go_x(left_jello - 136)
            hop_on(left_jello, to_x)(b)
        else:
            b.go_x(right_jello + 136)
            hop_on(right_jello, to_x)(b)
    return moves


def over_kiosk(left_jello, right_jello):
    """Round b11's tall kiosk parts the floor: a walk to the other side goes over it, thrown up
    by the jello at its foot on the hero's side."""
    def sided(b, reach):
        def run(x, y, routes):
            hx = b.state()["p"]["x"]
            if hx < left_jello and x > right_jello:
                by_kiosk(left_jello, right_jello, right_jello + 136)(b)
            elif hx > right_jello and x < left_jello:
                by_kiosk(left_jello, right_jello, left_jello - 136)(b)
            return reach(x, y, routes)
        return run
    return sided


def wells(*edges):
    """Round b12's floor: the island between two wells and the ground past each. A walk to
    another part first sets the state whose jello holds over the well on the way (the left
    well's jello is of state 0, the right one's of state 1), bumping the switch on the island."""
    (left_well, right_well), switch_x = edges

    def part(x):
        return 0 if x < left_well[0] else 2 if x > right_well[1] else 1

    def sided(b, reach):
        def run(x, y, routes):
            here = part(b.state()["p"]["x"])
            there = part(x)
            while here != there:
                step = 1 if there > here else -1
                if here == 1:
                    switch_to(0 if step < 0 else 1, switch_x)(b)
                well = left_well if min(here, here + step) == 0 else right_well
                b.go_x(well[1] + 64 if step > 0 else well[0] - 64)
                here = part(b.state()["p"]["x"])
            return reach(x, y, routes)
        return run
    return sided


def down_the_right(ground_y, clear_x):
    """Round b10's left side is a stair (the cyan pipe, the kiosk under it, the glass step): a
    way down to the floor from any of them runs off the glass's right end, to clear_x. Dropping
    off the kiosk's left end instead lands by the wall, a long walk back from everything."""
    def sided(b, reach):
        def run(x, y, routes):
            s = b.state()
            p = s["p"]
            if y >= ground_y - 12 and p["y"] + 1 < ground_y - 12 and p["x"] < clear_x:
                if not s["carried"]:
                    # A ZOK lying on the glass joins the empty-handed hero on his way past: stop
                    # there and let the round take it on from the glass, the nearest place to
                    # any pipe, rather than carry it down to the floor and back up.
                    f0 = b.f
                    b.hold(["right"])
                    st = b.sim(f0 + 120)
                    got = next((k for k in sorted(st) if k > f0 and st[k]["carried"]), None)
                    if got is not None and st[got]["p"]["y"] + 1 < ground_y - 12:
                        b.hold([], at=got)
                        b.f = got
                        b.wait_until(lambda s: s["p"]["grounded"] and abs(s["p"]["hspd"]) < 0.01, limit=60,
                                     what="stopping with the ZOK from the glass")
                        return None
                    b.hold([], at=f0)
                    b.f = f0
                b.go_x(clear_x)
            return reach(x, y, routes)
        return run
    return sided


ROUND_PLAYS = {
    "rm_round_b9": ({0: (pipe_x(1), 448), 1: (pipe_x(19), 448), 3: (pipe_x(9), FLOOR)},
                    ((0, cx(5), 448, spring_up(cx(6), pipe_x(1), 0, cx(15))),
                     (cx(18), 1408, 448, spring_up(cx(17), pipe_x(19), 1, cx(15)))),
                    ("onoff_block",), None),
    "rm_round_b10": ({1: (pipe_x(1), 512), 3: (pipe_x(19), 512), 2: (pipe_x(7), FLOOR)},
                     ((0, cx(5), 512, climb((cx(10), cx(7), 704), (cx(7), cx(3), 512))),
                      (cx(19), cx(22), 512, catch_lift(832, 832, 512, 990, pipe_x(19)))),
                     ("movingsemi",), None),
    "rm_round_b11": ({1: (pipe_x(13), 384), 0: (pipe_x(2), FLOOR), 3: (pipe_x(19), FLOOR), 2: (pipe_x(27), 512)},
                     ((cx(12), cx(17), 384, by_kiosk(cx(11), cx(18), pipe_x(13))),
                      (cx(26), cx(31), 512, spring_up(cx(25), pipe_x(27)))),
                     (), None),
    "rm_round_b12": ({2: (pipe_x(1), 768), 3: (pipe_x(10), 768), 1: (pipe_x(19), 768)}, (),
                     ("jello", "onoff_block"), None),
    "rm_round_b13": ({0: (pipe_x(1), 448), 1: (pipe_x(19), 448), 2: (pipe_x(7), FLOOR), 3: (pipe_x(12), FLOOR)},
                     ((0, cx(5), 448, spring_up(cx(6), pipe_x(1), 0, cx(15))),
                      (cx(18), 1408, 448, spring_up(cx(17), pipe_x(19), 1, cx(15)))),
                     ("onoff_block",), None),
}
SIDES = {"rm_round_b10": down_the_right(FLOOR, cx(11)), "rm_round_b11": over_kiosk(cx(11), cx(18)), "rm_round_b12": wells(((384, 576), (960, 1152)), cx(12))}


def plan(room):
    pipes, routes, kinds, riders = ROUND_PLAYS[room]

    def run(b):
        if room in SIDES:
            b.reach = SIDES[room](b, b.reach)
        careful(lambda b: play(b, pipes, routes, riders))(b)
    return trace(*kinds)(run)


PLANS = {room: plan(room) for room in ROUND_PLAYS}
