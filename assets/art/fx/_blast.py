"""Explosions as fireballs of puffs: each puff grows, burns from white through the colour ramp to
smoke and thins away. Deterministic: the puffs come from a seeded generator."""
import math
import random

import artkit
from artkit import canvas, disc


def puffs(seed, count, spread, size):
    rng = random.Random(seed)
    out = []
    for i in range(count):
        a = rng.uniform(0, 2 * math.pi)
        dist = spread * math.sqrt(rng.uniform(0, 1))
        out.append(dict(dx=math.cos(a) * dist, dy=math.sin(a) * dist * 0.8 - size * 0.1,
                        r=size * rng.uniform(0.35, 0.6), delay=rng.uniform(0, 0.25), rise=rng.uniform(0.3, 1.0)))
    out.sort(key=lambda p: -p["r"])
    return out


def jitter(plist, seed, amount):
    """The same puffs, nudged: frames of a fire that burns on in place."""
    rng = random.Random(seed)
    return [dict(p, dx=p["dx"] + rng.uniform(-amount, amount), dy=p["dy"] + rng.uniform(-amount, amount),
                 r=p["r"] * rng.uniform(0.92, 1.05)) for p in plist]


def frame(w, h, plist, t, ramp, smoke, cx=None, cy=None, outline=artkit.OUTLINE):
    """t in 0..1 over the blast's life. ramp: hottest first. smoke: cool colours, last fades out.
    outline: its colour (dust and smoke take a soft one of their own), or None."""
    img, d = canvas(w, h)
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    for p in plist:
        life = (t - p["delay"]) / (1 - p["delay"])
        if life <= 0 or life >= 1:
            continue
        grow = min(1.0, life * 3.0)
        r = p["r"] * (0.35 + 0.65 * grow) * (1 - max(0.0, life - 0.75) * 2.2)
        if r < 0.8:
            continue
        x = cx + p["dx"] * (0.4 + 0.6 * grow)
        y = cy + p["dy"] * (0.4 + 0.6 * grow) - p["rise"] * life * h * 0.18
        colours = ramp + smoke
        outer = math.hypot(p["dx"], p["dy"]) / (abs(p["r"]) * 2 + 1e-6)   # rims burn cooler than the core
        k = min(len(colours) - 1, int((life * 0.85 + min(outer, 1.0) * 0.3) * len(colours)))
        disc(d, round(x), round(y), round(r), colours[k])
        if k < len(ramp) - 1 and r > 2:
            disc(d, round(x - r * 0.2), round(y - r * 0.25), round(r * 0.55), colours[max(0, k - 1)])
    return artkit.outline(img, colour=outline) if outline else img
