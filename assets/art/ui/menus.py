"""The list menus' pieces: the pause box (frame 0 plain, 1 and 2 the highlights pulsed over it), the
row bar (frame 0 plain, 1 side A and 2 side B with a socket for the button picture at the left end)."""
import artkit
from artkit import canvas, rgb

MENU = dict(sheet="menus", mask="none")
BOX_FILL, BOX_LINE = rgb("1c1630"), rgb("2a2248")


def paused_box(kind):
    """130 x 140 art pixels: a dark panel with a bright rim; kind 1 and 2 are the glow drawn over it."""
    w, h = 130, 140
    img, d = canvas(w, h)
    if kind == 0:
        d.rounded_rectangle([0, 0, w - 1, h - 1], radius=6, fill=BOX_FILL)
        for y in range(5, h - 4, 6):
            d.line([5, y, w - 6, y], fill=BOX_LINE)
        d.rounded_rectangle([2, 2, w - 3, h - 3], radius=5, outline=rgb("463a70"))
        return artkit.outline(img)
    glow = rgb("ffc531") if kind == 1 else rgb("38d8ff")
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=6, outline=glow)
    d.rounded_rectangle([1, 1, w - 2, h - 2], radius=6, outline=artkit.shift(glow, -0.35))
    for x, y in ((3, 3), (w - 4, 3), (3, h - 4), (w - 4, h - 4)):
        d.rectangle([x - 1, y - 1, x + 1, y + 1], fill=glow)
    return img


def bar(kind):
    """120 x 20 art pixels; the side bars carry their side's letter colour and a socket at the left."""
    w, h = 120, 20
    face = [rgb("3a2f62"), rgb("d8402e"), rgb("6a2aa8")][kind]
    img, d = canvas(w, h)
    d.polygon([(4, 0), (w - 1, 0), (w - 5, h - 1), (0, h - 1)], fill=face)
    d.polygon([(4, 0), (w - 1, 0), (w - 2, 4), (3, 4)], fill=artkit.shift(face, 0.3))
    d.line([(1, h - 2), (w - 6, h - 2)], fill=artkit.shift(face, -0.35))
    if kind:
        d.rectangle([8, 3, 23, 16], fill=artkit.shift(face, -0.5))
        stripe = artkit.shift(face, 0.15)
        for x in range(w - 26, w - 6, 6):
            d.polygon([(x, h - 3), (x + 3, h - 3), (x + 6, 3), (x + 3, 3)], fill=stripe)
    return artkit.outline(img)



def build(art):
    art.sprite("spr_paused", [paused_box(k) for k in range(3)], scale=4, origin=(260, 150), fps=1, trim=False, **MENU)
    art.sprite("spr_paused_bar", [bar(k) for k in range(3)], scale=4, origin=(240, 40), fps=1, trim=False, **MENU)
