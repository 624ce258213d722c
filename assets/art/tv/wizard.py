"""The Wizard on the partner's TV (512x384, scale 8): his lair, his cut-in (appearing, rubbing his hands,
laughing, gloating), surprised, hurt (with his eyes as a separate overlay so they can blink), and
panicking. Also the warm light laid over the final rooms.

The Wizard is a bust drawn from a few pose numbers, so every picture shares one face."""
import math
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb, thick_line

W, H = 64, 48
SCALE = 8

ROBE = rgb("6a3aa8")
ROBE_LIGHT = rgb("8c5ad0")
ROBE_DARK = rgb("4a2478")
HAT = rgb("5a2e98")
HAT_LIGHT = rgb("7c4cc4")
STAR = rgb("ffd84a")
SKIN = rgb("f0c09a")
SKIN_DARK = rgb("d0987a")
BEARD = rgb("f4f4f8")
BEARD_SHADE = rgb("c8c8d8")
EYE_WHITE = rgb("ffffff")
PUPIL = rgb("1c1426")
MOUTH = rgb("5a1a2a")
TEETH = rgb("fff4d8")
SOOT = rgb("3a3040")
SWEAT = rgb("8cd8ff")

CX = 32          # the Wizard's middle
HEAD_Y = 22      # the middle of his face


class Pose:
    """How the bust is drawn: body offset, head offset, face, arms and hat."""

    def __init__(self, dx=0, dy=0, head_dx=0, head_dy=0, mouth="grin", eyes="sly", brows="low", arms="down",
                 hat_lean=0, singed=False, sweat=False):
        self.dx, self.dy, self.head_dx, self.head_dy = dx, dy, head_dx, head_dy
        self.mouth, self.eyes, self.brows, self.arms = mouth, eyes, brows, arms
        self.hat_lean, self.singed, self.sweat = hat_lean, singed, sweat


def robe(d, p):
    x, y = CX + p.dx, 36 + p.dy
    d.polygon([(x - 20, H), (x - 15, y), (x - 6, y - 4), (x + 6, y - 4), (x + 15, y), (x + 20, H)], fill=ROBE)
    d.polygon([(x - 15, y + 1), (x - 18, H), (x - 13, H)], fill=ROBE_DARK)
    d.line([x - 5, y - 3, x + 5, y - 3], fill=ROBE_LIGHT)
    for sx, sy in ((x - 11, y + 5), (x + 12, y + 8), (x - 7, y + 10)):
        d.point((sx, sy), fill=STAR)


def hand(d, x, y):
    disc(d, round(x), round(y), 2, SKIN)
    d.point((round(x) - 1, round(y) - 1), fill=rgb("ffd8b8"))


def arm(d, p, side, elbow, hand_at):
    sx, sy = CX + p.dx + 13 * side, 37 + p.dy
    thick_line(d, (sx, sy), elbow, 4, ROBE)
    thick_line(d, elbow, hand_at, 4, ROBE_LIGHT)
    hand(d, *hand_at)


def arms(d, p, k):
    """Arm poses: k is the frame's phase (0..1) for the ones that move."""
    x, y = CX + p.dx, 37 + p.dy
    wob = math.sin(2 * math.pi * k)
    if p.arms == "rub":                           # rubbing his hands under the beard
        for side in (-1, 1):
            arm(d, p, side, (x + 14 * side, y + 7), (x + (2 + 2 * wob) * side, y + 5 + wob))
    elif p.arms == "beard":                       # stroking the beard with his right hand
        arm(d, p, -1, (x - 15, y + 8), (x - 9, y + 10))
        arm(d, p, 1, (x + 14, y + 5), (x + 4, HEAD_Y + p.head_dy + 12 + 2 * wob))
    elif p.arms == "up":                          # both hands up by his head
        for side in (-1, 1):
            arm(d, p, side, (x + 19 * side, y - 4), (x + (17 + 2 * wob * side) * side, HEAD_Y + p.head_dy - 4 + wob))
    elif p.arms == "belly":                       # holding his belly while he laughs
        for side in (-1, 1):
            arm(d, p, side, (x + 17 * side, y + 6), (x + 8 * side, y + 8 + wob))


def star(d, x, y, c=STAR):
    d.point((x, y), fill=c)
    for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        d.point((x + ox, y + oy), fill=c)


def hat(d, p):
    hx, hy = CX + p.dx + p.head_dx, HEAD_Y + p.dy + p.head_dy
    lean = p.hat_lean
    brim = hy - 5
    tip = (hx + 8 + lean, hy - 21)                # the crooked tip flops to his left
    bend = (hx + 2 + lean // 2, hy - 16)
    d.polygon([(hx - 9, brim), bend, tip, (hx + 3 + lean // 2, hy - 13), (hx + 9, brim)], fill=HAT)
    d.line([hx - 6, brim - 1, bend[0], bend[1]], fill=HAT_LIGHT)
    d.rectangle([hx - 12, brim, hx + 12, brim + 2], fill=HAT)
    d.line([hx - 12, brim, hx + 12, brim], fill=HAT_LIGHT)
    star(d, hx - 2, brim - 5)
    star(d, hx + 4, brim - 9)
    d.point((hx + 3, brim - 3), fill=STAR)
    d.point(tip, fill=STAR)


def face(d, p):
    hx, hy = CX + p.dx + p.head_dx, HEAD_Y + p.dy + p.head_dy
    d.ellipse([hx - 8, hy - 7, hx + 8, hy + 7], fill=SKIN)
    d.ellipse([hx - 10, hy - 2, hx - 7, hy + 2], fill=SKIN_DARK)        # ears
    d.ellipse([hx + 7, hy - 2, hx + 10, hy + 2], fill=SKIN_DARK)
    # the long beard, a little off to one side like his grin
    d.polygon([(hx - 9, hy + 1), (hx - 6, hy + 10), (hx - 1, hy + 19), (hx + 1, hy + 22), (hx + 3, hy + 17),
               (hx + 7, hy + 10), (hx + 9, hy + 1), (hx + 5, hy + 4), (hx - 5, hy + 4)], fill=BEARD)
    d.line([hx - 3, hy + 9, hx, hy + 17], fill=BEARD_SHADE)
    d.line([hx + 4, hy + 9, hx + 2, hy + 15], fill=BEARD_SHADE)
    mouth(d, p, hx, hy)
    # moustache and the big nose
    d.polygon([(hx - 7, hy + 5), (hx - 1, hy + 2), (hx + 1, hy + 2), (hx + 7, hy + 5), (hx + 1, hy + 4),
               (hx - 1, hy + 4)], fill=BEARD)
    d.ellipse([hx - 2, hy - 1, hx + 2, hy + 3], fill=SKIN_DARK)
    d.point((hx - 1, hy), fill=rgb("ffd8b8"))
    brows(d, p, hx, hy)
    if p.singed:
        for sx, sy in ((hx - 6, hy - 4), (hx + 5, hy + 2), (hx - 4, hy + 3)):
            d.rectangle([sx, sy, sx + 1, sy], fill=SOOT)
    if p.sweat:
        d.polygon([(hx + 9, hy - 6), (hx + 8, hy - 3), (hx + 10, hy - 3)], fill=SWEAT)
        d.polygon([(hx - 9, hy - 5), (hx - 10, hy - 2), (hx - 8, hy - 2)], fill=SWEAT)


def mouth(d, p, hx, hy):
    m = p.mouth
    if m == "grin":                               # crooked: high on his left, low on his right
        d.polygon([(hx - 5, hy + 6), (hx + 5, hy + 4), (hx + 3, hy + 8), (hx - 3, hy + 8)], fill=MOUTH)
        d.line([hx - 4, hy + 6, hx + 4, hy + 5], fill=TEETH)
    elif m == "laugh":
        d.ellipse([hx - 5, hy + 5, hx + 5, hy + 12], fill=MOUTH)
        d.line([hx - 4, hy + 6, hx + 4, hy + 6], fill=TEETH)
        d.rectangle([hx - 1, hy + 10, hx + 2, hy + 11], fill=rgb("e0606a"))
    elif m == "o":
        d.ellipse([hx - 2, hy + 6, hx + 2, hy + 10], fill=MOUTH)
    elif m == "grit":
        d.rectangle([hx - 5, hy + 6, hx + 4, hy + 8], fill=TEETH)
        d.line([hx - 5, hy + 7, hx + 4, hy + 7], fill=MOUTH)
        for tx in (hx - 3, hx, hx + 3):
            d.point((tx, hy + 6), fill=MOUTH)
            d.point((tx, hy + 8), fill=MOUTH)
    elif m == "wail":
        d.polygon([(hx - 5, hy + 11), (hx - 3, hy + 5), (hx + 3, hy + 5), (hx + 5, hy + 11)], fill=MOUTH)
        d.line([hx - 2, hy + 6, hx + 2, hy + 6], fill=TEETH)


def brows(d, p, hx, hy):
    b = p.brows
    if b == "low":                                # scheming: tilted down to the nose
        d.line([hx - 6, hy - 5, hx - 2, hy - 3], fill=BEARD)
        d.line([hx + 2, hy - 3, hx + 6, hy - 5], fill=BEARD)
    elif b == "high":
        d.line([hx - 6, hy - 7, hx - 2, hy - 7], fill=BEARD)
        d.line([hx + 2, hy - 7, hx + 6, hy - 7], fill=BEARD)
    elif b == "sad":                              # hurt or scared: tilted up in the middle
        d.line([hx - 6, hy - 4, hx - 2, hy - 6], fill=BEARD)
        d.line([hx + 2, hy - 6, hx + 6, hy - 4], fill=BEARD)


def eyes(d, p, k=0):
    hx, hy = CX + p.dx + p.head_dx, HEAD_Y + p.dy + p.head_dy
    e = p.eyes
    for side in (-1, 1):
        ex = hx + 4 * side - (1 if side > 0 else 0)
        if e == "sly":                            # half-shut, looking at the player
            d.rectangle([ex - 1, hy - 2, ex + 1, hy - 1], fill=EYE_WHITE)
            d.point((ex - 1, hy - 1), fill=PUPIL)
            d.line([ex - 2, hy - 3, ex + 2, hy - 3], fill=SKIN_DARK)
        elif e == "wide":
            d.ellipse([ex - 2, hy - 4, ex + 2, hy + 0], fill=EYE_WHITE)
            d.point((ex, hy - 2), fill=PUPIL)
        elif e == "shut":                         # happy squint: upturned arcs
            d.line([ex - 2, hy - 1, ex, hy - 3], fill=PUPIL)
            d.line([ex, hy - 3, ex + 2, hy - 1], fill=PUPIL)
        elif e == "pain":                         # tight and wobbling
            d.ellipse([ex - 2, hy - 3, ex + 2, hy + 0], fill=EYE_WHITE)
            d.point((ex + (1 if k % 2 else 0) * side, hy - 2), fill=PUPIL)
            d.point((ex - side, hy - 2), fill=PUPIL)
        elif e == "lids":                         # shut tight: what shows while the eyes blink
            d.line([ex - 2, hy - 2, ex + 2, hy - 2], fill=PUPIL)
            d.point((ex + 2 * side, hy - 1), fill=PUPIL)
        elif e == "dart":                         # panicking: pupils flick about
            d.ellipse([ex - 2, hy - 4, ex + 2, hy + 0], fill=EYE_WHITE)
            d.point((ex + (-1, 1, 0, 1, -1, 0)[k % 6], hy - 2 + (k % 3 == 0)), fill=PUPIL)


def wizard(p, k=0, with_eyes=True):
    """The bust for pose p at phase k (0..1), outlined."""
    img, d = canvas(W, H)
    robe(d, p)
    face(d, p)
    hat(d, p)
    if with_eyes:
        eyes(d, p, round(k * 12))
    arms(d, p, k)
    return artkit.outline(img)


def eyes_only(p, k):
    img, d = canvas(W, H)
    eyes(d, p, round(k * 12))
    return img


# ---- the pictures ---------------------------------------------------------------------------------

def appear(n=8):
    """Purple smoke bursts and the Wizard fades in through it, a dither at a time."""
    out = []
    dither = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]])
    body = np.asarray(wizard(Pose(mouth="grin", eyes="sly", arms="down")))
    rng = random.Random(2109)
    puffs = [(rng.randint(14, 50), rng.randint(12, 44), rng.randint(4, 8)) for _ in range(10)]
    for i in range(n):
        t = i / (n - 1)
        a = body.copy()
        keep = np.tile(dither, (H // 4, W // 4)) < t * 17
        a[~keep] = 0
        img = Image.fromarray(a, "RGBA")
        smoke, d = canvas(W, H)
        grow = 1 - abs(2 * t - 0.8)
        for j, (x, y, r) in enumerate(puffs):
            rr = round(r * max(0.0, grow) * (1 + 0.2 * (j % 3)))
            if rr > 0:
                disc(d, x, y - i, rr, rgb("b48ce8") if j % 2 else rgb("8c64c8"))
        if i < n - 1:
            img = artkit.paste(img, artkit.outline(smoke), 0, 0)
        for j in range(5):                         # sparks thrown out of the smoke
            ang = 2 * math.pi * j / 5 + i
            r = 6 + 3 * i
            sx, sy = round(CX + r * math.cos(ang)), round(24 + r * 0.7 * math.sin(ang))
            if 0 <= sx < W and 0 <= sy < H and i < n - 1:
                artkit.ImageDraw.Draw(img).point((sx, sy), fill=STAR)
        out.append(img)
    return out


def rub(n=6):
    return [wizard(Pose(head_dy=(i % 2), mouth="grin", eyes="sly", arms="rub"), i / n) for i in range(n)]


def laugh(n=8):
    out = []
    for i in range(n):
        up = i % 2
        out.append(wizard(Pose(dy=up, head_dy=-2 * up, head_dx=(i % 4 == 1) - (i % 4 == 3), mouth="laugh",
                               eyes="shut", brows="high", arms="belly", hat_lean=2 * up), i / n))
    return out


def gloat(n=6):
    return [wizard(Pose(head_dx=(i // 3), mouth="grin", eyes="sly", arms="beard"), i / n) for i in range(n)]


def huh(n=4):
    out = []
    for i in range(n):
        img = wizard(Pose(head_dy=-1 if i else 0, mouth="o", eyes="wide", brows="high", arms="down"), i / n)
        d = artkit.ImageDraw.Draw(img)
        if i:                                     # a question mark pops up beside the hat
            qx, qy = 48, 6 - min(i, 2)
            d.rectangle([qx, qy, qx + 3, qy], fill=STAR)
            d.rectangle([qx + 3, qy, qx + 3, qy + 3], fill=STAR)
            d.rectangle([qx + 1, qy + 3, qx + 2, qy + 4], fill=STAR)
            d.point((qx + 1, qy + 6), fill=STAR)
        out.append(img)
    return out


def lightsoff(n=4):
    """Lights out: his bust in the dark, only his grinning eyes and teeth still showing."""
    out = []
    for i in range(n):
        img = wizard(Pose(mouth="grin", eyes="sly", brows="low", arms="down"), i / n)
        a = np.array(img)
        lit = a[..., 3] > 0
        a[lit, :3] = (a[lit, :3] * 0.18).astype(a.dtype)
        dark = Image.fromarray(a)
        d = artkit.ImageDraw.Draw(dark)
        hx, hy = CX, HEAD_Y
        glow = STAR if i % 2 == 0 else EYE_WHITE
        for side in (-1, 1):
            ex = hx + 4 * side - (1 if side > 0 else 0)
            d.rectangle([ex - 1, hy - 2, ex + 1, hy - 2], fill=glow)
        d.line([hx - 3, hy + 5, hx + 2, hy + 5], fill=TEETH)
        out.append(dark)
    return out


OUCH_SHAKE = [(-2, 0), (2, -1), (-1, 1), (1, 0), (-1, 0), (0, 0)]


def ouch_pose(i):
    dx, dy = OUCH_SHAKE[i]
    return Pose(dx=dx, dy=dy, mouth="grit", eyes="pain", brows="sad", arms="down", hat_lean=-3, singed=True)


def ouch():
    """Blackened and shaking; the eyes under the lids come from the overlay so they can blink."""
    out = []
    for i in range(len(OUCH_SHAKE)):
        p = ouch_pose(i)
        img = wizard(Pose(**{**vars(p), "eyes": "lids"}), i / len(OUCH_SHAKE))
        d = artkit.ImageDraw.Draw(img)
        for j in range(3):                        # smoke curling off the hat
            sx, sy = CX + p.dx + 6 - 3 * j + (i + j) % 2, 2 + j * 2 - (i % 3)
            disc(d, sx, max(sy, 1), 1, rgb("9a9aa8"))
        out.append(img)
    return out


def ouch_eyes():
    return [eyes_only(ouch_pose(i), i / len(OUCH_SHAKE)) for i in range(len(OUCH_SHAKE))]


def freak(n=6):
    out = []
    for i in range(n):
        jit = (-1, 1, 0, 1, -1, 0)[i]
        out.append(wizard(Pose(dx=jit, head_dy=-(i % 2), mouth="wail", eyes="dart", brows="sad", arms="up",
                               hat_lean=(i % 3) - 1, sweat=True), i / n))
    return out


# ---- his lair -------------------------------------------------------------------------------------

def lair():
    rng = random.Random(2105)
    img, d = canvas(W, H)
    d.rectangle([0, 0, W - 1, H - 1], fill=rgb("2a2040"))
    for y in range(0, H, 5):                      # stone courses
        off = 0 if (y // 5) % 2 else 4
        d.line([0, y, W - 1, y], fill=rgb("1e1630"))
        for x in range(off, W, 8):
            d.line([x, y, x, y + 4], fill=rgb("1e1630"))
            if rng.random() < 0.3:
                d.point((x + 2, y + 2), fill=rgb("3a2e56"))
    # a round window with the moon
    disc(d, 12, 12, 8, rgb("1a2450"))
    disc(d, 14, 10, 3, rgb("f0ecc8"))
    d.point((8, 15), fill=rgb("ffffff"))
    d.point((17, 16), fill=rgb("ffffff"))
    d.line([4, 12, 20, 12], fill=rgb("1e1630"))
    d.line([12, 4, 12, 20], fill=rgb("1e1630"))
    # a shelf of books and potions
    d.rectangle([46, 10, 63, 11], fill=rgb("6a4a32"))
    x = 47
    for c in ("c83a2e", "3a8ac8", "e0b040", "3ab864", "a04ac8"):
        h = rng.randint(4, 6)
        d.rectangle([x, 10 - h, x + 1, 9], fill=rgb(c))
        x += 3
    d.rectangle([46, 22, 63, 23], fill=rgb("6a4a32"))
    for px, c in ((48, "5af0a0"), (53, "f05ab0"), (58, "5ab0f0")):
        d.ellipse([px - 1, 18, px + 2, 21], fill=rgb(c))
        d.rectangle([px, 16, px + 1, 17], fill=rgb("c8ccdc"))
    # the bubbling cauldron glowing green at the bottom
    d.ellipse([0, 40, 14, 52], fill=rgb("1c1426"))
    d.ellipse([1, 39, 13, 43], fill=rgb("5af05a"))
    for bx, by in ((4, 37), (9, 35), (6, 33)):
        d.point((bx, by), fill=rgb("9aff9a"))
    # candles on the right
    for cx in (52, 58):
        d.rectangle([cx, 38, cx + 2, H - 1], fill=rgb("f0e6c8"))
        d.rectangle([cx + 1, 35, cx + 1, 37], fill=rgb("ffb040"))
        d.point((cx + 1, 34), fill=rgb("fff0a0"))
    return [img]


# ---- the final rooms' light -----------------------------------------------------------------------

def ending_lighting():
    """Warm shafts falling from the top left and a dark rim, laid over the whole view at low alpha."""
    w, h = 352, 270                               # 1408 x 1080
    a = np.zeros((h, w, 4), np.uint8)
    yy, xx = np.mgrid[0:h, 0:w]
    nx, ny = (xx - w / 2) / (w / 2), (yy - h / 2) / (h / 2)
    rim = np.sqrt(nx * nx + ny * ny)
    dark = rgb("2a1040")
    for level, (edge, alpha) in enumerate(((0.95, 110), (1.15, 180), (1.3, 255))):
        m = rim > edge
        a[m] = (*dark[:3], alpha)
    # three shafts of light along one slope, flat-coloured bands
    along = xx - yy * 0.6
    for start, width in ((40, 34), (120, 20), (190, 44)):
        m = (along > start) & (along < start + width) & (rim <= 0.95)
        a[m] = rgb("ffe8a0")
        core = (along > start + width * 0.3) & (along < start + width * 0.7) & (rim <= 0.95)
        a[core] = rgb("fff8d8")
    return [Image.fromarray(a, "RGBA")]


def build(art):
    tv = dict(scale=SCALE, origin=(0, 0), mask="none", group="default", sheet="wizard")
    art.sprite("spr_tv_bg_wizard", lair(), fps=1, **tv)
    art.sprite("spr_tv_wizard_intro", appear(), fps=12, **tv)
    art.sprite("spr_tv_wizard_intro1", rub(), fps=10, **tv)
    art.sprite("spr_tv_wizard_intro2", laugh(), fps=12, **tv)
    art.sprite("spr_tv_wizard_intro3", gloat(), fps=6, **tv)
    art.sprite("spr_tv_wizard_huh", huh(), fps=8, **tv)
    art.sprite("spr_tv_wizard_ouch", ouch(), fps=12, **tv)
    art.sprite("spr_tv_wizard_ouch_eyes", ouch_eyes(), fps=12, **{**tv, "trim": False})
    art.sprite("spr_tv_wizard_freak", freak(), fps=14, **tv)
    art.sprite("spr_tv_wizard_lightsoff", lightsoff(), fps=4, **tv)
    art.sprite("spr_ending_lighting", ending_lighting(), scale=4, origin=(0, 0), fps=1, mask="none", trim=False,
               sheet="wizard")
