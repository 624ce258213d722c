"""The factory's last rounds on side B before its tower event (legend in round_rooms.py,
layouts_factory.py and layouts_factory_b.py): harder takes on side A's freight lift and cannon.

The lift (pth_21) and the cannon's loop (pth_9) are the paths side A's rounds 19 and 20 ride; a
path's shape is shared by both sides, so these rooms keep the lift shaft and the cannon's rail
where side A has them and change what stands around them.
"""
from layouts_factory import L, O, P, C, Y, cannon_on, lift, on_lift, zone
from layouts_factory_b import dress

ROUNDS = {
    # Side B, round 19, the freight lift again with a fourth colour: the lime pipe stands on a low
    # brick shelf by the left wall, one jump up from the floor, so the orange and purple pipes move
    # in between the belts. Up on the press-house the short belt is turned round: it runs back
    # toward the lift shaft, so whoever steps off the lift walks against it to the cyan pipe (and
    # no ZOK drops up there). The lift still brings ZOKs down
    # (landing ids 0 and 1); the belts run faster than on side A (conveyor_1..3).
    "rm_round_b19": dress(r"""
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                        <<1~~~%#
#                        %%    %#
#                        %%    %#
#                        %%    %#
#                        %%%%%%%#
#     H     E            %%%%%%%#
#%3~~~%                  %%%%%%%#
#%    %D    @  F         %%%%%%%#
#%    %#0~~~#>>#2~~~#<<<#%%%%%%%#
#%    %#    ####    #############
#%%%%%%#    ####    #############
#%%%%%%#    ####    #############
#################################
""", deco=r"""
                                 
    l       l            :   l  |
-7                       :      |
 |                       :   X  |
 |g                      :      |
 |                       :      |
 |                          h   |
 L-v-----7                      |
         |                       
      w  |                       
         |                       
  q      |                q      
         |   c                   
         |                       
         |e                      
             k           o       
""", labels={"conveyor"},
        objects=lift("pth_21", (0.25, 0), (0.75, 1)) + [zone("nocam", 25, 4, 7, 5, label="nocam")],
        drops=[(0, "E", O, 1), (200, "D", L, 1), (640, "F", P, 1), (1000, "D", O, 2), (1200, "H", L, 2),
               (1450, "E", P, 2), (1820, "F", C, 2), (1950, "D", O, 2)],
        # Timed to meet a platform on the lift's top run (it goes round in 250 frames).
        elements=[on_lift(439, 1440, C, 0), on_lift(814, 1440, L, 1), on_lift(1314, 1440, C, 1),
                  on_lift(1689, 1440, P, 0)]),

    # Side B, round 20, the cannon again with a fifth colour: a yellow pipe sunk in the floor right
    # under the cannon's loop, so the hero jumps up into the cannon from its rim. Two fire bars
    # (firebar_1, firebar_2, four fireballs each) turn over the orange pipe by the left wall and
    # the floor beside it: walk in under them, never jump there. They stand clear of the way down
    # off the grating's end: a hero running off it falls past their arms. The cannon and the cart
    # go round the one loop as on side A (cannon_1, follower_1), and ZOKs drop up on the grating
    # and the press.
    "rm_round_b20": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#              F         G     #
#           ========%1~~~%3~~~%#
# n   n             %    %    %#
#                   %    %    %#
#                   %    %    %#
#                   %%%%%%%%%%%#
#                   %%%%%%%%%%%#
#     HD    E    @  %%%%%%%%%%%#
##0~~~##2~~~#4~~~##%%%%%%%%%%%%#
##    ##    #    ###############
##    ##    #    ###############
##    ##    #    ###############
################################
""", deco=r"""
                                
   l        l    :    l     l   
-7               :              
 |               :        X     
 g               :              
                                
                                
                                
 q                              
        h                       
                                
                                
                 k              
""", labels={"firebar"},
        objects=[cannon_on("pth_9", 1152, 720),
                 {"kind": "movingsemi", "x": 832, "y": 576, "props": {"path_pos": 0.5, "label": "follower_1"}}],
        drops=[(0, "E", O, 1), (200, "F", C, 1), (400, "H", Y, 1), (600, "G", L, 1), (800, "D", P, 2),
               (1000, "F", L, 2), (1200, "E", Y, 2), (1400, "G", C, 2), (1600, "H", O, 2), (1800, "F", P, 2),
               (2000, "D", C, 2), (2200, "E", Y, 2)]),
}
