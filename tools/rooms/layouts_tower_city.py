"""The city's tower event, both sides: three rooms each with the Wizard's tower far behind the
street (legend in round_rooms.py). Winning a room makes every pipe shoot its ZOKs at the tower.

Part 1 brings in the three-colour switch blocks (the switch steps orange -> cyan -> purple), part 2
a pair of platforms riding one loop over the street, part 3 four colours with the lime pipe up
high. Side B is faster throughout, and its last room hangs two fire bars beside the lime pipe.

Drops are (clock step, spot, colour, toss speed class) as in round_layouts.py.

The winning replays: python3 tools/rooms/layouts_tower_city.py <build dir> [room...]
"""
import os
import sys

A_SONG, B_SONG = "bgm_boss", "bgm_boss"
ACT = "ACT I: New York"
O, C, P, L = 0, 1, 2, 3
EVENT = "wizard"

# The tower itself stands far away: the backdrop draws it and puts it in place every frame.
TOWER = {"kind": "tower", "x": 0, "y": 0}


def onoff_steps(left, right, roof):
    """Switch blocks for the raised pipe: an orange bridge from the left floors to its rim, a cyan
    one from the right, a purple roof over it; the switch hangs over the street on the left."""
    objs = [{"kind": "onoff_block", "c": 9, "r": 10}]
    for kind, (c, r, n) in (("onoff_orange", left), ("onoff_cyan", right), ("onoff_purple", roof)):
        objs.append({"kind": kind, "c": c, "r": r, "props": {"image_xscale": float(n)}})
    return objs


# Part 2's two platforms ride pth_10, a loop from the raised pipe's rim out over the right floors.
PLATFORM = {"kind": "movingsemi", "c": 22, "r": 8, "props": {"label": "follower_1", "image_xscale": 2.0}}

ROUNDS = {
    # ROUND 7: the tower rises behind the street. The round-6 pillar with a switch: in orange the
    # bridge from the left floor reaches the cyan pipe's rim, in cyan the bridge on the right.
    "rm_round_7_1": {"bgm": A_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           1~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i  t , Eb   @ /%%%%\ G * h     t   i #
####0~~~########################2~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", "objects": [TOWER] + onoff_steps((15, 9, 2), (21, 9, 2), (16, 6, 4)),
        "drops": [(0, "E", O, 1), (180, "J", C, 1), (360, "G", P, 2), (500, "G", P, 2), (670, "D", O, 2),
                  (840, "F", C, 2), (1010, "J", C, 2), (1180, "E", P, 2), (1350, "F", P, 2), (1520, "E", O, 2)]},

    # Part 2, no card: the pillar has moved to the left, orange waits up on it, and two platforms
    # loop from its rim over the right floors; the switch is still there.
    "rm_round_7_2": {"bgm": A_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           0~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i  h , Eb   @ /%%%%\   * G  b  t   i #
####1~~~########################2~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", "objects": [TOWER, PLATFORM] + onoff_steps((15, 9, 2), (21, 9, 2), (16, 6, 4)),
        "drops": [(0, "E", C, 1), (170, "J", O, 1), (340, "G", P, 2), (500, "J", O, 2), (660, "D", C, 2),
                  (820, "F", P, 2), (960, "F", P, 2), (1120, "E", O, 2), (1280, "G", C, 2), (1440, "J", O, 2),
                  (1600, "E", C, 2)]},

    # Part 3, the Wizard's own round: four colours, lime alone up on the high ledge. The last ZOK is
    # lime, so the round ends in the middle of the street with the tower in view.
    "rm_round_7_3": {"bgm": A_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                      K                       #
#                                              #
#    D                3~~~               F     #
#                                              #
#   ====        ===          ===        ====   #
#                                              #
# i  t  ,E       b @ /%%%%\   *  G   h   t   i #
####0~~~####1~~~########################2~~~####
####    ####    ########################    ####
####    ####    ########################    ####
####    ####    ########################    ####
################################################
""", "objects": [TOWER],
        "drops": [(0, "E", O, 1), (170, "E", C, 1), (340, "K", L, 2), (510, "G", P, 2), (650, "F", P, 2),
                  (820, "K", L, 2), (990, "D", O, 2), (1160, "E", C, 2), (1330, "E", O, 2), (1500, "F", P, 2),
                  (1670, "K", L, 2)]},

    # Side B, part 1: four colours at once around the lime ledge, and the switch blocks.
    "rm_round_b7_1": {"bgm": B_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                      K                       #
#                                              #
#    D                3~~~               F     #
#                                              #
#   ====        ===          ===        ====   #
#                                              #
# i   ,E  h      b @ /%%%%\   *  G   t       i #
####1~~~####0~~~########################2~~~####
####    ####    ########################    ####
####    ####    ########################    ####
####    ####    ########################    ####
################################################
""", "objects": [TOWER] + onoff_steps((20, 9, 2), (26, 9, 2), (21, 6, 4)),
        "drops": [(0, "E", C, 2), (160, "E", O, 2), (320, "K", L, 2), (480, "G", P, 2), (610, "F", P, 2),
                  (770, "K", L, 2), (930, "D", C, 2), (1090, "E", O, 2), (1250, "K", L, 2), (1410, "F", P, 2)]},

    # Side B, part 2: the platforms loop over the right side; purple up high.
    "rm_round_b7_2": {"bgm": B_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                                      #
#                 J                    #
#                                      #
#    D           2~~~            F     #
#                                      #
#   ====    ===        ===      ====   #
#                                      #
# i  t , Eb   @ /%%%%\   * G  h  b   i #
####0~~~########################1~~~####
####    ########################    ####
####    ########################    ####
####    ########################    ####
########################################
""", "objects": [TOWER, PLATFORM],
        "drops": [(0, "E", O, 2), (160, "J", P, 2), (320, "G", C, 2), (450, "G", C, 2), (610, "D", O, 2),
                  (770, "J", P, 2), (930, "F", C, 2), (1090, "E", O, 2), (1250, "J", P, 2), (1410, "G", C, 2),
                  (1570, "E", O, 2)]},

    # Side B, part 3: four colours, fast, with two fire bars turning beside the lime pipe.
    "rm_round_b7_3": {"bgm": B_SONG, "act": ACT, "stage_event": EVENT, "layout": r"""
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                                              #
#                      K                       #
#                                              #
#    D                3~~~               F     #
#                                              #
#   ====        ===          ===        ====   #
#                                              #
# i  h  ,E       b @ /%%%%\   *  G   t   b   i #
####2~~~####1~~~########################0~~~####
####    ####    ########################    ####
####    ####    ########################    ####
####    ####    ########################    ####
################################################
""", "objects": [TOWER, {"kind": "firebar", "c": 19, "r": 2, "props": {"label": "firebar_1"}},
                     {"kind": "firebar", "c": 27, "r": 2, "props": {"label": "firebar_1", "image_xscale": -1.0}}],
        "drops": [(0, "E", P, 2), (150, "E", C, 2), (300, "K", L, 2), (450, "G", O, 2), (570, "F", O, 2),
                  (720, "K", L, 2), (870, "D", P, 2), (1020, "E", C, 2), (1170, "E", P, 2), (1320, "F", O, 2),
                  (1470, "K", L, 2)]},
}

# ---------------------------------------------------------------- the winning replays


def _plans():
    from round_plans import climb, cx, pipe_x, FLOOR
    narrow_rise = ((cx(17), cx(20), 576, climb((cx(12) - 20, cx(14), 704), (cx(14), cx(18), 576))),)
    wide_rise = ((cx(22), cx(25), 576, climb((cx(16) - 20, cx(17), 704), (cx(18) + 20, cx(23), 576))),)
    return {
        "rm_round_7_1": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(17), 576), 2: (pipe_x(32), FLOOR)}, narrow_rise),
        "rm_round_7_2": ({1: (pipe_x(4), FLOOR), 0: (pipe_x(17), 576), 2: (pipe_x(32), FLOOR)}, narrow_rise),
        "rm_round_7_3": ({0: (pipe_x(4), FLOOR), 1: (pipe_x(12), FLOOR), 3: (pipe_x(22), 576), 2: (pipe_x(40), FLOOR)},
                         wide_rise),
        "rm_round_b7_1": ({1: (pipe_x(4), FLOOR), 0: (pipe_x(12), FLOOR), 3: (pipe_x(22), 576), 2: (pipe_x(40), FLOOR)},
                          wide_rise),
        "rm_round_b7_2": ({0: (pipe_x(4), FLOOR), 2: (pipe_x(17), 576), 1: (pipe_x(32), FLOOR)}, narrow_rise),
        "rm_round_b7_3": ({2: (pipe_x(4), FLOOR), 1: (pipe_x(12), FLOOR), 3: (pipe_x(22), 576), 0: (pipe_x(40), FLOOR)},
                          wide_rise),
    }


def main(build, rooms):
    """Records the replays. A tower room counts as won once the last ZOK is in: the third part
    raises `wizard_win`, the others `win`; the barrage that follows needs no input."""
    import replay_builder as rb

    class TowerBuilder(rb.Builder):
        def sim(self, upto):
            return rb.tower_won(super().sim(upto))

    plans = _plans()
    for room in rooms or plans:
        b = TowerBuilder(build, room, "b" if room.startswith("rm_round_b") else "a")
        try:
            b.play(*plans[room])
        except rb.Stuck:
            b.dump(b.f - 60, b.f + 240)
            raise
        st = b.wait_until(lambda s: s["c"]["win"], limit=200, what="the win")
        path = os.path.join(rb.ROOT, "tests", "content", "replays", room + ".txt")
        with open(path, "w") as f:
            f.write(f"# {room}: recorded by tools/rooms/layouts_tower_city.py (seed {rb.SEED}); "
                    f"last ZOK in at frame {st['frame']}, the barrage follows\n")
            f.write(b.text())
        print(room, "last ZOK in at", st["frame"])


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main(sys.argv[1], sys.argv[2:])
