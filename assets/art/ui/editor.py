"""The stage editor's palette: one sprite a row of the element table, one frame a cell (a ZOK of
each colour, then a labelled tile for everything else), the cell frame drawn under and over each
cell, the toggle bar's cells and the bracket that closes the timeline's second lines. Only debug
builds ever show them."""
import artkit
from artkit import canvas, rgb
from _glyphs import draw_letters, letters_width
from _zokart import zok_frame
from _zokcolours import COLOURS

SIZE = 34  # drawn at scale 2: the 68-px cells of the palette
WHITE = rgb("ffffff")

# Row by row, the label of each cell (the element table's order).
ROWS = {
    "spr_editor_barrel": [("DYNA", "e8c020"), ("BARL", "a06a3a")],
    "spr_editor_items": [("COIN", "ffd23a"), ("FOOD", "ff7a4a"), ("CRT", "b07840"), ("C64", "b07840"),
                         ("C128", "b07840"), ("ITEM", "40a0ff"), ("GEM", "60e0ff"), ("KEY", "ffe060")],
    "spr_editor_grodies": [("LIP", "e05070"), ("BALL", "e08030"), ("GOB", "70b040"), ("ROD", "9070d0"),
                           ("RITZ", "d0a030"), ("HISS", "50b080"), ("HAM", "d09070"), ("FLY", "80a0e0"),
                           ("PINK", "ff80c0"), ("SCAR", "40a0a0")],
    "spr_editor_tv": [("TV", "60c0ff"), ("DURO", "ff9040"), ("WIZ", "a060ff")],
    "spr_editor_wizard": [("ZAP", "fff060"), ("DARK", "404060"), ("FIRE", "ff5020"), ("KNIF", "c0c0d0")],
    "spr_editor_misc": [("SND", "70e070"), ("WAIT", "e0e0e0")],
    "spr_editor_zoks_special": [("RBOW", "ff60ff"), ("SWAP", "60ffd0"), ("ANX", "ffa060")],
}
TOGGLES = [("WING", "ffffff"), ("FAT", "ffb060"), ("PAUS", "70e070"), ("CHUT", "60c0ff")]
# The two ZOK colours past the five: the grey dud and the black one of the later rounds.
EXTRA_ZOKS = [(rgb("d8d8d8"), rgb("9a9a9a"), rgb("5a5a5a")), (rgb("6a6a7a"), rgb("3a3a48"), rgb("1a1a24"))]


def tile(label, colour):
    img, d = canvas(SIZE, SIZE)
    body = rgb(colour)
    d.rounded_rectangle([2, 2, SIZE - 3, SIZE - 3], radius=4, fill=artkit.shift(body, -0.55))
    d.rounded_rectangle([4, 4, SIZE - 5, SIZE - 5], radius=3, fill=artkit.shift(body, -0.2))
    w = letters_width(label, 1, space=2) - 1
    draw_letters(d, label, (SIZE - w) // 2, (SIZE - 7) // 2, 1, lambda row: WHITE, space=2)
    return artkit.outline(img)


def zok_cell(colours):
    img, _ = canvas(SIZE, SIZE)
    zok = artkit.outline(zok_frame(colours, "idle", 0))
    return artkit.paste(img, zok, (SIZE - zok.width) // 2, (SIZE - zok.height) // 2)


def column():
    """Frame 0 the cell's rim (over the picture), 1 its backing (under it), 2 the darkening of a
    hovered or chosen cell."""
    rim, d = canvas(SIZE, SIZE)
    d.rectangle([0, 0, SIZE - 1, SIZE - 1], outline=rgb("e8e8f0"))
    d.rectangle([1, 1, SIZE - 2, SIZE - 2], outline=rgb("40405a"))
    back, d = canvas(SIZE, SIZE)
    d.rectangle([0, 0, SIZE - 1, SIZE - 1], fill=rgb("1c1630", 220))
    dark, d = canvas(SIZE, SIZE)
    d.rectangle([0, 0, SIZE - 1, SIZE - 1], fill=rgb("000000"))
    return [rim, back, dark]


def bracket():
    img, d = canvas(20, 8)
    d.rectangle([0, 3, 13, 4], fill=WHITE)
    d.polygon([(13, 0), (19, 4), (13, 7)], fill=WHITE)
    return img


def build(art):
    cell = dict(scale=2, origin=(0, 0), fps=1, mask="none", sheet="editor", trim=False)
    zoks = [zok_cell(c[1:]) for c in COLOURS] + [zok_cell(c) for c in EXTRA_ZOKS]
    art.sprite("spr_editor_zoks", zoks, **cell)
    for name, cells in ROWS.items():
        art.sprite(name, [tile(label, colour) for label, colour in cells], **cell)
    art.sprite("spr_editor_toggles", [tile(label, colour) for label, colour in TOGGLES], **cell)
    art.sprite("spr_editor_column", column(), **cell)
    art.sprite("spr_editor_bracket", [bracket()], scale=2, origin=(0, 4), fps=1, mask="none", sheet="editor")
