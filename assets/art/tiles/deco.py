"""tst_city_deco: city decoration drawn on its own tile layers (no collisions):

    0 empty; 1..3 brick wall top-left/top/top-right; 4..6 brick wall; 7 lit window; 8 dark window;
    9..11 bush left/middle/right; 12..14 fence left/middle/right; 15 hydrant; 16 trash can;
    17 lamp top; 18 lamp post; 19 lamp base; 20 "WRECK IT" poster; 21 drain pipe; 22 pipe elbow;
    23 grass tuft; 24 flowers;
    25 window with blinds; 26 window with an air conditioner; 27..29 shop awning left/middle/right;
    30 "DELI" sign; 31 mailbox; 32 newspaper box; 33 traffic cone; 34 street sign; 35 potted plant;
    36..38 brick wall bottom-left/bottom/bottom-right; 39 chain-link fence; 40 pipe across;
    41 fire escape landing; 42 fire escape ladder; 43 neon "OPEN" sign; 44 bench.
"""
from PIL import Image

import artkit
from artkit import canvas, disc, rgb
from _glyphs import bits
from _tilekit import Material, block

BRICK = Material(rgb("a8483a"), rgb("6e2c26"), rgb("c86a52"), rgb("8e3a30"), pattern="bricks", seed=21)
LEAF, LEAF_DARK, LEAF_LIGHT = rgb("3c9a3a"), rgb("266a2a"), rgb("6ccc52")
IRON, IRON_LIGHT = rgb("3a3a4a"), rgb("6a6a80")


def window(lit):
    img = block(BRICK, ())
    _, d = canvas(1, 1)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([3, 2, 12, 13], fill=artkit.OUTLINE)
    d.rectangle([4, 3, 11, 12], fill=rgb("ffd86a") if lit else rgb("2a3050"))
    d.line([7, 3, 7, 12], fill=rgb("6e2c26"))
    d.line([4, 7, 11, 7], fill=rgb("6e2c26"))
    if lit:
        d.point([(5, 4), (9, 4)], fill=rgb("fff4c0"))
    d.rectangle([2, 13, 13, 14], fill=rgb("c8c4cc"))
    return img


def bush(part):
    img, d = canvas(16, 16)
    xs = {"left": (10, 16), "middle": (0, 16), "right": (0, 6)}[part]
    for cx, cy, r in ((4, 9, 5), (11, 8, 6), (8, 11, 5)):
        disc(d, cx if part == "middle" else cx + (6 if part == "left" else -6), cy, r, LEAF)
    d.rectangle([0, 13, 15, 15], fill=LEAF)
    a = artkit.outline(img)
    b = artkit.ImageDraw.Draw(a)
    for x in range(1, 15, 4):
        b.point((x, 8), fill=LEAF_LIGHT)
        b.point((x + 2, 12), fill=LEAF_DARK)
    if part == "left":
        a = a.crop((0, 0, 16, 16))
    return a


def fence(part):
    img, d = canvas(16, 16)
    d.rectangle([0, 5, 15, 6], fill=IRON)
    d.rectangle([0, 11, 15, 12], fill=IRON)
    for x in range(1, 16, 4):
        d.rectangle([x, 3, x + 1, 15], fill=IRON)
        d.point((x, 3), fill=IRON_LIGHT)
    if part == "left":
        d.rectangle([0, 0, 2, 15], fill=IRON)
    if part == "right":
        d.rectangle([13, 0, 15, 15], fill=IRON)
    return artkit.outline(img)


def hydrant():
    img, d = canvas(16, 16)
    d.rectangle([5, 5, 10, 15], fill=rgb("d83a2e"))
    d.rectangle([4, 3, 11, 5], fill=rgb("d83a2e"))
    d.rectangle([2, 8, 13, 10], fill=rgb("b02a24"))
    d.point((6, 6), fill=rgb("ff8a6a"))
    return artkit.outline(img)


def trash_can():
    img, d = canvas(16, 16)
    d.rectangle([3, 5, 12, 15], fill=rgb("7a8a8a"))
    d.rectangle([2, 3, 13, 5], fill=rgb("9aaaaa"))
    for x in (5, 8, 11):
        d.line([x, 6, x, 14], fill=rgb("5a6a6a"))
    return artkit.outline(img)


def lamp(part):
    img, d = canvas(16, 16)
    if part == "top":
        d.rectangle([4, 8, 11, 11], fill=IRON)
        d.rectangle([5, 11, 10, 13], fill=rgb("fff0a0"))
        d.rectangle([7, 13, 8, 15], fill=IRON)
    elif part == "post":
        d.rectangle([7, 0, 8, 15], fill=IRON)
        d.point((7, 4), fill=IRON_LIGHT)
    else:
        d.rectangle([7, 0, 8, 11], fill=IRON)
        d.rectangle([5, 11, 10, 15], fill=IRON)
    return artkit.outline(img)


def poster():
    img = block(BRICK, ())
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([1, 1, 14, 14], fill=artkit.OUTLINE)
    d.rectangle([2, 2, 13, 13], fill=rgb("ffe35a"))
    d.ellipse([5, 5, 10, 10], fill=rgb("e8560a"))
    d.point((9, 4), fill=rgb("ffffff"))
    x = 2
    for ch in "WOW":
        for gy, row in enumerate(bits(ch)[::2]):
            for gx, on in enumerate(row[::2] if ch != "O" else row[::2]):
                if on:
                    d.point((x + gx, 10 + gy), fill=artkit.OUTLINE)
        x += 4
    return img


def drain(elbow):
    img, d = canvas(16, 16)
    if elbow:
        d.rectangle([6, 0, 9, 9], fill=rgb("8a96a8"))
        d.rectangle([6, 6, 15, 9], fill=rgb("8a96a8"))
    else:
        d.rectangle([6, 0, 9, 15], fill=rgb("8a96a8"))
        d.rectangle([5, 6, 10, 7], fill=rgb("5a6478"))
    d.line([7, 0, 7, 15 if not elbow else 7], fill=rgb("c8d2e0"))
    return artkit.outline(img)


def tuft(flowers):
    img, d = canvas(16, 16)
    for x in range(2, 14, 3):
        d.line([x, 15, x + (1 if x % 2 else -1), 11], fill=LEAF)
    if flowers:
        for x, c in ((3, rgb("ff6a8a")), (8, rgb("ffe35a")), (12, rgb("ffffff"))):
            d.rectangle([x, 9, x + 1, 10], fill=c)
    return artkit.outline(img)


def window_blinds():
    img = window(False)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([4, 3, 11, 8], fill=rgb("e8dcb8"))
    for y in range(4, 9, 2):
        d.line([4, y, 11, y], fill=rgb("c0b08a"))
    return img


def window_ac():
    img = window(True)
    d = artkit.ImageDraw.Draw(img)
    d.rectangle([4, 9, 11, 13], fill=artkit.OUTLINE)
    d.rectangle([5, 10, 10, 12], fill=rgb("c8ccd4"))
    for x in (6, 8):
        d.line([x, 10, x, 12], fill=rgb("8a90a0"))
    return img


AWNING = (rgb("d83a3a"), rgb("f4f0e8"))


def awning(part):
    img, d = canvas(16, 16)
    for x in range(16):
        stripe = AWNING[(x // 4) % 2]
        d.line([x, 2, x, 9], fill=stripe)
    d.rectangle([0, 1, 15, 1], fill=rgb("8a2424"))
    for x in range(0, 16, 4):                               # the scalloped hem
        d.rectangle([x, 10, x + 2, 11], fill=AWNING[(x // 4) % 2])
    if part == "left":
        d.line([0, 1, 0, 11], fill=rgb("8a2424"))
    if part == "right":
        d.line([15, 1, 15, 11], fill=rgb("8a2424"))
    return artkit.outline(img)


TINY = {"D": "##.|#.#|#.#|#.#|##.", "E": "###|#..|##.|#..|###", "L": "#..|#..|#..|#..|###", "I": "#|#|#|#|#"}


def deli_sign():
    img, d = canvas(16, 16)
    d.rectangle([0, 3, 15, 12], fill=rgb("2a6a3a"))
    d.rectangle([0, 3, 15, 3], fill=rgb("4a9a5a"))
    x = 2
    for ch in "DELI":
        rows = TINY[ch].split("|")
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    d.point((x + gx, 5 + gy), fill=rgb("ffe8a0"))
        x += len(rows[0]) + 1
    return artkit.outline(img)


def mailbox():
    img, d = canvas(16, 16)
    d.rectangle([4, 4, 11, 11], fill=rgb("2a5ab0"))
    d.pieslice([4, 1, 11, 8], 180, 360, fill=rgb("2a5ab0"))
    d.line([5, 5, 10, 5], fill=rgb("6a9ae0"))
    d.rectangle([5, 12, 6, 15], fill=rgb("1c3a78"))
    d.rectangle([9, 12, 10, 15], fill=rgb("1c3a78"))
    return artkit.outline(img)


def news_box():
    img, d = canvas(16, 16)
    d.rectangle([3, 4, 12, 15], fill=rgb("e8a83a"))
    d.rectangle([4, 6, 11, 10], fill=rgb("f4f0e8"))
    for y in (7, 9):
        d.line([5, y, 10, y], fill=rgb("8a8a94"))
    d.line([4, 12, 11, 12], fill=rgb("b07a22"))
    return artkit.outline(img)


def cone():
    img, d = canvas(16, 16)
    d.polygon([(6, 3), (9, 3), (12, 14), (3, 14)], fill=rgb("f07a22"))
    d.line([5, 8, 10, 8], fill=rgb("f4f0e8"))
    d.line([4, 11, 11, 11], fill=rgb("f4f0e8"))
    d.rectangle([1, 14, 14, 15], fill=rgb("c85a12"))
    return artkit.outline(img)


def street_sign():
    img, d = canvas(16, 16)
    d.rectangle([7, 6, 8, 15], fill=IRON)
    d.rectangle([1, 2, 14, 6], fill=rgb("2a7a4a"))
    d.line([2, 4, 12, 4], fill=rgb("e8f0e8"))
    return artkit.outline(img)


def potted_plant():
    img, d = canvas(16, 16)
    d.polygon([(4, 10), (11, 10), (10, 15), (5, 15)], fill=rgb("b05a32"))
    d.line([4, 10, 11, 10], fill=rgb("d87a4a"))
    for cx, cy, r in ((8, 6, 4), (5, 7, 3), (11, 7, 3)):
        disc(d, cx, cy, r, LEAF)
    d.point([(6, 5), (9, 4), (11, 6)], fill=LEAF_LIGHT)
    return artkit.outline(img)


def chain_link():
    img, d = canvas(16, 16)
    for k in range(-16, 16, 4):
        d.line([k, 15, k + 15, 0], fill=rgb("9aa0aa"))
        d.line([k, 0, k + 15, 15], fill=rgb("9aa0aa"))
    d.rectangle([0, 0, 15, 1], fill=IRON)
    d.rectangle([0, 0, 1, 15], fill=IRON)
    return img


def pipe_across():
    img, d = canvas(16, 16)
    d.rectangle([0, 6, 15, 9], fill=rgb("8a96a8"))
    d.line([0, 7, 15, 7], fill=rgb("c8d2e0"))
    d.rectangle([12, 5, 13, 10], fill=rgb("5a6478"))
    return artkit.outline(img)


def fire_escape(part):
    img, d = canvas(16, 16)
    if part == "landing":
        d.rectangle([0, 10, 15, 11], fill=IRON)
        d.line([0, 4, 15, 4], fill=IRON)
        for x in range(0, 16, 5):
            d.line([x, 4, x, 10], fill=IRON)
    else:
        d.line([4, 0, 4, 15], fill=IRON)
        d.line([11, 0, 11, 15], fill=IRON)
        for y in range(1, 16, 4):
            d.line([4, y, 11, y], fill=IRON_LIGHT)
    return artkit.outline(img)


def neon_open():
    img, d = canvas(16, 16)
    d.rectangle([1, 4, 14, 11], fill=rgb("2a1c38"))
    d.rectangle([2, 5, 13, 10], outline=rgb("ff4a9a"))
    for x, on in zip(range(3, 13, 3), ("ff8ad0", "ff8ad0", "6af0ff", "6af0ff")):
        d.rectangle([x, 7, x + 1, 8], fill=rgb(on))
    return artkit.outline(img)


def bench():
    img, d = canvas(16, 16)
    d.rectangle([1, 6, 14, 7], fill=rgb("a8743c"))
    d.rectangle([1, 10, 14, 11], fill=rgb("a8743c"))
    d.line([1, 6, 14, 6], fill=rgb("d89c5a"))
    for x in (2, 12):
        d.rectangle([x, 8, x + 1, 15], fill=IRON)
    return artkit.outline(img)


def build(art):
    tiles = [Image.new("RGBA", (16, 16))]
    tiles += [block(BRICK, s, seed=i) for i, s in enumerate((("top", "left"), ("top",), ("top", "right")))]
    tiles += [block(BRICK, s, seed=3 + i) for i, s in enumerate((("left",), (), ("right",)))]
    tiles += [window(True), window(False)]
    tiles += [bush(p) for p in ("left", "middle", "right")]
    tiles += [fence(p) for p in ("left", "middle", "right")]
    tiles += [hydrant(), trash_can(), lamp("top"), lamp("post"), lamp("base"), poster(), drain(False), drain(True),
              tuft(False), tuft(True)]
    tiles += [window_blinds(), window_ac()] + [awning(p) for p in ("left", "middle", "right")]
    tiles += [deli_sign(), mailbox(), news_box(), cone(), street_sign(), potted_plant()]
    tiles += [block(BRICK, s, seed=36 + i) for i, s in enumerate((("bottom", "left"), ("bottom",), ("bottom", "right")))]
    tiles += [chain_link(), pipe_across(), fire_escape("landing"), fire_escape("ladder"), neon_open(), bench()]
    art.tileset("tst_city_deco", tiles, columns=8, scale=4)
