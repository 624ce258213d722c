"""The factory on side B: harder takes on its rounds (legend in round_rooms.py and layouts_factory.py).

Besides the factory's own characters (belts, one-way belts, on/off blocks, the switch, springs)
side B's layouts use:

    q      on/off blocks of state 0 (orange), one object per run (the rooms whose state cycles 0, 1)
    n      a fire bar (its centre)
    u      a jello spawner
    m      a moving platform or other path follower (its path, start and label in the room's "movers")
    k      a cannon (its label in the room's "cannons")
    ( )    the two ends of a camera zone along the row, down to the floor under it

Per-object values come from the room-settings table by label. Which kinds are labelled is the
room's `labels` (a set of "conveyor", "launch", "firebar", "spawner"): each is numbered in reading
order (conveyor_1, conveyor_2, ...; the spawner is `spawner`), as the table's row for the room
names them. Launch heights the routes rely on are written on the springs too (`spring_props`), so
the room plays the same with or without its row.
"""
from layouts_factory import CELL, C, L, O, P, Y, dress as factory_dress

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
            elif ch == "n":
                bars += 1
                props = {"label": f"firebar_{bars}"} if "firebar" in labels else {}
                objects.append({"kind": "firebar", "c": c, "r": r, "props": props})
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
""", labels={"spawner"}, movers=[{"mypath": "pth_8", "label": "follower_1"}],
        drops=[(0, "E", O, 1), (220, "F", C, 1), (440, "D", P, 1), (660, "F", L, 1), (1150, "E", O, 2),
               (1370, "J", P, 2), (1590, "F", C, 2), (1810, "F", L, 2), (2300, "E", O, 2), (2520, "D", P, 2)]),
}
