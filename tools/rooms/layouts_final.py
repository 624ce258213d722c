"""The last rooms of each side: the rainy rooftop run that scrolls by itself (rm_final_scroll) and
the climb up the Wizard's tower to the battle at the top (rm_final). The climb is built row by row
from a list of stages below; see round_rooms.py for the legend of the ASCII layouts.

Climb rules the layout keeps (the camera climbs 1.7 px a step; heights are in 64-px rows):
  - a straight-up launch of h blocks from a launcher whose rider stands on row r peaks at row r - h;
    the landing ledge sits two rows under the peak, in the launcher's column;
  - every tower wall stands on a walkway between a landing and the next launcher, and a hold
    marker (cam_slow) sits a screen above it, so the camera waits until the walls are blown;
  - fire bars and winged crates hang beside the flight columns, never in them, except the crates
    a shot is meant to break.
"""
CELL = 64
W = 24          # columns: 0 and 23 outside the view, 1 and 22 the tower's side walls
H = 463         # rows: the camera starts with its top at 28552, where the height clock reads 0
FLOOR = 458     # the starting floor
ARENA = 26      # the Wizard's floor
TOP_MARKER = 10  # cam_final_maxY: the camera stops with its top at row 11


def grid():
    g = [[" "] * W for _ in range(H)]
    for r in range(H):
        for c in (0, 1, 22, 23):
            g[r][c] = "#"
    for c in range(W):
        g[0][c] = "#"
        for r in range(FLOOR, H):
            g[r][c] = "#"
    return g


def ledge(g, r, c0, c1, ch="="):
    for c in range(c0, c1 + 1):
        g[r][c] = ch


def px(c):
    return c * CELL


# One stage of the climb, bottom to top: (what, column, extra). The rider walks from the previous
# landing to the launcher's column.
#   cannon: label, blocks          spring: count of springs stacked 6 rows apart (7-block bounces)
#   jello:  the final jello (10)   pad: the spring pad launch_1 (14, jump on it)
CLIMB_A = [
    ("cannon", 7, ("cannon_2", 48)),
    ("walls", None, 1),
    ("cannon", 12, ("cannon_3", 38)),
    ("spring", 16, 5),
    ("cannon", 12, ("cannon_4", 32)),
    ("walls", None, 2),
    ("cannon", 5, ("cannon_5", 20)),
    ("pad", 11, None),
    ("cannon", 15, ("cannon_6", 17)),
    ("walls", None, 2),
    ("cannon", 8, ("cannon_7", 36)),
    ("jello", 14, None),
    ("cannon", 8, ("cannon_8", 10)),
    ("spring", 12, 6),
    ("cannon", 16, ("cannon_9", 10)),
    ("walls", None, 2),
    ("cannon", 9, ("cannon_11", 10)),
    ("spring", 7, 10),
]


def climb(b_side):
    g = grid()
    objs = []

    def o(kind, x, y, layer="Instances", **props):
        objs.append({"kind": kind, "x": x, "y": y, "layer": layer, "props": props})
    row, col = FLOOR, 4          # the rider's floor row and column
    start = (col, FLOOR - 1)
    walls_done = 0
    crates = 0
    for what, c, extra in CLIMB_A:
        if what == "walls":
            # A walkway across the tower on the landing row, closed by walls toward the side the
            # rider goes on; a hold marker a screen above.
            nxt = CLIMB_A[CLIMB_A.index((what, c, extra)) + 1][1]
            for k in range(extra):
                wc = col + 2 + 2 * k if nxt > col else col - 3 - 2 * k
                o("tower_wall", px(wc), (row - 4) * CELL, "Instances")
            o("cam_slow", px(2), (row - 16) * CELL - 128, "Instances")
            if walls_done == 0:
                o("prompt_final", px(col), (row - 6) * CELL, "Instances")
            walls_done += 1
            continue
        # walk from col to c along the current row
        lo, hi = min(col, c) - 1, max(col, c) + 1
        ledge(g, row, max(2, lo), min(21, hi), "=" if row != FLOOR else "#")
        if what == "cannon":
            label, blocks = extra
            o("cannon", px(c) + 40, (row - 1) * CELL + 8, "Instances", label=label)
            peak = row - 1 - blocks
            # a winged crate halfway up the flight, for the shot to break
            if crates < 9:
                o("crate", px(c) - 16, ((row + peak) // 2) * CELL, "Instances", label="winged")
                crates += 1
            row = peak + 2
        elif what == "spring":
            for k in range(extra):
                o("spring", px(c) + 32, (row - 6 * k) * CELL - 1, "Instances")
                if k:
                    ledge(g, row - 6 * k, c - 1, c + 1)
            row = row - 6 * (extra - 1) - 5
        elif what == "pad":
            g[row][c] = " "  # the pad sits flush in the walkway
            o("bouncepounce", px(c), row * CELL, "Instances", label="launch_1")
            row = row - 14 + 2
        elif what == "jello":
            # sunk in a gap of the walkway: the rider steps off the edge onto it
            g[row][c] = g[row][c + 1] = " "
            ledge(g, row + 1, c, c + 1)
            o("jello", px(c) + 64, (row + 1) * CELL, "Instances", label="final_jello")
            row = row - 10 + 2
        col = c
        # fire bars hang four columns beside every third landing
        if what == "cannon" and extra[0] in ("cannon_3", "cannon_6", "cannon_9"):
            fc = 3 if c >= 11 else 19
            n = {"cannon_3": 1, "cannon_6": 2, "cannon_9": 3}[extra[0]]
            o("firebar", px(fc), (row - 3) * CELL, "Instances", label=f"firebar_{n}")
    ledge(g, row, max(2, col - 2), min(21, col + 6))
    top_row = row
    # The last two: the locked cannon shoots the riders into the big one, which throws them past the
    # top marker; they come down beside the Wizard.
    o("cannon", 1048, (top_row - 1) * CELL + 8, "Instances", label="cannon_10")
    o("cannon", 1048, (top_row - 5) * CELL + 8, "Instances", label="cannon_1")
    ledge(g, top_row, col, 17)
    # the Wizard's floor: stone under him, a one-way floor where the riders come down
    ledge(g, ARENA, 2, 14, "#")
    ledge(g, ARENA + 1, 2, 14, "#")
    ledge(g, ARENA, 15, 21, "=")
    o("cam_final_maxY", px(14), px(TOP_MARKER), "Instances",
      image_xscale=6.0, image_yscale=float(top_row - TOP_MARKER))
    # the shaft blows up around the last shot as it passes
    for k, r in enumerate(range(ARENA + 6, top_row - 4, 7)):
        o("final_explosion", px(4 if k % 2 else 20) + 32, px(r), "Instances_Over")
    o("wiz_glass", 192, px(ARENA) - 256, "Instances")
    o("wizard_final", 256, px(ARENA) - 1, "Instances")
    o("final_nuke", 256, px(ARENA) - 1, "Instances_Over")
    o("lava", 0, px(H) - 128, "Instances_Over", image_xscale=float(W), label="lava")
    o("spike", px(2), px(ARENA) - 64, "Instances", label="face_left")
    if b_side:
        o("spike", px(21), px(ARENA) - 64, "Instances", label="reverse_facing")
    g[start[1]][start[0]] = "@"
    return "\n".join("".join(r) for r in g), objs


def final_room(name, b_side):
    layout, objs = climb(b_side)
    return {
        "layout": layout, "tileset": "tst_tower", "deco_tileset": "tst_city_deco", "bg": "bg_tower",
        "side": "revenge" if b_side else "campaign", "objects": objs, "drops": [],
        "bgm": "bgm_finale", "act": "THE WIZARD'S TOWER" if not b_side else "THE ZIREZA'V TOWER",
        "elements": climb_elements(b_side),
    }


def climb_elements(b_side):
    """Heights, not frames: 60 a row of climb. TV cues and a few stray fireballs across the shaft."""
    e = []
    for t, spr in ((300, "spr_tv_wizard_intro2"), (6000, "spr_tv_wizard_huh"), (15000, "spr_tv_wizard_freak")):
        e.append({"x": 0, "y": 0, "cx": 1460, "timestamp": t, "row": 4, "ind": 2, "spr_change": spr})
    for t, y in ((3000, 25000), (9000, 19200), (18000, 9600)) + (((12000, 16000),) if b_side else ()):
        e.append({"x": 1600, "y": y, "cx": 1500, "timestamp": t, "row": 5, "ind": 2, "hspd": -9})
    e.append({"x": 0, "y": 0, "cx": 1520, "timestamp": 24000, "row": 6, "ind": 0, "snd": "voice_wizard_laugh"})
    return e


# ---- the rooftop run --------------------------------------------------------------------------

SCROLL_W = 76  # the city backdrop's skylines reach across a room this wide
SCROLL_H = 17


def scroll_room(b_side):
    """Rooftops in the rain going down toward the tower: one-cell gaps, a spring and a free cannon; coins
    that never expire; a marker on the last roof wins the run."""
    rows = [[" "] * SCROLL_W for _ in range(SCROLL_H)]
    heights = []
    c, h = 0, 13
    # every roof one row lower than the last or level: the view will not wait for a climb
    pattern = [13, 14, 14, 14, 15]
    k = 0
    while c < SCROLL_W:
        run = 10 if c < 20 else 8
        for i in range(run):
            if c + i < SCROLL_W:
                heights.append((c + i, h))
        c += run
        if c < SCROLL_W - 20:
            heights.append((c, None))   # a one-cell gap
            c += 1
        h = pattern[min(k, len(pattern) - 1)]
        k += 1
    for col, top in heights:
        if top is None:
            continue
        for r in range(top, SCROLL_H):
            rows[r][col] = "%"
    for r in range(SCROLL_H):
        rows[r][0] = "%"
    rows[12][3] = "@"
    objs = []
    o = lambda kind, x, y, layer="Instances", **props: objs.append(
        {"kind": kind, "x": x, "y": y, "layer": layer, "props": props})
    tops = dict(heights)
    gaps = [col for col, top in heights if top is None]
    for n, col in enumerate(range(8, SCROLL_W - 8, 2)):
        top = tops.get(col)
        if top is None or n >= 25:
            continue
        o("coin", px(col) + 32, px(top - 2), "Instances", label="infinite,side_a_only" if n == 24 else "infinite")
    # spikes down in the gaps, waiting for a missed jump
    for i, col in enumerate(gaps[:5]):
        o("spike", px(col), px(SCROLL_H - 1), "Instances", label="face_left" if i != 4 else "face_left,side_b_only")
    if len(gaps) > 5:
        o("spike", px(gaps[5]), px(SCROLL_H - 1), "Instances", label="side_b_only")
    if b_side:
        o("spike", px(gaps[-1]), px(SCROLL_H - 1), "Instances", label="side_b_only")
    o("spring", px(22) + 32, px(tops.get(22) or 12) - 1, "Instances", label="launch_1")
    o("cannon", px(44) + 40, px((tops.get(44) or 12) - 1) + 8, "Instances", label="cannon_1")
    # clouds that ride their paths high over the roofs
    o("cloudboy", px(50), px(7), "Instances", label="follower_1")
    o("cloudboy", px(58), px(6), "Instances", label="follower_2")
    last = SCROLL_W - 6
    o("winstage", px(last), px((tops.get(last) or 12) - 3), "Instances", image_xscale=4.0, image_yscale=3.0)
    return {
        "layout": "\n".join("".join(r) for r in rows), "tileset": "tst_city", "deco_tileset": "tst_city_deco",
        "bg": "bg_sunset" if b_side else "bg_city", "side": "revenge" if b_side else "campaign",
        "objects": objs, "drops": [], "bgm": "bgm_finale", "act": "FINAL ROUND" if not b_side else "ZIREZA'V OVORARI",
        "barrier_left": 704, "barrier_right": 704,
    }


def ending_room():
    """The short wait after the white-out: the screen stays white, then the ending plays."""
    return {
        "type": "map", "orientation": "orthogonal", "renderorder": "right-down", "width": 30, "height": 17,
        "tilewidth": CELL, "tileheight": CELL, "properties": [], "tilesets": [],
        "layers": [
            {"type": "imagelayer", "name": "Background", "visible": True,
             "properties": [{"name": "colour", "type": "color", "value": "#ffffffff"}]},
            {"type": "objectgroup", "name": "Instances", "visible": True,
             "objects": [{"id": 1, "type": "final_ending", "x": 0, "y": 0, "properties": []}]},
        ],
    }


if __name__ == "__main__":
    # rm_final_ending is not a round: written here, beside the rounds round_rooms.py writes.
    import json
    import os
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(root, "rooms", "rm_final_ending.json"), "w") as f:
        json.dump(ending_room(), f, indent=1)
        f.write("\n")


ROUNDS = {
    "rm_final_scroll": scroll_room(False),
    "rm_final_scroll_b": scroll_room(True),
    "rm_final": final_room("rm_final", False),
    "rm_final_b": final_room("rm_final_b", True),
}
