"""Combo popups over a pipe and the bars that fly into the shield meter: one frame per chain count
from 2 up (frame = count - 2)."""
import artkit
from artkit import canvas, rgb
from _glyphs import bits

MAX_CHAIN = 40
INK = artkit.OUTLINE


def text(d, s, x, y, cell, fill_top, fill_bottom):
    for ch in s:
        b = bits(ch)
        for gy, row in enumerate(b):
            for gx, on in enumerate(row):
                if on:
                    c = fill_top if gy < 4 else fill_bottom
                    d.rectangle([x + gx * cell, y + gy * cell, x + gx * cell + cell - 1, y + gy * cell + cell - 1],
                                fill=c)
        x += (len(b[0]) + 1) * cell
    return x


def width(s, cell):
    return sum((len(bits(c)[0]) + 1) * cell for c in s) - cell


def popup(count):
    label = f"X{count}"
    img, d = canvas(56, 24)
    text(d, "COMBO", (56 - width("COMBO", 1)) // 2, 1, 1, rgb("ffffff"), rgb("ffe35a"))
    w = width(label, 2)
    heat = min(1.0, (count - 2) / 8)
    top = artkit.shift(rgb("ffe35a"), -0.0 * heat)
    bottom = (255, int(160 - 110 * heat), 40, 255)
    text(d, label, (56 - w) // 2, 9, 2, top, bottom)
    return artkit.outline(img, diagonal=True)


def bar(count):
    label = f"X{count}"
    img, d = canvas(30, 13)
    d.rounded_rectangle([0, 0, 29, 12], radius=3, fill=rgb("3a8cff"))
    d.rounded_rectangle([1, 1, 28, 5], radius=2, fill=rgb("7cc4ff"))
    w = width(label, 1)
    text(d, label, (30 - w) // 2, 3, 1, rgb("ffffff"), rgb("e0f0ff"))
    return artkit.outline(img)


def build(art):
    counts = range(2, MAX_CHAIN + 2)
    art.sprite("spr_combo", [popup(c) for c in counts], scale=4, origin="center", fps=1, mask="none",
               sheet="combo")
    art.sprite("spr_combo_bar", [bar(c) for c in counts], scale=4, origin="center", fps=1, mask="none",
               sheet="combo")
