"""The factory's tower event, both sides: three rooms each in the wide front hall of the works, the
Wizard's tower far behind the roofs (legend in round_rooms.py and layouts_factory.py). Winning a
room makes every pipe shoot its ZOKs at the tower; the third room's win leads into the bonus round.

Part 1 turns a fire bar over the hall and sends the floor belts against the hero; its raised pipe
is dressed as cyan by the room settings (`pipe_cyan`) whatever frame it was placed with. Part 2
puts a second pipe up on a brick press by the right wall, reached by the spring at its foot.
Part 3 is four colours with the lime pipe up on a high gantry that only the two automatic cannons
reach. Side B brings a fourth colour into part 1 with a faster fire bar, a jello spawner into
part 2 and two fire bars over the cannons into part 3, with the colours moved about and faster
tosses.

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


def cannon(c, label="cannon_1"):
    """A cannon standing on the floor in column c, its barrel straight up."""
    return {"kind": "cannon", "x": c * CELL + 32, "y": 14 * CELL - 48, "props": {"label": label}}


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
    # at its wall's foot throws the hero up beside the press's wall onto its top; the middle pipe still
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
#           E @ /%%%%\ G       H s%%%%%%
####0~~~>>>#####%%%%%%###<<<<#####%%%%%%
####    ##############################%%
####    ##############################%%
####    ##############################%%
########################################
""", [(0, "E", O, 1), (190, "J", C, 1), (380, "H", P, 2), (570, "D", O, 2), (760, "G", C, 2),
      (950, "H", P, 2), (1140, "J", C, 2), (1330, "E", O, 2), (1520, "H", P, 2), (1710, "E", O, 2)]),

    # Part 3, the Wizard's own round: four colours. The lime pipe hangs on a gantry high over the
    # right of the hall, its gratings above two automatic cannons (cannon_1, nine blocks): walk
    # into one and it shoots the hero up through the grating, which catches him on the way down.
    # The lime ZOKs are dropped up there; the other three pipes stand on the floor to the left.
    "rm_round_21_3": tower_room(r"""
#                                              #
#                                              #
#                                              #
#                              K      M        #
#                                              #
#                                              #
#                            ====3~~~====      #
#                                              #
#                                              #
#    D           G                             #
#                                %%%%          #
#   ====        ===                            #
#                                              #
#                 @ E                          #
####0~~~>>>#1~~~#####2~~~>>>####################
####    ####    #####    #######################
####    ####    #####    #######################
####    ####    #####    #######################
################################################
""", [(0, "E", O, 1), (170, "G", C, 1), (340, "K", L, 2), (510, "E", P, 2), (670, "D", O, 2),
      (840, "M", L, 2), (1010, "G", C, 2), (1180, "E", P, 2), (1350, "D", C, 2), (1520, "G", O, 2),
      (1690, "K", L, 2)],
        [cannon(30), cannon(39)]),

    # Side B, part 1: four colours in a wider hall. The raised cyan pipe (placed orange, dressed
    # by the settings) stands between the floor pipes, the lime one at the far right past a belt,
    # and the fire bar (four at 3.25) turns faster over the right grating.
    "rm_round_b21_1": tower_room(r"""
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                      J                       #
#                                              #
#    D                ~~~~                F    #
#                                              #
#   ====        ===          ===        ====   #
#                                              #
#                 E @/%%%%\  G       H         #
####0~~~>>>#2~~~################<<<<####3~~~####
####    ####    ########################    ####
####    ####    ########################    ####
####    ####    ########################    ####
################################################
""", [(0, "E", P, 2), (190, "J", C, 2), (380, "H", L, 2), (570, "G", O, 2), (760, "D", O, 2),
      (950, "F", L, 2), (1140, "J", C, 2), (1330, "E", P, 2), (1520, "H", L, 2), (1710, "E", P, 2)],
        placed_pipe(22, 9, O, "pipe_cyan") + [firebar(30, 7, "firebar_1")]),

    # Side B, part 2: the press hall again with the colours turned about (purple up on the block,
    # cyan on the press), faster tosses, and a jello spawner at the left wall (a jello every 130 steps,
    # five already out) streaming a line of jellos over the rims: whoever rises into their line
    # is thrown on up.
    "rm_round_b21_2": tower_room(r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                 %1~~~%
#    D           2~~~    F        %    %
#                                 %    %
#   ====    ===        ===        %    %
#                                 %%%%%%
#           E @ /%%%%\ G       H s%%%%%%
####0~~~>>>#####%%%%%%###<<<<#####%%%%%%
####    ##############################%%
####    ##############################%%
####    ##############################%%
########################################
""", [(0, "E", O, 2), (200, "J", P, 2), (400, "H", C, 2), (600, "D", O, 2), (800, "G", P, 2),
      (1000, "H", C, 2), (1200, "J", P, 2), (1400, "E", O, 2), (1600, "H", C, 2)],
        [{"kind": "jellospawner", "c": 0, "r": 6, "props": {"label": "spawner"}}]),

    # Side B, part 3: the gantry hall with the floor colours turned about and a faster toss, and a
    # fire bar of five (2.3) turning over each cannon: the shot up to the gantry waits for a gap.
    "rm_round_b21_3": tower_room(r"""
#                                              #
#                                              #
#                                              #
#                              K      M        #
#                                              #
#                                              #
#                            ====3~~~====      #
#                                              #
#                                              #
#    D           G                             #
#                                %%%%          #
#   ====        ===                            #
#                                              #
#                 @ E                          #
####2~~~>>>#0~~~#####1~~~>>>####################
####    ####    #####    #######################
####    ####    #####    #######################
####    ####    #####    #######################
################################################
""", [(0, "E", P, 2), (155, "G", C, 2), (310, "K", L, 2), (465, "E", O, 2), (620, "D", P, 2),
      (775, "M", L, 2), (930, "G", O, 2), (1085, "E", C, 2), (1240, "D", O, 2), (1395, "G", P, 2),
      (1550, "K", L, 2)],
        [cannon(30), cannon(39), firebar(30, 0, "firebar_1"), firebar(39, 0, "firebar_2", turn_left=True)]),
}
