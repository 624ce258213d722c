"""The outskirts, both sides: the last tower event, three rooms on bare rock high above the clouds
with the Wizard's tower close behind. Winning a room makes every pipe shoot at the tower; the
song plays on from the first room into the second and third.

Part 1 brings two fire bars over the road between the pipes and up the stair to the lime pipe,
part 2 the cyan and purple on/off jellos that throw the hero up to the raised pipes, part 3 the
automatic cannon that shoots him up to the yellow pipe between two fire bars, in a wider view.
Side B is faster throughout: part 1 hangs two more bars, part 2 springs the hero up between
bars of five, part 3 keeps a spawner of jellos going.

Layouts use round_rooms.py's legend ('#' the cliff's mossy rock, '%' the old ruin's stone, '='
plank one-way floors) plus these characters, which this module turns into placed objects and
decoration before the generator sees the layout:

    objects  n fire bar (its block's cell)   j jello (standing on the cell below)   x on/off switch
             s spring   u jello spawner   c cannon (standing on the cell below)
    deco     r dead tree (drawn upward from its roots)   l broken column (drawn upward, three high)
             e lantern (two high)   p pebbles   o boulder   g dry grass   k skull   y crystals
             w warning sign   z tombstone   m mushrooms   v iron fence run   q bramble run
             a the Wizard's banner (hangs from the cell above)   d chain (hangs from the cell above)

Objects of a kind take their labels in reading order from the room's "labels" (a list per
character); drops are (clock step, spot, colour, toss speed class) as in round_layouts.py.

The winning replays: python3 tools/rooms/replay_builder.py <build dir> rm_outskirts_...
(plans_outskirts.py holds the routes).
"""
SONG = "bgm_outskirts"
ACT = "ACT IV: The Outskirts"
EVENT = "wizard"
O, C, P, L, Y = 0, 1, 2, 3, 4
CELL = 64

# tst_outskirts_deco (assets/art/tiles/outskirts.py)
TREE = (3, 2, 1)       # roots, trunk, top: drawn upward
COLUMN = (8, 7, 6)     # base, shaft, broken top
LANTERN = (14, 13)     # post, lamp
SMALL = {"p": 4, "o": 5, "g": 9, "k": 10, "y": 11, "w": 12, "z": 19, "m": 23}
HANGING = {"a": 18, "d": 24}
RUNS = {"v": (15, 16, 17), "q": (20, 21, 22)}

# The tower stands far away: the backdrop draws it and puts it in place every frame.
TOWER = {"kind": "tower", "x": 0, "y": 0}


def dress(text, **spec):
    """Turns the outskirts characters of a layout into objects and deco tiles; returns the room's
    description for the generator."""
    rows = [list(r) for r in text.strip("\n").split("\n")]
    objects, deco = [TOWER] + list(spec.pop("objects", [])), []
    labels = spec.pop("labels", {})
    seen = {}

    def place(ch, kind, x, y, props=None):
        k = seen.get(ch, 0)
        seen[ch] = k + 1
        props = dict(props or {})
        names = labels.get(ch, [])
        if k < len(names) and names[k]:
            props["label"] = names[k]
        objects.append({"kind": kind, "x": x, "y": y, "props": props})

    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            x, y, foot = c * CELL, r * CELL, (r + 1) * CELL - 1
            if ch == "n":
                place(ch, "firebar", x, y)
            elif ch == "x":
                place(ch, "onoff_block", x, y)
            elif ch == "u":
                place(ch, "jellospawner", x, y)
            elif ch == "j":
                place(ch, "jello", x + 32, foot, spec.get("jello_props", {}).get(seen.get(ch, 0)))
            elif ch == "s":
                place(ch, "spring", x + 32, foot)
            elif ch == "c":
                place(ch, "cannon", x + 32, foot - 55)  # its middle: it stands on the floor
            elif ch == "r":
                deco += [(c, r - i, t) for i, t in enumerate(TREE)]
            elif ch == "l":
                deco += [(c, r - i, t) for i, t in enumerate(COLUMN)]
            elif ch == "e":
                deco += [(c, r - i, t) for i, t in enumerate(LANTERN)]
            elif ch in SMALL:
                deco.append((c, r, SMALL[ch]))
            elif ch in HANGING:
                deco.append((c, r, HANGING[ch]))
            elif ch in RUNS:
                left = c == 0 or row[c - 1] != ch
                right = c + 1 >= len(row) or row[c + 1] != ch
                deco.append((c, r, RUNS[ch][0] if left else RUNS[ch][2] if right else RUNS[ch][1]))
            else:
                continue
            row[c] = " "
    spec["layout"] = "\n" + "\n".join("".join(r) for r in rows) + "\n"
    spec["objects"] = objects
    spec["deco_tiles"] = deco
    spec.update(tileset="tst_outskirts", deco_tileset="tst_outskirts_deco", bg="bg_outskirts", bgm=SONG, act=ACT,
                stage_event=EVENT)
    return spec



# The three parts of side A; side B builds on them (below).
LAYOUT_1 = r"""
#                                            #
#                                            #
#                               n            #
#                                            #
#                                            #
#                                            #
#                                            #
#                                            #
#                                 3~~~       #
#                        J                   #
#         n                                  #
#                             ===            #
#                    1~~~        %%%%%%      #
#                 K                   a      #
#                ===      ===                #
#     E       D                G          F  #
#e g   p    l  @  /%%%%%%%%%\    y k       re#
##0~~~###############################2~~~#####
##    ###############################    #####
##    ###############################    #####
##    ###############################    #####
##############################################
"""

LAYOUT_2 = r"""
#                                            #
#                                            #
#                                            #
#                                            #
#                                            #
#                                            #
#                                            #
#                                            #
#                     x                      #
#                  J     K                   #
#                                            #
#          j    =============    j           #
#    1~~~                           2~~~     #
#                       D                    #
#                   =====                    #
#                E      F                 G  #
#e g/%%%%\ @  z   qqq y    m  k  w/%%%%%\ r e#
############0~~~############3~~~##############
############    ############    ##############
############    ############    ##############
############    ############    ##############
##############################################
"""

LAYOUT_3 = r"""
#                                                #
#                                                #
#                                n               #
#                                                #
#                                                #
#                                                #
#                                                #
#                                                #
#                                                #
#                         4~~~      3~~~         #
#                  J                             #
#                                ===             #
#      H  1~~~                  K                #
#                        c%%%%     %%%%%%        #
#     ===               ==     ===   a           #
#               E   D             G       F      #
#e r     /%%%%%\   @ l          y   k      z  m e#
##0~~~######################################2~~~##
##    ######################################    ##
##    ######################################    ##
##    ######################################    ##
##################################################
"""

ROUNDS = {
    # Part 1 (ROUND 24): the road along the cliff, orange and purple at its ends, cyan raised on
    # the ruin in the middle, lime high up on the right at the top of a plank stair. One fire bar
    # turns over the road's left end, high enough to spare a bare head but not a stack; the other
    # over the stair's top step, where a stack meets it on the way up to lime.
    "rm_outskirts_1": dress(LAYOUT_1, labels={"n": ["firebar_1", "firebar_2"]},
        drops=[(0, "E", O, 1), (300, "G", P, 1), (600, "J", C, 2), (900, "K", O, 2), (1200, "D", L, 2),
               (1500, "F", P, 2), (1800, "J", C, 2), (2100, "E", L, 2), (2400, "G", O, 2), (2700, "K", P, 2)]),

    # Part 2 (ROUND 25): the song plays on. A plank walkway spans the middle, up a step from the
    # road; cyan and purple wait on ruins beyond its ends, too far to jump. A jello hangs in each
    # gap, the cyan one there in the switch's first state and the purple one in its second: bump
    # the switch over the walkway for the colour you carry, then bounce across. Orange and lime
    # sit in the road below.
    "rm_outskirts_2": dress(LAYOUT_2, labels={"j": ["onoff_jello_1", "onoff_jello_2"]},
        drops=[(0, "E", O, 1), (300, "J", C, 1), (600, "F", L, 2), (900, "K", P, 2), (1200, "D", O, 2),
               (1500, "J", C, 2), (1800, "G", L, 2), (2100, "K", P, 2), (2400, "E", C, 2), (2700, "D", O, 2),
               (3000, "K", P, 2)]),

    # Part 3 (ROUND 26), the Wizard's own round, seen a little wider: five colours. Yellow sits
    # on a ruin hanging in the middle, too high for any jump: jump up into the automatic cannon
    # on the plank beside it, and dash over at the top of the shot, past a fire bar turning by
    # the shot's path; the other turns over the stair's top step on the way to lime. Cyan is up
    # a step on the left, orange and purple at the road's ends.
    "rm_outskirts_3": dress(LAYOUT_3, labels={"c": ["cannon_1"], "n": ["firebar_1"]},
        # the first bar's arm just reaches the shot's path: a third of a cell off the grid
        objects=[{"kind": "firebar", "x": 1392, "y": 576, "props": {"label": "firebar_1"}}],
        drops=[(0, "E", O, 1), (300, "D", Y, 1), (600, "K", L, 2), (900, "J", C, 2), (1200, "F", P, 2),
               (1500, "D", Y, 2), (1800, "H", C, 2), (2100, "G", L, 2), (2400, "E", O, 2), (2700, "D", Y, 2),
               (3000, "F", P, 2)]),
}


def edited(layout, *cells):
    """A copy of a layout with single cells changed: (column, row, character)."""
    rows = [list(r) for r in layout.strip("\n").split("\n")]
    for c, r, ch in cells:
        rows[r][c] = ch
    return "\n" + "\n".join("".join(r) for r in rows) + "\n"


# Side B drops more ZOKs, in more colours, at a quicker pace than side A (every 240 frames, 225 in
# part 3, against 300), but not so quick that a hero carrying one ZOK at a time and waiting for
# the bars to pass falls behind their 840-frame fuses: a ZOK that runs out blows the hero up.
def side_b(spec):
    spec["side"] = "revenge"
    return spec


ROUNDS.update({
    # Side B, part 1: the same road with two short, slower bars more: one high over the gap to
    # cyan, one under the stair's top step, where a tall stack meets it on the way to lime.
    "rm_outskirts_b1": side_b(dress(
        edited(LAYOUT_1, (20, 6, "n"), (33, 11, "n")),
        labels={"n": ["firebar_2", "firebar_3", "firebar_1", "firebar_4"]},
        drops=[(0, "E", O, 1), (240, "G", P, 2), (480, "J", C, 2), (720, "K", O, 2), (960, "D", L, 2),
               (1200, "F", P, 2), (1440, "J", C, 2), (1680, "E", L, 2), (1920, "G", O, 2), (2160, "K", P, 2),
               (2400, "F", C, 2), (2640, "D", L, 2), (2880, "G", O, 2)])),
})

# Side B, part 2: no switch and plain jellos, always there, but five colours (yellow in the road
# under the step) and a long fire bar turning over each jello, so every crossing is timed.
_B2 = edited(LAYOUT_2, (22, 8, " "), (11, 5, "n"), (33, 5, "n"),
             *[(c, 17, ch) for c, ch in zip(range(20, 24), "4~~~")],
             *[(c, r, " ") for c in range(20, 24) for r in (18, 19, 20)])
ROUNDS["rm_outskirts_b2"] = side_b(dress(
    _B2,
    drops=[(0, "E", O, 1), (240, "J", C, 2), (480, "F", Y, 2), (720, "K", P, 2), (960, "D", O, 2),
           (1200, "J", C, 2), (1440, "G", L, 2), (1680, "K", P, 2), (1920, "F", Y, 2), (2160, "D", O, 2),
           (2400, "K", P, 2), (2640, "G", L, 2), (2880, "J", C, 2)]))

# Side B, part 3: the same ruin, its bars turning faster, and a spawner sending jellos across the
# sky from the left wall, five of them already out when the round starts.
ROUNDS["rm_outskirts_b3"] = side_b(dress(
    edited(LAYOUT_3, (1, 4, "u")),
    labels={"c": ["cannon_1"], "n": ["firebar_1"], "u": ["spawner"]},
    objects=[{"kind": "firebar", "x": 1392, "y": 576, "props": {"label": "firebar_1"}}],
    drops=[(0, "E", O, 1), (225, "D", Y, 2), (450, "K", L, 2), (675, "J", C, 2), (900, "F", P, 2),
           (1125, "D", Y, 2), (1350, "H", C, 2), (1575, "G", L, 2), (1800, "E", O, 2), (2025, "D", Y, 2),
           (2250, "F", P, 2), (2475, "K", L, 2), (2700, "J", C, 2), (2925, "E", O, 2), (3150, "D", Y, 2)]))
