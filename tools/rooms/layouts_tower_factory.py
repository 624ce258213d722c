"""The factory's tower event, both sides: three rooms each in the wide front hall of the works, the
Wizard's tower far behind the roofs (legend in round_rooms.py and layouts_factory.py). Winning a
room makes every pipe shoot its ZOKs at the tower; the third room's win leads into the bonus round.

Part 1 turns a fire bar over the hall and sends the floor belts against the hero; its raised pipe
is dressed as cyan by the room settings (`pipe_cyan`) whatever frame it was placed with. Part 2
puts the middle pipe up on a brick press reached by a spring, with on/off bridges to the high
gratings. Part 3 is four colours with the lime pipe up on a high gantry that only the two
automatic cannons reach. Side B is faster throughout, with a fourth colour from part 1 on, a jello
spawner in part 2 and two fire bars by the cannons in part 3.

Drops are (clock step, spot, colour, toss speed class) as in round_layouts.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layouts_factory import dress  # noqa: E402

SONG = "bgm_boss"
ACT = "ACT III: Factory"
O, C, P, L, Y = 0, 1, 2, 3, 4
EVENT = "wizard"
CELL = 64

# The tower stands far away: the backdrop draws it and puts it in place every frame.
TOWER = {"kind": "tower", "x": 0, "y": 0}


def placed_pipe(c, r, frame, label):
    """A pipe placed by hand instead of by a layout digit, so that it can carry a label. Its cells
    in the layout are written '~~~~' (a rim drops land on) with the air of its box under them."""
    x, y = c * CELL, r * CELL + 4
    return [{"kind": "pipebox", "x": x, "y": y + 64, "layer": "Pipes",
             "props": {"mask_index": "spr_solid", "image_xscale": 4.0, "image_yscale": -1.0}},
            {"kind": "pipe", "x": x, "y": y, "layer": "Pipes", "props": {"image_index": frame, "label": label}}]


def firebar(c, r, label, turn_left=False):
    props = {"label": label}
    if turn_left:
        props["image_xscale"] = -1.0
    return {"kind": "firebar", "c": c, "r": r, "props": props}


def tower_room(layout, drops, objects=(), **spec):
    return dress(layout, labelled=False, bgm=SONG, act=ACT, stage_event=EVENT, drops=drops,
                 objects=[TOWER] + list(objects), **spec)


ROUNDS = {
    # ROUND 21: the front hall. The middle pipe stands up on a brick block (placed orange, dressed
    # cyan by the settings), reached from the left grating. A fire bar of four turns over the
    # right grating, and the belts in the floor run away from the floor pipes.
    "rm_round_21_1": tower_room(r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           ~~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
#           E @ /%%%%\ G      H        #
####0~~~>>>#####%%%%%%###<<<<###2~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", [(0, "E", O, 1), (180, "J", C, 1), (350, "G", P, 2), (510, "H", P, 2), (680, "D", O, 2),
      (850, "F", P, 2), (1010, "J", C, 2), (1180, "E", O, 2), (1340, "G", C, 2), (1500, "H", P, 2),
      (1660, "E", O, 2)],
        placed_pipe(17, 9, O, "pipe_cyan") + [firebar(24, 7, "firebar_1")]),

    # Part 2, no card: the purple pipe has gone up onto a brick press by the right wall. The spring
    # at its foot throws the hero up beside the press's wall onto its top; the middle pipe still
    # stands up on its block, reached from the left grating, and the belts still run against him.
    "rm_round_21_2": tower_room(r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                 %2~~~%
#    D           1~~~    F        %    %
#                                 %    %
#   ====    ===        ===        %    %
#                                 %%%%%%
#           E @ /%%%%\ G       s  %%%%%%
####0~~~>>>#####%%%%%%###<<<<#####%%%%%%
####    ##############################%%
####    ##############################%%
####    ##############################%%
########################################
""", [(0, "E", O, 1), (170, "J", C, 1), (340, "G", P, 2), (500, "D", O, 2), (660, "F", P, 2),
      (820, "J", C, 2), (960, "G", P, 2), (1120, "E", O, 2), (1280, "F", C, 2), (1440, "G", P, 2),
      (1600, "E", O, 2)]),
}
