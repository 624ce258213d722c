"""The six bonus rooms: 20 seconds to break every crate (legend in round_rooms.py, plus the marks
below). The view is the whole 1920-px screen, so each room is 32 columns wide: the two outer
columns sit outside the view and the camera never moves sideways. There is no partner, no drop
and no ZOK counter: the bonus controller runs the round and the count-in starts the song.

Marks (the cell is the top-left corner of what is placed; crates without wings fall to the floor
under them):
    x  small crate (64)       c  crate (96)           k  big crate (128)
    m  metal crate (128, two hits; spins, slides and dashes do not break it)
    r  brick crate (96)       o  big brick crate (128; hangs in the air, breaks from below)
    w  winged crate (96)      v  winged small crate (64)
    q  winged big crate (128)
    s  spring (on the floor under the cell); its launch height comes from the room settings
    g  goblin   l  lip   z  buzzsaw   n  landmine
    y  a hidden spring (not drawn; it still acts)

Room settings (the room-settings table) reach the objects through their labels: `winged` on
winged crates, `launch_N` on springs, `cannon_1`, `follower_N` on path followers, `hidden`.

Side A's rooms rise from an open street (city) to the mall's floors and the factory's belts and
saws; side B's are the same acts turned mean: pits, enemies and crates that only a thrown ZOK
reaches (throw rooms: the spin conjures a ZOK and throws it).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled import CELL  # noqa: E402

MARKS = {
    "x": ("crate_64", None), "c": ("crate", None), "k": ("crate_128", None), "m": ("metal_128", None),
    "r": ("bricks_96", None), "o": ("bricks_128", None), "w": ("crate", "winged"), "v": ("crate_64", "winged"), "q": ("crate_128", "winged"),
    "g": ("goblinjr", None), "l": ("lip", None), "z": ("buzzsaw", None), "n": ("landmine", None),
}
SPRING_MARKS = "sy"


SIZES = {"crate_64": 64, "crate": 96, "crate_128": 128, "metal_128": 128, "bricks_96": 96, "bricks_128": 128}


def bonus_room(layout, bgm, act, tileset, deco_tileset="tst_city_deco", side="campaign", followers=(),
               cannons=(), extra=()):
    """A room spec for round_rooms.py from a layout with crate marks: the marks become objects.
    A crate's mark is its bottom-left cell; a crate marked right over another stands on it."""
    rows = layout.strip("\n").split("\n")
    objects = [{"kind": "bonus_controller", "x": 0, "y": 0}]
    springs = 0
    clean = [list(row) for row in rows]
    tops = {}  # (c, r) of a crate mark -> the crate's top y
    marks = []
    for r in range(len(rows) - 1, -1, -1):
        for c, ch in enumerate(rows[r]):
            if ch in MARKS:
                kind, label = MARKS[ch]
                if kind in SIZES:
                    size = SIZES[kind]
                    bottom = tops.get((c, r + 1), (r + 1) * CELL)
                    tops[(c, r)] = bottom - size
                    o = {"kind": kind, "x": c * CELL + (16 if size == 96 else 0), "y": bottom - size}
                elif kind == "buzzsaw":
                    o = {"kind": kind, "x": c * CELL + 32, "y": r * CELL + 32}
                else:
                    o = {"kind": kind, "x": c * CELL + 32, "y": (r + 1) * CELL - 1}
                if label:
                    o["props"] = {"label": label}
                marks.append((r, c, o))
                clean[r][c] = " "
            elif ch in SPRING_MARKS:
                marks.append((r, c, {"kind": "spring", "x": c * CELL + 32, "y": (r + 1) * CELL - 1, "hidden": ch == "y"}))
                clean[r][c] = " "
    for r, c, o in sorted(marks, key=lambda m: (m[0], m[1])):
        if o["kind"] == "spring" and o.pop("hidden"):
            o["props"] = {"label": "hidden"}  # the room's hidden object keeps the spring's own height
        elif o["kind"] == "spring":
            springs += 1
            o["props"] = {"label": f"launch_{springs}"}
        objects.append(o)
    for n, (kind, x, y) in enumerate(followers, 1):
        objects.append({"kind": kind, "x": x, "y": y, "props": {"label": f"follower_{n}"}})
    for n, (x, y) in enumerate(cannons, 1):
        objects.append({"kind": "cannon", "x": x, "y": y, "props": {"label": f"cannon_{n}"}})
    objects += list(extra)
    return {"bgm": bgm, "act": act, "bg": "bg_bonus", "tileset": tileset, "deco_tileset": deco_tileset,
            "side": side, "layout": "\n" + "\n".join("".join(r) for r in clean) + "\n", "drops": [],
            "objects": objects, "barrier_left": 960, "barrier_right": 960}


CITY, MALL, FACTORY = "ACT I: New York", "ACT II: The Mall", "ACT III: The Factory"

ROUNDS = {
    # City: an open street under the stars. Stacks of crates at both ends (land on the top one and
    # the bounce breaks the one under it), two one-way floors with crates on them, three winged
    # crates over the middle for a jump from the street and one over each floor.
    "rm_bonus_1": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#       w              w       #
#                              #
#                              #
#          w  w  w             #
#      x    x       x    x     #
#     ========     ========    #
# c                          c #
# c x       c   @          x c #
################################
################################
################################
################################
################################
""", "", CITY, "tst_city"),
    # Mall: two shop floors over the atrium. The spring by the left wall (launch height from the
    # room settings) throws the hero up to the top floor's row of crates; the right floor is a
    # jump from the street, with crates on it and winged ones above it.
    "rm_bonus_2": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#     x  x  x  x               #
#    ============              #
#                              #
#                  w    w w    #
#                              #
#                              #
#                   x  x  x    #
#                 ==========   #
#      c        c           c  #
#  s   c  x  r  c  @     x  c  #
################################
################################
################################
################################
################################
""", "", MALL, "tst_mall"),
    # Factory: ten winged crates in two rows over three floors, a spring in the middle and an
    # automatic cannon at the right wall (both with the room settings' launch heights), and three
    # platforms sweeping along the roof line on the room's paths (pth_2, pth_0, pth_1), perches to
    # drop onto the high crates from.
    "rm_bonus_3": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#    w    w           w    w   #
#                              #
#                              #
#           w  w  w  w         #
#     x   x    w  w    x   x   #
#    =======          =======  #
#                              #
#  c  k  x s c  @  r   c  x    #
################################
################################
################################
################################
################################
""", "", FACTORY, "tst_factory",
        followers=[("movingsemi", 384, 192), ("movingsemi", 1088, 224), ("movingsemi", 1600, 192)],
        cannons=[(1904, 847)]),
    # City, side B: the street has two pits (a fall ends the round), seven winged crates, a metal
    # crate hanging over the middle (two hits from below) and a spring nobody can see. The left
    # floor ends a cell short of the wall's winged crate, so the hero can drop off it there.
    "rm_bonus_b1": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#      w w              w      #
#                              #
#                              #
#  w        w     w         w  #
#     x   x    m     x   x     #
#     ======        =======    #
# c                          x #
# c          x @  r   y      c #
########  #############  #######
########  #############  #######
########  #############  #######
########  #############  #######
########  #############  #######
""", "", CITY, "tst_city", side="revenge"),
    # Mall, side B: two springs throw the hero far up to the top floor, a pit under the right floor,
    # a metal crate over the atrium; crates everywhere else. The metal crate hangs clear of the
    # head of a hero on the right floor (he breaks it from there), and the crate under that floor's
    # left end stands alone, clear of the floor, so the way back from the pit stays open.
    "rm_bonus_b2": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#    x  x  x  x                #
#   ============               #
#                              #
#                  w   w  w    #
#               m              #
#                              #
#                    x  x  x   #
#                 ==========   #
#     c                     x  #
#  s  c   x  r   c @        c s#
#####################  #########
#####################  #########
#####################  #########
#####################  #########
#####################  #########
""", "", MALL, "tst_mall", side="revenge"),
    # Factory, side B: a pit at the foot of each floor, big brick crates hanging in the air and a
    # metal one in the middle row, the floors' crates and the winged ones over them; the right floor is left by a
    # leap over its pit.
    "rm_bonus_b3": bonus_room(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#    o    o          o    o    #
#                              #
#                              #
#          o   m   o           #
#     x  x            x  x     #
#    ======          ======    #
# x                            #
# c         x @k r          k  #
########## ######### ###########
########## ######### ###########
########## ######### ###########
########## ######### ###########
########## ######### ###########
""", "", FACTORY, "tst_factory", side="revenge"),
}
