"""spr_gotime: the go-time screen before the final climb, two full-screen frames. Frame 0 (the
first two flashes) is the cold call, the words over dark rays; frame 1 (the last two flashes) is
the same call lit up, fiery letters with an exclamation over hot rays and sparks."""
import math

from PIL import Image

import artkit
from artkit import canvas, rgb
from _glyphs import draw_letters, letters_width

W, H = 480, 270
CX, CY = W // 2, H // 2 - 6
WHITE = rgb("ffffff")
COLD = [rgb("ffffff"), rgb("e4ecff"), rgb("c4d2ff"), rgb("9eb2f4"), rgb("7c8ee0"), rgb("6470c8")]
FIRE = [rgb("fff8c8"), rgb("ffe35a"), rgb("ffc531"), rgb("ff9e2a"), rgb("ff7a24"), rgb("f0502a"), rgb("c8342c")]


def rays(dark, light, count=18, turn=0.0):
    """Alternating wedges from the middle out past the edges."""
    img, d = canvas(W, H)
    d.rectangle([0, 0, W - 1, H - 1], fill=dark)
    reach = math.hypot(W, H)
    for i in range(0, count, 2):
        a0 = 2 * math.pi * i / count + turn
        a1 = 2 * math.pi * (i + 1) / count + turn
        d.polygon([(CX, CY), (CX + reach * math.cos(a0), CY + reach * math.sin(a0)),
                   (CX + reach * math.cos(a1), CY + reach * math.sin(a1))], fill=light)
    return img


def vignette(img, colour, steps=10):
    """Darker bands toward the frame's edge, in hard steps (no blending)."""
    _, d = canvas(1, 1)
    out = img.copy()
    from PIL import ImageDraw
    d = ImageDraw.Draw(out)
    for k in range(steps):
        d.rectangle([k, k, W - 1 - k, H - 1 - k], outline=colour)
    return out


def sheared(img, amount=0.22):
    """Leans the letters forward, whole pixels only."""
    w, h = img.size
    extra = int(h * amount) + 1
    out = Image.new("RGBA", (w + extra, h), (0, 0, 0, 0))
    for y in range(h):
        row = img.crop((0, y, w, y + 1))
        out.paste(row, (int((h - 1 - y) * amount), y), row)
    return out


def call(text, cell, gradient, ring):
    """The words in big bold letters, outlined dark, then in the ring colour, then dark again."""
    bold = 3
    w = letters_width(text, cell, bold) + 8
    img, d = canvas(w, 7 * cell + 8)
    rows = 7 * cell
    draw_letters(d, text, 4, 4, cell, lambda r: gradient[min(len(gradient) - 1, r * len(gradient) // rows)], bold)
    img = artkit.outline(img, diagonal=True)
    img = artkit.outline(img, colour=ring, diagonal=True)
    img = artkit.outline(img, colour=ring)
    return artkit.outline(artkit.outline(img, diagonal=True))


def sparks(img, colour, seed):
    out = img.copy()
    from PIL import ImageDraw
    d = ImageDraw.Draw(out)
    for i in range(26):
        a = seed + i * 2.399
        r = 70 + (i * 37) % 150
        x = int(CX + r * math.cos(a) * 1.5)
        y = int(CY + r * math.sin(a) * 0.8)
        size = 1 + i % 3
        d.line([x - size, y, x + size, y], fill=colour)
        d.line([x, y - size, x, y + size], fill=colour)
    return out


def frame(cold):
    if cold:
        back = rays(rgb("120c24"), rgb("1e1640"), turn=0.09)
        back = vignette(back, rgb("0a0716"))
        words = sheared(call("GO TIME", 8, COLD, rgb("3a78d8")))
    else:
        back = rays(rgb("5a1020"), rgb("a02a26"), count=22, turn=0.0)
        back = sparks(vignette(back, rgb("380a16")), rgb("ffe35a"), 0.7)
        words = sheared(call("GO TIME!", 8, FIRE, rgb("ffffff")))
    x = (W - words.width) // 2
    y = CY - words.height // 2
    out = artkit.paste(back, words, x, y)
    # A ribbon under the words: the last climb.
    ribbon, rd = canvas(216, 22)
    rd.polygon([(0, 0), (215, 0), (207, 21), (8, 21)], fill=rgb("1c1630") if cold else rgb("ffc531"))
    label = "THE WIZARD AWAITS"
    lw = letters_width(label, 2, 1)
    draw_letters(rd, label, (216 - lw) // 2 + 1, 4, 2, lambda r: rgb("c4d2ff") if cold else rgb("380a16"), 1)
    ribbon = artkit.outline(ribbon)
    return artkit.paste(out, ribbon, (W - ribbon.width) // 2, y + words.height + 4)


def build(art):
    art.sprite("spr_gotime", [frame(True), frame(False)], scale=4, origin=(0, 0), fps=1, trim=False,
               mask="none", sheet="cards")
