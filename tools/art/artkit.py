"""Drawing helpers for the art programs in assets/art: flat colours on an art-pixel grid, no anti-aliasing."""
import math

import numpy as np
from PIL import Image, ImageDraw

OUTLINE = (28, 20, 38, 255)      # the one dark outline colour; palettes never list it


def rgb(text, alpha=255):
    t = text.lstrip("#")
    return (int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16), alpha)


def canvas(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def outline(img, colour=OUTLINE, diagonal=False):
    """Puts a one-art-pixel outline on every transparent pixel that touches an opaque one."""
    a = np.asarray(img, dtype=np.uint8).copy()
    solid = a[:, :, 3] > 0
    grow = np.zeros_like(solid)
    shifts = [(0, 1), (0, -1), (1, 0), (-1, 0)]
    if diagonal:
        shifts += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for dy, dx in shifts:
        grow |= np.roll(np.roll(solid, dy, axis=0), dx, axis=1) & _inside(solid.shape, dy, dx)
    edge = grow & ~solid
    a[edge] = colour
    return Image.fromarray(a, "RGBA")


def _inside(shape, dy, dx):
    """Mask that drops what np.roll wrapped around the edge."""
    m = np.ones(shape, dtype=bool)
    if dy > 0:
        m[:dy, :] = False
    elif dy < 0:
        m[dy:, :] = False
    if dx > 0:
        m[:, :dx] = False
    elif dx < 0:
        m[:, dx:] = False
    return m


def flip(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def paste(dst, src, x, y):
    """Alpha-over without blending: opaque source pixels replace, transparent ones leave dst alone."""
    s = np.asarray(src, dtype=np.uint8)
    d = np.asarray(dst, dtype=np.uint8).copy()
    h, w = s.shape[:2]
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(d.shape[1], x + w), min(d.shape[0], y + h)
    if x1 <= x0 or y1 <= y0:
        return dst
    part = s[y0 - y:y1 - y, x0 - x:x1 - x]
    region = d[y0:y1, x0:x1]
    m = part[:, :, 3] > 0
    region[m] = part[m]
    return Image.fromarray(d, "RGBA")


def disc(draw, cx, cy, r, fill):
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill)


def thick_line(draw, p0, p1, width, fill):
    """A limb: a line with square-ish caps made of small discs, so joints stay solid."""
    (x0, y0), (x1, y1) = p0, p1
    n = max(1, int(math.hypot(x1 - x0, y1 - y0)))
    r = (width - 1) / 2
    for i in range(n + 1):
        t = i / n
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        draw.ellipse([round(x - r), round(y - r), round(x + r), round(y + r)], fill=fill)


def polar(x, y, length, deg):
    """End of a segment from (x, y) at deg (0 = down, positive = forward/right)."""
    a = math.radians(deg)
    return (x + length * math.sin(a), y + length * math.cos(a))


def palette_image(columns):
    """A palette sprite frame: columns is a list of colour lists (one per palette, one entry per slot)."""
    h = len(columns[0])
    a = np.zeros((h, len(columns), 4), dtype=np.uint8)
    for x, col in enumerate(columns):
        if len(col) != h:
            raise ValueError(f"palette column {x} has {len(col)} colours, column 0 has {h}")
        for y, c in enumerate(col):
            a[y, x] = c
    return Image.fromarray(a, "RGBA")


def shift(colour, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour, for shade steps."""
    r, g, b, a = colour
    if k >= 0:
        return tuple(int(c + (255 - c) * k) for c in (r, g, b)) + (a,)
    return tuple(int(c * (1 + k)) for c in (r, g, b)) + (a,)
