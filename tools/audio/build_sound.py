#!/usr/bin/python3
"""Builds the game's sounds from the text sources in assets/sound.

    build_sound.py SRC_DIR DATA_DIR [--cache DIR] [--stamp FILE] [--jobs N] [--only NAME...]

Writes DATA_DIR/sounds.json and DATA_DIR/sounds/*.wav|ogg. A sound whose source entry and builder
are unchanged since the last build is not rendered again (its key is kept in the cache folder).
"""
import argparse
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from soundkit import build, catalog  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("src")
    ap.add_argument("data")
    ap.add_argument("--cache", help="folder for the incremental-build keys and the level report")
    ap.add_argument("--stamp")
    ap.add_argument("--jobs", type=int, default=0)
    args = ap.parse_args(argv)
    t0 = time.monotonic()
    try:
        sounds = catalog.load(args.src)
    except catalog.CatalogError as e:
        print(f"sound: error: {e}", file=sys.stderr)
        return 1
    cache = Path(args.cache) if args.cache else Path(args.data) / ".." / "sound-cache"
    ok, rendered = build.build_all(sounds, Path(args.data), cache, args.jobs)
    if not ok:
        return 1
    print(f"sound: {len(sounds)} sounds ({rendered} rendered) in {time.monotonic() - t0:.1f} s")
    if args.stamp:
        Path(args.stamp).write_text("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
