"""The tutorial's own pictures: the hint signs (little boards with the hero showing a move, each
with its second pose in the sheet's second half, which the sign swaps to every 40 steps), the
corner bars of a screen, the Wizard's cardboard cut-out with its nine shards, and the scanlines
laid over the tutorial question."""
import artkit
from artkit import canvas, disc, rgb

BOARD = rgb("2c2440")
BOARD_EDGE = rgb("7c6aa8")
FLOOR = rgb("5a4c7c")
ARROW = rgb("ffd84a")
HAT = rgb("ffc21c")
SKIN = rgb("f0b088")
SHIRT = rgb("d8402e")
PANTS = rgb("2f55b0")
ZOK = rgb("ff8a2a")
ZOK_DARK = rgb("c85a14")
FUSE = rgb("fff4d8")
PIPE = rgb("ff8a2a")
PIPE_DARK = rgb("9c4a18")
BUBBLE = rgb("8cd8ff")
PUFF = rgb("e8e8f0")
ORB = rgb("a070ff")
GO = rgb("7cf05a")
BACK = rgb("ff5a5a")

BW, BH = 44, 30  # a sign board in art pixels (176 x 120 on screen)
GROUND = 24      # the board's floor line


def hero(d, x, y, pose="stand", facing=1):
    """The hero as a 7 x 11 pictogram, feet at (x, y)."""
    f = facing
    if pose == "crouch":
        d.rectangle([x - 3, y - 6, x + 3, y - 5], fill=HAT)
        d.rectangle([x - 2, y - 4, x + 2, y - 3], fill=SKIN)
        d.rectangle([x - 3, y - 2, x + 3, y - 1], fill=SHIRT)
        d.rectangle([x - 3, y, x + 3, y], fill=PANTS)
        return
    if pose == "slide":
        d.rectangle([x - 5, y - 2, x + 4, y - 1], fill=SHIRT)
        d.rectangle([x - 5, y, x + 5, y], fill=PANTS)
        d.rectangle([x + 3 * f, y - 4, x + 5 * f, y - 3] if f > 0 else [x - 5, y - 4, x - 3, y - 3], fill=HAT)
        return
    if pose == "spin":
        d.ellipse([x - 6, y - 11, x + 6, y], outline=PUFF)
        d.rectangle([x - 2, y - 10, x + 2, y - 9], fill=HAT)
        d.rectangle([x - 1, y - 8, x + 1, y - 7], fill=SKIN)
        d.rectangle([x - 3, y - 6, x + 3, y - 3], fill=SHIRT)
        d.rectangle([x - 2, y - 2, x + 2, y], fill=PANTS)
        return
    if pose == "flip":
        d.ellipse([x - 4, y - 9, x + 4, y - 1], fill=SHIRT)
        d.rectangle([x - 2, y - 9, x + 1, y - 8], fill=HAT)
        d.rectangle([x + 1, y - 5, x + 3, y - 3], fill=PANTS)
        return
    d.rectangle([x - 2, y - 10, x + 2, y - 9], fill=HAT)
    d.rectangle([x - 1, y - 8, x + 1, y - 7], fill=SKIN)
    d.rectangle([x - 2, y - 6, x + 2, y - 3], fill=SHIRT)
    if pose in ("jump", "carry"):
        d.line([x - 3, y - 6, x - 3, y - 9], fill=SKIN)
        d.line([x + 3, y - 6, x + 3, y - 9], fill=SKIN)
    else:
        d.point((x - 3, y - 5), fill=SKIN)
        d.point((x + 3, y - 5), fill=SKIN)
    if pose == "step":
        d.line([x - 2, y - 2, x - 3, y], fill=PANTS)
        d.line([x + 1, y - 2, x + 3, y], fill=PANTS)
    elif pose == "dash":
        d.rectangle([x - 2, y - 2, x + 2, y - 1], fill=PANTS)
        for k in range(3):
            d.line([x - 10 * f + k * 0, y - 8 + 3 * k, x - 5 * f, y - 8 + 3 * k], fill=PUFF)
    else:
        d.rectangle([x - 2, y - 2, x - 1, y], fill=PANTS)
        d.rectangle([x + 1, y - 2, x + 2, y], fill=PANTS)


def zok(d, x, y):
    """A small ZOK standing on (x, y)."""
    disc(d, x, y - 3, 3, ZOK)
    d.point((x + 1, y - 4), fill=FUSE)
    d.line([x, y - 7, x + 1, y - 8], fill=FUSE)
    d.point((x - 1, y - 1), fill=ZOK_DARK)


def arrow(d, x, y, direction, colour=ARROW):
    """A 5-px arrow head with a short tail, pointing left, right, up or down, centred on (x, y)."""
    if direction == "right":
        d.polygon([(x + 2, y), (x - 1, y - 3), (x - 1, y + 3)], fill=colour)
        d.line([x - 4, y, x - 1, y], fill=colour)
    elif direction == "left":
        d.polygon([(x - 2, y), (x + 1, y - 3), (x + 1, y + 3)], fill=colour)
        d.line([x + 1, y, x + 4, y], fill=colour)
    elif direction == "up":
        d.polygon([(x, y - 2), (x - 3, y + 1), (x + 3, y + 1)], fill=colour)
        d.line([x, y + 1, x, y + 4], fill=colour)
    else:
        d.polygon([(x, y + 2), (x - 3, y - 1), (x + 3, y - 1)], fill=colour)
        d.line([x, y - 4, x, y - 1], fill=colour)


def pipe(d, x, y):
    """A pipe's mouth, its rim at y, centred on x."""
    d.rectangle([x - 6, y, x + 6, y + 1], fill=PIPE)
    d.rectangle([x - 5, y + 2, x + 5, y + 4], fill=PIPE_DARK)


def board(picture):
    img, d = canvas(BW, BH)
    d.rounded_rectangle([0, 0, BW - 1, BH - 1], radius=4, fill=BOARD)
    d.rounded_rectangle([1, 1, BW - 2, BH - 2], radius=3, outline=BOARD_EDGE)
    d.line([4, GROUND + 1, BW - 5, GROUND + 1], fill=FLOOR)
    picture(d)
    return artkit.outline(img)


# Each picture: (first pose, second pose), drawn on a board.
def walk(second):
    def draw(d):
        arrow(d, 8, 14, "left")
        arrow(d, BW - 9, 14, "right")
        hero(d, 24 if second else 20, GROUND, "step" if second else "stand")
    return draw


def jump(second):
    def draw(d):
        arrow(d, 31, 16, "up")
        hero(d, 20, GROUND - 9 if second else GROUND, "jump" if second else "stand")
    return draw


def double_jump(second):
    def draw(d):
        hero(d, 20, GROUND - 13 if second else GROUND - 6, "jump")
        if second:
            d.ellipse([16, GROUND - 12, 24, GROUND - 9], outline=PUFF)
        arrow(d, 33, 10, "up")
    return draw


def spin(second):
    def draw(d):
        hero(d, 22, GROUND, "spin" if second else "stand")
    return draw


def go(second):
    def draw(d):
        dx = 2 if second else 0
        d.polygon([(16 + dx, 6), (16 + dx, 22), (30 + dx, 14)], fill=GO)
    return draw


def back(second):
    def draw(d):
        dx = -2 if second else 0
        d.polygon([(28 + dx, 6), (28 + dx, 22), (14 + dx, 14)], fill=BACK)
    return draw


def crouch(second):
    def draw(d):
        hero(d, 22, GROUND, "crouch" if second else "stand")
        arrow(d, 34, 14, "down")
    return draw


def backflip(second):
    def draw(d):
        if second:
            hero(d, 18, GROUND - 11, "flip")
            d.arc([12, 2, 34, 24], 200, 340, fill=ARROW)
        else:
            hero(d, 24, GROUND, "crouch")
    return draw


def air_dash(second):
    def draw(d):
        hero(d, 28 if second else 16, GROUND - 8, "dash" if second else "jump")
        arrow(d, 38, 8, "right")
    return draw


def slide(second):
    def draw(d):
        d.rectangle([22, 12, 40, 14], fill=BOARD_EDGE)
        if second:
            hero(d, 30, GROUND, "slide")
        else:
            hero(d, 10, GROUND, "step")
    return draw


def pick_up(second):
    def draw(d):
        hero(d, 18, GROUND, "carry" if second else "stand")
        if second:
            zok(d, 18, GROUND - 11)
        else:
            zok(d, 28, GROUND)
    return draw


def toss(second):
    def draw(d):
        pipe(d, 22, GROUND - 1)
        if second:
            hero(d, 22, GROUND - 2, "spin")
            arrow(d, 34, 18, "down")
        else:
            hero(d, 22, GROUND - 2, "carry")
            zok(d, 22, GROUND - 13)
    return draw


def stack(second):
    def draw(d):
        hero(d, 22, GROUND, "carry")
        for k in range(3 if second else 1):
            zok(d, 22, GROUND - 11 - 7 * k) if k < 2 else zok(d, 22, GROUND - 25)
    return draw


def shield(second):
    def draw(d):
        hero(d, 22, GROUND, "stand")
        if second:
            d.ellipse([14, GROUND - 15, 30, GROUND + 1], outline=BUBBLE)
    return draw


def set_down(second):
    def draw(d):
        if second:
            hero(d, 18, GROUND, "crouch")
            zok(d, 28, GROUND)
            arrow(d, 36, 12, "down")
        else:
            hero(d, 18, GROUND, "carry")
            zok(d, 18, GROUND - 11)
    return draw


def slime(second):
    def draw(d):
        zok(d, 16, GROUND)
        disc(d, 30, GROUND - 6, 3 if second else 2, ORB)
        if second:
            d.point((31, GROUND - 7), fill=PUFF)
    return draw


def exit_arrow(second):
    def draw(d):
        dx = 3 if second else 0
        d.rectangle([10 + dx, 12, 26 + dx, 16], fill=ARROW)
        d.polygon([(26 + dx, 6), (26 + dx, 22), (36 + dx, 14)], fill=ARROW)
    return draw


# Frame numbers are what rooms place (`image_index` of a sign); keep them in this order.
PICTURES = [walk, jump, double_jump, spin, go, back, crouch, backflip, air_dash, slide, pick_up, toss, stack,
            shield, set_down, slime, exit_arrow]


def bars():
    """The corner bars behind BACK (top left) and GO! (bottom right)."""
    top, d = canvas(112, 30)
    d.polygon([(0, 0), (111, 0), (99, 29), (0, 29)], fill=BOARD)
    d.line([0, 27, 100, 27], fill=BOARD_EDGE)
    bottom, d = canvas(112, 30)
    d.polygon([(12, 0), (111, 0), (111, 29), (0, 29)], fill=BOARD)
    d.line([11, 2, 111, 2], fill=BOARD_EDGE)
    return [top, bottom]


CARD = rgb("c89a60")
CARD_DARK = rgb("9c7040")
ROBE = rgb("6a3aa8")
ROBE_LIGHT = rgb("8c5ad0")
HAT_W = rgb("5a2e98")
STAR = rgb("ffd84a")
BEARD = rgb("f4f4f8")
FACE = rgb("f0c09a")
PUPIL = rgb("1c1426")
CW, CH = 50, 50  # the cut-out in art pixels (200 x 200 on screen)


def cutout():
    """The Wizard printed on cardboard: a flat standee with a brown cut edge and a foot."""
    img, d = canvas(CW, CH)
    # The cardboard behind the print, cut roughly around him.
    d.polygon([(22, 1), (30, 1), (36, 12), (42, 22), (46, 44), (44, 47), (6, 47), (4, 44), (8, 22), (14, 12)],
              fill=CARD)
    # Hat, face, beard, robe.
    d.polygon([(25, 3), (36, 16), (14, 16)], fill=HAT_W)
    d.rectangle([12, 15, 38, 17], fill=HAT_W)
    d.point((25, 9), fill=STAR)
    d.point((28, 12), fill=STAR)
    d.rectangle([18, 18, 32, 24], fill=FACE)
    d.rectangle([20, 20, 21, 21], fill=PUPIL)
    d.rectangle([28, 20, 29, 21], fill=PUPIL)
    d.polygon([(17, 24), (33, 24), (29, 34), (25, 37), (21, 34)], fill=BEARD)
    d.polygon([(12, 30), (20, 27), (30, 27), (38, 30), (42, 45), (8, 45)], fill=ROBE)
    d.polygon([(22, 36), (25, 38), (28, 36), (30, 45), (20, 45)], fill=ROBE_LIGHT)
    d.polygon([(17, 24), (33, 24), (29, 34), (25, 37), (21, 34)], fill=BEARD)
    # The cardboard foot that keeps him standing.
    d.rectangle([16, 46, 34, 49], fill=CARD_DARK)
    return artkit.outline(img)


# Where the shards come from: offsets (art pixels) of each piece's middle from the cut-out's
# top-left, matching the game's shard offsets divided by the art scale.
SHARD_SPOTS = [(39, 144), (140, 139), (117, 69), (163, 58), (150, 80), (80, 99), (40, 40), (60, 50), (20, 70)]


def shards():
    """Nine torn pieces of the cut-out, each about 10 x 10 art pixels, cut from its picture."""
    whole = cutout()
    out = []
    for i, (sx, sy) in enumerate(SHARD_SPOTS):
        cx, cy = min(CW - 6, sx // 4), min(CH - 6, sy // 4)
        piece, d = canvas(12, 12)
        d.polygon([(1 + i % 3, 0), (11, 2 + i % 2), (10, 11), (0, 9 - i % 3)], fill=(255, 255, 255, 255))
        mask = piece.split()[3]
        crop = whole.crop((cx - 6, cy - 6, cx + 6, cy + 6))
        shard, _ = canvas(12, 12)
        shard.paste(crop, (0, 0), mask)
        # A piece cut from an empty corner still shows cardboard.
        bg, b = canvas(12, 12)
        b.polygon([(1 + i % 3, 0), (11, 2 + i % 2), (10, 11), (0, 9 - i % 3)], fill=CARD)
        out.append(artkit.outline(artkit.paste(bg, shard, 0, 0)))
    return out


def scanlines():
    img, d = canvas(4, 2)
    d.line([0, 0, 3, 0], fill=(0, 0, 0, 255))
    return img


def build(art):
    firsts = [board(p(False)) for p in PICTURES]
    seconds = [board(p(True)) for p in PICTURES]
    art.sprite("spr_controls", firsts + seconds, scale=4, origin="center", fps=1, mask="none", sheet="tutorial")
    art.sprite("spr_controls_bar", bars(), scale=4, origin=(0, 0), fps=1, mask="none", sheet="tutorial", trim=False)
    art.sprite("spr_cutout_wizard", [cutout()], scale=4, origin="feet", fps=1, mask="box", sheet="tutorial")
    art.sprite("spr_cutout_wizard_shards", shards(), scale=4, origin="center", fps=1, mask="none", sheet="tutorial")
    art.sprite("spr_scanlines", [scanlines()], scale=1, origin=(0, 0), fps=1, mask="none", sheet="tutorial",
               trim=False)
