"""The first city rounds of both sides: layouts and drops (legend in round_rooms.py).

Drops are (clock step, spot, colour, toss speed class): colour 0 orange, 1 cyan, 2 purple, 3 lime,
4 yellow; speed 0 slow, 1 normal, 2 at once. Each round teaches one thing and then tests it.
"""

A_SONG, B_SONG = "bgm_city", "bgm_city_b"
ACT = "ACT I: New York"
O, C, P, L = 0, 1, 2, 3

ROUNDS = {
    # One orange pipe between two little hills. The first ZOK lands on the pipe's rim, the next
    # by the hero, then one on the floor above the pipe (toss it down through the floor), then
    # one far right to carry back over a hill.
    "rm_round_1": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#           B          #
#                      #
#                      #
#          ======      #
#  E        D       A  #
# @ i/##\     ,bbh/##\i#
##########0~~~##########
##########    ##########
##########    ##########
##########    ##########
########################
""", "drops": [(0, "D", O, 0), (360, "E", O, 0), (720, "B", O, 0), (1080, "A", O, 0)]},

    # Two colours: orange on the left, cyan on the right, the hero on a hill between them.
    # Drops alternate sides, then land on the hill so the hero has to pick the pipe.
    "rm_round_2": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#           H          #
#                      #
#    D            E    #
#   ====  ====   ====  #
#        F   @   G     #
# i    , /######\  * i #
####0~~~##########1~~~##
####    ##########    ##
####    ##########    ##
####    ##########    ##
########################
""", "drops": [(0, "F", O, 1), (240, "G", C, 1), (480, "D", O, 1), (720, "E", C, 1), (960, "H", C, 1),
               (1200, "F", O, 1)]},

    # Wider than the view: a long walk over a ridge with ramps, the orange pipe at one end and the
    # cyan pipe at the other, and a high ledge in the middle reached by one-way floors.
    "rm_round_3": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#               =====                  #
#                                      #
#          ===         ===             #
#                                      #
#   D      E      @       G      F     #
# i    , b  /##########\  bb   *   i   #
####0~~~####################1~~~########
####    ####################    ########
####    ####################    ########
####    ####################    ########
########################################
""", "drops": [(0, "E", O, 1), (240, "G", C, 1), (480, "J", C, 1), (720, "D", O, 1), (960, "F", C, 1),
               (1200, "E", O, 1), (1440, "G", C, 1)]},

    # Three colours over a wide street: purple joins in the middle, under a one-way floor where
    # two drops come close together, so the hero stacks them and spins both down at once.
    "rm_round_5": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                  J                   #
#                                      #
#                                      #
#                                      #
#   D    E       ====== G       F      #
#  ====                       ====     #
# i   ,   /##\  @   *   /##\   h  i    #
####0~~~##########2~~~##########1~~~####
####    ##########    ##########    ####
####    ##########    ##########    ####
####    ##########    ##########    ####
########################################
""", "drops": [(0, "E", O, 1), (200, "G", C, 1), (400, "J", P, 1), (600, "J", P, 2), (780, "D", O, 1),
               (980, "F", C, 1), (1180, "G", P, 2), (1330, "E", O, 2)]},

    # Side B, round 1: the same street at night with both colours at once; the cyan pipe is up on
    # a ledge that the hero reaches over one-way floors.
    "rm_round_b1": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                G     #
#                      #
#               1~~~   #
#           B          #
#          ===         #
# @Ei/##\ ,D  h      * #
##########0~~~##########
##########    ##########
##########    ##########
##########    ##########
########################
""", "drops": [(0, "D", O, 1), (200, "G", C, 1), (400, "E", O, 1), (600, "B", C, 1), (800, "D", C, 2),
               (950, "E", O, 2)]},

    # Side B, round 4: three colours in a wide room whose pipes stand at three heights.
    "rm_round_b4": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           2~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i    , Eb   @ /%%%%\   * G  h      i #
####0~~~########################1~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", "drops": [(0, "E", O, 1), (200, "J", P, 1), (400, "G", C, 1), (600, "D", O, 2), (750, "J", P, 2),
               (900, "F", C, 2), (1050, "E", P, 1), (1250, "G", C, 2)]},

    # Side B, round 5: the round-5 street with fast drops everywhere and doubles to stack.
    "rm_round_b5": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                  J                   #
#                                      #
#                                      #
#        ===                ===        #
#   D    E       ====== G       F      #
#  ====                       ====     #
# i   ,   /##\  @   *   /##\   h  i    #
####0~~~##########1~~~##########2~~~####
####    ##########    ##########    ####
####    ##########    ##########    ####
####    ##########    ##########    ####
########################################
""", "drops": [(0, "E", O, 2), (120, "E", O, 2), (300, "J", P, 2), (460, "G", C, 2), (620, "D", O, 2),
               (780, "F", C, 2), (940, "G", P, 2), (1100, "E", O, 2)]},

    # Side B, round 6: four colours; lime sits alone on a high ledge in the middle.
    "rm_round_b6": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                      K                       #
#                                              #
#    D                3~~~               F     #
#                                              #
#   ====        ===          ===        ====   #
#                                              #
# i     ,E       b @ /%%%%\   *  G   h       i #
####0~~~####2~~~########################1~~~####
####    ####    ########################    ####
####    ####    ########################    ####
####    ####    ########################    ####
################################################
""", "drops": [(0, "E", O, 1), (180, "K", L, 1), (380, "G", C, 2), (560, "E", P, 2), (740, "D", O, 2),
               (920, "K", L, 2), (1100, "F", C, 2), (1280, "G", P, 2), (1460, "E", O, 2)]},
    # Round 4: the first pipe up high. Cyan sits on a concrete pillar in the middle of a wide
    # street, reached over the one-way floors beside it; orange stays down in the street.
    "rm_round_4": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           1~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i    , Eb   @ /%%%%\   * G  h  t   i #
####0~~~################################
####    ################################
####    ################################
####    ################################
########################################
""", "drops": [(0, "E", O, 1), (240, "G", C, 1), (480, "D", O, 1), (720, "J", C, 1), (960, "F", C, 1),
               (1200, "E", O, 1), (1440, "G", C, 1)],
     # A cloud drifting over the left half, looking the way it first goes (its path and facing come
     # from the room-settings table).
     "objects": [{"kind": "cloudboy", "x": 640, "y": 320, "props": {"label": "follower_1"}}]},

    # Round 6, the last street before the tower: the raised pipe and the three colours together,
    # faster, with doubles to stack and carry up the pillar.
    "rm_round_6": {"bgm": A_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           1~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i  t , Eb   @ /%%%%\   * G  h      i #
####0~~~########################2~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", "drops": [(0, "E", O, 1), (180, "J", C, 1), (360, "G", P, 2), (500, "G", P, 2), (660, "D", O, 2),
               (800, "F", C, 2), (960, "J", C, 2), (1100, "E", P, 2), (1240, "G", O, 2)],
     # Two lifts circling high over the pillar, half a lap apart, each a landing the timeline may
     # name (path, start and landing ids from the room-settings table).
     "objects": [{"kind": "movingsemi", "x": 1280, "y": 224, "props": {"label": "follower_1"}},
                 {"kind": "movingsemi", "x": 1280, "y": 352, "props": {"label": "follower_2"}}]},

    # Side B, round 2: the round-2 street with the colours swapped, so each drop lands on the side
    # of the other colour, and fast doubles on the hill. A fire bar turns over the middle floor:
    # a ZOK that lands up there is fetched between two passes of its arm.
    "rm_round_b2": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#           H          #
#                      #
#    D            E    #
#   ====  ====   ====  #
#        F   @   G     #
# i    , /######\  * i #
####1~~~##########0~~~##
####    ##########    ##
####    ##########    ##
####    ##########    ##
########################
""", "drops": [(0, "F", O, 2), (160, "G", C, 2), (320, "H", O, 2), (440, "H", C, 2), (600, "D", O, 2),
               (760, "E", C, 2), (920, "F", C, 2), (1060, "G", O, 2)],
     "objects": [{"kind": "firebar", "c": 11, "r": 6, "props": {"label": "firebar_1"}}]},
    # Side B, round 3: the long ridge with the colours swapped, fast tosses and doubles at both
    # ends, so every drop is a run over the ridge. A stream of jellos drifts across the street at
    # the height of a jump from the left wall: a hop into one throws the hero up to the floors.
    "rm_round_b3": {"bgm": B_SONG, "act": ACT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#               =====                  #
#                                      #
#          ===         ===             #
#                                      #
#   D      E      @       G      F     #
# i    , b  /##########\  bb   *   i   #
####1~~~####################0~~~########
####    ####################    ########
####    ####################    ########
####    ####################    ########
########################################
""", "drops": [(0, "E", O, 2), (160, "G", C, 2), (320, "D", O, 2), (440, "D", O, 2), (600, "F", C, 2),
               (760, "E", C, 2), (880, "E", C, 2), (1040, "G", O, 2)],
     "objects": [{"kind": "jellospawner", "c": 1, "r": 11, "props": {"label": "spawner"}}]},
}
