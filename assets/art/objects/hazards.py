"""The hazards: the city's spikes, buzzsaw (its frames get bloodier), barbed wire, fire bar, landmine
and lava, and the Wizard's fireball, knife with its warning marker, and lightning bolt.

Drawn in the city's steel and brick colours; the later worlds repaint the placed ones (see
docs/hazards.md). Cells are 16x16 art pixels (one 64-px block)."""
import math
import random

import artkit
from artkit import canvas, disc, rgb, thick_line

STEEL, STEEL_DARK, STEEL_LIGHT = rgb("8a94a8"), rgb("4e566a"), rgb("d8e0ec")
RUST = rgb("8a4a2a")
BLOOD, BLOOD_DARK = rgb("c8202a"), rgb("7a1018")
FIRE_OUT, FIRE_MID, FIRE_IN, FIRE_CORE = rgb("c8301a"), rgb("f07818"), rgb("ffc828"), rgb("fff4b0")
LAVA, LAVA_DARK, LAVA_DEEP, LAVA_LIGHT = rgb("e8501a"), rgb("a82810"), rgb("701808"), rgb("ffb030")
MINE, MINE_DARK, MINE_LIGHT = rgb("5a6a3a"), rgb("38442a"), rgb("8a9a5a")
LED_OFF, LED_ON = rgb("5a1a1a"), rgb("ff3838")
WIRE, WIRE_DARK = rgb("a8acb8"), rgb("5a5e6a")
SPARK = rgb("fff060")
BOLT, BOLT_EDGE = rgb("ffffff"), rgb("a8d8ff")
WARN, WARN_DARK = rgb("ffd828"), rgb("c82020")
BLADE, BLADE_DARK, HANDLE = rgb("e0e6f0"), rgb("8890a0"), rgb("6a3a1a")
BRICK, BRICK_DARK = rgb("8a3a2e"), rgb("5a2420")

S = 4
SHEET = "hazards"


def spike():
    """Three steel points on a riveted base, filling one cell."""
    img, d = canvas(16, 16)
    d.rectangle([0, 11, 15, 15], fill=STEEL_DARK)
    d.line([0, 11, 15, 11], fill=STEEL)
    for x in (2, 13):
        d.point((x, 13), fill=STEEL_LIGHT)
    for cx in (2.5, 7.5, 12.5):
        d.polygon([(cx - 2.5, 11), (cx + 2.5, 11), (cx, 1)], fill=STEEL)
        d.line([(cx, 2), (cx - 1, 10)], fill=STEEL_LIGHT)
    return artkit.outline(img)


def saw(blood):
    """A 32-px toothed disc; blood 0 (clean) to 3 (red all over)."""
    img, d = canvas(32, 32)
    c = 15.5
    teeth = []
    for k in range(24):
        a = k * math.pi / 12
        r = 15.5 if k % 2 == 0 else 12.5
        teeth.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(teeth, fill=STEEL)
    disc(d, c, c, 11, STEEL_LIGHT)
    disc(d, c, c, 9, STEEL)
    for k in range(3):
        a = k * 2 * math.pi / 3
        d.line([(c + 3 * math.cos(a), c + 3 * math.sin(a)), (c + 9 * math.cos(a), c + 9 * math.sin(a))],
               fill=STEEL_DARK, width=2)
    disc(d, c, c, 3, STEEL_DARK)
    disc(d, c, c, 1, STEEL_LIGHT)
    rng = random.Random(4132)
    spots = [(rng.uniform(0, 2 * math.pi), rng.uniform(5, 15)) for _ in range(60)]
    for i, (a, r) in enumerate(spots[: blood * 20]):
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        d.point((round(x), round(y)), fill=BLOOD if i % 3 else BLOOD_DARK)
        if blood >= 2 and i % 2 == 0:
            d.point((round(x) + 1, round(y)), fill=BLOOD)
    return artkit.outline(img)


def wire(phase, active, k):
    """One cell of coiled wire on two posts; live wire bristles and sparks."""
    img, d = canvas(16, 12)
    for x in (0, 15):
        d.rectangle([x, 2, x, 11], fill=RUST)
    for i in range(4):
        cx = 2 + i * 4 + (2 if phase else 0)
        d.ellipse([cx - 2, 3, cx + 2, 10], outline=WIRE)
        d.point((cx, 3), fill=WIRE_DARK)
    d.line([0, 6, 15, 6], fill=WIRE_DARK)
    for x in range(1 + phase, 16, 3):
        d.line([x, 5, x + 1, 7], fill=WIRE)
        if active:
            d.line([x, 4, x, 8], fill=STEEL_LIGHT)
    if active:
        rng = random.Random(k * 7 + phase)
        for _ in range(3):
            x, y = rng.randrange(1, 15), rng.randrange(2, 11)
            d.point((x, y), fill=SPARK)
    return artkit.outline(img)


def firebar_block():
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=BRICK)
    for y in (4, 8, 12):
        d.line([0, y, 15, y], fill=BRICK_DARK)
    disc(d, 7.5, 7.5, 3.5, STEEL_DARK)
    disc(d, 7.5, 7.5, 2, STEEL)
    d.point((7, 7), fill=STEEL_LIGHT)
    return artkit.outline(img)


def flame_ball(k, r=5.5):
    """A round flame that flickers over four frames."""
    n = int(2 * r + 2)
    img, d = canvas(n, n)
    c = (n - 1) / 2
    wob = [0, 0.5, 0, -0.5][k % 4]
    disc(d, c, c, r + wob, FIRE_OUT)
    disc(d, c + 0.5 * math.cos(k), c - 0.5, r * 0.72, FIRE_MID)
    disc(d, c, c - 0.5, r * 0.45, FIRE_IN)
    disc(d, c, c, r * 0.2, FIRE_CORE)
    return artkit.outline(img)


def wizard_fireball(k):
    """Flying right: a head of flame with a tail of tongues behind it."""
    img, d = canvas(28, 16)
    for i in range(4):
        x = 2 + i * 3
        h = 3 + i + ((k + i) % 2)
        d.polygon([(x, 8), (x + 6, 8 - h), (x + 6, 8 + h)], fill=FIRE_OUT if i < 2 else FIRE_MID)
    disc(d, 20, 8, 6.5, FIRE_OUT)
    disc(d, 20.5, 8, 5, FIRE_MID)
    disc(d, 21, 7.5 + (k % 2) * 0.5, 3.2, FIRE_IN)
    disc(d, 21.5, 7.5, 1.5, FIRE_CORE)
    return artkit.outline(img)


def landmine(state, k):
    """A flat mine on the floor of its cell: armed (slow light), triggered (fast red), exploded (crater)."""
    img, d = canvas(16, 16)
    if state == "exploded":
        d.polygon([(0, 15), (3, 12), (6, 13), (9, 11), (12, 13), (15, 15)], fill=rgb("3a3040"))
        for x, y in ((4, 13), (8, 12), (11, 13)):
            d.point((x, y), fill=FIRE_MID if k == 0 else rgb("5a4a50"))
        return artkit.outline(img)
    d.rectangle([2, 12, 13, 15], fill=MINE)
    d.rectangle([4, 10, 11, 12], fill=MINE_LIGHT)
    d.line([2, 15, 13, 15], fill=MINE_DARK)
    d.rectangle([7, 9, 8, 10], fill=STEEL)
    lit = (state == "trigger" and k % 2 == 0) or (state == "armed" and k == 0)
    d.point((10, 13), fill=LED_ON if lit else LED_OFF)
    d.point((5, 13), fill=LED_ON if lit else LED_OFF)
    return artkit.outline(img)


def lava_top(k):
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=LAVA)
    for x in range(16):
        h = 2 + round(1.5 * math.sin((x + k * 4) * math.pi / 8))
        d.line([x, 0, x, h], fill=(0, 0, 0, 0))
        d.point((x, h + 1), fill=LAVA_LIGHT)
    for x, y in ((3 + k, 8), (11 - k, 12)):
        d.point((x % 16, y), fill=LAVA_LIGHT)
    return img


def lava_body(deep, k):
    img, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=LAVA_DEEP if deep else LAVA_DARK)
    rng = random.Random(41 + deep)
    for _ in range(5):
        x, y = rng.randrange(16), rng.randrange(16)
        d.point(((x + k) % 16, y), fill=LAVA_DARK if deep else LAVA)
    return img


def lava_gradient():
    """The glow above the lava: from its surface up into nothing."""
    img, d = canvas(16, 40)
    for y in range(40):
        a = int(140 * (y / 39) ** 2)
        d.line([0, y, 15, y], fill=(255, 120, 40, a))
    return img


def knife():
    """Point down."""
    img, d = canvas(6, 20)
    d.rectangle([2, 0, 3, 5], fill=HANDLE)
    d.rectangle([0, 6, 5, 6], fill=STEEL_DARK)
    d.polygon([(1, 7), (4, 7), (4, 16), (2.5, 19), (1, 16)], fill=BLADE)
    d.line([3, 8, 3, 16], fill=BLADE_DARK)
    return artkit.outline(img)


def knife_marker(k):
    """A red warning diamond with the knife's mark; it blinks."""
    img, d = canvas(14, 14)
    d.polygon([(6.5, 0), (13, 6.5), (6.5, 13), (0, 6.5)], fill=WARN_DARK if k == 0 else WARN)
    d.polygon([(6.5, 2), (11, 6.5), (6.5, 11), (2, 6.5)], fill=WARN if k == 0 else WARN_DARK)
    d.line([6, 3, 6, 8], fill=artkit.OUTLINE, width=2)
    d.rectangle([6, 10, 7, 11], fill=artkit.OUTLINE)
    return artkit.outline(img)


def bolt(k, h=270):
    """A jagged bolt from the top of the view to its foot; three flickering shapes."""
    img, d = canvas(32, h)
    rng = random.Random(91 + k)
    x, pts = 16.0, []
    for y in range(0, h, 12):
        pts.append((x, y))
        x = min(26.0, max(6.0, x + rng.uniform(-5, 5)))
    pts.append((16, h - 1))
    for a, b in zip(pts, pts[1:]):
        thick_line(d, a, b, 5, BOLT_EDGE)
    for a, b in zip(pts, pts[1:]):
        thick_line(d, a, b, 2, BOLT)
    for i in range(1, len(pts) - 1, 4):
        ax, ay = pts[i]
        d.line([(ax, ay), (ax + rng.choice((-6, 6)), ay + 8)], fill=BOLT_EDGE)
    return img


def build(art):
    sp = dict(scale=S, sheet=SHEET)
    art.sprite("spr_spike", [spike()], origin=(0, 0), fps=1, mask="box", bbox=(0, 8, 63, 63), trim=False, **sp)
    art.sprite("spr_buzzsaw", [saw(b) for b in range(4)], origin="center", fps=1, mask="precise", **sp)
    for phase in (0, 1):
        art.sprite(f"spr_barbedwire_{phase}", [wire(phase, False, 0)], origin=(0, 0), fps=1, mask="none",
                   trim=False, **sp)
        art.sprite(f"spr_barbedwire_{phase}_active", [wire(phase, True, k) for k in range(3)], origin=(0, 0),
                   fps=15, mask="none", trim=False, **sp)
    hurt, d = canvas(16, 12)
    d.rectangle([0, 3, 15, 10], fill=WIRE)
    art.sprite("spr_barbedwire_hurt", [hurt], origin=(0, 0), fps=1, mask="box", trim=False, **sp)
    zone, d = canvas(16, 16)
    d.rectangle([0, 0, 15, 15], fill=rgb("301830"))
    art.sprite("spr_pit_zone", [zone], origin=(0, 0), fps=1, mask="box", trim=False, **sp)
    art.sprite("spr_firebar", [firebar_block()], origin=(0, 0), fps=1, mask="box", trim=False, **sp)
    art.sprite("spr_firebar_fireball", [flame_ball(k) for k in range(4)], origin="center", fps=14, mask="precise",
               **sp)
    art.sprite("spr_landmine", [landmine("armed", k) for k in range(2)], origin=(0, 0), fps=2, mask="box",
               trim=False, **sp)
    art.sprite("spr_landmine_trigger", [landmine("trigger", k) for k in range(4)], origin=(0, 0), fps=12,
               mask="box", trim=False, **sp)
    art.sprite("spr_landmine_exploded", [landmine("exploded", k) for k in range(2)], origin=(0, 0), fps=4,
               mask="none", trim=False, **sp)
    art.sprite("spr_lava_top", [lava_top(k) for k in range(4)], origin=(0, 0), fps=6, mask="box",
               bbox=(0, 16, 63, 63), trim=False, **sp)
    art.sprite("spr_lava_bottom", [lava_body(False, k) for k in range(4)], origin=(0, 0), fps=6, mask="none",
               trim=False, **sp)
    art.sprite("spr_lava_bottom_deep", [lava_body(True, k) for k in range(4)], origin=(0, 0), fps=6, mask="none",
               trim=False, **sp)
    art.sprite("spr_lava_gradient", [lava_gradient()], origin=(0, 159), fps=1, mask="none", trim=False, **sp)
    art.sprite("spr_fireball", [wizard_fireball(k) for k in range(4)], origin="center", fps=14, mask="precise", **sp)
    art.sprite("spr_knife", [knife()], origin="center", fps=1, mask="box", **sp)
    art.sprite("spr_knife_indicator", [knife_marker(k) for k in range(2)], origin="center", fps=6, mask="none", **sp)
    art.sprite("spr_lightning", [bolt(k) for k in range(3)], origin=(64, 1079), fps=12, mask="precise",
               trim=False, **sp)
