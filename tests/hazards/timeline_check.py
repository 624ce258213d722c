"""Judges the traced frames of the Wizard's fixture round: each trick his stage file fires comes
with its warning first and strikes after it, at the steps the timeline promises.
Usage: timeline_check.py <trace file>"""
import json
import sys


def main(path):
    frames = {}
    for line in open(path):
        j = json.loads(line)
        if j.get("event") == "trace":
            frames[j["frame"]] = j["instances"]
    seen = {}  # id -> list of (frame, instance)
    for f in sorted(frames):
        for i in frames[f]:
            seen.setdefault(i["id"], []).append((f, i))
    by_kind = {}
    for life in seen.values():
        by_kind.setdefault(life[0][1]["kind"], []).append(life)
    for lives in by_kind.values():
        lives.sort(key=lambda life: life[0][0])
    problems = []

    def check(ok, why):
        if not ok:
            problems.append(why)

    # Lightning: 90 steps of harmless warning, then the strike.
    bolt = by_kind["lightning"][0]
    born = bolt[0][0]
    struck = [f for f, i in bolt if i["strike"]]
    check(struck and struck[0] - born == 90, f"the strike comes 90 steps after the warning (at {struck[:1]}, born {born})")
    # Knife: the marker beeps for 70 steps, then a knife falls from y -64 at 28 px a step.
    marker = by_kind["knife_indicator"][0]
    knife = by_kind["knife"][0]
    check(knife[0][0] - marker[0][0] == 70, f"the knife 70 steps after its marker ({marker[0][0]} -> {knife[0][0]})")
    check(marker[-1][0] < knife[0][0], "the marker is gone when the knife falls")
    check(knife[0][1]["x"] == marker[0][1]["x"], "the knife falls where the marker was")
    ys = [i["y"] for _, i in knife[:3]]
    check(ys[1] - ys[0] == 28 and ys[2] - ys[1] == 28, f"28 px a step ({ys})")
    # Fireball: starts 384 px beyond its element on the side it comes from, 9 px a step.
    ball = by_kind["fireball"][0]
    check(ball[0][1]["x"] == 1408 + 384, f"starts off its element's point ({ball[0][1]['x']})")
    check(ball[1][1]["x"] - ball[0][1]["x"] == -9, "moves left 9 px a step")
    # Lights-out of length 0: dark, then out at once (32 steps); of length 1: 60 steps, then out.
    zero, one = by_kind["lightsout"][:2]
    check(len(zero) == 32 and not zero[0][1]["out"] and zero[-1][1]["out"],
          f"a lights-out of length 0 lasts 32 steps, going dark then out ({len(zero)})")
    check(len(one) == 75 and one[-1][1]["out"], f"a lights-out of length 1 lasts its 60 steps, then goes out ({len(one)})")
    for p in problems:
        print("FAIL:", p)
    print("ok" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
