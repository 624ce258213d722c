"""Bonus things and the cage: the gem and the key (drawn in greys, coloured per ZOK colour through
pal_gem and pal_key, column col + 1), the dud baby, the ZOK cage with its open, idle and hop looks and
the eyes that peek out of it, its palette (column 0 empty, col + 1 for what it holds, the last column
for an empty cage in colour-blind mode), the map coin in its three sets, the orb's outline and the
plain box that small pick-ups are touched with."""
import artkit
from artkit import canvas, disc, rgb
from _zokcolours import COLOURS, YELLOW_CB

GREYS = (rgb("f4f4fa"), rgb("c0c0d0"), rgb("84849a"), rgb("50506a"))
STEEL, STEEL_LIGHT, STEEL_DARK = rgb("6e7890"), rgb("a8b2c8"), rgb("3c4254")
LIME = COLOURS[3][1:]
GOLD, GOLD_DARK, GOLD_LIGHT = rgb("ffc828"), rgb("c88a10"), rgb("fff0a0")


def gem(k):
    """A cut stone on its point; a glint runs across its facets."""
    img, d = canvas(16, 16)
    light, body, shade, deep = GREYS
    d.polygon([(3, 1), (12, 1), (15, 5), (7, 15), (0, 5)], fill=body)
    d.polygon([(0, 5), (15, 5), (7, 15)], fill=shade)
    d.polygon([(4, 5), (11, 5), (7, 15)], fill=body)
    d.polygon([(3, 1), (6, 1), (4, 5), (0, 5)], fill=light)
    d.line([5, 6, 7, 13], fill=light)
    d.line([12, 2, 14, 5], fill=deep)
    glint = [(4, 2), (7, 3), (10, 2), (12, 4)][k % 4]
    d.point(glint, fill=rgb("ffffff"))
    d.point((glint[0] + 1, glint[1]), fill=rgb("ffffff"))
    return artkit.outline(img)


def key_img(k):
    """A fat old key with a round bow, bobbing its shine."""
    img, d = canvas(20, 12)
    light, body, shade, deep = GREYS
    disc(d, 5, 5, 5, body)
    disc(d, 5, 5, 2, (0, 0, 0, 0))
    d.rectangle([9, 4, 19, 6], fill=body)
    d.rectangle([15, 7, 16, 10], fill=shade)
    d.rectangle([18, 7, 19, 9], fill=shade)
    d.line([9, 4, 19, 4], fill=light)
    d.point((2 + k % 2, 2), fill=light)
    d.point((3 + k % 2, 1), fill=light)
    d.line([1, 7, 3, 9], fill=deep)
    return artkit.outline(img)


def dud(k):
    """The dud baby: a small lime ZOK with no fuse, a bonnet knot and a pacifier, eyes blinking."""
    light, body, dark = LIME
    img, d = canvas(18, 18)
    cx, cy, r = 9, 10, 7
    d.rectangle([cx - 5, 16, cx - 3, 17], fill=dark)
    d.rectangle([cx + 3, 16, cx + 5, 17], fill=dark)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)
    disc(d, cx, cy - 1, r - 1, body)
    d.rectangle([cx - 4, cy - 5, cx - 3, cy - 4], fill=light)
    d.polygon([(cx - 1, cy - r - 2), (cx + 1, cy - r - 2), (cx, cy - r)], fill=rgb("ff9ac8"))   # the curl's bow
    blink = k == 3
    for x in (cx - 3, cx + 2):
        if blink:
            d.line([x, cy, x + 1, cy], fill=artkit.OUTLINE)
        else:
            d.rectangle([x, cy - 1, x + 1, cy], fill=rgb("ffffff"))
            d.point((x + 1, cy), fill=artkit.OUTLINE)
    d.ellipse([cx - 2, cy + 2, cx + 2, cy + 4], fill=rgb("5ab4ff"))     # pacifier
    d.point((cx, cy + 3), fill=rgb("ffffff"))
    return artkit.outline(img)


def cage(squash=0, bars_open=0, lamp=None):
    """A barred cage on a heavy base, its roof plate (palette slots) lit for what it holds."""
    light, body, shade, deep = lamp or GREYS
    w, h = 26, 30
    img, d = canvas(w, h)
    top = 3 + squash
    d.rectangle([2, top + 3, w - 3, h - 4], fill=(20, 16, 30, 150))   # the dim inside
    for i, x in enumerate(range(3, w - 3, 4)):
        lift = bars_open if i % 2 == 0 else bars_open // 2
        d.line([x, top + 3, x, h - 5 - lift], fill=STEEL)
        d.point((x, top + 4), fill=STEEL_LIGHT)
    d.rectangle([0, top, w - 1, top + 3], fill=body)                  # roof plate in its colour
    d.line([1, top, w - 2, top], fill=light)
    d.line([0, top + 3, w - 1, top + 3], fill=shade)
    d.rectangle([w // 2 - 3, top - 3, w // 2 + 2, top - 1], fill=deep)   # the ring it hangs by
    d.point((w // 2 - 1, top - 3), fill=light)
    d.rectangle([0, h - 4, w - 1, h - 1], fill=STEEL_DARK)
    d.line([0, h - 4, w - 1, h - 4], fill=STEEL_LIGHT)
    return artkit.outline(img)


def eyes(k, mode):
    """Two eyes in the dark of the cage: opening, looking about, closing."""
    img, d = canvas(26, 30)
    open_rows = {"open": [0, 1, 2][k] if k < 3 else 2, "close": [2, 1, 0][k] if k < 3 else 0, "look": 2}[mode]
    look = [0, 1, 0, -1][k % 4] if mode == "look" else 0
    for x in (8, 15):
        if open_rows == 0:
            d.line([x, 18, x + 2, 18], fill=rgb("e8e8f0"))
        else:
            d.rectangle([x, 19 - open_rows, x + 2, 18], fill=rgb("ffffff"))
            d.point((x + 1 + look, 18), fill=artkit.OUTLINE)
    return img


def coin_map(k):
    """A small flat coin; its set shows in the rim (gold, silver, copper)."""
    rims = [(GOLD, GOLD_DARK, GOLD_LIGHT), (rgb("d0d8e8"), rgb("8090a8"), rgb("ffffff")),
            (rgb("e0884a"), rgb("9a5228"), rgb("ffc8a0"))]
    body, dark, light = rims[k]
    img, d = canvas(10, 10)
    d.ellipse([1, 1, 8, 8], fill=body)
    d.ellipse([3, 3, 6, 6], outline=dark)
    d.point((3, 2), fill=light)
    return artkit.outline(img)


def orb_outline():
    img, d = canvas(11, 11)
    d.ellipse([0, 0, 10, 10], outline=artkit.OUTLINE)
    d.arc([1, 1, 9, 9], 200, 260, fill=rgb("f0e8ff"))
    return img


def build(art):
    carry = dict(scale=4, origin="feet", mask="box", sheet="bonus")
    art.sprite("spr_gem", [gem(k) for k in range(4)], fps=6, **carry)
    art.sprite("spr_key", [key_img(k) for k in range(2)], fps=3, **carry)
    art.sprite("spr_dud", [dud(k) for k in range(4)], fps=5, **carry)
    normal = [list(GREYS)] + [[light, body, artkit.shift(body, -0.25), dark] for _, light, body, dark in COLOURS]
    cb = normal[:5] + [[YELLOW_CB[0], YELLOW_CB[1], artkit.shift(YELLOW_CB[1], -0.25), YELLOW_CB[2]]]
    for pal in ("pal_gem", "pal_key"):
        art.sprite(pal, [artkit.palette_image(normal), artkit.palette_image(cb)], scale=1, origin=(0, 0),
                   mask="none", trim=False, sheet="palettes")
    # the cage: an empty one in colour-blind mode takes the last column, a strong white plate
    cage_cols = normal + [[rgb("ffffff"), rgb("e8e8f0"), rgb("a0a0b0"), rgb("60607a")]]
    cage_cb = cb + cage_cols[-1:]
    art.sprite("pal_zok_cage", [artkit.palette_image(cage_cols), artkit.palette_image(cage_cb)], scale=1,
               origin=(0, 0), mask="none", trim=False, sheet="palettes")
    cage_kw = dict(scale=4, origin=(52, 119), mask="box", trim=False, sheet="cage")
    art.sprite("spr_zok_cage", [cage()], fps=1, **cage_kw)
    art.sprite("spr_zok_cage_idle", [cage(), cage(), cage(squash=1), cage()], fps=4, **cage_kw)
    art.sprite("spr_zok_cage_open", [cage(bars_open=b) for b in (4, 10, 16, 10, 4, 0)], fps=16, **cage_kw)
    art.sprite("spr_zok_cage_bounce", [cage(squash=s) for s in (2, 1, 0, -1, 0)], fps=23, **cage_kw)
    eye_kw = dict(cage_kw, mask="none", bbox=(0, 0, 103, 119))
    art.sprite("spr_zok_cage_eyes_open", [eyes(k, "open") for k in range(3)], fps=12, **eye_kw)
    art.sprite("spr_zok_cage_eyes", [eyes(k, "look") for k in range(4)], fps=3, **eye_kw)
    art.sprite("spr_zok_cage_eyes_close", [eyes(k, "close") for k in range(3)], fps=12, **eye_kw)
    art.sprite("spr_coin_map", [coin_map(k) for k in range(3)], scale=4, origin="center", fps=1, mask="box",
               sheet="bonus")
    art.sprite("spr_orb_outline", [orb_outline()], scale=4, origin=(5, 5), fps=1, mask="none", sheet="bonus")
    img, d = canvas(14, 14)
    d.rectangle([0, 0, 13, 13], fill=rgb("ffffff"))
    art.sprite("spr_mask_pickup", [img], scale=4, origin="center", fps=1, mask="box", sheet="misc")
