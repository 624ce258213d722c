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

ROUNDS = {
    # ROUND 15: the tower behind the glass. Lime waits up on the left kiosk, purple on the right;
    # only the spring of the current state stands, so each high ZOK means bumping the switch to
    # its spring's state first. Orange and cyan go into the floor.
    "rm_round_14_1": tower_room(PART1.format(L, P, O, C), bgm=A_SONG,
        drops=[(0, "E", O, 1), (220, "D", L, 2), (440, "G", C, 2), (660, "F", P, 2), (880, "E", O, 2),
               (1100, "G", L, 2), (1320, "F", C, 2), (1540, "D", P, 2), (1760, "E", L, 2), (1980, "F", O, 2),
               (2200, "G", P, 2)]),
}
