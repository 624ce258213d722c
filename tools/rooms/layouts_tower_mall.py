"""The mall's tower event, both sides: three rooms on the mall's top floor, the Wizard's tower far
behind the glass roof (legend in round_rooms.py and layouts_mall.py). Winning a room makes every
pipe shoot its ZOKs at the tower.

Part 1 brings back the on/off springs with four colours: two pipes sit up on the kiosks at either
end, each with the spring of one state beside it, and the switch hangs in the middle. Part 2 puts
on/off jellos on the kiosks' glass steps instead, so only one stair is open at a time. Part 3 has
springs eleven blocks strong up to two balcony pipes while a stream of jellos drifts over the
floor. Side B swaps the high colours and tosses more and faster; its part 2 has three on/off states and
its part 3 three lift cars going round over the middle.

Drops are (clock step, spot, colour, toss speed class) as in round_layouts.py.
"""
from layouts_mall import dress

A_SONG, B_SONG = "bgm_boss", "bgm_boss"
ACT = "ACT II: The Mall"
O, C, P, L = 0, 1, 2, 3
EVENT = "wizard"

# The tower stands far away: the mall's backdrop draws it and puts it in place every frame.
TOWER = {"kind": "tower", "x": 0, "y": 0}


def tower_room(text, **spec):
    spec.setdefault("stage_event", EVENT)
    spec.setdefault("act", ACT)
    spec["objects"] = [TOWER] + spec.get("objects", [])
    return dress(text, **spec)


# Part 1's top floor: a kiosk at each end with a raised pipe, the on/off spring of one state at
# each kiosk's foot, the switch over the middle of the floor, two pipes sunk in the floor.
PART1 = r"""
#                                  #
#                                  #
#                                  #
#    o       o        o       o    #
#                                  #
#                                  #
#                                  #
#                                  #
#{}~~~                          {}~~~#
#    %                        %    #
#    %            x           %    #
#    %                        %    #
#%%%%%                        %%%%%#
#%%%%% w D qp E l @ l F    Gev%%%%%#
##########{}~~~#########{}~~~#########
##########    #########    #########
##########    #########    #########
##########    #########    #########
####################################
"""

# Part 2's floor: the kiosks' stairs are one glass step each, and on each step sits an on/off
# jello: while it stands it throws the hero off the step, so only one stair is open at a time.
PART2 = r"""
#                                  #
#                                  #
#                                  #
#   o       o          o       o   #
#                                  #
#                                  #
#                                  #
#                                  #
#{}~~~                          {}~~~#
#    %                        %    #
#    % j     H    x         j %    #
#    % =    ====            = %    #
#%%%%%                        %%%%%#
#%%%%%   D k  l E  @ l F   qG  %%%%%#
##########{}~~~#########{}~~~#########
##########    #########    #########
##########    #########    #########
##########    #########    #########
####################################
"""

# Part 3's floor: a balcony at each end with a pipe on it, a strong spring under each, two pipes
# in the floor and a stream of jellos drifting across over it. Side B's three lift cars ride a
# loop over the middle pipe.
PART3 = r"""
#                                  #
#                                  #
#        o                o        #
#                                  #
#                                  #
#{}~~~                          {}~~~#
#                                  #
#                                  #
#                                  #
#%%%%%                        %%%%%#
#               m m m              #
#u                                 #
#                                  #
# p k  s D     E @ l F    G s   y  #
##########{}~~~########{}~~~##########
##########    ########    ##########
##########    ########    ##########
##########    ########    ##########
####################################
"""
LIFT = [{"path": "pth_11", "path_pos": k / 3, "label": "follower_1", "image_xscale": 2.0} for k in range(3)]

# Side B's part 2: three on/off states. The left step is two cells wide with a jello on each, so
# it opens only in the one state that has neither; the right step's jello stands in the third.
PART2B = r"""
#                                  #
#                                  #
#                                  #
#   o       o          o       o   #
#                                  #
#                                  #
#                                  #
#                                  #
#{}~~~                          {}~~~#
#    %                        %    #
#    %jj     H    x         j %    #
#    %==    ====            = %    #
#%%%%%                        %%%%%#
#%%%%%   D k  l E  @ l F   qG %%%%%#
##########{}~~~#########{}~~~#########
##########    #########    #########
##########    #########    #########
##########    #########    #########
####################################
"""

ROUNDS = {
    # ROUND 15: the tower behind the glass. Lime waits up on the left kiosk, purple on the right;
    # only the spring of the current state stands, so each high ZOK means bumping the switch to
    # its spring's state first. Orange and cyan go into the floor.
    "rm_round_14_1": tower_room(PART1.format(L, P, O, C), bgm=A_SONG,
        drops=[(0, "E", O, 1), (220, "D", L, 2), (440, "G", C, 2), (660, "F", P, 2), (880, "E", O, 2),
               (1100, "G", L, 2), (1320, "F", C, 2), (1540, "D", P, 2), (1760, "E", L, 2), (1980, "F", O, 2),
               (2200, "G", P, 2)]),

    # Part 2, no card: cyan up on the left kiosk, lime on the right, each up a glass step that an
    # on/off jello guards; orange and purple in the floor, and a drop up on the glass in the middle.
    "rm_round_14_2": tower_room(PART2.format(C, L, O, P), bgm=A_SONG,
        labels={"j": ["onoff_jello_1", "onoff_jello_2"]}, jello_props=[{"onoff": 1}, {"onoff": 0}],
        drops=[(0, "E", O, 1), (230, "F", C, 2), (460, "H", P, 2), (690, "D", L, 2), (920, "G", O, 2),
               (1150, "E", C, 2), (1380, "H", L, 2), (1610, "F", P, 2), (1840, "D", C, 2), (2070, "G", L, 2),
               (2300, "E", P, 2), (2530, "H", O, 2)]),

    # Part 3, the Wizard's own round: a spring throws the hero eleven blocks up to each balcony,
    # lime on the left, purple on the right, while jellos drift across over the floor; the lift
    # cars are side B's only.
    "rm_round_14_3": tower_room(PART3.format(L, P, O, C), bgm=A_SONG, movers=LIFT,
        labels={"s": ["launch_1", "launch_2"], "u": "spawner"},
        spring_props={"s": [{"bounce_height": 11.0}, {"bounce_height": 11.0}]},
        drops=[(0, "E", O, 1), (200, "F", L, 2), (400, "D", C, 2), (600, "G", P, 2), (800, "E", L, 2),
               (1000, "F", O, 2), (1200, "D", P, 2), (1400, "G", C, 2), (1600, "E", L, 2), (1800, "F", P, 2),
               (2000, "D", O, 2), (2200, "G", L, 2), (2400, "E", C, 2)]),

    # Side B, part 1: the kiosks swap their colours and one more ZOK comes, all of them fast.
    "rm_round_b14_1": tower_room(PART1.format(P, L, C, O), bgm=B_SONG,
        drops=[(0, "E", C, 2), (230, "D", P, 2), (460, "F", O, 2), (690, "G", L, 2), (920, "E", C, 2),
               (1150, "D", P, 2), (1380, "F", O, 2), (1610, "G", L, 2), (1840, "D", P, 2), (2070, "E", C, 2),
               (2300, "G", L, 2), (2530, "F", O, 2)]),

    # Side B, part 2: the switch steps through three states; the left stair is open in one of
    # them, the right in the two others. Lime up on the left, cyan on the right.
    "rm_round_b14_2": tower_room(PART2B.format(L, C, P, O), bgm=B_SONG,
        labels={"j": ["onoff_jello_1", "onoff_jello_3", "onoff_jello_2"]},
        jello_props=[{"onoff": 0}, {"onoff": 1}, {"onoff": 2}],
        drops=[(0, "E", P, 2), (250, "F", C, 2), (500, "H", O, 2), (750, "D", L, 2), (1000, "G", P, 2),
               (1250, "E", C, 2), (1500, "H", L, 2), (1750, "F", O, 2), (2000, "D", C, 2), (2250, "G", L, 2),
               (2500, "E", O, 2), (2750, "H", P, 2)]),

    # Side B, part 3: the balconies swap their colours, the jellos come thicker, the tosses
    # quicker, and three lift cars go round over the middle of the floor.
    "rm_round_b14_3": tower_room(PART3.format(P, L, C, O), bgm=B_SONG, movers=LIFT,
        labels={"s": ["launch_1", "launch_2"], "u": "spawner"},
        spring_props={"s": [{"bounce_height": 11.0}, {"bounce_height": 11.0}]},
        drops=[(0, "E", C, 2), (190, "F", P, 2), (380, "D", O, 2), (570, "G", L, 2), (760, "E", P, 2),
               (950, "F", C, 2), (1140, "D", L, 2), (1330, "G", O, 2), (1520, "E", P, 2), (1710, "F", L, 2),
               (1900, "D", C, 2), (2090, "G", P, 2), (2280, "E", O, 2)]),
}
