"""Button pictures for prompts: keyboard key caps and the face buttons and d-pad of each pad
family, plus the orb that prompts show. Every sheet is 19 x 19 art pixels per frame (76 px), its
top-left the origin. Frame 0 is the blank cap or button; on the keyboard sheet frames 1-8 are the
keys with pictures of their own (left, down, up, right, space, shift, tab, ctrl), on the pad
sheets 1-4 the d-pad directions and 5-9 the buttons of jump, spin, special, back and dash.
The game writes other key names on the blank cap in light grey, so the caps are dark."""
from PIL import Image

import artkit
from artkit import canvas, rgb
from _glyphs import bits

SIZE = 19

CAP_SIDE = rgb("1f1a2c")
CAP_FACE = rgb("3a3352")
CAP_SHINE = rgb("5a5278")
SYMBOL = rgb("d0d0dc")

PAD_BODY = rgb("34303f")
PAD_SHADE = rgb("201d29")
PAD_LIT = rgb("ecebf4")
WHITE = rgb("ffffff")

# Tiny 3x5 letters for the one cap that spells its name.
SMALL = {
    "C": "###|#..|#..|#..|###",
    "T": "###|.#.|.#.|.#.|.#.",
    "R": "##.|#.#|##.|#.#|#.#",
    "L": "#..|#..|#..|#..|###",
}


def plot(d, pattern, x, y, colour):
    for gy, row in enumerate(pattern):
        for gx, on in enumerate(row):
            if on:
                d.point((x + gx, y + gy), fill=colour)


def small_word(d, text, x, y, colour):
    for ch in text:
        rows = SMALL[ch].split("|")
        plot(d, [[c == "#" for c in r] for r in rows], x, y, colour)
        x += len(rows[0]) + 1


def letter(d, ch, cx, cy, colour):
    """One 5x7 letter centred on the art pixel (cx, cy)."""
    b = bits(ch)
    plot(d, b, cx - len(b[0]) // 2, cy - len(b) // 2, colour)


# ---------------------------------------------------------------- keyboard

def key_cap():
    img, d = canvas(SIZE, SIZE)
    d.rounded_rectangle([1, 1, 17, 17], radius=3, fill=CAP_SIDE)
    d.rounded_rectangle([1, 1, 17, 16], radius=3, fill=CAP_FACE)
    d.line([4, 2, 14, 2], fill=CAP_SHINE)
    return img


def symbol_layer(draw_fn, turn=None):
    layer, d = canvas(SIZE, SIZE)
    draw_fn(d)
    if turn is not None:
        layer = layer.transpose(turn)
    return layer


def up_arrow(d):
    d.polygon([(9, 3), (13, 7), (5, 7)], fill=SYMBOL)
    d.rectangle([8, 7, 10, 13], fill=SYMBOL)


def space_bar(d):
    d.rectangle([3, 11, 15, 12], fill=SYMBOL)
    d.rectangle([3, 8, 4, 12], fill=SYMBOL)
    d.rectangle([14, 8, 15, 12], fill=SYMBOL)


def shift_arrow(d):
    d.polygon([(9, 3), (14, 8), (11, 8), (11, 13), (7, 13), (7, 8), (4, 8)], outline=SYMBOL)


def tab_arrow(d):
    d.rectangle([3, 8, 10, 9], fill=SYMBOL)
    d.polygon([(10, 5), (13, 8), (13, 9), (10, 12)], fill=SYMBOL)
    d.rectangle([14, 4, 15, 13], fill=SYMBOL)


def ctrl_word(d):
    small_word(d, "CTRL", 2, 6, SYMBOL)


def keyboard_frames():
    symbols = [
        symbol_layer(up_arrow, Image.Transpose.ROTATE_90),   # left
        symbol_layer(up_arrow, Image.Transpose.FLIP_TOP_BOTTOM),  # down
        symbol_layer(up_arrow),                              # up
        symbol_layer(up_arrow, Image.Transpose.ROTATE_270),  # right
        symbol_layer(space_bar),
        symbol_layer(shift_arrow),
        symbol_layer(tab_arrow),
        symbol_layer(ctrl_word),
    ]
    frames = [artkit.outline(key_cap())]
    for s in symbols:
        frames.append(artkit.outline(Image.alpha_composite(key_cap(), s)))
    return frames


# ---------------------------------------------------------------- pads

def button(fill, shade):
    img, d = canvas(SIZE, SIZE)
    d.ellipse([1, 1, 17, 17], fill=shade)
    d.ellipse([1, 1, 17, 15], fill=fill)
    return img, d


def blank_button():
    img, d = button(PAD_BODY, PAD_SHADE)
    return artkit.outline(img)


def dpad(direction):
    """The cross with one arm lit: 'L', 'D', 'U' or 'R'."""
    img, d = canvas(SIZE, SIZE)
    d.rectangle([7, 1, 11, 17], fill=PAD_BODY)
    d.rectangle([1, 7, 17, 11], fill=PAD_BODY)
    arms = {"U": [7, 1, 11, 6], "D": [7, 12, 11, 17], "L": [1, 7, 6, 11], "R": [12, 7, 17, 11]}
    d.rectangle(arms[direction], fill=PAD_LIT)
    d.rectangle([8, 8, 10, 10], fill=PAD_SHADE)
    return artkit.outline(img)


def lettered(ch, fill, shade, ink=WHITE):
    img, d = button(fill, shade)
    letter(d, ch, 9, 8, ink)
    return artkit.outline(img)


def ps_symbol(shape, colour):
    img, d = button(PAD_BODY, PAD_SHADE)
    if shape == "cross":
        d.line([5, 4, 13, 12], fill=colour, width=2)
        d.line([13, 4, 5, 12], fill=colour, width=2)
    elif shape == "circle":
        d.ellipse([4, 3, 14, 13], outline=colour, width=2)
    elif shape == "square":
        d.rectangle([5, 4, 13, 12], outline=colour, width=2)
    else:  # triangle
        d.polygon([(9, 3), (14, 12), (4, 12)], outline=colour)
        d.polygon([(9, 5), (12, 11), (6, 11)], outline=colour)
    return artkit.outline(img)


def position(lit):
    """The neutral picture: four buttons in a diamond, the one to press lit ('S', 'W', 'N', 'E')."""
    img, d = canvas(SIZE, SIZE)
    spots = {"N": (9, 3), "S": (9, 15), "W": (3, 9), "E": (15, 9)}
    for name, (x, y) in spots.items():
        colour = PAD_LIT if name == lit else PAD_BODY
        d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=colour)
    return artkit.outline(img)


def pad_sheet(jump, spin, special, back):
    """Frames of one pad family; dash shares the right face button with back."""
    return [blank_button()] + [dpad(k) for k in "LDUR"] + [jump, spin, special, back, back]


def xbox():
    return pad_sheet(lettered("A", rgb("4fb83a"), rgb("2d7a22")), lettered("X", rgb("3a74e0"), rgb("244a96")),
                     lettered("Y", rgb("f0c020"), rgb("a88210"), ink=rgb("3a2a08")),
                     lettered("B", rgb("e0483a"), rgb("962a22")))


def playstation():
    return pad_sheet(ps_symbol("cross", rgb("8ab0f0")), ps_symbol("square", rgb("f0a0d8")),
                     ps_symbol("triangle", rgb("6ad8aa")), ps_symbol("circle", rgb("f07a7a")))


def switch():
    # Nintendo's letters sit by position: B at the bottom, Y left, X top, A right.
    grey, dark = rgb("4a4656"), rgb("2a2733")
    return pad_sheet(lettered("B", grey, dark), lettered("Y", grey, dark), lettered("X", grey, dark),
                     lettered("A", grey, dark))


def neutral():
    return pad_sheet(position("S"), position("W"), position("N"), position("E"))


# ---------------------------------------------------------------- the orb

def orb():
    img, d = canvas(11, 11)
    d.ellipse([1, 1, 9, 9], fill=rgb("7a4ae8"))
    d.ellipse([2, 2, 8, 7], fill=rgb("a47cff"))
    d.ellipse([3, 2, 5, 4], fill=rgb("e8dcff"))
    return artkit.outline(img)


def build(art):
    sheet = dict(scale=4, origin=(0, 0), fps=1, mask="none", trim=False, sheet="glyphs")
    art.sprite("spr_glyph_keyboard", keyboard_frames(), **sheet)
    art.sprite("spr_glyph_xbox", xbox(), **sheet)
    art.sprite("spr_glyph_ps", playstation(), **sheet)
    art.sprite("spr_glyph_switch", switch(), **sheet)
    art.sprite("spr_glyph_steam", neutral(), **sheet)
    # Outlined it is 11 art pixels: its centre is the origin.
    art.sprite("spr_orb", [orb()], scale=4, origin=(5, 5), fps=1, mask="none", sheet="glyphs")
