#!/usr/bin/env python3
"""The boot chain, headless: with no input every screen takes its full time and the title comes
at a fixed frame; tapping jump on the splashes gets there sooner through the same rooms."""
import json
import subprocess
import sys

CHAIN = ["rm_setup", "rm_tileset_setup", "rm_tst_city", "rm_tst_mall", "rm_tst_factory", "rm_tst_tower",
         "rm_disclaimer", "rm_logo", "rm_title"]
# Loading reports at once (the runner loads the sound first), each scan room takes one step, the
# joke 390 steps and a fade of 13 + 90, the card 150, the explosion 10 steps from frame 4 to 8.
FRAMES = [0, 1, 2, 3, 4, 5, 6, 499, 659]


def rooms(playtest, *args):
    out = subprocess.run([playtest, "--frames", "900", *args], capture_output=True, text=True, check=True).stdout
    lines = [json.loads(l) for l in out.splitlines() if l.strip()]
    return [(l["room"], l["frame"]) for l in lines if l["event"] == "room"]


def main(playtest, script):
    plain = rooms(playtest)
    ok = True
    if plain != list(zip(CHAIN, FRAMES)):
        print("without input:", plain, "\nexpected:     ", list(zip(CHAIN, FRAMES)))
        ok = False
    jumped = rooms(playtest, "--inputs", script)
    if [r for r, _ in jumped] != CHAIN or jumped[-1][1] >= FRAMES[-1]:
        print("with jump:", jumped)
        ok = False
    else:
        print("title at frame", FRAMES[-1], "without input,", jumped[-1][1], "with jump")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
