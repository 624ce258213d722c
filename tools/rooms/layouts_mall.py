"""The mall, the second act: rounds 8 to 13 and the extra round (shown as ROUND 11), both sides.

Layouts use round_rooms.py's legend ('#' the mall's white tile floor, '%' the red kiosks with their
gold trim, '=' glass one-way floors) plus the mall's own characters, which this module turns into
placed objects and decoration before the generator sees the layout:

    objects  s spring   w on/off spring of state 0   v on/off spring of state 1   x on/off switch
             j jello    m moving platform (its path and landing id in the room's "movers")
             n fire bar (its centre)   _ old-style pit zone along the row
             u  jello spawner (its jellos' feet on the cell's floor; on the room's "spawner_layer",
                "Pipes" to run them behind the terrain)
             dd a falling platform (two cells wide, its top on that row)
             c  buzzsaw (its centre in the cell; its path in the room's "saw_paths")
    deco     p potted fern   q palm (drawn upward from its tub)   k bench   e chrome bin
             g gumball machine   r flower planter   y mall map   z wet-floor stand
             l marble pillar (drawn upward to the row under the next thing above it)
             ^ "SALE" sign   ! "EXIT" sign   o hanging globe lamp
             [ ... ] a shop front whose cornice sits on that row: its wall fills the rows below
                     down to the floor it stands on, windows and a door in its bottom row

Per-object room values (launch heights, paths, landing ids, on/off values, fire bars, the
spawner) reach the objects through the room-settings table by the objects' labels; the values
that shape the layout itself (a platform's path and landing id, a spring's launch height that the
route depends on) are also written on the placed object, so the room plays the same with or
without its row in the table.
"""

A_SONG, B_SONG = "bgm_mall", "bgm_mall_b"
ACT = "ACT II: The Mall"
O, C, P, L, Y = 0, 1, 2, 3, 4
CELL = 64

# tst_mall_deco (assets/art/tiles/deco_mall.py)
CORNICE = (1, 2, 3)
WALL = (4, 5, 6)
BOARD = (10, 11, 12)
SHIRTS, SHOES, DOOR = 7, 8, 9
SALE, EXIT = 13, 14
SMALL = {"p": 16, "k": 15, "e": 20, "g": 28, "r": 29, "y": 30, "z": 31, "^": SALE, "!": EXIT, "o": 32}
PALM = (19, 18, 17)  # tub, trunk, top: drawn upward
PILLAR = (27, 26, 25)  # base, shaft, capital


def _shop(cells, row, c0, c1, floor_row):
    """A shop front from column c0 to c1: cornice on `row`, its name board under it when the
    front is three rows high or more, wall down to the floor, the bottom row windows with a door
    in the middle."""
    out = []
    for c in range(c0, c1 + 1):
        part = 0 if c == c0 else 2 if c == c1 else 1
        out.append((c, row, CORNICE[part]))
        for r in range(row + 1, floor_row):
            if r == floor_row - 1 and 0 < c - c0 < c1 - c0:
                mid = (c0 + c1) // 2
                t = DOOR if c == mid else SHIRTS if (c - c0) % 2 else SHOES
            elif r == row + 1 and floor_row - row >= 3:
                t = BOARD[part]
            else:
                t = WALL[part]
            out.append((c, r, t))
    return out


def dress(text, **spec):
    """Turns the mall characters of a layout into objects and deco tiles; returns the room's description."""
    rows = [list(r) for r in text.strip("\n").split("\n")]
    objects, deco = list(spec.pop("objects", [])), []
    labels = spec.pop("labels", {})
    saw_paths = spec.pop("saw_paths", [])
    spawner_layer = spec.pop("spawner_layer", "Instances")
    movers = spec.pop("movers", {})
    mover_seen = 0

    def floor_below(c, r):
        for rr in range(r + 1, len(rows)):
            if c < len(rows[rr]) and rows[rr][c] in "#%=/\\0123~":
                return rr
        return len(rows) - 1

    def label(ch, k, props):
        lab = labels.get(ch)
        if isinstance(lab, list):
            lab = lab[k] if k < len(lab) else None
        if lab:
            props["label"] = lab
        return props

    count = {}
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            k = count.get(ch, 0)
            if ch in "swv":
                props = {"image_index": {"w": 0, "v": 1}[ch]} if ch != "s" else {}
                props.update(spec.get("spring_props", {}).get(ch, [{}] * 9)[k] if ch in spec.get("spring_props", {}) else {})
                kind = "spring" if ch == "s" else "onoff_spring"
                objects.append({"kind": kind, "x": c * CELL + 32, "y": (r + 1) * CELL - 1, "props": label(ch, k, props)})
            elif ch == "x":
                objects.append({"kind": "onoff_block", "c": c, "r": r, "props": label(ch, k, {})})
            elif ch == "d":
                if c + 1 >= len(row) or row[c + 1] != "d":
                    raise SystemExit(f"falling platform at ({c},{r}): it is two cells wide ('dd')")
                objects.append({"kind": "fallingplatform", "c": c, "r": r, "props": label(ch, k, {})})
                row[c + 1] = " "
            elif ch == "j":
                objects.append({"kind": "jello", "x": c * CELL + 32, "y": (r + 1) * CELL - 1,
                                "props": label(ch, k, dict(spec.get("jello_props", [{}] * 9)[k]))})
            elif ch == "c":
                props = label(ch, k, {})
                if k < len(saw_paths):
                    props["mypath"] = saw_paths[k]
                objects.append({"kind": "buzzsaw", "x": c * CELL + 32, "y": r * CELL + 32, "props": props})
            elif ch == "n":
                objects.append({"kind": "firebar", "c": c, "r": r, "props": label(ch, k, {})})
            elif ch == "u":
                # Its jellos start where it stands, their feet on the floor of the cell.
                objects.append({"kind": "jellospawner", "x": c * CELL + 32, "y": (r + 1) * CELL - 1,
                                "layer": spawner_layer, "props": label(ch, k, {})})
            elif ch == "_":
                s = c
                while c < len(row) and row[c] == "_":
                    row[c] = " "
                    c += 1
                objects.append({"kind": "pit_old", "x": s * CELL, "y": r * CELL,
                                "props": label(ch, k, {"image_xscale": float(c - s)})})
                count[ch] = k + 1
                continue
            elif ch == "m":
                m = movers[mover_seen]
                mover_seen += 1
                props = {"mypath": m["path"]}
                for key in ("path_pos", "land_id", "image_xscale"):
                    if key in m:
                        props[key] = m[key]
                if m.get("label"):
                    props["label"] = m["label"]
                objects.append({"kind": m.get("kind", "movingsemi"), "c": c, "r": r, "props": props})
            elif ch in SMALL:
                deco.append((c, r, SMALL[ch]))
            elif ch == "q":
                deco += [(c, r - i, t) for i, t in enumerate(PALM)]
            elif ch == "l":
                top = r
                while top - 1 > 0 and rows[top - 1][c] == " ":
                    top -= 1
                deco.append((c, r, PILLAR[0]))
                deco += [(c, rr, PILLAR[1]) for rr in range(top + 1, r)]
                deco.append((c, top, PILLAR[2]))
            elif ch == "[":
                e = row.index("]", c)
                deco += _shop(rows, r, c, e, floor_below(c, r))
                for cc in range(c, e + 1):
                    row[cc] = " "
                c = e + 1
                continue
            else:
                c += 1
                continue
            count[ch] = k + 1
            row[c] = " "
            c += 1
    spec["layout"] = "\n" + "\n".join("".join(r) for r in rows) + "\n"
    spec["objects"] = objects
    spec["deco_tiles"] = deco
    spec.setdefault("tileset", "tst_mall")
    spec.setdefault("deco_tileset", "tst_mall_deco")
    spec.setdefault("bg", "bg_mall")
    return spec


def on_platform(t, x, col, land_id, spd=1, chute=False):
    """A ZOK tossed onto the moving platform registered under land_id: it falls at x and lands
    on the platform if the platform is under x by then (its landing line follows the platform).
    A fast fall may pass a thin platform between two steps; on a parachute it comes down slowly
    enough to settle on whichever part of the lift is under it."""
    e = {"x": x, "y": 448, "cx": 1460, "timestamp": t, "row": 0, "ind": col, "spd": spd, "land_id": land_id}
    if chute:
        e["chute"] = True
    return e


ROUNDS = {
    # Round 8, the first in the mall: on/off springs. The lime pipe sits high on the left kiosk and
    # the lime spring beside it throws the hero up there; the orange pipe sits high on the right
    # with the orange spring. Only the spring of the current on/off state is there: bump the
    # switch overhead to swap them, so every ZOK means choosing the state of its colour first.
    "rm_round_8": dress(r"""
#                      #
#                      #
#                      #
#                      #
#      o        o      #
#                      #
#                      #
#3~~~              0~~~#
#    %            %    #
#    %            %    #
#    %       x    %    #
#%%%%%  [    ]    %%%%%#
#%%%%%            %%%%%#
#%%%%% wD @ kE pFv%%%%%#
########################
########################
########################
########################
########################
""", labels={"w": "launch_1"}, spring_props={"w": [{"bounce_height": 9.0}]}, bgm=A_SONG, act=ACT,
        drops=[(0, "D", L, 0), (300, "F", O, 0), (600, "E", L, 1), (900, "D", O, 1), (1200, "F", L, 1),
               (1500, "E", O, 1)]),

    # Round 9: falling platforms. The purple pipe sits high on the kiosk by the right wall and the
    # only way up is a stair of three loose display shelves, each dropping a moment after the hero
    # lands on it (and back in place four seconds later): keep hopping. Orange and cyan are sunk
    # in the floor on the left, where the hero starts between them.
    "rm_round_9": dress(r"""
#                      #
#                      #
#                      #
#                      #
#    o          o      #
#                      #
#                      #
#                  2~~~#
#               dd%    #
#                 %    #
#            dd   %    #
#  [    ]         %%%%%#
#         dd      %%%%%#
# p  @   D  E  G k%%%%%#
#0~~~#1~~~##############
#    #    ##############
#    #    ##############
#    #    ##############
########################
""", bgm=A_SONG, act=ACT,
        drops=[(0, "D", O, 1), (300, "G", P, 1), (600, "E", C, 1), (900, "G", P, 1), (1200, "D", O, 1),
               (1500, "E", P, 1), (1800, "G", C, 1), (2100, "D", P, 1)]),

    # Round 11: the first buzzsaw. A saw rides up and down a lane in the middle of the mall, between
    # the cyan pipe on the left and the purple and lime pipes on the right, resting a moment at the
    # top and at the floor: cross under it while it is up. Lime sits on the kiosk by the right
    # wall, two hops up by the glass ledge in front of it.
    "rm_round_11": dress(r"""
#                      #
#                      #
#                      #
#                      #
#   o             o    #
#                      #
#                      #
#        c             #
# !                    #
#                      #
#                  3~~~#
#[   ]            %    #
#               ==%    #
#    D@E l F    G %    #
#1~~~#######2~~~########
#    #######    ########
#    #######    ########
#    #######    ########
########################
""", labels={"c": "follower_1"}, saw_paths=["pth_13"], bgm=A_SONG, act=ACT,
        paths=[{"name": "pth_13", "spd": 0.0125, "ease": 2, "pause": 50}],
        drops=[(0, "D", C, 1), (300, "F", P, 1), (600, "G", L, 1), (840, "E", C, 1), (1080, "F", L, 2),
               (1380, "D", P, 1), (1620, "G", C, 2), (1920, "F", L, 1)]),

    # Round 10: moving platforms. A paternoster lift of two platforms goes round beside the kiosk
    # on the right: along the bottom to the left, up, back along the top and down again. The lime
    # pipe sits on the kiosk, out of a jump's reach: the hero hops onto a platform as it passes
    # overhead, rides it up and steps off at the top's right end. Purple stays down by the left
    # wall. (The platforms carry landing ids 0 and 1 for drops onto the lift.)
    "rm_round_10": dress(r"""
#                      #
#                      #
#                      #
#                      #
#      o        o      #
#                      #
#                      #
#                      #
#                  3~~~#
#                 %    #
#                 %    #
#  [   ]          %    #
#                 %%%%%#
#  p D E@ F    m m%%%%%#
##2~~~##################
##    ##################
##    ##################
##    ##################
########################
""", movers=[{"path": "pth_19", "path_pos": 0.0, "land_id": 0, "label": "follower_1"},
             {"path": "pth_19", "path_pos": 0.5, "land_id": 1, "label": "follower_2"}],
        bgm=A_SONG, act=ACT,
        drops=[(0, "D", P, 1), (300, "F", L, 1), (800, "E", P, 1), (1100, "F", L, 1), (1600, "D", P, 1),
               (1900, "E", L, 1), (2400, "D", P, 1)]),

    # The extra round: jellos. Cyan sits on top of the kiosk in the middle of the atrium, and a
    # jello on each side of it throws the hero nine blocks up, high enough to drift onto the rim.
    # On the left a trolley runs along its rail over the orange pipe and brings the ZOKs that
    # land on it to the hero.
    "rm_mall_extra1": dress(r"""
#                       #
#                       #
#                       #
#                       #
#   o              o    #
#                       #
#          1~~~         #
#         %    %        #
#         %    %        #
#         %    %        #
#         %%%%%%  [   ] #
#         %%%%%%        #
#  m      %%%%%%        #
# y   D@ j%%%%%% j E  F #
##0~~~#############3~~~##
##    #############    ##
##    #############    ##
##    #############    ##
#########################
""", labels={"j": ["launch_1", "launch_2"]}, jello_props=[{"bounce_height": 9.0}, {"bounce_height": 9.0}],
        movers=[{"path": "pth_4", "land_id": 0, "label": "follower_1"}],
        bgm=A_SONG, act=ACT,
        drops=[(0, "D", O, 1), (240, "E", C, 1), (480, "F", L, 1), (960, "E", L, 1), (1200, "F", C, 1),
               (1680, "D", C, 1)],
        elements=[on_platform(720, 320, O, 0), on_platform(1440, 320, O, 0)]),

    # Round 12: on/off jellos over the pit. Three floors stand apart over two pits too wide to
    # jump: the hero starts on the left one by the orange pipe, purple stands on the middle island
    # and cyan on the far right. A jello hangs in each pit, purple in the first and cyan in the
    # second, and only the jello of the current on/off state is there to bounce off: bump a switch
    # (one over the left floor, one over the island) to the colour of the pit ahead, or drop into
    # it. A fall takes the shield, if there is one, and puts the hero back on the left floor.
    "rm_round_12": dress(r"""
#                                      #
#                                      #
#                                      #
#                                      #
#     o          o            o        #
#                                      #
#                                      #
#                                      #
#[      ]                        [    ]#
#        x            x                #
#                                      #
# p    D  @E        F    q       G     #
##0~~~#######   j   #2~~~#   j   #1~~~##
##    #######       #    #       #    ##
##    #######       #    #       #    ##
##    #######       #    #       #    ##
#############       ######       #######
#############_______######_______#######
#############       ######       #######
""", labels={"j": ["onoff_jello_1", "onoff_jello_2"], "_": "pit_old"},
        jello_props=[{"onoff": 0}, {"onoff": 1}], bgm=A_SONG, act=ACT,
        drops=[(0, "D", P, 1), (360, "F", C, 1), (720, "E", O, 1), (1080, "G", P, 1), (1500, "D", C, 1),
               (1860, "F", O, 1), (2220, "E", P, 1), (2580, "G", C, 1)]),

    # Round 13: a stream of jellos. A spawner by the pit's near edge sends a jello across it every
    # few seconds (five already on their way when the round starts), and a hop onto a passing
    # jello is the only way over to the far floor and the purple pipe on its kiosk. The way back
    # is the glass walkway a hop up from the kiosk's top, over the pit, down to the hero's own
    # floor with the orange and cyan pipes. (The jellos run on behind the far floor, out of sight.)
    "rm_round_13": dress(r"""
#                              #
#                              #
#                              #
#                              #
#   o         o         o      #
#                              #
#         ================     #
#                              #
#                        %2~~~ #
#[      ]                %    %#
#                      ==%    %#
#    @    D        FeGk  %    %#
#0~~~#1~~~#u      #######%%%%%%#
#    #    #       #######%%%%%%#
#    #    #       #######%%%%%%#
#    #    #       #######%%%%%%#
###########       ##############
###########_______##############
###########       ##############
""", labels={"u": "spawner"}, spawner_layer="Pipes", bgm=A_SONG, act=ACT,
        drops=[(0, "D", P, 1), (300, "G", C, 1), (800, "D", O, 1), (1100, "F", P, 1), (1500, "D", C, 1),
               (1800, "G", O, 1), (2200, "D", P, 1), (2500, "F", C, 2)]),

    # Side B, round 8: the same springs with a cyan pipe sunk in the floor between them, where
    # the hero starts; quicker tosses and doubles.
    "rm_round_b8": dress(r"""
#                      #
#                      #
#                      #
#                      #
#      o        o      #
#                      #
#                      #
#3~~~              0~~~#
#    %            %    #
#    %            %    #
#    %       x    %    #
#%%%%%  [    ]    %%%%%#
#%%%%%            %%%%%#
#%%%%% wD @ kE pFv%%%%%#
#########1~~~###########
#########    ###########
#########    ###########
#########    ###########
########################
""", labels={"w": "launch_1"}, spring_props={"w": [{"bounce_height": 9.0}]}, bgm=B_SONG, act=ACT,
        drops=[(0, "D", L, 1), (260, "E", C, 2), (560, "F", O, 1), (860, "D", L, 2), (1000, "D", L, 2),
               (1300, "E", C, 2), (1600, "F", O, 2), (1900, "D", L, 2), (2200, "F", O, 2)]),

    # Side B, the extra round: the same atrium with every toss fast, doubles for the kiosk's
    # cyan pipe and the trolley's ZOKs coming while others still lie about.
    "rm_mall_extrab1": dress(r"""
#                       #
#                       #
#                       #
#                       #
#   o              o    #
#                       #
#          1~~~         #
#         %    %        #
#         %    %        #
#         %    %        #
#         %%%%%%  [   ] #
#         %%%%%%        #
#  m      %%%%%%        #
# y   D@ j%%%%%% j E  F #
##0~~~#############3~~~##
##    #############    ##
##    #############    ##
##    #############    ##
#########################
""", labels={"j": ["launch_1", "launch_2"]}, jello_props=[{"bounce_height": 9.0}, {"bounce_height": 9.0}],
        movers=[{"path": "pth_4", "land_id": 0, "label": "follower_1"}],
        bgm=B_SONG, act=ACT, side="revenge",
        drops=[(0, "D", O, 2), (160, "E", C, 2), (320, "E", C, 2), (480, "F", L, 2), (880, "E", L, 2),
               (1040, "F", C, 2), (1200, "F", C, 2), (1600, "D", C, 2)],
        elements=[on_platform(640, 320, O, 0, spd=2), on_platform(1360, 320, O, 0, spd=2)]),
}

