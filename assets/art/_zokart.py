"""How a ZOK is drawn: a round body on two stubby feet, a fuse with a spark on top, a face, and its
colour's emblem on the belly. 16x17 art pixels plus headroom for the fuse; fat ZOKs are bigger."""
import artkit
from artkit import canvas, disc, rgb
from _zokcolours import emblem

INK = artkit.OUTLINE
WHITE = rgb("ffffff")
FUSE = rgb("8a6a4a")
SPARK = (rgb("fff6a0"), rgb("ffb020"), rgb("ff5a10"))
CAP = rgb("6a7484")
CAP_DARK = rgb("3e4452")


def zok_frame(colours, mood, k, w=16, h=17, fat=False, mark=None):
    """One frame: colours = (light, body, dark); mood idle/edge/omg; k the frame index (spark flicker)."""
    light, body, dark = colours
    if mood != "idle" and k % 2 == 1:
        body = light                      # warning and panic flash their body
    top = 7                               # headroom for the fuse and its spark
    img, d = canvas(w + 4, h + 2 + top)
    ox = 2
    r = (w - 2) // 2
    h += top
    cx, cy = ox + w // 2, h - r - 2
    if mood == "omg":
        cy -= k % 2                       # hops in place
    d.rectangle([cx - r + 2, h - 2, cx - r + 4, h - 1], fill=dark)        # feet
    d.rectangle([cx + r - 4, h - 2, cx + r - 2, h - 1], fill=dark)
    disc(d, cx, cy, r, body)
    d.chord([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=dark)         # belly shade
    disc(d, cx, cy - 1, r - 1, body)
    d.rectangle([cx - r + 2, cy - r + 2, cx - r + 3, cy - r + 3], fill=light)   # shine
    d.point((cx - r + 4, cy - r + 2), fill=light)
    d.rectangle([cx - 2, cy - r - 2, cx + 2, cy - r + 1], fill=CAP)        # fuse cap
    d.line([cx + 1, cy - r - 2, cx + 2, cy - r - 2], fill=CAP_DARK)
    fuse_len = {"idle": 4, "edge": 3, "omg": 2}[mood]
    fx, fy = cx + 1, cy - r - 3
    for i in range(fuse_len):
        d.point((fx + (i % 2), fy - i), fill=FUSE)
    tip = (fx + (fuse_len % 2), fy - fuse_len)
    spark_r = {"idle": 1, "edge": 1, "omg": 2}[mood]
    flick = k % 2
    d.rectangle([tip[0] - spark_r + flick, tip[1] - spark_r, tip[0] + spark_r - 1 + flick, tip[1] + spark_r - 1],
                fill=SPARK[1])
    d.point(tip, fill=SPARK[0])
    # face
    ey = cy - 1
    lx, rx = cx - 3, cx + 2
    if mood == "idle":
        blink = k == 3
        for x in (lx, rx):
            if blink:
                d.line([x, ey + 1, x + 1, ey + 1], fill=INK)
            else:
                d.rectangle([x, ey - 1, x + 1, ey + 1], fill=WHITE)
                d.rectangle([x + 1, ey, x + 1, ey + 1], fill=INK)
        d.line([cx - 1, ey + 3, cx, ey + 3], fill=INK)
    elif mood == "edge":
        for x in (lx, rx):
            d.rectangle([x, ey - 1, x + 1, ey + 1], fill=WHITE)
            d.point((x + (k % 2), ey + 1), fill=INK)
        d.line([lx, ey - 3, lx + 1, ey - 2], fill=INK)                    # worried brows
        d.line([rx + 1, ey - 3, rx, ey - 2], fill=INK)
        d.line([cx - 2, ey + 4, cx + 1, ey + 3], fill=INK)
        d.point((cx + r - 2, ey - 2 + (k % 2)), fill=rgb("bfe8ff"))       # a drop of sweat
    else:
        for x in (lx - 1, rx):
            d.rectangle([x, ey - 2, x + 2, ey + 1], fill=WHITE)
            d.point((x + 1, ey), fill=INK)
        d.rectangle([cx - 1, ey + 3, cx + 1, ey + 4 + (k % 2)], fill=INK)   # screaming
    mark = mark or "ring"
    emblem(d, mark, cx, cy + r - 3, light)
    if mark == "ring":
        d.point((cx, cy + r - 3), fill=body)
    return artkit.outline(img)
