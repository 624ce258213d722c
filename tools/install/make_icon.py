#!/usr/bin/env python3
"""The desktop icon, cut from the game's own built art: Rivold holding up an orange ZOK on a round
badge in the panel's colours, enlarged pixel for pixel.
Usage: make_icon.py <built data folder> <out.png> [size]"""
import json
import sys

from PIL import Image, ImageDraw


def frame(data, sprites, name):
    s = sprites[name]
    f = s["frames"][0]
    rec = data_pages[f["page"]]
    page = Image.open(f"{data}/{rec['file']}").convert("RGBA")
    k = rec.get("scale", 1)  # a page stored coarser than it is drawn
    if k > 1:
        page = page.resize((page.width * k, page.height * k), Image.NEAREST)
    cut = page.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"]))
    whole = Image.new("RGBA", (s["w"], s["h"]), (0, 0, 0, 0))
    whole.paste(cut, (f["ox"], f["oy"]))
    return whole.crop(whole.getbbox())


def main(data, out, size=128):
    global data_pages
    doc = json.load(open(f"{data}/sprites.json"))
    data_pages = doc["pages"]
    sprites = {s["name"]: s for s in doc["sprites"]}
    hero = frame(data, sprites, "spr_rivold_idle")
    zok = frame(data, sprites, "spr_zok_orange")
    # Drawn at half the icon's size in art pixels, then doubled, so every pixel stays square.
    small = size // 2
    art = Image.new("RGBA", (small, small), (0, 0, 0, 0))
    ImageDraw.Draw(art).ellipse((1, 1, small - 2, small - 2), fill=(52, 40, 74, 255), outline=(28, 20, 38, 255))
    scale = (small - 8) / (hero.height + zok.height * 0.7)
    hero = hero.resize((max(1, round(hero.width * scale)), max(1, round(hero.height * scale))), Image.NEAREST)
    zok = zok.resize((max(1, round(zok.width * scale)), max(1, round(zok.height * scale))), Image.NEAREST)
    hx = (small - hero.width) // 2
    hy = small - 4 - hero.height
    art.alpha_composite(hero, (hx, hy))
    art.alpha_composite(zok, ((small - zok.width) // 2, max(0, hy - zok.height + 2)))
    art.resize((size, size), Image.NEAREST).save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 128)
