"""The factory on side B: harder takes on its rounds (legend in round_rooms.py and layouts_factory.py).

Besides the factory's own characters (belts, one-way belts, on/off blocks, the switch, springs)
side B's layouts use:

    q      on/off blocks of state 0 (orange), one object per run (the rooms whose state cycles 0, 1)
    n      a fire bar (its centre), turning clockwise
    v      a fire bar turning the other way (its centre)
    u      a jello spawner
    m      a moving platform or other path follower (its path, start and label in the room's "movers")
    k      a cannon (its label in the room's "cannons")
    ( )    the two ends of a camera zone along the row, down to the floor under it

Per-object values come from the room-settings table by label. Which kinds are labelled is the
room's `labels` (a set of "conveyor", "launch", "firebar", "spawner"): each is numbered in reading
order (conveyor_1, conveyor_2, ...; the spawner is `spawner`), as the table's row for the room
names them. Launch heights the routes rely on are written on the springs too (`spring_props`), so
the room plays the same with or without its row.

A room's "deco" picture is side A's (layouts_factory.py's legend, the same decoration set, drawn
in its night-shift colours on side B); its first line is the room's top row, blank or not.
"""
from layouts_factory import CELL, C, L, O, P, Y, deco_tiles, dress as factory_dress

B_SONG = "bgm_factory_b"
ACT = "ACT III: Factory"
__all__ = ["ROUNDS", "C", "L", "O", "P", "Y"]


def dress(text, **spec):
    """Turns side B's extra characters into objects, then lets the factory's own dress do the rest."""
    rows = [list(r) for r in text.strip("\n").split("\n")]
    objects = []
    labels = set(spec.pop("labels", ()))
    movers = list(spec.pop("movers", []))
    cannons = list(spec.pop("cannons", []))
    bars = 0
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            if ch == "q":
                s = c
                while c < len(row) and row[c] == "q":
                    row[c] = " "
                    c += 1
                objects.append({"kind": "onoff_orange", "c": s, "r": r, "props": {"image_xscale": float(c - s)}})
                continue
            if ch == "(":
                e = row.index(")", c)
                floor = next(rr for rr in range(r + 1, len(rows)) if c < len(rows[rr]) and rows[rr][c] in "#%=")
                objects.append({"kind": "nocam", "c": c, "r": r, "props": {
                    "label": "nocam", "image_xscale": float(e + 1 - c), "image_yscale": float(floor - r)}})
                row[c] = row[e] = " "
            elif ch in "nv":
                bars += 1
                props = {"label": f"firebar_{bars}"} if "firebar" in labels else {}
                if ch == "v":  # a bar scaled -1 turns the other way, built a cell left of where it stands
                    props["image_xscale"] = -1.0
                objects.append({"kind": "firebar", "c": c + (ch == "v"), "r": r, "props": props})
                row[c] = " "
            elif ch == "u":
                objects.append({"kind": "jellospawner", "c": c, "r": r,
                                "props": {"label": "spawner"} if "spawner" in labels else {}})
                row[c] = " "
            elif ch == "m":
                m = movers.pop(0)
                props = {k: m[k] for k in ("mypath", "path_pos", "land_id", "image_xscale", "label") if k in m}
                objects.append({"kind": m.get("kind", "movingsemi"), "c": c, "r": r, "props": props})
                row[c] = " "
            elif ch == "k":
                k = cannons.pop(0)
                objects.append({"kind": "cannon", "x": c * CELL + 32, "y": (r + 1) * CELL,
                                "props": dict(k.get("props", {}))})
                row[c] = " "
            c += 1
    if "deco" in spec:
        spec["deco_tiles"] = deco_tiles(spec.pop("deco"))
    spec = factory_dress("\n".join("".join(r) for r in rows), labelled=False, **spec)
    belts = springs = 0
    for o in spec["objects"]:
        if o["kind"] in ("conveyor", "conveyor_semi"):
            belts += 1
            if "conveyor" in labels:
                o["props"]["label"] = f"conveyor_{belts}"
        elif o["kind"] == "spring":
            springs += 1
            if "launch" in labels:
                o["props"]["label"] = f"launch_{springs}"
    spec["objects"] += objects
    spec["bgm"] = B_SONG
    spec.setdefault("act", ACT)
    spec["side"] = "revenge"
    return spec


ROUNDS = {
    # Side B, round 15: a purple pipe sunk in the middle of the floor, where the hero starts, and
    # the belts turned round: they run toward the outer pipes now, so every purple ZOK goes home
    # against a belt. The bridges over the belts are orange and cyan, the room's two states.
    "rm_round_b15": dress(r"""
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#                   J              #
#             x                    #
#        qqqq          cccc        #
#                                  #
#                                  #
#      D      E@     F      G      #
##0~~~###<<<<###2~~~###>>>>###1~~~##
##    ##########    ##########    ##
##    ##########    ##########    ##
##    ##########    ##########    ##
####################################
""", deco=r"""

------7     l     :     l    r------
      |           :          |
      g           :          g
      |           :          |
      L---n              n---J
  h                              q
            W          W



   c                            e
                 w
      k                      o
""", drops=[(0, "E", P, 1), (170, "D", O, 1), (340, "G", C, 1), (500, "F", O, 2), (660, "J", P, 2),
            (820, "D", C, 2), (980, "G", O, 2), (1140, "E", P, 2), (1300, "G", C, 2), (1460, "D", O, 2),
            (1620, "F", P, 2)]),

    # Side B, round 16: the press-house again, with a purple pipe sunk in the floor between the
    # belts, so three colours share the floor and the roof, and a fire bar (firebar_1, four
    # fireballs) turns over the purple pipe: no jumping there.
    "rm_round_b16": dress(r"""
#                                #
#                                #
#                                #
#                                #
#                                #
#                                #
#                        K     H #
#                    ===%%1~~~%%%#
#             n         %%    %%%#
#                   pp  %%    %%%#
#        x              %%    %%%#
#                 pp    %%%%%%%%%#
#                       %%%%%%%%%#
#G    D    @E    F    s %%%%%%%%%#
##0~~~##<<<##2~~~##>>>###%%%%%%%%#
##    #######    #################
##    #######    #################
##    #######    #################
##################################
""", deco=r"""

----7    l   l      :         l
    |               :
    g               :       X
    |               :    q
    L---n
  h


  W

                     c
   w
                       o
""", labels={"launch", "conveyor", "firebar"}, spring_props={1: {"bounce_height": 7.5}},
        drops=[(0, "E", P, 1), (170, "K", C, 1), (340, "D", O, 1), (520, "H", C, 2), (700, "E", P, 2),
               (880, "D", O, 2), (1080, "K", C, 2), (1280, "D", O, 2), (1480, "E", P, 2), (1680, "H", C, 2)]),

    # Side B, round 17: a fourth colour. The lime pipe sits on a second press by the right wall,
    # out of any jump's reach: a lift (follower_1) goes round over the cyan pipe, up beside the
    # press and across at its roof. High overhead a jello spawner sends a stream of jellos across
    # the hall. The purple press on the left and its one-way belt are side A's.
    "rm_round_b17": dress(r"""
#                                      #
#                                      #
#                                      #
#                                      #
#   u                                  #
#     J                                #
#                                      #
#                                      #
#                                      #
#%2~~~%                          %3~~~%#
#%    %                          %    %#
#%    %{{{{      }}}}            %    %#
#%    %                          %    %#
#%%%%%%D@     E      F         m %%%%%%#
#%%%%%%###0~~~##>>>>###<<<<1~~~##%%%%%%#
#%%%%%%###    #############    ##%%%%%%#
#%%%%%%###    #############    ##%%%%%%#
#%%%%%%###    #############    ##%%%%%%#
########################################
""", deco=r"""

            l       :       l     r-----
                    :             |
                    :             g
                    :             |
                    :        n---J

  X                                  X
            W      W
              c


                       w
         o
""", labels={"spawner"}, movers=[{"mypath": "pth_8", "label": "follower_1"}],
        drops=[(0, "E", O, 1), (220, "F", C, 1), (440, "D", P, 1), (660, "F", L, 1), (1150, "E", O, 2),
               (1370, "J", P, 2), (1590, "F", C, 2), (1810, "F", L, 2), (2300, "E", O, 2), (2520, "D", P, 2)]),

    # Side B, round 18: the two presses again, the right one twice as long with a yellow pipe
    # beside the lime, so five colours. A fire bar turns by each spring (firebar_1, firebar_2,
    # three fireballs), both sweeping down toward the room's middle: the arm crosses the top of
    # the launch and the press's edge, so the hero times his throw up and his walk off the press
    # between two passes. The floor pipes changed places: cyan left, orange right.
    "rm_round_b18": dress(r"""
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#                                  #
#        v           n             #
#                                  #
#                                  #
#%2~~~%=               =%3~~~%4~~~%#
#%    %                 %    %    %#
#%    %                 %    %    %#
#%    %                 %    %    %#
#%%%%%%s@E    FG     H s%%%%%%%%%%%#
#%%%%%%###1~~~##0~~~####%%%%%%%%%%%#
#%%%%%%###    ##    ####%%%%%%%%%%%#
#%%%%%%###    ##    ####%%%%%%%%%%%#
#%%%%%%###    ##    ####%%%%%%%%%%%#
####################################
""", deco=r"""

-----7    l   |  :   |   l    r-----
     |        |  :   |        |
     g        |  :   |        g
     L---v----J  :   L----v---J
  h                              h
               W   W



                    w
        q      c      q
""", labels={"launch", "firebar"}, spring_props={1: {"bounce_height": 5.5}, 2: {"bounce_height": 5.5}},
        drops=[(0, "E", C, 1), (150, "H", P, 1), (295, "G", Y, 1), (440, "F", O, 2), (585, "H", L, 2),
               (730, "E", P, 2), (875, "G", C, 2), (1020, "H", Y, 2), (1165, "F", L, 2), (1310, "E", O, 2),
               (1455, "G", P, 2), (1600, "H", Y, 2)]),

    # The factory's extra room on side B: the spring shaft and the lift again, the press by the
    # right wall twice as long with a yellow pipe beside the lime, so five colours, and the floor
    # pipes changed places. The lift carries three platforms now (follower_1, follower_2 on
    # pth_6 a quarter and three quarters round, follower_3 on pth_5 half way between), so one
    # comes by more often; two fire bars (four fireballs each) turn over the lift's top and over
    # the grating by the spring shaft: the ride up and the walk off the right press are timed.
    "rm_factory_extrab1": dress(r"""
#                                      #
#                                      #
#                                      #
#                       n              #
#                                      #
#        n                             #
#                        ==%3~~~%4~~~%%#
#                          %    %    %%#
#                          %    %    %%#
#%2~~~%                    %    %    %%#
#%    %                    %%%%%%%%%%%%#
#%    %                    %%%%%%%%%%%%#
#%    %                    %%%%%%%%%%%%#
#%%%%%%    D    G@E    F  s%%%%%%%%%%%%#
#%%%%%%#####1~~~###0~~~####%%%%%%%%%%%%#
#%%%%%%#####    ###    ####%%%%%%%%%%%%#
#%%%%%%#####    ###    ####%%%%%%%%%%%%#
#%%%%%%#####    ###    ####%%%%%%%%%%%%#
########################################
""", deco=r"""

  l             :    l          l
                :
  X             :             X    X
                :
                         w
-----7      c
     |
     g

                  h

              r-------7
        k     |       |  o
""", labels={"launch", "firebar"}, spring_props={1: {"bounce_height": 9.0}},
        objects=[{"kind": "movingsemi", "x": 576, "y": 640,
                  "props": {"mypath": "pth_6", "path_pos": 0.25, "label": "follower_1"}},
                 {"kind": "movingsemi", "x": 448, "y": 768,
                  "props": {"mypath": "pth_6", "path_pos": 0.75, "label": "follower_2"}},
                 {"kind": "movingsemi", "x": 448, "y": 576, "props": {"mypath": "pth_5", "label": "follower_3"}}],
        drops=[(0, "E", C, 1), (225, "G", O, 1), (450, "D", P, 1), (675, "F", L, 2), (900, "E", Y, 2),
               (1125, "D", C, 2), (1350, "G", P, 2), (1575, "F", Y, 2), (1800, "E", L, 2), (2025, "D", O, 2),
               (2250, "F", Y, 2)]),
}
