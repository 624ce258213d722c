"""Particle looks: dust, smoke, sparkles, hit marks and embers. Each plays once over its particle's life."""
import math

import artkit
from artkit import canvas, disc, rgb
from _blast import frame, puffs

DUST = [rgb("f4ecdc"), rgb("d8ccb4"), rgb("ada08a")]
SMOKE = [rgb("c8c4cc"), rgb("9a96a2"), rgb("6e6a78")]
BURNT = [rgb("6a5e5a"), rgb("4a403e"), rgb("2e2828")]


def puff_frames(n, w, h, seed, count, spread, size, ramp, cx=None, cy=None, drift=0.0):
    pl = puffs(seed, count, spread, size)
    for p in pl:
        p["dx"] += drift * (1 if p["dx"] >= 0 else -1)
    soft = artkit.shift(ramp[-1], -0.35)       # puffs get a soft rim, not the hard character outline
    return [frame(w, h, pl, 0.1 + 0.85 * i / n, ramp[:1], ramp[1:], cx=cx, cy=cy, outline=soft) for i in range(n)]


def star(size, arm, colour, core, k=0, diagonal=False):
    img, d = canvas(size, size)
    c = size // 2
    d.line([c - arm, c, c + arm, c], fill=colour)
    d.line([c, c - arm, c, c + arm], fill=colour)
    if diagonal:
        a = max(1, arm * 2 // 3)
        d.line([c - a, c - a, c + a, c + a], fill=colour)
        d.line([c - a, c + a, c + a, c - a], fill=colour)
    d.point((c, c), fill=core)
    return img


def sparkle(size, colour, core, n=4, outline=False):
    frames = []
    for i in range(n):
        arm = [1, size // 2 - 1, size // 3, 1][i % 4]
        img = star(size, arm, colour, core, diagonal=(i == 1))
        frames.append(artkit.outline(img) if outline else img)
    return frames


def burst(n, size, colours, spikes=8, outline=True):
    frames = []
    for i in range(n):
        img, d = canvas(size, size)
        c = size / 2
        r_out = size * (0.25 + 0.25 * i / max(1, n - 1))
        r_in = r_out * 0.45
        pts = []
        for s in range(spikes * 2):
            a = math.pi * s / spikes + i * 0.2
            r = r_out if s % 2 == 0 else r_in
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        d.polygon(pts, fill=colours[min(i, len(colours) - 1)])
        if i < n - 1:
            disc(d, round(c), round(c), max(1, round(r_in * 0.6)), colours[0])
        frames.append(artkit.outline(img) if outline else img)
    return frames


def build(art):
    add = lambda name, frames, fps, origin="center": art.sprite(name, frames, scale=4, origin=origin, fps=fps,
                                                                 mask="none", sheet="fx_particles")
    # run dust kicks back from the heel; the left-running puff is the same mirrored
    add("spr_fx_rundust", puff_frames(6, 16, 14, 11, 4, 2.5, 4.5, DUST, cx=8, cy=9), 16, origin=(32, 52))
    add("spr_fx_jumpdust", puff_frames(6, 24, 14, 12, 6, 5, 4.5, DUST, cy=9, drift=2), 16, origin=(48, 52))
    add("spr_fx_dustland", puff_frames(7, 34, 14, 13, 8, 8, 4.5, DUST, cy=9, drift=4), 16, origin=(68, 52))
    add("spr_fx_dashsmoke", puff_frames(6, 28, 18, 14, 7, 7, 5.5, SMOKE, cx=14, cy=10), 16)
    add("spr_fx_smoke", puff_frames(8, 16, 18, 15, 4, 2, 8, SMOKE, cy=12), 12)
    add("spr_fx_burnt_smoke", puff_frames(8, 16, 18, 16, 4, 2, 8, BURNT, cy=12), 12)
    add("spr_fx_sparkle_green", sparkle(9, rgb("78ff5a"), rgb("ffffff"), outline=True), 12)
    add("spr_fx_sparkle_tiny_yellow", sparkle(5, rgb("ffe84a"), rgb("ffffff")), 12)
    add("spr_fx_sparkle_tiny_white", sparkle(5, rgb("ffffff"), rgb("fff8d0")), 12)
    add("spr_fx_hitmarker", burst(4, 16, [rgb("ffffff"), rgb("fff27a"), rgb("ffc531"), rgb("ff9e2a")]), 20)
    add("spr_fx_smack", burst(5, 20, [rgb("ffffff"), rgb("ffffff"), rgb("ffd84a"), rgb("ff8a2a"), rgb("e0502a")],
                              spikes=6), 20)
    add("spr_fx_starflash", sparkle(15, rgb("fffbe0"), rgb("ffffff"), n=4, outline=True), 15)
    ember = []
    for i in range(4):
        img, d = canvas(5, 5)
        d.rectangle([1 + (i % 2), 1, 3, 3 - (i // 2)], fill=[rgb("fff0a0"), rgb("ffb020"), rgb("ff6a10"), rgb("b83010")][i])
        ember.append(img)
    add("spr_fireball_ember", ember, 10)
