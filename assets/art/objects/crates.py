"""The item crate, the brick wall, the switch block's bomb overlay, the spring pad and the cannon.
Crates stand on their bottom-left corner (the game moves them down by their height when placed)."""
import artkit
from artkit import canvas, rgb

WOOD, WOOD_DARK, WOOD_LIGHT = rgb("c07a3a"), rgb("7a4620"), rgb("e4a862")
GOLD, GOLD_DARK, GOLD_LIGHT = rgb("f0b830"), rgb("a87010"), rgb("fff0a0")
STEEL, STEEL_DARK, STEEL_LIGHT = rgb("7a8aa4"), rgb("4a566e"), rgb("b8c6da")
BRICK, BRICK_DARK, BRICK_LIGHT, MORTAR = rgb("c04a32"), rgb("802c20"), rgb("e87a5a"), rgb("d8c8b0")
RED, RED_LIGHT = rgb("e03a3a"), rgb("ff9a8a")
BLUE = rgb("4ab4f0")
INK = artkit.OUTLINE


def crack(d, n, cracked):
    if not cracked:
        return
    pts = [(n // 3, 1), (n // 2, n // 3), (n // 3 + 1, n // 2), (n // 2 + 2, n - 2)]
    d.line(pts, fill=INK)
    d.line([(n // 2, n // 3), (n - 3, n // 3 + 2)], fill=INK)


def wood_crate(n, cracked=False, trim=(WOOD_DARK, WOOD_LIGHT), mark=None):
    """Planks inside a frame, a diagonal brace across them."""
    dark, light = trim
    img, d = canvas(n, n)
    d.rectangle([0, 0, n - 1, n - 1], fill=WOOD)
    for y in range(4, n - 3, 4):
        d.line([2, y, n - 3, y], fill=WOOD_DARK)
    d.rectangle([0, 0, n - 1, 2], fill=dark)
    d.rectangle([0, n - 3, n - 1, n - 1], fill=dark)
    d.rectangle([0, 0, 2, n - 1], fill=dark)
    d.rectangle([n - 3, 0, n - 1, n - 1], fill=dark)
    d.line([1, 1, n - 2, 1], fill=light)
    d.line([1, 1, 1, n - 2], fill=light)
    d.line([(3, n - 4), (n - 4, 3)], fill=dark, width=2)
    for x, y in ((1, 1), (n - 2, 1), (1, n - 2), (n - 2, n - 2)):
        d.point((x, y), fill=INK)
    if mark == "shield":
        c = n // 2
        d.polygon([(c - 4, c - 4), (c + 3, c - 4), (c + 3, c + 1), (c, c + 4), (c - 4, c + 1)], fill=BLUE)
        d.polygon([(c - 3, c - 3), (c - 1, c - 3), (c - 1, c + 2), (c - 3, c)], fill=rgb("d8f6ff"))
    crack(d, n, cracked)
    img = artkit.outline(img)
    return img


def brick_face(n, w, cracked=False):
    """Rows of bricks, every other row shifted by half a brick."""
    img, d = canvas(n, w)
    d.rectangle([0, 0, n - 1, w - 1], fill=MORTAR)
    bw, bh = 8, 4
    for row, y in enumerate(range(0, w, bh)):
        off = 0 if row % 2 == 0 else -bw // 2
        for x in range(off, n, bw):
            d.rectangle([max(x, 0), y, min(x + bw - 2, n - 1), min(y + bh - 2, w - 1)], fill=BRICK)
            d.line([max(x, 0), y, min(x + bw - 2, n - 1), y], fill=BRICK_LIGHT)
            d.line([max(x, 0), min(y + bh - 2, w - 1), min(x + bw - 2, n - 1), min(y + bh - 2, w - 1)], fill=BRICK_DARK)
    crack(d, n, cracked)
    return img


def bomb_overlay():
    """A round bomb with a lit fuse, drawn over the switch block."""
    img, d = canvas(16, 16)
    d.ellipse([3, 5, 12, 14], fill=rgb("303040"))
    d.point((5, 7), fill=rgb("a0a0b8"))
    d.rectangle([7, 3, 8, 5], fill=rgb("505060"))
    d.line([(8, 3), (10, 1)], fill=GOLD)
    d.point((11, 0), fill=RED_LIGHT)
    return img


def pad(squash):
    """A red spring pad: a cap on a coil, squashed down by `squash` art pixels. The cap's top is the
    pad's top row, where a player stands."""
    img, d = canvas(16, 10)
    base = 9
    d.rectangle([1, base - 2, 14, base], fill=STEEL_DARK)
    top = squash
    for y in range(top + 3, base - 2, 2):
        d.line([4, y, 11, y], fill=STEEL_LIGHT)
        d.line([4, y + 1, 11, y + 1], fill=STEEL)
    d.rectangle([0, top, 15, top + 2], fill=RED)
    d.line([1, top, 14, top], fill=RED_LIGHT)
    return artkit.outline(img)


def cannon(auto):
    """A barrel with its muzzle up (rotation turns it) on a round breech."""
    img, d = canvas(20, 24)
    body, dark, light = (RED, rgb("8e2432"), RED_LIGHT) if auto else (STEEL, STEEL_DARK, STEEL_LIGHT)
    d.ellipse([1, 10, 18, 23], fill=dark)
    d.rectangle([4, 1, 15, 17], fill=body)
    d.line([5, 2, 5, 16], fill=light)
    d.rectangle([3, 0, 16, 3], fill=dark)
    d.line([4, 1, 15, 1], fill=light)
    d.rectangle([4, 8, 15, 9], fill=dark)
    if auto:
        d.polygon([(10, 11), (7, 15), (10, 15), (9, 19), (13, 13), (10, 13)], fill=GOLD)
    return artkit.outline(img)


JELLY, JELLY_DARK, JELLY_LIGHT = rgb("58d070"), rgb("2e8a48"), rgb("b8f4c0")


def jelly(squash):
    """A wobbling green jelly block with a shine, squashed by `squash` art pixels (negative: tall)."""
    img, d = canvas(18, 14)
    top = 3 + squash
    w = max(0, squash)
    d.rounded_rectangle([1 - w // 2, top, 16 + w // 2, 13], radius=3, fill=JELLY)
    d.rectangle([2 - w // 2, 11, 15 + w // 2, 13], fill=JELLY_DARK)
    d.line([4, top + 2, 7, top + 2], fill=JELLY_LIGHT)
    d.point((4, top + 3), fill=JELLY_LIGHT)
    return artkit.outline(img)


def juice():
    img, d = canvas(3, 4)
    d.rectangle([0, 1, 2, 3], fill=JELLY)
    d.point((1, 0), fill=JELLY)
    d.point((0, 1), fill=JELLY_LIGHT)
    return img


def build(art):
    # The plain crates, bricks and metal blocks and their shards are drawn with the props.
    box = dict(scale=4, fps=1, mask="box", trim=False, sheet="crates")
    art.sprite("spr_itemcrate", [wood_crate(24, False, (GOLD_DARK, GOLD_LIGHT), "shield")], origin=(0, 95), **box)
    wall = artkit.outline(brick_face(16, 16))
    art.sprite("spr_bricks", [wall], scale=4, origin=(0, 0), fps=1, mask="box", trim=False, sheet="crates")
    art.sprite("spr_screen_bomb", [bomb_overlay()], scale=4, origin=(0, 0), fps=1, mask="none", trim=False,
               sheet="crates")
    padopts = dict(scale=4, origin=(0, 0), mask="box", trim=False, sheet="crates")
    art.sprite("spr_bouncepounce", [pad(0)], fps=1, **padopts)
    art.sprite("spr_bouncepounce_anim", [pad(k) for k in (3, 4, 2, 0, 1, 0)], fps=20, **padopts)
    gun = dict(scale=4, origin=(40, 48), fps=1, mask="box", trim=False, sheet="crates")
    art.sprite("spr_cannon", [cannon(False)], **gun)
    art.sprite("spr_cannon_auto", [cannon(True)], **gun)
    goo = dict(scale=4, origin=(36, 56), mask="box", trim=False, sheet="crates")
    art.sprite("spr_jello", [jelly(0), jelly(0), jelly(1), jelly(0)], fps=4, **goo)
    art.sprite("spr_jello_bounce", [jelly(k) for k in (4, 2, -2, 1, -1, 0)], fps=20, **goo)
    art.sprite("spr_jello_juice", [juice()], scale=4, origin="center", fps=1, mask="none", sheet="crates")
