"""Full-screen cards of a round: the round-clear banners (each frame one part, tinted and waved
separately by the game, so the art is white over the dark outline), the tutorial's check card,
the death card, and the jagged edge of the triangle wipe."""
import math

import artkit
from artkit import canvas, rgb
from _glyphs import draw_letters, letters_width

WHITE = rgb("ffffff")
LIGHT = rgb("e8e8f0")


def word(text, cell, width, height, y, bold=1, colours=(WHITE, LIGHT)):
    """One line of big letters centred in a width x height frame, outlined twice."""
    img, d = canvas(width, height)
    x = (width - (letters_width(text, cell, bold) - cell)) // 2
    draw_letters(d, text, x, y, cell, lambda r: colours[0] if r < 4 * cell else colours[1], bold)
    return artkit.outline(artkit.outline(img), colour=artkit.OUTLINE, diagonal=True)


def stars(width, height, seed):
    img, d = canvas(width, height)
    for i in range(7):
        x = int(width * (0.08 + 0.84 * i / 6))
        y = int(height * (0.5 + 0.4 * math.sin(i * 1.7 + seed)))
        d.line([x - 3, y, x + 3, y], fill=WHITE)
        d.line([x, y - 3, x, y + 3], fill=WHITE)
        d.point((x, y), fill=WHITE)
    return artkit.outline(img)


def banner(top, bottom):
    """Two lines packed tight (the bottom line's outline over the top one's), so the banner ends
    above the message the game slides in 236 px below its top."""
    w, h = 240, 60
    return [word(top, 4, w, h, 2), word(bottom, 4, w, h, 30), stars(w, h, len(top))]


def tutorial_card():
    panel, d = canvas(90, 40)
    d.rounded_rectangle([0, 0, 89, 39], radius=6, fill=rgb("2c2440"))
    d.rounded_rectangle([2, 2, 87, 37], radius=5, outline=rgb("7cf05a"))
    panel = artkit.paste(panel, word("NICE!", 3, 90, 40, 9, colours=(rgb("ffffff"), rgb("d8ffd0"))), 0, 0)
    check, c = canvas(90, 40)
    c.line([62, 20, 68, 27], fill=rgb("7cf05a"), width=3)
    c.line([68, 27, 82, 10], fill=rgb("7cf05a"), width=3)
    return [artkit.outline(panel), artkit.outline(check)]


def goodnight():
    return word("GOODNIGHT", 4, 240, 48, 8, colours=(rgb("ffe0f0"), rgb("ff6a9a")))


def triangles():
    """The wipe's leading edge: 85 px of teeth down the full height, white for tinting."""
    img, d = canvas(22, 270)
    for y in range(0, 270, 16):
        d.polygon([(21, y), (21, y + 16), (0, y + 8)], fill=WHITE)
    return img


def build(art):
    card = dict(scale=4, origin="center", fps=1, mask="none", sheet="cards")
    art.sprite("spr_round_clear", banner("ROUND", "CLEAR!"), **card)
    art.sprite("spr_boss_clear", banner("TOWER", "SMASHED!"), **card)
    art.sprite("spr_tutorial_clear", tutorial_card(), **card)
    art.sprite("spr_goodnight", [goodnight()], smooth=True, **card)  # the death card is drawn filtered
    art.sprite("spr_transition_triangles", [triangles()], scale=4, origin=(0, 0), fps=1, mask="none", sheet="cards")
