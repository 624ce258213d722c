#!/usr/bin/env python3
"""A run started in a given room has what the boot would have built before it: the footstep scan of
every tile set gives the same tiles, and the round room gets its footstep markers."""
import json
import subprocess
import sys


def end_line(playtest, *args):
    out = subprocess.run([playtest, *args], capture_output=True, text=True, check=True).stdout
    lines = [json.loads(l) for l in out.splitlines() if l.strip()]
    return next(l for l in reversed(lines) if l["event"] == "end")


def main(playtest):
    booted = end_line(playtest, "--frames", "8")  # past the four scan rooms, in the disclaimer
    started = end_line(playtest, "--room", "rm_round_1", "--frames", "1")
    ok = True
    if not booted["footstep_tiles"] or started["footstep_tiles"] != booted["footstep_tiles"]:
        print("the boot scanned", booted["footstep_tiles"], "\nthe room start", started["footstep_tiles"])
        ok = False
    if started["footstep_markers"] <= 0:
        print("rm_round_1 started with no footstep markers")
        ok = False
    if ok:
        print("scanned", booted["footstep_tiles"], "and", started["footstep_markers"], "markers in rm_round_1")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
