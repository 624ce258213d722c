"""Shared pieces of the enemy art: a fixed canvas whose bottom row is the feet (so every sprite of
one enemy lines up on its origin), eyes, legs, squash and the flattened and knocked-out looks."""
import artkit
from artkit import canvas, rgb
from PIL import Image

INK = artkit.OUTLINE
WHITE = rgb("ffffff")
BLOOD = rgb("c01828")
BLOOD_DARK = rgb("7a0c1a")


def frame(w, h):
    return canvas(w, h)


def finish(img):
    return artkit.outline(img)


def eye_whites(d, x, y, w=2, h=3, gap=3):
    """Two eye whites; the pupils are the enemy's eyes sprite (or drawn by the caller)."""
    for ex in (x, x + w + gap):
        d.rectangle([ex, y, ex + w - 1, y + h - 1], fill=WHITE)


def pupils(w, h, x, y, size=1, gap=4):
    """The eyes sprite: two pupils on an otherwise empty canvas of the body's size."""
    img, d = canvas(w, h)
    for ex in (x, x + gap):
        d.rectangle([ex, y, ex + size - 1, y + size], fill=INK)
    return img


def dizzy_eyes(d, x, y, gap=4):
    """Knocked out: two little crosses."""
    for ex in (x, x + gap):
        d.point((ex, y), fill=INK)
        d.point((ex + 1, y + 1), fill=INK)
        d.point((ex + 1, y), fill=INK)
        d.point((ex, y + 1), fill=INK)


def legs(d, cx, bottom, k, colour, spread=3, length=2, width=2):
    """Two stubby legs that step in turn (k the walk frame)."""
    lift = (0, 1, 0, -1)[k % 4]
    for side, off in ((-1, lift), (1, -lift)):
        x = cx + side * spread - (width // 2 if side < 0 else 0)
        top = bottom - length + 1 - max(0, off)
        d.rectangle([x, top, x + width - 1, bottom - max(0, off)], fill=colour)


def squash(img, sx, sy):
    """Scale a finished frame about its feet on the same canvas (for stomps and landings)."""
    w, h = img.size
    nw, nh = max(1, round(w * sx)), max(1, round(h * sy))
    small = img.resize((nw, nh), Image.NEAREST)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.paste(small, ((w - nw) // 2, h - nh), small)
    return out


def flattened(body, n=6):
    """A stomp's corpse: flattened at once, a twitch, then lying still."""
    steps = [(1.35, 0.35), (1.25, 0.45), (1.3, 0.4), (1.35, 0.35), (1.3, 0.38), (1.35, 0.35)]
    return [squash(body, sx, sy) for sx, sy in steps[:n]]


def splat(img, seed=0):
    """A few drops of blood about a corpse, on its own canvas."""
    from PIL import ImageDraw
    out = img.copy()
    d = ImageDraw.Draw(out)
    w, h = out.size
    for i, (dx, dy) in enumerate(((-5, -1), (4, -2), (6, 0), (-7, 0))[: 2 + seed % 3]):
        d.point((w // 2 + dx, h - 1 + dy), fill=BLOOD if i % 2 == 0 else BLOOD_DARK)
    return out


def mask_box(w, h):
    """An invisible frame for mask sprites, whose box is given explicitly."""
    img, _ = canvas(w, h)
    return img


def feet(w, h, scale=4):
    """The origin: centre of the canvas, on its lowest row."""
    return (w * scale // 2, h * scale - 1)
