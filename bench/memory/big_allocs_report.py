#!/usr/bin/env python3
"""Reads big_allocs.c's log: the allocations live at a frame (default: where the most bytes were
live), each with the first callers of ours, named by addr2line from the game's binary.

Usage: big_allocs_report.py LOG MAPS [--frame N] [--min-mb M]
MAPS: the process's /proc/PID/maps or smaps (rss_timeline.sh keeps peak_smaps)."""
import argparse
import collections
import re
import subprocess


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("maps")
    ap.add_argument("--frame", type=int, default=None, help="report what is live at the end of this frame")
    ap.add_argument("--min-mb", type=float, default=0.5)
    args = ap.parse_args()
    maps = []  # (start, end, file offset, path)
    for line in open(args.maps):
        m = re.match(r"([0-9a-f]+)-([0-9a-f]+) \S+ ([0-9a-f]+) \S+ \d+\s+(/\S+)", line)
        if m:
            maps.append((int(m.group(1), 16), int(m.group(2), 16), int(m.group(3), 16), m.group(4)))

    def place(addr):
        a = int(addr, 16)
        for start, end, off, path in maps:
            if start <= a < end:
                return path, a - start + off
        return None, a

    live = {}
    best = (0, -1, {})
    total = 0
    for line in open(args.log, errors="replace"):
        f = line.split()
        if len(f) < 4:
            continue
        kind, frame, size, addr = f[0], int(f[1]), int(f[2]), f[3]
        if args.frame is not None and frame > args.frame:
            break
        if kind == "A":
            live[addr] = (frame, size, f[4:])
            total += size
        elif kind == "F" and addr in live:
            total -= live.pop(addr)[1]
        if args.frame is None and total > best[0]:
            best = (total, frame, dict(live))
    if args.frame is None:
        total, frame, live = best
    else:
        frame = args.frame

    # Return addresses in the game's own binary are named by addr2line; others by their library.
    exe = None
    wanted = set()
    for _, _, callers in live.values():
        for c in callers:
            path, off = place(c)
            if path and "/tools/playtest/" in path:
                exe = path
                wanted.add(off - 1)
    names = {}
    if exe and wanted:
        offs = sorted(wanted)
        out = subprocess.run(["addr2line", "-f", "-C", "-e", exe] + ["%x" % o for o in offs],
                             capture_output=True, text=True).stdout.split("\n")
        for i, o in enumerate(offs):
            names[o] = out[2 * i].split("(")[0] if 2 * i < len(out) else "%x" % o

    def who(callers):
        ours, libs = [], []
        for c in callers:
            path, off = place(c)
            if path == exe and exe:
                n = names.get(off - 1, "?")
                if n.startswith("eng::Runtime::run_events") or n.startswith("eng::Runtime::step_frame"):
                    break
                if not ours or ours[-1] != n:
                    ours.append(n)
            elif not ours and path:
                libs.append(path.rsplit("/", 1)[-1])
        return " <- ".join(ours[:5]) if ours else " ".join(dict.fromkeys(libs[:3]))

    groups = collections.defaultdict(lambda: [0, 0, 10 ** 9])
    for fr, size, callers in live.values():
        g = groups[who(callers)]
        g[0] += size
        g[1] += 1
        g[2] = min(g[2], fr)
    print("live at frame %d: %.1f MiB in %d allocations of %s bytes or more" % (frame, sum(s for _, s, _ in live.values()) / 2 ** 20, len(live), "the shim's minimum"))
    for k, (size, n, first) in sorted(groups.items(), key=lambda kv: -kv[1][0]):
        if size / 2 ** 20 >= args.min_mb:
            print("%7.1f MiB  x%-3d from frame %-5d %s" % (size / 2 ** 20, n, first, k))


if __name__ == "__main__":
    main()
