"""Blasts: one explosion per ZOK colour (its last three frames loop while it burns on), the harmful
blast's mask, and the big explosion that opens the title screen."""
import math
import random

import artkit
from artkit import rgb
from _blast import frame, jitter, puffs
from _zokcolours import COLOURS

WHITE = rgb("ffffff")
SMOKE = [rgb("6a6470"), rgb("4a4652")]


def burst(size, i, light):
    """The flash behind the first frames: a spiky star that grows and thins."""
    img, d = artkit.canvas(size, size)
    c = size / 2
    r_out, r_in = size * (0.28 + 0.08 * i), size * (0.12 + 0.06 * i)
    pts = []
    for k in range(16):
        a = math.pi * k / 8 + 0.3 * i
        r = r_out if k % 2 == 0 else r_in
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, fill=WHITE if i == 0 else light)
    return artkit.outline(img)


def sparks(size, i, light, body, seed):
    """Bits flying out from the blast, further each frame."""
    img, d = artkit.canvas(size, size)
    rng = random.Random(seed)
    c = size / 2
    for k in range(10):
        a = rng.uniform(0, 2 * math.pi)
        dist = size * (0.2 + 0.09 * i) * rng.uniform(0.8, 1.2)
        x, y = c + dist * math.cos(a), c + dist * math.sin(a) + i * 0.6
        d.rectangle([round(x), round(y), round(x) + 1, round(y) + 1], fill=light if k % 2 else body)
    return artkit.outline(img)


def blast_frames(light, body, dark, n=12, seed=7, size=48):
    plist = puffs(seed, 16, size * 0.24, size * 0.36)
    ramp = [WHITE, light, body, dark]
    frames = []
    for i in range(n - 3):
        fire = frame(size, size, plist, 0.04 + 0.5 * i / (n - 3), ramp, SMOKE)
        if i < 3:
            fire = artkit.paste(burst(size, i, light), fire, 0, 0)
        if 1 <= i < 7:
            fire = artkit.paste(sparks(size, i, light, body, seed), fire, 0, 0)
        frames.append(fire)
    # the burning-on loop: the last fireball flickering in place
    frames += [frame(size, size, jitter(plist, seed + k, 1.2), 0.56 + 0.02 * k, ramp, SMOKE) for k in range(3)]
    return frames


def build(art):
    names = ["spr_fx_explosion", "spr_fx_explosion_cyan", "spr_fx_explosion_purple", "spr_fx_explosion_lime",
             "spr_fx_explosion_yellow"]
    for name, (_, light, body, dark) in zip(names, COLOURS):
        # the orange one is also the blast area of a thrown ZOK (explosion_radius), so it has a box
        mask = "box" if name == "spr_fx_explosion" else "none"
        art.sprite(name, blast_frames(light, body, dark), scale=4, origin="center", fps=20, mask=mask,
                   sheet="fx_explosions")
    # the harmful core of the scarab's blast: a solid disc, used only as a mask
    img, d = artkit.canvas(48, 48)
    artkit.disc(d, 24, 24, 17, rgb("ff4020"))
    art.sprite("spr_fx_explosion_hurt", [img], scale=4, origin="center", mask="precise", sheet="fx_explosions")
    # the title's explosion: it fills the screen by frame 8 (the room changes under it) and fades from 25
    plist = puffs(1104, 26, 22, 30)
    orange = COLOURS[0]
    frames = [frame(80, 60, plist, 0.04 + 0.9 * i / 36, [WHITE, WHITE, orange[1], orange[2], orange[3]], SMOKE)
              for i in range(36)]
    art.sprite("spr_explosion_hq", frames, scale=4, origin="center", fps=24, mask="none", group="tg_title",
               sheet="fx_explosions", smooth=True)  # the splash draws it filtered
