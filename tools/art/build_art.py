#!/usr/bin/python3
"""Builds the game's sprites and tile sets from the text sources in assets/art.

    build_art.py SRC_DIR DATA_DIR [--stamp FILE] [--no-contact]
"""
import argparse
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from artbuild import contact, context, output  # noqa: E402
from artbuild.records import ArtError  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("src")
    ap.add_argument("data")
    ap.add_argument("--stamp")
    ap.add_argument("--no-contact", action="store_true", help="skip the contact sheets")
    args = ap.parse_args(argv)
    t0 = time.monotonic()
    try:
        ctx = context.load_sources(args.src)
        manifest = output.write(ctx, args.data)
        sheets = [] if args.no_contact else contact.write(ctx, args.data)
    except ArtError as e:
        print(f"art: error: {e}", file=sys.stderr)
        return 1
    print(f"art: {len(manifest['sprites'])} sprites, {len(manifest['tilesets'])} tile sets, "
          f"{len(manifest['pages'])} pages, {len(sheets)} contact sheets in {time.monotonic() - t0:.1f} s")
    if args.stamp:
        Path(args.stamp).write_text("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
