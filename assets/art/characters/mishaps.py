"""What happens to the heroes when things go wrong: impaled on a spike or a spiked ball, the gore
pieces their bodies burst into, the round's food they drop, and the shield bubble that saves them
from one hit."""
import math
import random

import artkit
from artkit import canvas, disc, rgb
import _rig
from _looks import DURODOD, RIVOLD
from _rig import Pose

BLOOD, BLOOD_DARK = rgb("c8202a"), rgb("7a1018")


def impaled(look, n=3):
    frames = []
    for i in range(n):
        p = Pose(hip=(15.5, 16 + i * 0.5), lean=-10, legs=(50 + 10 * i, 10, -30, -60), arms=(-140 + 10 * i, -170, 130, 100),
                 eyes="x", mouth="open", rot=-20)
        img = _rig.draw(look, p)
        d = artkit.ImageDraw.Draw(img)
        d.polygon([(15, 31), (17, 31), (16, 12)], fill=rgb("c8ccdc"))          # the spike through him
        d.line([(16, 31), (16, 14)], fill=rgb("ffffff"))
        for k in range(2 + i):
            d.point((14 + k % 3, 22 + k), fill=BLOOD)
        frames.append(artkit.outline(img))
    return frames


def gut_pieces(look, n=13):
    """One small piece per frame: bits of clothing, a shoe, chunks."""
    rng = random.Random(3106)
    colours = [look.shirt, look.pants, look.skin, look.hair, BLOOD, look.shoes]
    frames = []
    for i in range(n):
        img, d = canvas(10, 10)
        c = colours[i % len(colours)]
        pts = [(5 + 3.5 * math.cos(a) * rng.uniform(0.6, 1), 5 + 3.5 * math.sin(a) * rng.uniform(0.6, 1))
               for a in [k * math.pi / 3 for k in range(6)]]
        d.polygon(pts, fill=c)
        d.point((4, 4), fill=artkit.shift(c, 0.3) if c != BLOOD else BLOOD_DARK)
        frames.append(artkit.outline(img))
    return frames


def splatters(n=6):
    rng = random.Random(3697)
    frames = []
    for _ in range(n):
        img, d = canvas(24, 16)
        for _ in range(7):
            x, y, r = rng.randrange(4, 20), rng.randrange(4, 12), rng.randrange(1, 4)
            disc(d, x, y, r, BLOOD)
        for _ in range(4):
            d.point((rng.randrange(24), rng.randrange(16)), fill=BLOOD_DARK)
        frames.append(img)
    return frames


def death_flames(n=8, lava=False):
    """Flames over a burning body, frame for frame with the body's own sprite."""
    hot = (rgb("fff0a0"), rgb("ff9a20"), rgb("e84a10")) if not lava else (rgb("ffe0a0"), rgb("ff6a20"), rgb("b82010"))
    frames = []
    for k in range(n):
        img, d = canvas(32, 32)
        for j, x in enumerate(range(8, 26, 3)):
            h = 8 + ((j * 5 + k * 3) % 7)
            base = 30
            d.polygon([(x - 3, base), (x + 3, base), (x + ((k + j) % 3) - 1, base - h)], fill=hot[2])
            d.polygon([(x - 2, base), (x + 2, base), (x, base - h + 3)], fill=hot[1])
            d.polygon([(x - 1, base), (x + 1, base), (x, base - h + 6)], fill=hot[0])
        frames.append(artkit.outline(img))
    return frames


def foods(n=21):
    """The round's food, one picture per round: burgers, donuts, pizza slices, fruit, sodas, ice
    creams and sandwiches, each in its own colours."""
    cream = [rgb("f4e4b0"), rgb("ffd0e8"), rgb("c8f0ff")]
    frames = []
    for i in range(n):
        img, d = canvas(16, 16)
        kind, tint = i % 7, (i // 7) % 3
        if kind == 0:    # burger
            d.chord([2, 3, 13, 10], 180, 360, fill=rgb("d89a40"))
            d.rectangle([2, 7, 13, 8], fill=[rgb("3aa040"), rgb("e0c020"), rgb("c83a2a")][tint])
            d.rectangle([2, 9, 13, 10], fill=rgb("6a3a1a"))
            d.rectangle([3, 11, 12, 12], fill=rgb("d89a40"))
        elif kind == 1:  # donut
            disc(d, 8, 8, 6, rgb("c88a40"))
            disc(d, 8, 7, 5, [rgb("ff80b0"), rgb("704020"), rgb("f0f0f0")][tint])
            disc(d, 8, 8, 2, (0, 0, 0, 0))
        elif kind == 2:  # pizza slice
            d.polygon([(2, 3), (14, 3), (8, 14)], fill=rgb("f0c040"))
            d.rectangle([2, 2, 14, 3], fill=rgb("c88a40"))
            for x, y in ((6, 5), (10, 6), (8, 9)):
                d.point((x, y), fill=[rgb("c02020"), rgb("40a040"), rgb("603010")][tint])
        elif kind == 3:  # fruit
            disc(d, 8, 9, 5, [rgb("d02828"), rgb("f0a020"), rgb("80c030")][tint])
            d.line([(8, 2), (8, 4)], fill=rgb("6a3a1a"))
            d.point((10, 3), fill=rgb("3aa040"))
            d.point((6, 7), fill=rgb("ffffff"))
        elif kind == 4:  # soda cup
            d.polygon([(4, 4), (12, 4), (11, 14), (5, 14)], fill=[rgb("d83030"), rgb("3060d8"), rgb("30a050")][tint])
            d.rectangle([4, 3, 12, 4], fill=rgb("f0f0f0"))
            d.line([(9, 0), (9, 3)], fill=rgb("f0f0f0"))
        elif kind == 5:  # ice cream cone
            d.polygon([(5, 8), (11, 8), (8, 15)], fill=rgb("d8a050"))
            disc(d, 8, 6, 4, cream[tint])
        else:            # sandwich
            d.polygon([(2, 12), (14, 12), (14, 5)], fill=rgb("f0d8a0"))
            d.line([(3, 11), (13, 6)], fill=[rgb("3aa040"), rgb("e86060"), rgb("e0c020")][tint])
        frames.append(artkit.outline(img))
    return frames


def bubble():
    img, d = canvas(40, 40)
    disc(d, 20, 20, 19, rgb("9ae0ff"))
    disc(d, 20, 20, 17, rgb("d8f6ff"))
    disc(d, 20, 20, 15, (0, 0, 0, 0))
    d.chord([7, 6, 22, 21], 180, 270, fill=rgb("ffffff"))
    return img


def build(art):
    for who, look, spike, ball in (("rivold", RIVOLD, "spr_spike_impaled_rivold", "spr_ball_impaled"),
                                   ("durodod", DURODOD, "spr_spike_impaled_durodod", "spr_ball_impaled_durodod")):
        frames = impaled(look)
        art.sprite(spike, frames, scale=4, origin=(62, 127), fps=8, mask="none", sheet=who)
        art.sprite(ball, frames, scale=4, origin=(62, 64), fps=8, mask="none", sheet=who)
    art.sprite("spr_gut_draw", gut_pieces(RIVOLD), scale=4, origin="center", fps=1, mask="none", sheet="rivold")
    art.sprite("spr_gut_draw_durodod", gut_pieces(DURODOD), scale=4, origin="center", fps=1, mask="none",
               sheet="durodod")
    art.sprite("spr_slurm_bubble", [bubble()], scale=4, origin="center", fps=1, mask="none", sheet="fx_particles")
    art.sprite("spr_blood_splatter", splatters(), scale=4, origin="center", fps=1, mask="none", sheet="fx_particles")
    img, d = canvas(8, 8)
    d.rectangle([1, 1, 6, 6], fill=rgb("ffffff"))
    art.sprite("spr_gut_collide", [img], scale=4, origin="center", fps=1, mask="box", sheet="misc")
    art.sprite("spr_death_fire", death_flames(), scale=4, origin=(62, 127), fps=12, mask="none", sheet="fx_particles")
    art.sprite("spr_death_fire_lava", death_flames(lava=True), scale=4, origin=(62, 127), fps=12, mask="none",
               sheet="fx_particles")
    art.sprite("spr_food", foods(), scale=4, origin="center", fps=1, mask="none", sheet="props")
