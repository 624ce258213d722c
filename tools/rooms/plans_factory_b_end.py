"""How a player wins the factory's last side-B rounds before its tower event (layouts_factory_b_end.py),
for the replay builder: where to stand over each colour's pipe and the moves up to the raised
ones. The x of pipes and pieces follow the layouts."""
from plans_factory import FLOOR, LIFT_FLOOR, cannon_up
from plans_mall_b import careful
from plans_mall import catch_at, play, ride_up, trace
from round_plans import climb, cx, pipe_x

SHELF = 896  # round b19's lime shelf, two blocks over the floor
PRESS = 512  # the press-house's top, where the lift's top run comes level
GRATING = 448  # round b20's grating and press top

# Round b19: lime up the shelf by one jump from the floor beside it; cyan up the lift to the
# press, walking on against the belt there; a ZOK riding the lift (the shaft's x only: the shelf
# stands at a lift height) is caught on the floor under its bottom run.
PLANS = {
    "rm_round_b19": trace("movingsemi")(lambda b: play(
        b, {0: (pipe_x(8), LIFT_FLOOR), 2: (pipe_x(16), LIFT_FLOOR), 1: (pipe_x(27), PRESS), 3: (pipe_x(2), SHELF)},
        ((cx(25), cx(31), PRESS, ride_up(1290, 960, PRESS, 1440, pipe_x(27))),
         (cx(1), cx(6), SHELF, climb((cx(7) + 8, cx(4), SHELF)))),
        (400, 968, catch_at(1250, limit=900), (1200, 1620)))),
    # Round b20: up to the grating and the press by the cannon, boarded from the yellow pipe's
    # rim as it comes by on its lower run; every move waits for the fire bars' arms to go by.
    "rm_round_b20": trace("cannon")(careful(lambda b: play(
        b, {0: (pipe_x(2), FLOOR), 2: (pipe_x(8), FLOOR), 4: (pipe_x(13), FLOOR), 1: (pipe_x(21), GRATING),
            3: (pipe_x(26), GRATING)},
        ((cx(12), cx(30), GRATING, cannon_up(1000, cx(21), 720)),)))),
}
