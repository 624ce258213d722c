"""The factory, the third act: its first rounds on side A (legend in round_rooms.py).

'#' is the factory's painted steel floor (yellow safety edge), '%' its soot-dark brick, '=' steel
grating. The factory's own characters become placed objects before the generator sees the layout:

    >  <   a conveyor belt set into the floor, running right / left (one object per run)
    }  {   a one-way conveyor belt running right / left
    c  p   on/off blocks of state 1 (cyan) / state 2 (purple), one object per run
    x      the on/off switch block: bump it from below to move the state on
    s      a spring standing on the cell below

Belts are labelled conveyor_1, conveyor_2, ... in reading order (left to right, top to bottom) and
springs launch_1, ... the same way, so the room-settings table gives them their speeds and launch
heights. These rooms cycle the on/off state between 1 and 2 (cyan and purple): state 0 never comes.
"""

A_SONG = "bgm_factory"
ACT = "ACT III: Factory"
O, C, P, L, Y = 0, 1, 2, 3, 4
CELL = 64


def dress(text, **spec):
    """Turns the factory characters of a layout into objects; returns the room's description."""
    rows = [list(r) for r in text.strip("\n").split("\n")]
    objects = list(spec.pop("objects", []))
    labelled = spec.pop("labelled", True)  # False: a room with no row in the settings table
    belts = springs = 0
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            if ch in "<>{}cp":
                s = c
                while c < len(row) and row[c] == ch:
                    row[c] = " "
                    c += 1
                n = c - s
                if ch in "<>":
                    belts += 1
                    left = ch == "<"
                    # A solid belt runs the way its scale points; a leftward one reaches left of x.
                    objects.append({"kind": "conveyor", "x": (c if left else s) * CELL, "y": r * CELL,
                                    "props": {"image_xscale": float(-n if left else n)}})
                elif ch in "{}":
                    belts += 1
                    objects.append({"kind": "conveyor_semi", "c": s, "r": r,
                                    "props": {"image_xscale": float(n), "image_index": 1 if ch == "{" else 0}})
                else:
                    objects.append({"kind": "onoff_cyan" if ch == "c" else "onoff_purple", "c": s, "r": r,
                                    "props": {"image_xscale": float(n)}})
                if labelled and ch in "<>{}":
                    objects[-1]["props"]["label"] = f"conveyor_{belts}"
                continue
            if ch == "x":
                objects.append({"kind": "onoff_block", "c": c, "r": r})
                row[c] = " "
            elif ch == "s":
                springs += 1
                props = {"label": f"launch_{springs}"} if labelled else {}
                props.update(spec.get("spring_props", {}).get(springs, {}))
                objects.append({"kind": "spring", "x": c * CELL + 32, "y": (r + 1) * CELL - 1, "props": props})
                row[c] = " "
            c += 1
    spec.pop("spring_props", None)
    # A drop finds its floor in the layout, where a belt is air: nothing may drop onto a belt.
    belt_cells = set()
    for o in objects:
        if o["kind"] == "conveyor":
            n, x0 = int(o["props"]["image_xscale"]), o["x"] // CELL
            cols = range(x0, x0 + n) if n > 0 else range(x0 + n, x0)
            belt_cells |= {(c, o["y"] // CELL) for c in cols}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch.isupper() and ch not in "OCU":
                below = next((rr for rr in range(r + 1, len(rows)) if c < len(rows[rr]) and rows[rr][c] != " "
                              or (c, rr) in belt_cells), None)
                if (c, below) in belt_cells:
                    raise SystemExit(f"drop spot {ch} at ({c},{r}) is over a belt")
    spec["layout"] = "\n" + "\n".join("".join(r) for r in rows) + "\n"
    spec["objects"] = objects
    spec.setdefault("tileset", "tst_factory")
    spec.setdefault("bg", "bg_factory")
    spec.setdefault("bgm", A_SONG)
    spec.setdefault("act", ACT)
    return spec


ROUNDS = {
    # Round 15, the factory floor: two belts set into the floor run away from the pipes, so every
    # ZOK goes home against the belt (and a ZOK dropped on a belt rides it off to the wall). Over
    # each belt hangs a bridge of on/off blocks, cyan over the right belt, purple over the left;
    # the switch between them swaps which bridge is there for the hero who jumps up to skip a belt.
    "rm_round_15": dress(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#            J               #
#             x              #
#       pppp        cccc     #
#                            #
#                            #
#      D    E @F      G      #
##0~~~##>>>>####<<<<####1~~~##
##    ##################    ##
##    ##################    ##
##    ##################    ##
##############################
""", drops=[(0, "E", O, 1), (200, "F", C, 1), (400, "D", O, 1), (560, "G", C, 1), (720, "J", O, 2),
            (860, "F", C, 2), (1000, "E", C, 2), (1140, "J", O, 2), (1280, "G", O, 2)]),

    # Round 16, the press: the cyan pipe stands on a brick press-house, too high for any jump. The
    # spring by its wall throws the hero up through the grating (launch_1, 7.5 blocks); the belt
    # ahead of the spring hurries him on, the belt behind him hurries the orange ZOKs home. Bump
    # the switch and a purple stair stands in for the spring.
    "rm_round_16": dress(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                 K        H #
#                ===%%1~~~%%%#
#                   %%    %%%#
#               pp  %%    %%%#
#        x          %%    %%%#
#             pp    %%%%%%%%%#
#                   %%%%%%%%%#
#G    D     @E    s %%%%%%%%%#
##0~~~##<<<####>>>###%%%%%%%%#
##    ########################
##    ########################
##    ########################
##############################
""", spring_props={1: {"bounce_height": 7.5}},
        drops=[(0, "E", C, 1), (220, "D", O, 1), (420, "K", C, 1), (600, "H", O, 1), (780, "E", C, 2),
               (940, "G", O, 2), (1100, "K", C, 2), (1260, "H", C, 2)]),

    # Round 17, three colours on the line: the purple pipe sits up on the brick press by the left
    # wall. The one-way belt in front of it carries whoever jumps on into the press's wall, from
    # where one more jump reaches the top. Down on the floor the belts run away from the orange and
    # cyan pipes, and a second one-way belt overhead runs the other way.
    "rm_round_17": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#     J                        #
#                              #
#                              #
#                              #
#%2~~~%                        #
#%    %                        #
#%    %{{{{      }}}}          #
#%    %                        #
#%%%%%%D@     E      F         #
#%%%%%%###0~~~##>>>>###<<<<1~~~#
#%%%%%%###    #############    #
#%%%%%%###    #############    #
#%%%%%%###    #############    #
################################
""", labelled=False, drops=[(0, "E", O, 1), (160, "F", C, 1), (320, "D", P, 1), (470, "J", O, 2), (610, "F", C, 2),
            (750, "E", P, 2), (890, "J", C, 2), (1030, "F", O, 2), (1170, "D", P, 2), (1310, "E", C, 2)]),
    # Round 18, two presses: a purple pipe up on the left press and a lime one on the right, each
    # with a spring at its foot (launch_1, launch_2) that throws the hero up beside its wall onto
    # the grating at the top. Four colours now, the two floor pipes between the springs.
    "rm_round_18": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#%2~~~%=                =%3~~~%#
#%    %                  %    %#
#%    %                  %    %#
#%    %                  %    %#
#%%%%%%s@E     FG     H s%%%%%%#
#%%%%%%###0~~~####1~~~###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
################################
""", spring_props={1: {"bounce_height": 5.5}, 2: {"bounce_height": 5.5}},
        drops=[(0, "E", O, 1), (160, "G", P, 1), (320, "H", L, 1), (470, "F", C, 2), (610, "H", O, 2),
               (750, "E", L, 2), (890, "F", P, 2), (1030, "G", C, 2), (1170, "E", P, 2), (1310, "H", L, 2),
               (1450, "F", O, 2)]),
}
