"""The five ZOK colours, shared by ZOKs, pipes, explosions and the TV: (name, light, body, dark).

Chosen to stay apart in lightness as well as hue (purple dark, orange mid, cyan and lime light,
yellow lightest) and each ZOK also wears its colour's emblem, so no colour vision is needed.
"""
from artkit import rgb

COLOURS = [
    ("orange", rgb("ffc07a"), rgb("ff7417"), rgb("b8420c")),
    ("cyan", rgb("b8f4ff"), rgb("2ec4f2"), rgb("1470a8")),
    ("purple", rgb("d6a6ff"), rgb("8534d8"), rgb("4c1690")),
    ("lime", rgb("d4ffa0"), rgb("72dc1e"), rgb("3a8c10")),
    ("yellow", rgb("fffac0"), rgb("ffe01e"), rgb("c29a08")),
]
# what the colour-blind palette turns yellow into: a pale pink that no other colour comes near
YELLOW_CB = (rgb("ffe6f4"), rgb("ff9ed2"), rgb("b84c8a"))
EMBLEMS = ["ring", "diamond", "square", "cross", "star"]


def emblem(d, kind, cx, cy, colour):
    """A small mark of a ZOK colour centred on (cx, cy): ring, diamond, square, cross or star."""
    if kind == "ring":
        d.rectangle([cx - 1, cy - 1, cx + 1, cy + 1], fill=colour)
        d.point((cx, cy), fill=(0, 0, 0, 0))
    elif kind == "diamond":
        d.polygon([(cx, cy - 2), (cx + 2, cy), (cx, cy + 2), (cx - 2, cy)], fill=colour)
    elif kind == "square":
        d.rectangle([cx - 1, cy - 1, cx + 1, cy + 1], fill=colour)
    elif kind == "cross":
        d.line([cx - 2, cy, cx + 2, cy], fill=colour)
        d.line([cx, cy - 2, cx, cy + 2], fill=colour)
    else:
        d.point([(cx, cy - 2), (cx - 2, cy), (cx + 2, cy), (cx, cy + 2), (cx, cy)], fill=colour)
        d.point([(cx - 1, cy - 1), (cx + 1, cy - 1), (cx - 1, cy + 1), (cx + 1, cy + 1)], fill=colour)
