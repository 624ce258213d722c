"""The seven tutorial rooms (legend in round_rooms.py). Each teaches one thing of the game and is
left when it is learned: the first three by walking into the exit zone (`winstage`) at the far
end, the next three by using up their ZOKs, the last by breaking the Wizard's cut-out, which
appears once the player has raised a shield.

Besides the layout each room places its hint signs (`controls`; the frame is the picture of
assets/art/ui/tutorial.py), its prompts (`tutorial_text`, drawn at the top of the view) and the
zones that choose between them (`tutorial_trigger`), its floor triggers (`trigger`) and the
demonstrator (`tutorial_ghost`, replaying ghosts/tutorial/<room>.json). Values such as sign
groups and prompt indices come from the room-settings table through each object's `label`; what a
trigger does is named by its hook there, or by its instance `code` (frontend/tutorial_rooms.h).
"""

SONG = "bgm_city"
ACT = "Tutorial"
O = 0

# Sign pictures (frames of spr_controls).
WALK, JUMP, DJUMP, SPIN, GO, BACK, CROUCH, BACKFLIP, DASH, SLIDE, PICKUP, TOSS, STACK, SHIELD, SETDOWN, SLIME, EXIT = \
    range(17)


def sign(picture, x, y, label=None):
    props = {"image_index": picture}
    if label:
        props["label"] = label
    return {"kind": "controls", "x": x, "y": y, "layer": "Instances_Behind", "props": props}


def zone(kind, c, r, w, h, **props):
    """A trigger or prompt zone over w x h cells from cell (c, r)."""
    return {"kind": kind, "c": c, "r": r, "layer": "Instances",
            "props": dict(image_xscale=float(w), image_yscale=float(h), **props)}


def text(label=None, **props):
    if label:
        props["label"] = label
    return {"kind": "tutorial_text", "x": 0, "y": 0, "layer": "GUI", "props": props}


GHOST = {"kind": "tutorial_ghost", "x": 0, "y": 0, "layer": "Instances_Behind"}


def exit_zone(c, r, w=2, h=3):
    return {"kind": "winstage", "c": c, "r": r, "layer": "Instances",
            "props": {"image_xscale": float(w), "image_yscale": float(h)}}


def room(layout, objects, drops=()):
    return {"bgm": SONG, "act": ACT, "layout": layout, "drops": list(drops), "objects": objects}


ROUNDS = {
    # Walking and jumping: a step to hop, a wall too tall for one jump, then the spin by a crate,
    # and the way out. The first floor trigger on top of the wall swaps the jump signs for the spin
    # sign; the second, past the crate, leaves only the way-out sign.
    "rm_tutorial_1": room(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#              ####          #
#              ####          #
#     ##       ####          #
# @  ##   ,    ####      *   #
##############################
##############################
##############################
##############################
##############################
""", [
        GHOST,
        sign(WALK, 260, 520, "sign_g0"), sign(JUMP, 470, 500, "sign_g0"), sign(DJUMP, 930, 440, "sign_g0"),
        sign(SPIN, 1380, 520, "sign_g1_out"), sign(EXIT, 1690, 560, "sign_g2_out"),
        zone("trigger", 15, 9, 4, 1, label="trigger_1"),
        zone("trigger", 24, 6, 1, 8, label="trigger_2"),
        zone("tutorial_trigger", 15, 4, 14, 10, label="prompt_2"),
        text("prompt_1"), text("prompt_3"),
        {"kind": "crate_128", "c": 21, "r": 12, "layer": "Instances"},
        exit_zone(27, 11),
    ]),

    # Crouching and the backflip: a ledge four blocks up, the exit on top of it.
    "rm_tutorial_2": room(r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                #######
#                #######
#                #######
# @    ,   *     #######
########################
########################
########################
########################
########################
""", [
        GHOST,
        sign(CROUCH, 420, 560), sign(BACKFLIP, 820, 480), sign(EXIT, 1250, 430),
        text(),
        exit_zone(19, 7),
    ]),

    # The air dash over a gap too wide to jump, then the slide along the far floor. Landing on the
    # far side swaps the dash signs for the slide sign and sends the demonstrator away.
    "rm_tutorial_3": room(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
# @    ,          *          #
#########      ##############
#########      ##############
#########      ##############
#########      ##############
##############################
##############################
##############################
""", [
        GHOST,
        sign(JUMP, 220, 560, "sign_g0"), sign(DJUMP, 470, 470, "sign_g0"), sign(DASH, 760, 420, "sign_g0"),
        sign(SLIDE, 1400, 560, "sign_g1_out"),
        zone("trigger", 16, 11, 3, 1, label="trigger_1"),
        zone("tutorial_trigger", 15, 4, 14, 8, label="prompt_1"),
        text(), text("prompt_1"),
        exit_zone(27, 9),
    ]),

    # Carrying: a ZOK at a time, picked up by touching it and spun down into the pipe. The toss
    # sign comes up once the player reaches the pipe.
    "rm_tutorial_4": room(r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#  E                   #
# @ ,    D    *   A    #
##########0~~~##########
##########    ##########
##########    ##########
##########    ##########
########################
""", [
        GHOST,
        sign(PICKUP, 420, 560), sign(TOSS, 770, 520, "sign_g0_out"),
        zone("trigger", 9, 12, 6, 2, code="tutorial_4_trigger_1"),
        text(),
    ], drops=[(0, "D", O, 0), (420, "E", O, 0), (840, "A", O, 0)]),

    # Setting down, and slime: a ZOK set down gently stays where it is put, and slime orbs along
    # the way give a carried ZOK more time.
    "rm_tutorial_5": room(r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
# @  D  ,   E     *    #
##################0~~~##
##################    ##
##################    ##
##################    ##
########################
""", [
        GHOST,
        sign(SETDOWN, 360, 560), sign(SLIME, 960, 540),
        zone("tutorial_trigger", 9, 8, 8, 6, string_index=1),
        text(), text(string_index=1),
    ] + [{"kind": "orb", "x": 640 + 96 * k, "y": 800, "layer": "Instances"} for k in range(4)],
        drops=[(0, "D", O, 0), (480, "E", O, 0)]),

    # Stacking: three ZOKs of one colour land close together, to be carried as one stack and
    # tossed in one after another for a combo; then three more.
    "rm_tutorial_6": room(r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
# @ ,  DEF     *       #
##################0~~~##
##################    ##
##################    ##
##################    ##
########################
""", [
        GHOST,
        sign(STACK, 500, 540), sign(TOSS, 1170, 520),
        text(),
    ], drops=[(0, "D", O, 2), (60, "E", O, 2), (120, "F", O, 2), (720, "D", O, 2), (780, "E", O, 2),
              (840, "F", O, 2)]),

    # The shield: the meter starts one point short of full, the slime orbs fill it, special raises
    # the shield, and the Wizard's cardboard cut-out then appears at the left to be spun apart.
    "rm_tutorial_7": room(r"""
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#                      #
#   ,        *       @ #
########################
########################
########################
########################
########################
""", [
        GHOST,
        sign(SLIME, 1000, 540), sign(SHIELD, 640, 500), sign(SPIN, 300, 520),
        text(), text("prompt_1"),
    ] + [{"kind": "orb", "x": 1180 - 96 * k, "y": 840, "layer": "Instances"} for k in range(6)]),
}
