"""The partner's TV in the side panel (512x384, scale 8): backgrounds and ground per world, the ZOK
bag, and the partner digging, pulling a ZOK out, reacting, winding up, tossing and finishing, for
both heroes and every ZOK colour. The partner is recoloured through pal_rivold_tv / pal_durodod_tv
(column 1 with one player, column 2 with two, so the TV partner differs from a second player)."""
import colorsys
import math
import random

import numpy as np
from PIL import Image

import artkit
from artkit import canvas, disc, rgb, thick_line
import _rig
from _looks import DURODOD, RIVOLD
from _rig import standing
from _zokart import zok_frame
from _zokcolours import COLOURS, EMBLEMS

W, H = 64, 48
SCALE = 8
PX, PY = 22, 15             # where the 32x32 puppet stands in the picture (feet on row 45)
GROUND_Y = 44
SHOVEL = rgb("9a6a3a")
BLADE = rgb("b8bcc8")

LOOKS = {"rivold": RIVOLD, "durodod": DURODOD}


def place(img, sprite, x, y):
    return artkit.paste(img, sprite, round(x), round(y))


def puppet(look, pose, zok=None, zok_at=None, shovel=None):
    """The partner in the picture, optionally holding a ZOK (colours, mood, frame) at a hand, or a shovel."""
    img, _ = canvas(W, H)
    body = _rig.draw(look, pose)
    if shovel is not None:
        tool, d = canvas(W, H)
        (hx, hy), _ = _rig.hands(pose)
        tip = (PX + hx + 8 * math.sin(math.radians(shovel)), PY + hy + 12 * math.cos(math.radians(shovel)))
        thick_line(d, (PX + hx, PY + hy), tip, 2, SHOVEL)
        d.rectangle([round(tip[0]) - 2, round(tip[1]), round(tip[0]) + 2, round(tip[1]) + 3], fill=BLADE)
        img = artkit.paste(img, artkit.outline(tool), 0, 0)
    img = place(img, body, PX, PY)
    if zok is not None:
        colours, mood, k = zok
        z = zok_frame(colours, mood, k)
        hx, hy = zok_at
        img = place(img, z, PX + hx - z.width / 2, PY + hy - z.height + 4)
    return img


def dig(look):
    out = []
    for i in range(8):
        a = math.sin(2 * math.pi * i / 8)
        pose = standing(lean=25 + 15 * a, legs=(20, -10, -15, -5), arms=(60 + 40 * a, 30 + 30 * a, 50 + 40 * a, 20),
                        eyes="angry" if a > 0 else "open")
        img = puppet(look, pose, shovel=20 + 30 * a)
        if a < -0.3:                                   # a clod of dirt flies off the shovel
            artkit.ImageDraw.Draw(img).rectangle([PX + 4 - i, PY + 4, PX + 6 - i, PY + 6], fill=rgb("6a4a2a"))
        out.append(img)
    return out


def pull(look, colours):
    out = []
    for i in range(6):
        t = i / 5
        pose = standing(lean=35 - 30 * t, legs=(40 - 30 * t, -30 + 25 * t, -10, -20), arms=(20 + 60 * t, 40 + 60 * t, 10 + 60 * t, 30 + 60 * t),
                        eyes="angry" if i < 4 else "wide", mouth="open" if i >= 3 else "")
        hand, _ = _rig.hands(pose)
        zy = hand[1] + (1 - t) * 6
        out.append(puppet(look, pose, zok=(colours, "idle", i), zok_at=(hand[0] + 2, zy + 6)))
    return out


def react(look, colours):
    out = []
    for i in range(4):
        pose = standing(lean=-4, legs=(8, -4, -8, 2), arms=(80, 120, 70, 110), eyes="wide" if i % 2 else "happy",
                        mouth="grin", head_dy=0.5 * (i % 2))
        hand, _ = _rig.hands(pose)
        out.append(puppet(look, pose, zok=(colours, "idle", i), zok_at=(hand[0] + 1, hand[1] + 5)))
    return out


def wind(look, colours):
    out = []
    swing = [90, 130, 160, 175, 170, 175]
    for i, s in enumerate(swing):
        pose = standing(lean=-12 - 2 * i, legs=(30, 10, -20, -10), arms=(s, s + 20, -40, -20), eyes="angry",
                        mouth="grin")
        hand, _ = _rig.hands(pose)
        out.append(puppet(look, pose, zok=(colours, "edge" if i > 2 else "idle", i), zok_at=(hand[0], hand[1] + 2)))
    return out


TOSS_SWING = [200, 150, 100, 70, 60, 60]


def toss_pose(i):
    return standing(lean=10 + 4 * i, legs=(40, 10, -25, -20), arms=(TOSS_SWING[i], TOSS_SWING[i] + 10, -40, -20),
                    mouth="open" if i < 3 else "grin")


def toss(look):
    return [puppet(look, toss_pose(i)) for i in range(6)]


def toss_overlay(colours):
    """The ZOK leaving the hand: drawn over the toss picture on its first two frames."""
    out = []
    for i in range(6):
        img, _ = canvas(W, H)
        if i <= 1:
            hand, _ = _rig.hands(toss_pose(i))
            z = zok_frame(colours, "edge", i)
            img = place(img, z, PX + hand[0] - z.width / 2 + 3 * i, PY + hand[1] - z.height + 4 - 4 * i)
        out.append(img)
    return out


def done(look, n, hop):
    out = []
    for i in range(n):
        k = i % 4
        pose = standing(legs=(10, -4, -10, 4), arms=(165 - 10 * (k % 2), 175, 20, 40), lift=hop[i % len(hop)],
                        eyes="happy", mouth="grin")
        out.append(puppet(look, pose))
    return out


def brb():
    img, d = canvas(W, H)
    d.rectangle([31, 26, 32, 44], fill=SHOVEL)
    d.rectangle([20, 16, 43, 28], fill=rgb("f0e6c8"))
    d.rectangle([20, 16, 43, 17], fill=rgb("ffffff"))
    from _glyphs import bits
    x = 22
    for ch in "BRB":
        for gy, row in enumerate(bits(ch)):
            for gx, on in enumerate(row):
                if on:
                    d.point((x + gx + (1 if ch != "B" else 0), 19 + gy), fill=rgb("c83a2e"))
        x += 7
    return [artkit.outline(img)]


# ---- the set around the partner -------------------------------------------------------------------

def sky(d, top, bottom):
    for y in range(H):
        t = y / (H - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        d.line([0, y, W - 1, y], fill=c)


def backgrounds():
    rng = random.Random(2105)
    frames = []
    # city: sunset over a skyline
    img, d = canvas(W, H)
    sky(d, rgb("ff9a5a"), rgb("ffd890"))
    disc(d, 48, 30, 7, rgb("fff0b0"))
    x = 0
    while x < W:
        w, h = rng.randint(5, 10), rng.randint(10, 26)
        d.rectangle([x, GROUND_Y - h, x + w - 1, GROUND_Y], fill=rgb("6a3a5a"))
        for wy in range(GROUND_Y - h + 2, GROUND_Y - 2, 3):
            for wx in range(x + 1, x + w - 1, 2):
                if rng.random() < 0.4:
                    d.point((wx, wy), fill=rgb("ffd86a"))
        x += w + 1
    frames.append(img)
    # mall: tiled wall and a shop window
    img, d = canvas(W, H)
    d.rectangle([0, 0, W - 1, H - 1], fill=rgb("e8dcc8"))
    for y in range(0, H, 6):
        d.line([0, y, W - 1, y], fill=rgb("d0c0a8"))
    d.rectangle([6, 8, 30, 32], fill=rgb("8cd0e8"))
    d.rectangle([36, 8, 58, 32], fill=rgb("8cd0e8"))
    d.line([8, 30, 20, 10], fill=rgb("d8f4ff"))
    d.rectangle([0, 2, W - 1, 5], fill=rgb("d84a8a"))
    frames.append(img)
    # factory: girders and pipes in the gloom
    img, d = canvas(W, H)
    sky(d, rgb("3a3448"), rgb("5a5060"))
    for x in range(0, W, 16):
        d.rectangle([x, 0, x + 2, H - 1], fill=rgb("6a6070"))
        for y in range(0, H, 8):
            d.line([x + 2, y, x + 16, y + 8], fill=rgb("5a5262"))
    d.rectangle([0, 12, W - 1, 15], fill=rgb("8a6a3a"))
    d.rectangle([0, 13, W - 1, 13], fill=rgb("b08a4a"))
    frames.append(img)
    # outskirts: hills under a blue sky
    img, d = canvas(W, H)
    sky(d, rgb("5aa0ff"), rgb("bfe4ff"))
    for cx, r, c in ((10, 22, rgb("6ab85a")), (44, 26, rgb("5aa04c")), (70, 20, rgb("6ab85a"))):
        d.ellipse([cx - r, GROUND_Y - r // 2, cx + r, GROUND_Y + r], fill=c)
    for cx in (12, 40):
        d.ellipse([cx, 6, cx + 10, 10], fill=rgb("ffffff"))
    frames.append(img)
    return frames


def grounds():
    looks = [(rgb("8a6a4a"), rgb("6a4a32"), rgb("a88a62")), (rgb("b8a890"), rgb("988a74"), rgb("d4c8b0")),
             (rgb("5a5a64"), rgb("3e3e48"), rgb("7a7a84")), (rgb("6aa048"), rgb("8a6a4a"), rgb("8ac060"))]
    frames = []
    for top, body, light in looks:
        img, d = canvas(W, H)
        d.rectangle([0, GROUND_Y + 1, W - 1, H - 1], fill=body)
        d.rectangle([0, GROUND_Y, W - 1, GROUND_Y + 1], fill=top)
        d.line([0, GROUND_Y, W - 1, GROUND_Y], fill=light)
        d.ellipse([26, GROUND_Y - 1, 42, GROUND_Y + 3], fill=artkit.shift(body, -0.4))     # the hole
        d.ellipse([40, GROUND_Y - 4, 54, GROUND_Y + 2], fill=body)                       # dug-up pile
        d.line([42, GROUND_Y - 3, 50, GROUND_Y - 4], fill=light)
        frames.append(img)
    return frames


def bag():
    img, d = canvas(W, H)
    d.ellipse([3, 28, 19, 46], fill=rgb("b89a6a"))
    d.polygon([(7, 30), (15, 30), (13, 25), (9, 25)], fill=rgb("a08454"))
    d.line([8, 27, 14, 27], fill=rgb("6a5030"))
    for (name, light, body, dark), (x, y) in zip(COLOURS, ((6, 24), (11, 22), (16, 25))):
        disc(d, x, y, 3, body)
        d.point((x - 1, y - 1), fill=light)
    return [artkit.outline(img)]


def static_frames():
    rng = np.random.default_rng(2105)
    frames = []
    for _ in range(6):
        v = rng.integers(40, 230, size=(H * 2, W * 2), dtype=np.uint8)
        band = rng.integers(0, H * 2)
        v[band:band + 6] = np.clip(v[band:band + 6].astype(int) + 50, 0, 255).astype(np.uint8)
        a = np.stack([v, v, v, np.full_like(v, 255)], axis=2)
        frames.append(Image.fromarray(a, "RGBA"))
    return frames


def tv_palette(look):
    src = look.slots()
    two = []
    for slot, c in enumerate(src):
        if slot in (2, 3, 12, 13, 14):
            two.append(c)
            continue
        r, g, b = (v / 255 for v in c[:3])
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        rr, gg, bb = colorsys.hls_to_rgb((h + 0.5) % 1.0, l, s * 0.8)
        two.append((round(rr * 255), round(gg * 255), round(bb * 255), 255))
    return artkit.palette_image([src, src, two])


def facing_room(frames):
    """The partner faces left, toward the room the ZOKs are tossed into."""
    return [artkit.flip(f) for f in frames]


def build(art):
    tv = dict(scale=SCALE, origin=(0, 0), mask="none", group="default", sheet="tv")
    art.sprite("spr_tv_bg", backgrounds(), fps=1, **tv)
    art.sprite("spr_tv_ground", facing_room(grounds()), fps=1, **tv)
    art.sprite("spr_tv_bag", facing_room(bag()), fps=1, **tv)
    # the static is finer grained: 4-px noise
    art.sprite("spr_static", static_frames(), scale=4, origin=(0, 0), fps=30, mask="none", sheet="tv")
    for who, look in LOOKS.items():
        art.sprite(f"spr_tv_{who}_dig", facing_room(dig(look)), fps=10, **tv)
        art.sprite(f"spr_tv_{who}_toss", facing_room(toss(look)), fps=14, **tv)
        art.sprite(f"spr_tv_brb_{who}", brb(), fps=1, **tv)
        for name, light, body, dark in COLOURS:
            colours = (light, body, dark)
            art.sprite(f"spr_tv_{who}_pull_{name}", facing_room(pull(look, colours)), fps=10, **tv)
            art.sprite(f"spr_tv_{who}_react_{name}", facing_room(react(look, colours)), fps=8, **tv)
            art.sprite(f"spr_tv_{who}_wind_{name}", facing_room(wind(look, colours)), fps=10, **tv)
            art.sprite(f"spr_tv_{who}_toss_{name}", facing_room(toss_overlay(colours)), fps=14, **tv)
        pal = tv_palette(look)
        art.sprite(f"pal_{who}_tv", [pal, pal], scale=1, origin=(0, 0), mask="none", trim=False, sheet="palettes")
    art.sprite("spr_tv_durodod_done", facing_room(done(LOOKS["durodod"], 8, [0, 2, 4, 2])), fps=10, **tv)
    art.sprite("spr_tv_durodod_done_end", facing_room(done(LOOKS["durodod"], 12, [0, 1, 3, 1])), fps=10, **tv)
    art.sprite("spr_tv_rivold_done", facing_room(done(LOOKS["rivold"], 8, [0, 2, 4, 2])), fps=10, **tv)
