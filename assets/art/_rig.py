"""A small puppet for the two heroes: poses are angles, the puppet draws them as pixel art.

Everything is in art pixels on a 32x32 canvas (128x128 at scale 4), facing right, feet on row 31.
Angles: 0 points down, positive swings forward (toward the facing), 180 points up.
"""
import math
from dataclasses import dataclass, replace

from PIL import Image

import artkit
from artkit import disc, polar, thick_line

SIZE = 32
FLOOR = 31
THIGH, SHIN, UPPER_ARM, FOREARM, TORSO = 4, 4, 4, 3, 7
CARRY_ARMS = (115, 172, 245, 188)       # near upper, near fore, far upper, far fore: hands up by the head


@dataclass(frozen=True)
class Look:
    """A hero's source colours (the palette sprite's column 0) and shape choices."""
    hair: tuple
    hair_dark: tuple
    skin: tuple
    skin_dark: tuple
    shirt: tuple
    shirt_dark: tuple
    pants: tuple
    pants_dark: tuple
    shoes: tuple
    gloves: tuple
    hat: tuple
    hat_dark: tuple
    eye: tuple
    goggles: tuple
    lens: tuple
    style: str          # "hardhat" or "ponytail"

    def slots(self):
        return [self.hair, self.hair_dark, self.skin, self.skin_dark, self.shirt, self.shirt_dark,
                self.pants, self.pants_dark, self.shoes, self.gloves, self.hat, self.hat_dark,
                self.eye, self.goggles, self.lens]


@dataclass(frozen=True)
class Pose:
    hip: tuple = (15.5, 23.0)
    lean: float = 0                 # torso angle from upright, + forward
    legs: tuple = (8, -8, -6, 4)    # front thigh, front shin, back thigh, back shin (absolute)
    arms: tuple = (-10, 15, 15, 30)  # front upper, front fore, back upper, back fore (absolute)
    eyes: str = "open"              # open, closed, x, wide, happy, angry
    mouth: str = ""                 # "", open, grin, frown
    rot: float = 0                  # whole-body turn (flips), degrees, + = forward
    goggles: bool = False
    carry: bool = False             # hands held above the head
    head_dy: float = 0
    mirror: bool = False            # draw facing the other way (spins)


def upright_hip(legs):
    """Hip height for which the lower foot touches the floor."""
    drop = max(THIGH * math.cos(math.radians(legs[0])) + SHIN * math.cos(math.radians(legs[1])),
               THIGH * math.cos(math.radians(legs[2])) + SHIN * math.cos(math.radians(legs[3])))
    return FLOOR - 2.0 - drop


def standing(lift=0.0, x=15.5, **kw):
    """A pose whose lower foot rests on the floor (lift raises it off the floor)."""
    p = Pose(**kw)
    return replace(p, hip=(x, upright_hip(p.legs) - lift))


def _leg(d, hip, thigh, shin, colour, shoe):
    knee = polar(*hip, THIGH, thigh)
    foot = polar(*knee, SHIN, shin)
    thick_line(d, hip, knee, 3, colour)
    thick_line(d, knee, foot, 3, colour)
    fx, fy = round(foot[0]), round(foot[1])
    d.rectangle([fx - 1, fy, fx + 2, fy + 1], fill=shoe)
    return foot


def _arm(d, shoulder, upper, fore, colour, glove, reach=None):
    elbow = polar(*shoulder, reach or UPPER_ARM, upper)
    hand = polar(*elbow, reach or FOREARM, fore)
    thick_line(d, shoulder, elbow, 2, colour)
    thick_line(d, elbow, hand, 2, colour)
    hx, hy = round(hand[0]), round(hand[1])
    d.rectangle([hx - 1, hy - 1, hx, hy], fill=glove)
    return hand


def _head(d, look, cx, cy, pose):
    cx, cy = round(cx), round(cy)
    disc(d, cx, cy, 5, look.skin)
    d.rectangle([cx - 5, cy + 2, cx - 3, cy + 4], fill=look.skin_dark)       # jaw shade at the back
    if look.style == "hardhat":
        d.rectangle([cx - 5, cy - 2, cx - 3, cy + 1], fill=look.hair)        # hair at the back
        d.chord([cx - 5, cy - 7, cx + 5, cy + 1], 180, 360, fill=look.hat)   # the hard hat
        d.rectangle([cx - 6, cy - 3, cx + 7, cy - 3], fill=look.hat_dark)     # its brim
        d.point((cx, cy - 6), fill=look.hat_dark)
    else:
        d.chord([cx - 6, cy - 7, cx + 5, cy + 1], 150, 360, fill=look.hair)  # fringe and crown
        d.rectangle([cx - 6, cy - 3, cx - 3, cy + 2], fill=look.hair)
        d.polygon([(cx - 6, cy - 3), (cx - 11, cy + 1), (cx - 10, cy + 4), (cx - 6, cy + 1)], fill=look.hair)
        d.point([(cx - 10, cy + 3), (cx - 9, cy + 2)], fill=look.hair_dark)
        d.rectangle([cx - 6, cy - 3, cx - 6, cy - 1], fill=look.shirt)         # hair tie
    ex, ey = cx + 2, cy
    if pose.goggles:
        d.rectangle([cx - 5, ey - 2, cx + 5, ey - 1], fill=look.goggles)
        d.rectangle([ex - 1, ey - 2, ex + 3, ey + 1], fill=look.goggles)
        d.rectangle([ex, ey - 1, ex + 2, ey], fill=look.lens)
    else:
        _eyes(d, look, ex, ey, pose.eyes)
    _mouth(d, look, cx + 3, cy + 3, pose.mouth)


def _eyes(d, look, ex, ey, kind):
    ink = artkit.OUTLINE
    if kind == "closed":
        d.line([ex, ey, ex + 2, ey], fill=ink)
    elif kind == "happy":
        d.point([(ex, ey), (ex + 1, ey - 1), (ex + 2, ey)], fill=ink)
    elif kind == "x":
        d.point([(ex, ey - 1), (ex + 2, ey - 1), (ex + 1, ey), (ex, ey + 1), (ex + 2, ey + 1)], fill=ink)
    elif kind == "wide":
        d.rectangle([ex, ey - 2, ex + 2, ey + 1], fill=look.eye)
        d.point((ex + 1, ey - 1), fill=ink)
    else:
        d.rectangle([ex, ey - 2, ex + 2, ey], fill=look.eye)
        d.rectangle([ex + 1, ey - 1, ex + 2, ey], fill=ink)
        if kind == "angry":
            d.line([ex - 1, ey - 3, ex + 2, ey - 2], fill=ink)


def _mouth(d, look, mx, my, kind):
    ink = artkit.OUTLINE
    if kind == "open":
        d.rectangle([mx, my - 1, mx + 1, my], fill=ink)
    elif kind == "grin":
        d.line([mx - 1, my - 1, mx + 1, my], fill=ink)
    elif kind == "frown":
        d.line([mx - 1, my, mx + 1, my - 1], fill=ink)


def draw(look, pose):
    """One frame of the puppet, outlined, as a 32x32 RGBA image."""
    img, d = artkit.canvas(SIZE, SIZE)
    hip = pose.hip
    shoulder = polar(*hip, TORSO - 1, 180 - pose.lean)
    neck = polar(*hip, TORSO + 5 + pose.head_dy, 180 - pose.lean * 0.7)
    arms = CARRY_ARMS if pose.carry else pose.arms
    reach = 5 if pose.carry else None
    _arm(d, polar(*shoulder, 1, -90), arms[2], arms[3], look.shirt_dark, look.gloves, reach)   # far arm

    _leg(d, hip, pose.legs[2], pose.legs[3], look.pants_dark, look.shoes)             # far leg
    thick_line(d, hip, shoulder, 7, look.shirt)                                        # torso
    thick_line(d, polar(*hip, 1, -90), polar(*shoulder, 1, -90), 2, look.shirt_dark)   # its back shade
    thick_line(d, hip, polar(*hip, 1.5, 180 - pose.lean), 6, look.pants)               # belt and seat
    _leg(d, hip, pose.legs[0], pose.legs[1], look.pants, look.shoes)                   # near leg
    _head(d, look, neck[0], neck[1], pose)
    _arm(d, polar(*shoulder, 1, 90), arms[0], arms[1], look.shirt, look.gloves, reach)      # near arm
    if pose.rot:
        img = img.rotate(-pose.rot, resample=Image.NEAREST, center=(hip[0], hip[1] - 4))
    if pose.mirror:
        img = artkit.flip(img)
    return artkit.outline(img)


def cycle(n, f):
    """f(phase in 0..1) for n evenly spaced phases."""
    return [f(i / n) for i in range(n)]


def wave(t, amp, offset=0.0, base=0.0):
    return base + amp * math.sin(2 * math.pi * (t + offset))


def hands(pose):
    """Where the near and far hands end up (before any turn or mirror), for props held in them."""
    shoulder = polar(*pose.hip, TORSO - 1, 180 - pose.lean)
    arms = CARRY_ARMS if pose.carry else pose.arms
    up, fore = (5, 5) if pose.carry else (UPPER_ARM, FOREARM)
    near = polar(*polar(*polar(*shoulder, 1, 90), up, arms[0]), fore, arms[1])
    far = polar(*polar(*polar(*shoulder, 1, -90), up, arms[2]), fore, arms[3])
    return near, far
