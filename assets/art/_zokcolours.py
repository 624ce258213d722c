"""The five ZOK colours, shared by ZOKs, pipes, explosions and the TV: (name, light, body, dark).

Each ZOK also wears its colour's emblem (ring, diamond, square, cross, star), so shape alone tells them apart.
"""
import artkit
from artkit import rgb

def _ramp(name, body):
    b = rgb(body)
    return (name, artkit.shift(b, 0.55), b, artkit.shift(b, -0.45))


# Body colours picked so that, with yellow's colour-blind stand-in, every pair stays far apart
# (CIELAB) under simulated protanopia, deuteranopia and tritanopia as well as normal vision.
COLOURS = [
    _ramp("orange", "e8560a"),
    _ramp("cyan", "1a9ccc"),
    _ramp("purple", "5a0c80"),
    _ramp("lime", "b4f060"),
    _ramp("yellow", "ffe01e"),
]
# what the colour-blind palette turns yellow into: a deep wine red that no other colour comes near
_cb = rgb("8a1446")
YELLOW_CB = (artkit.shift(_cb, 0.55), _cb, artkit.shift(_cb, -0.45))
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
