"""The mall's side-B rounds 9 to 13: harder takes on side A's rooms of the same number (more
colours, tighter tosses, a twist in the layout), shown at night (side B swaps the mall's tile sets
for their late-night look by itself). Legend and helpers: layouts_mall.py."""

from layouts_mall import ACT, B_SONG, C, L, O, P, Y, dress

ROUNDS = {
    # Side B, round 9: round 8's on/off springs, and a glass floor in the middle of the atrium
    # under a turning fire bar. The orange spring (state 0) throws the hero up to the orange pipe
    # on the left kiosk, the cyan one (state 1) to the cyan pipe on the right; lime goes down the
    # pipe under the hero's feet. ZOKs that land on the glass are fetched between two passes of
    # the fire bar's arm.
    "rm_round_b9": dress(r"""
#                      #
#                      #
#                      #
#                      #
#    o            o    #
#                      #
#                      #
#0~~~     n        1~~~#
#    %            %    #
#    %            %    #
#    %     H   x  %    #
#%%%%%   ====[   ]%%%%%#
#%%%%%            %%%%%#
#%%%%%wpD  @  E kv%%%%%#
#########3~~~###########
#########    ###########
#########    ###########
#########    ###########
########################
""", labels={"n": "firebar_1"}, bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "H", L, 1), (250, "D", O, 2), (500, "E", C, 2), (750, "H", O, 2), (1000, "D", L, 2),
               (1250, "H", C, 2), (1500, "E", O, 2), (1750, "E", L, 2), (2000, "H", C, 2), (2250, "D", O, 2)]),
    # Side B, round 10: the paternoster again, with one platform going round instead of two, so
    # the ride up to the lime pipe on the kiosk is a wait for the only lift. A third colour: cyan
    # sits high over the left wall, up a glass step from the floor, and purple goes down the
    # pipe by the hero's start.
    "rm_round_b10": dress(r"""
#                      #
#                      #
#                      #
#                      #
#      o        o      #
#                      #
#                      #
#   ^                  #
#1~~~              3~~~#
#                 %    #
#       G         %    #
#     ===   [   ] %    #
#%%%%             %%%%%#
#%%%%DE  @ F   m  %%%%%#
#######2~~~#############
#######    #############
#######    #############
#######    #############
########################
""", movers=[{"path": "pth_19", "label": "follower_1"}], bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "F", L, 1), (250, "D", C, 2), (500, "E", P, 2), (750, "G", L, 2), (1000, "F", C, 2),
               (1250, "D", P, 2), (1500, "G", C, 2), (1750, "E", L, 2), (2000, "F", P, 2), (2250, "D", L, 2),
               (2500, "G", C, 2)]),
    # Side B, round 11: the atrium twice as wide, the view following the hero across it, and four
    # colours. Cyan sits on the tall kiosk in the middle, a jello on each side of it throwing the
    # hero up there; orange and lime go into the floor at either end of the kiosk, and purple
    # sits on the kiosk by the right wall, up the spring at its foot.
    "rm_round_b11": dress(r"""
#                              #
#                              #
#                              #
#                              #
#   o       o       o       o  #
#                              #
#            1~~~              #
#           %    %             #
#           %    %         2~~~#
#           %    %   [   ]%    #
#  [   ]    %%%%%%        %    #
#           %%%%%%        %    #
#           %%%%%%        %%%%%#
#p    DE@F j%%%%%%j  G H s%%%%%#
##0~~~#############3~~~#########
##    #############    #########
##    #############    #########
##    #############    #########
################################
""", jello_props=[{"bounce_height": 9.0}, {"bounce_height": 9.0}], bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "F", C, 1), (260, "G", L, 2), (520, "D", O, 2), (780, "H", P, 2), (1040, "E", C, 2),
               (1300, "G", L, 2), (1560, "D", P, 2), (1820, "H", O, 2), (2080, "F", C, 2), (2340, "G", L, 2),
               (2600, "E", P, 2), (2860, "H", C, 2)]),
    # Side B, round 12: the floor is cut by two wells, and only the jello of the current on/off
    # state holds up over each: purple over the well on the left (state 0), cyan over the one on
    # the right (state 1). Bump the switch over the island to change which well can be crossed,
    # bounce over it under a turning fire bar; a fall into a well puts the hero back on the
    # island. Purple's pipe is past the left well, cyan's past the right one, lime's in the island.
    "rm_round_b12": dress(r"""
#                      #
#                      #
#                      #
#                      #
#    o            o    #
#                      #
#                      #
#   ^              !   #
#      n    x   n      #
#                 [   ]#
#                      #
# D      E@ F     G H  #
#2~~~# j #3~~~# j #1~~~#
#    #   #    #   #    #
#    #   #    #   #    #
#    #___#    #___#    #
########################
########################
########################
""", labels={"n": ["firebar_1", "firebar_2"], "j": ["onoff_jello_1", "onoff_jello_2"], "_": "pit_old"},
        jello_props=[{"onoff": 0}, {"onoff": 1}], bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "F", L, 1), (240, "D", P, 2), (480, "H", C, 2), (720, "E", L, 2), (960, "G", P, 2),
               (1200, "D", C, 2), (1440, "F", P, 2), (1680, "H", L, 2), (1920, "E", C, 2), (2160, "G", P, 2)]),

    # Side B, round 13: round 9's two kiosks and on/off springs with four colours: orange high
    # on the left (the spring of state 0), cyan high on the right (state 1), purple and lime in
    # the floor between them. A long fire bar turns beside the cyan spring's flight: the ride up
    # to cyan waits for its arm to go by.
    "rm_round_b13": dress(r"""
#                      #
#                      #
#                      #
#                      #
#    o            o    #
#                      #
#           n          #
#0~~~              1~~~#
#    %            %    #
#    %            %    #
#    %         x  %    #
#%%%%%  [   ]     %%%%%#
#%%%%%            %%%%%#
#%%%%%wD   E F @ v%%%%%#
#######2~~~#3~~~########
#######    #    ########
#######    #    ########
#######    #    ########
########################
""", bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "E", O, 1), (240, "D", P, 2), (480, "F", L, 2), (720, "E", C, 2), (960, "D", O, 2),
               (1200, "F", P, 2), (1440, "E", L, 2), (1680, "D", C, 2), (1920, "F", O, 2), (2160, "E", P, 2),
               (2400, "D", L, 2), (2640, "F", C, 2)]),
}
