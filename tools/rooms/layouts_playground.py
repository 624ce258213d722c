"""The playground: a test stage that only the debugger room reaches. Full-width view and a free
camera (room settings), three pipes, a spring, a platform riding its path, crates, two walkers and
a stream of ZOKs of every colour, so each piece of the round can be tried in one place.
"""
from round_layouts import A_SONG

C, P, O, L = 1, 2, 0, 3

ROUNDS = {
    "rm_playground": {"bgm": A_SONG, "act": "PLAYGROUND", "layout": r"""
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#        D                 G       #
#                                  #
#      =====             =====     #
#                                  #
#                                  #
#                                  #
#  E              F             H  #
#  @         /##\      ,  *        #
#####0~~~####################1~~~###
#####    ####################    ###
#####    ####################    ###
#####    ####################    ###
####################################
""", "drops": [(60 + 150 * k, "DEFGH"[k % 5], (O, C, O, C, P)[k % 5], 1) for k in range(40)],
        "objects": [
            # The floor of the middle row is at y 832.
            {"kind": "bouncepounce", "x": 9 * 64, "y": 792, "props": {"label": "launch_1"}},
            {"kind": "movingsemi", "x": 14 * 64, "y": 256, "props": {"label": "follower_1"}},
            {"kind": "crate", "x": 24 * 64, "y": 736},
            {"kind": "crate_64", "x": 26 * 64, "y": 768},
            {"kind": "lip", "x": 20 * 64, "y": 831},
            {"kind": "goblinjr", "x": 31 * 64, "y": 831},
        ]},
}
