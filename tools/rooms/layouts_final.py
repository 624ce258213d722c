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
# The roofs, left to right: (first column, last column, top row). Between them one-cell gaps, and
# three streets too wide for a plain jump, each with its own way over: the cannon that slides
# across the first, a cloud that ferries over the second, a cloud that circles over the third.
# Every roof is level with the last or lower, so the run always reads as going down toward the tower.
ROOFS = [(0, 9, 13), (11, 20, 13), (22, 29, 14), (31, 38, 14), (45, 52, 14), (59, 64, 15), (69, 75, 15)]
CANNON_RAIL = (38, 45)   # the cannon slides between these columns' middles, over the first street
# A cloud's top is where its rider stands; its body hangs 75 px under that, so the clouds ride
# high enough over the roofs for the hero to walk under them and jump on.
FERRY = (51, 60, 12 * 64 + 32)           # the first cloud's ends (its middle's columns) and its top
LOOP = (63 * 64, 70 * 64, 10 * 64, 13 * 64 + 32)  # the second cloud's circuit: left, right, top, bottom


CANNON_RAIL_ROW = 14      # the top row of the roofs either side of the cannon's street


def rail_y():
    """Where the cannon sits on its rail: level with a cannon standing on those roofs."""
    return px(CANNON_RAIL_ROW - 1) + 8


def scroll_paths():
    """The rooftop's three moving pieces, in room pixels (see assets/data/paths.json)."""
    c0, c1 = CANNON_RAIL
    f0, f1, fy = FERRY
    l0, l1, t, b = LOOP
    return [
        # starts at its far end (the room's settings put it there) and slides back toward the hero
        {"name": "pth_22", "closed": False, "smooth": False, "precision": 4, "speed": 0.007,
         "points": [[px(c0) + 40, rail_y()], [px(c1) + 40, rail_y()]]},
        # round and round over the third street, through the coins above it
        {"name": "pth_23", "closed": True, "smooth": True, "precision": 4, "speed": 0.0021,
         "points": [[l0, b], [l0, t], [l1, t], [l1, b]]},
        # back and forth over the second street, from over one roof's end to over the next one's
        {"name": "pth_25", "closed": False, "smooth": False, "precision": 4, "speed": 0.0055,
         "points": [[px(f0), fy], [px(f1), fy]]},
    ]


def scroll_room(b_side):
    """Rooftops in the rain going down toward the tower: one-cell gaps, a spring, three wide streets
    (the cannon, the ferry cloud, the circling cloud); coins that never expire; a marker on the last
    roof wins the run."""
    rows = [[" "] * SCROLL_W for _ in range(SCROLL_H)]
    tops = {}
    for c0, c1, top in ROOFS:
        for col in range(c0, c1 + 1):
            tops[col] = top
            for r in range(top, SCROLL_H):
                rows[r][col] = "%"
    for r in range(SCROLL_H):
        rows[r][0] = "%"
    rows[12][3] = "@"
    objs = []
    o = lambda kind, x, y, layer="Instances", **props: objs.append(
        {"kind": kind, "x": x, "y": y, "layer": layer, "props": props})
    # 25 coins: a trail over the roofs, an arc high over the first street for a well-timed shot,
    # and three on the circling cloud's top run; the last of those is side A's alone
    coins = [(col, tops[col] - 2) for col in range(6, 37, 2) if col in tops and col != 22]
    coins += [(40, 7), (41, 6), (42, 6), (43, 7)]
    coins += [(47, 12), (49, 11), (51, 12), (60, 12), (61, 13)]
    coins += [(65, 9), (66, 9), (67, 9)]
    assert len(coins) == 25, len(coins)
    for n, (col, r) in enumerate(coins):
        o("coin", px(col) + 32, px(r), "Instances", label="infinite,side_a_only" if n == 24 else "infinite")
    # spikes down in every gap and across every street's floor, waiting for a missed jump (a fall
    # there must end the life: the view would carry a hero falling at its edge on and on)
    labels = {10: "face_left", 21: "face_left", 30: "face_left", 41: "face_left"}
    for col in range(1, SCROLL_W):
        if col not in tops:
            o("spike", px(col), px(SCROLL_H - 1), "Instances", **({"label": labels[col]} if col in labels else {}))
    # side B: spikes up on three roofs, to be hopped over on the run (one where the ferry sets down)
    o("spike", px(49), px(tops[49] - 1), "Instances", label="face_left,side_b_only")
    o("spike", px(60), px(tops[60] - 1), "Instances", label="side_b_only")
    if b_side:
        o("spike", px(35), px(tops[35] - 1), "Instances", label="side_b_only")
    o("spring", px(22) + 32, px(tops[22]) - 1, "Instances", label="launch_1")
    # the cannon waits at its rail's far end until the view reaches it (the path takes it from there)
    o("cannon", px(CANNON_RAIL[1]) + 40, rail_y(), "Instances", label="cannon_1")
    # the clouds start where their paths begin
    o("cloudboy", px(FERRY[0]), FERRY[2], "Instances", label="follower_1")
    o("cloudboy", LOOP[0], LOOP[3], "Instances", label="follower_2")
    last = SCROLL_W - 6
    o("winstage", px(last), px(tops[last] - 3), "Instances", image_xscale=4.0, image_yscale=3.0)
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


def write_scroll_paths(paths_file):
    """Puts the rooftop's paths into the shared paths file: each replaces its old entry in place, or
    goes at the end; every other entry is left as it is."""
    import json
    with open(paths_file) as f:
        data = json.load(f)
    have = {p["name"]: i for i, p in enumerate(data["paths"])}
    for p in scroll_paths():
        if p["name"] in have:
            data["paths"][have[p["name"]]] = p
        else:
            data["paths"].append(p)
    with open(paths_file, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    # rm_final_ending is not a round: written here, beside the rounds round_rooms.py writes; so are
    # the rooftop's paths.
    import json
    import os
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(root, "rooms", "rm_final_ending.json"), "w") as f:
        json.dump(ending_room(), f, indent=1)
        f.write("\n")
    write_scroll_paths(os.path.join(root, "assets", "data", "paths.json"))


ROUNDS = {
    "rm_final_scroll": scroll_room(False),
    "rm_final_scroll_b": scroll_room(True),
    "rm_final": final_room("rm_final", False),
    "rm_final_b": final_room("rm_final_b", True),
}
