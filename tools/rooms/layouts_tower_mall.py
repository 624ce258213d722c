"""The mall's tower event, both sides: three rooms on the mall's top floor, the Wizard's tower far
behind the glass roof (legend in round_rooms.py and layouts_mall.py). Winning a room makes every
pipe shoot its ZOKs at the tower.

Part 1 brings back the on/off springs with four colours: lime and purple sit up on the kiosks at
either end, each with the spring of one state beside it, and the switch hangs in the middle.
Side B swaps the kiosks' colours, tosses faster and adds a fifth toss of each high colour.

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
}
