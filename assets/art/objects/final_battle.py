"""The top of the final climb: the tower walls that hold the camera, the Wizard in his glass case
with every face of the battle, the nuke with its rider, and the TV's turn of the Wizard."""
import importlib.util
import math
import os
import random

from PIL import Image

import artkit
import _rig
from artkit import canvas, disc, rgb
from _looks import DURODOD, RIVOLD

_spec = importlib.util.spec_from_file_location(
    "tv_wizard_final", os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tv", "wizard.py"))
tvw = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(tvw)

TOWER, TOWER_DARK, TOWER_LIGHT = rgb("6a4aa8"), rgb("3e2a6e"), rgb("9a7ad8")
MORTAR = rgb("2e1f52")
GLASS, GLASS_LIGHT, GLASS_DARK = rgb("8cd8ff", 110), rgb("e8f8ff", 200), rgb("4a8ab8", 160)
BRASS, BRASS_DARK = rgb("d8a840"), rgb("8a6420")
NUKE, NUKE_LIGHT, NUKE_DARK = rgb("5a6a48"), rgb("7e9066"), rgb("3a4630")
HAZARD, HAZARD_DARK = rgb("ffd83a"), rgb("1c1426")
BOIL = rgb("e8584a")


def tower_wall(right):
    """32 x 64 art px of the tower's purple stone, its lit edge toward the middle of the shaft."""
    img, d = canvas(32, 64)
    d.rectangle([0, 0, 31, 63], fill=MORTAR)
    rng = random.Random(4136 + right)
    for row, y in enumerate(range(0, 64, 8)):
        off = 0 if row % 2 else 8
        for x in range(-off, 32, 16):
            d.rectangle([max(x, 0) + 1, y + 1, min(x + 15, 31) - 1, y + 6], fill=TOWER)
            d.line([max(x, 0) + 1, y + 1, min(x + 15, 31) - 1, y + 1], fill=TOWER_LIGHT)
            if rng.random() < 0.35:
                cx = rng.randint(max(x, 0) + 3, max(min(x + 12, 29), max(x, 0) + 3))
                d.point((cx, y + 4), fill=TOWER_DARK)
    edge = 31 if not right else 0
    d.line([edge, 0, edge, 63], fill=TOWER_LIGHT)
    d.line([31 - edge, 0, 31 - edge, 63], fill=TOWER_DARK)
    return artkit.outline(img)


def glass(broken):
    """The case: a brass frame around a pane; broken, only jagged teeth stay in the frame."""
    img, d = canvas(32, 64)
    if not broken:
        d.rectangle([2, 2, 29, 61], fill=GLASS)
        for k in range(3):
            d.line([6 + 3 * k, 8, 18 + 3 * k, 30], fill=GLASS_LIGHT)
        d.line([24, 40, 27, 46], fill=GLASS_LIGHT)
    else:
        for x0, y0, x1, y1, x2, y2 in ((2, 2, 12, 2, 2, 14), (20, 2, 29, 2, 29, 10), (2, 50, 2, 61, 10, 61),
                                       (22, 61, 29, 61, 29, 54), (2, 28, 7, 32, 2, 36)):
            d.polygon([(x0, y0), (x1, y1), (x2, y2)], fill=GLASS_DARK)
    d.rectangle([0, 0, 31, 1], fill=BRASS)
    d.rectangle([0, 62, 31, 63], fill=BRASS)
    d.rectangle([0, 0, 1, 63], fill=BRASS)
    d.rectangle([30, 0, 31, 63], fill=BRASS_DARK)
    return artkit.outline(img)


def glass_shards(n=10):
    out = []
    rng = random.Random(5151)
    for i in range(n):
        img, d = canvas(8, 8)
        pts = [(rng.randint(0, 3), rng.randint(0, 3)), (rng.randint(4, 7), rng.randint(0, 4)),
               (rng.randint(2, 6), rng.randint(5, 7))]
        d.polygon(pts, fill=GLASS_DARK if i % 3 == 0 else rgb("8cd8ff", 200))
        d.point(pts[0], fill=GLASS_LIGHT)
        out.append(img)
    return out


def wizard_body(pose, k=0.0, boil=False, tilt=0):
    """The TV bust standing on a long robe: 64 x 80 art px, feet at the bottom."""
    bust = tvw.wizard(pose, k).copy()
    if boil:
        px = bust.load()
        for y in range(bust.height):
            for x in range(bust.width):
                if px[x, y][:3] in (tvw.SKIN[:3], tvw.SKIN_DARK[:3]):
                    px[x, y] = BOIL if px[x, y][:3] == tvw.SKIN[:3] else artkit.shift(BOIL, -0.3)
    img, d = canvas(64, 80)
    x = tvw.CX + pose.dx
    d.polygon([(x - 20, 44), (x + 20, 44), (x + 24, 79), (x - 24, 79)], fill=tvw.ROBE)
    d.polygon([(x - 20, 44), (x - 14, 44), (x - 16, 79), (x - 24, 79)], fill=tvw.ROBE_DARK)
    d.line([x + 2, 46, x + 4, 78], fill=tvw.ROBE_LIGHT)
    for sx, sy in ((x - 9, 55), (x + 11, 62), (x - 3, 71), (x + 15, 74)):
        d.point((sx, sy), fill=tvw.STAR)
    img = artkit.outline(img)
    img = artkit.paste(img, bust, 0, 0)
    if tilt:
        img = img.rotate(tilt, resample=Image.NEAREST, center=(32, 79))
    return img


def wizard_idle(n=6):
    P = tvw.Pose
    return [wizard_body(P(head_dy=i % 2, mouth="grin", eyes="shut", brows="high", arms="rub"), i / n) for i in range(n)]


def wizard_look(n=6):
    P = tvw.Pose
    out = []
    for i in range(n):
        if i < 2:
            out.append(wizard_body(P(head_dx=-2 + i, mouth="grin", eyes="sly", arms="rub"), i / n))
        else:
            out.append(wizard_body(P(head_dy=-1, mouth="o", eyes="wide", brows="high", arms="down"), i / n))
    return out


def wizard_boil(n=6):
    P = tvw.Pose
    return [wizard_body(P(dx=(-1, 1, 0)[i % 3], mouth="grit", eyes="wide", brows="low", arms="up", hat_lean=i % 2),
                        i / n, boil=True) for i in range(n)]


def wizard_ow(n=5):
    P = tvw.Pose
    shakes = ((-2, 0), (2, 1), (-1, 1), (1, 0), (0, 2))
    return [wizard_body(P(dx=shakes[i][0], dy=shakes[i][1], mouth="wail" if i % 2 else "grit", eyes="pain",
                          brows="sad", arms="up" if i % 2 else "down", hat_lean=-3 + i, singed=i >= 2), i / n)
            for i in range(n)]


def wizard_dead():
    P = tvw.Pose
    return [wizard_body(P(dy=2, mouth="o", eyes="lids", brows="sad", arms="down", hat_lean=-4, singed=True), 0, tilt=6)]


def wizard_ohgod(n=4):
    P = tvw.Pose
    return [wizard_body(P(head_dy=-2, mouth="wail", eyes="wide", brows="sad", arms="up", singed=True, sweat=True),
                        i / n, tilt=(-2, 0, 2, 0)[i]) for i in range(n)]


def wizard_noo(n=6):
    P = tvw.Pose
    return [wizard_body(P(dx=(-2, 2, -1, 1, -2, 2)[i], mouth="wail", eyes="dart", brows="sad", arms="up",
                          hat_lean=(i % 3) - 1, singed=True, sweat=True), i / n) for i in range(n)]


def nuke(k):
    """Nose down, fins up, 40 x 96 art px; the canvas leaves room above for the rider."""
    img, d = canvas(40, 96)
    top = 40
    d.polygon([(6, top), (2, top - 8), (12, top + 2)], fill=NUKE_DARK)
    d.polygon([(34, top), (38, top - 8), (28, top + 2)], fill=NUKE_DARK)
    d.rectangle([16, top - 8, 24, top + 2], fill=NUKE_DARK)
    d.ellipse([6, top, 34, 95], fill=NUKE)
    d.rectangle([6, top + 6, 34, 78], fill=NUKE)
    d.line([10, top + 4, 10, 84], fill=NUKE_LIGHT)
    d.rectangle([6, top + 14, 34, top + 18], fill=HAZARD)
    for x in range(6, 34, 6):
        d.polygon([(x, top + 18), (x + 3, top + 14), (x + 6, top + 14), (x + 3, top + 18)], fill=HAZARD_DARK)
    disc(d, 20, top + 32, 7, HAZARD)
    for a in (90, 210, 330):
        r = math.radians(a + 20 * k)
        d.polygon([(20, top + 32), (20 + 7 * math.cos(r - 0.5), top + 32 - 7 * math.sin(r - 0.5)),
                   (20 + 7 * math.cos(r + 0.5), top + 32 - 7 * math.sin(r + 0.5))], fill=HAZARD_DARK)
    disc(d, 20, top + 32, 1, HAZARD)
    return artkit.outline(img)


def rider(look, k):
    """The partner hugging the fins, hair streaming up."""
    pose = _rig.Pose(lean=10, legs=(60, 20, -50, -20), arms=(150 + 10 * (k % 2), 120, -150, -120),
                     eyes="wide", mouth="open")
    body = _rig.draw(look, pose)
    img, _ = canvas(40, 96)
    return artkit.paste(img, body, 4, 12)


def tv_turn(n=6):
    P = tvw.Pose
    out = []
    for i in range(n):
        if i < 3:
            out.append(tvw.wizard(P(head_dx=-3 + i, mouth="grin", eyes="shut", brows="high", arms="rub"), i / n))
        else:
            out.append(tvw.wizard(P(head_dy=-1, mouth="o", eyes="wide", brows="high", arms="down"), i / n))
    return out


def tv_boil(n=4):
    P = tvw.Pose
    return [tvw.wizard(P(dx=(-1, 1, 0, 1)[i], mouth="grit", eyes="wide", brows="low", arms="up", hat_lean=i % 2),
                       i / n) for i in range(n)]


def build(art):
    box = dict(scale=4, origin=(0, 0), mask="box", fps=1, trim=False, sheet="final_battle")
    art.sprite("spr_tower_wall_left", [tower_wall(False)], **box)
    art.sprite("spr_tower_wall_right", [tower_wall(True)], **box)
    art.sprite("spr_wiz_glass", [glass(False), glass(True)], **box)
    art.sprite("spr_wiz_glass_shards", glass_shards(), scale=4, origin="center", mask="none", fps=1,
               sheet="final_battle")
    wiz = dict(scale=4, origin="feet", mask="box", trim=False, sheet="final_battle")
    art.sprite("spr_wizard_final", wizard_idle(), fps=6, **wiz)
    art.sprite("spr_wizard_final_look", wizard_look(), fps=8, **wiz)
    art.sprite("spr_wizard_final_look_boil", wizard_boil(), fps=12, **wiz)
    art.sprite("spr_wizard_final_ow", wizard_ow(), fps=1, **wiz)
    art.sprite("spr_wizard_final_dead", wizard_dead(), fps=1, **wiz)
    art.sprite("spr_wizard_final_ohgod", wizard_ohgod(), fps=8, **wiz)
    art.sprite("spr_wizard_final_noo", wizard_noo(), fps=14, **wiz)
    nk = dict(scale=4, origin="feet", mask="box", trim=False, sheet="final_battle")
    art.sprite("spr_final_nuke", [nuke(k) for k in range(4)], fps=8, **nk)
    art.sprite("spr_final_nuke_rivold", [rider(RIVOLD, k) for k in range(4)], fps=8,
               **{**nk, "mask": "none"})
    art.sprite("spr_final_nuke_durodod", [rider(DURODOD, k) for k in range(4)], fps=8,
               **{**nk, "mask": "none"})
    tv = dict(scale=tvw.SCALE, origin=(0, 0), mask="none", group="default", sheet="wizard")
    art.sprite("spr_tv_wizard_huh_turn", tv_turn(), fps=8, **tv)
    art.sprite("spr_tv_wizard_huh_turn_boil", tv_boil(), fps=10, **tv)
