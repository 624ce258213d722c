"""Items and drops: the shield bubble pick-up, the uranium, the barrel and its shards, the parachute
(empty, and with every ZOK colour hanging from it, plain and fat), the empty chute that flies off and
its palette. Falling things stand on their lowest row; chutes hang from their canopy's centre."""
import artkit
from artkit import canvas, disc, rgb
from _zokart import zok_frame
from _zokcolours import COLOURS, YELLOW_CB

WOOD, WOOD_DARK, WOOD_LIGHT = rgb("b8743a"), rgb("7a4620"), rgb("dca060")
HOOP, HOOP_LIGHT = rgb("5c6478"), rgb("9aa4b8")
BUBBLE = (rgb("d8f6ff"), rgb("9ae0ff"), rgb("4ab4f0"))
GLOW = (rgb("eaffb0"), rgb("a8f040"), rgb("58b818"), rgb("2e6a10"))
CANOPY = (rgb("f4f4fa"), rgb("c4c4d2"), rgb("8a8a9c"))      # greys, recoloured per ZOK colour by pal_chute
STRING = rgb("d8d0c0")


def bubble(k):
    """A round shield bubble with a shine that slides around it, and the shield mark inside."""
    img, d = canvas(21, 21)
    disc(d, 10, 10, 9, BUBBLE[1])
    disc(d, 10, 10, 8, (150, 220, 255, 150))
    # the shield mark
    d.polygon([(7, 6), (13, 6), (13, 10), (10, 14), (7, 10)], fill=BUBBLE[2])
    d.polygon([(8, 7), (10, 7), (10, 12), (8, 10)], fill=BUBBLE[0])
    shine = [(5, 4), (4, 6), (5, 5), (6, 4)]
    ox = [0, 1, 2, 1][k]
    for x, y in shine:
        d.point((x + ox, y), fill=rgb("ffffff"))
    d.point((14, 15 - ox), fill=BUBBLE[0])
    return artkit.outline(img)


def uranium(k):
    """A glowing green fuel rod in a steel cap and foot, pulsing."""
    img, d = canvas(12, 22)
    body = GLOW[1] if k % 2 == 0 else GLOW[0]
    d.rectangle([2, 3, 9, 18], fill=body)
    d.rectangle([7, 3, 9, 18], fill=GLOW[2])
    d.line([3, 4, 3, 16], fill=GLOW[0])
    for y in (7, 12):
        d.line([2, y, 9, y], fill=GLOW[3])
    d.rectangle([1, 0, 10, 2], fill=HOOP)
    d.line([1, 0, 10, 0], fill=HOOP_LIGHT)
    d.rectangle([1, 19, 10, 21], fill=HOOP)
    d.line([1, 19, 10, 19], fill=HOOP_LIGHT)
    # the trefoil
    d.rectangle([5, 9, 6, 10], fill=GLOW[3])
    return artkit.outline(img)


def barrel_img():
    img, d = canvas(18, 24)
    d.ellipse([0, 0, 17, 23], fill=WOOD)
    d.rectangle([1, 2, 16, 21], fill=WOOD)
    for x in (4, 8, 12):
        d.line([x, 2, x, 21], fill=WOOD_DARK)
    d.line([2, 3, 2, 20], fill=WOOD_LIGHT)
    for y in (4, 19):
        d.rectangle([0, y, 17, y + 1], fill=HOOP)
        d.line([1, y, 16, y], fill=HOOP_LIGHT)
    d.rectangle([3, 0, 14, 1], fill=WOOD_DARK)
    d.rectangle([6, 10, 11, 13], fill=rgb("d02828"))                 # a painted band in the middle
    d.line([6, 10, 11, 10], fill=rgb("ff7a6a"))
    return artkit.outline(img)


def shard_frames():
    """Twelve staves and hoop bits, then the lid (frame 12), which flies straight up."""
    out = []
    for i in range(12):
        img, d = canvas(14, 14)
        h = 8 + (i * 5) % 6
        colour = [WOOD, WOOD_LIGHT, WOOD_DARK][i % 3]
        d.polygon([(5, 1), (8, 0), (8, h), (5, h - 1 - i % 2)], fill=colour)
        if i % 4 == 0:
            d.line([5, h // 2, 8, h // 2], fill=HOOP)
        out.append(artkit.outline(img))
    img, d = canvas(14, 14)
    d.ellipse([0, 4, 13, 9], fill=WOOD_DARK)
    d.line([2, 6, 11, 6], fill=WOOD)
    out.append(artkit.outline(img))
    return out


def canopy(d, colours, cx=14, top=0, stripes=True):
    light, body, dark = colours
    d.chord([cx - 13, top, cx + 13, top + 16], 180, 360, fill=body)
    d.rectangle([cx - 13, top + 8, cx + 13, top + 9], fill=dark)
    if stripes:
        for sx in (-7, 0, 7):
            d.polygon([(cx + sx - 2, top + 8), (cx + sx + 2, top + 8), (cx + sx // 2 + 1, top + 1),
                       (cx + sx // 2 - 1, top + 1)], fill=light)
    for sx in (-13, -6, 6, 13):
        d.point((cx + sx, top + 10), fill=dark)


def chute(colours, hanging=None, fat=False):
    """The canopy with its strings; `hanging` is a ZOK frame tied below it."""
    zh = hanging.height if hanging is not None else 0
    img, d = canvas(30, 12 + max(zh, 10))
    canopy(d, colours)
    foot = 12 + (zh if hanging is not None else 8)
    hx = 14
    grip = 12 + (9 if fat else 6)
    for sx in (-12, -5, 5, 12):
        d.line([14 + sx, 10, hx + (2 if sx > 0 else -2), grip], fill=STRING)
    if hanging is not None:
        img = artkit.paste(img, hanging, 14 - hanging.width // 2 + 1, 12)
    else:
        d.rectangle([hx - 3, foot - 2, hx + 3, foot], fill=WOOD)      # an empty harness bar
    return artkit.outline(img)


def build(art):
    art.sprite("spr_dynalife", [bubble(k) for k in range(4)], scale=4, origin="feet", fps=8, mask="box",
               sheet="items")
    art.sprite("spr_uranium", [uranium(k) for k in range(2)], scale=4, origin="feet", fps=6, mask="box",
               sheet="items")
    art.sprite("spr_barrel", [barrel_img()], scale=4, origin="feet", fps=1, mask="box", sheet="items")
    art.sprite("spr_barrel_shards", shard_frames(), scale=4, origin="center", fps=1, mask="none", sheet="items")
    # origin on the lowest row like every falling thing; the game swings them from the canopy's centre
    hang = dict(scale=4, origin="feet", fps=8, mask="box", trim=False, sheet="chutes")
    art.sprite("spr_parachute", [chute(CANOPY)], **hang)
    art.sprite("spr_chute_colored", [chute(CANOPY)], **dict(hang, mask="none"))
    for name, light, body, dark in COLOURS:
        canopy_cols = (light, body, dark)
        frames = [chute(canopy_cols, zok_frame((light, body, dark), "idle", k)) for k in range(4)]
        art.sprite(f"spr_zok_{name}_chute", frames, **hang)
        fat = [chute(canopy_cols, zok_frame((light, body, dark), "idle", k, w=22, h=21, fat=True), fat=True)
               for k in range(4)]
        art.sprite(f"spr_zok_fat_{name}_chute", fat, **hang)
    # the empty chute's greys become the colour of the ZOK it brought (column col + 1)
    normal = [list(CANOPY)] + [[light, body, dark] for _, light, body, dark in COLOURS]
    cb = normal[:5] + [list(YELLOW_CB)]
    art.sprite("pal_chute", [artkit.palette_image(normal), artkit.palette_image(cb)], scale=1, origin=(0, 0),
               mask="none", trim=False, sheet="palettes")
