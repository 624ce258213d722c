"""The cell map of large frames (tools/art/artbuild/cells.py): which cells a renderer may skip."""
import json
import os
import sys
import tempfile
import unittest
from types import SimpleNamespace
from pathlib import Path

import numpy as np

ROOT = Path(os.environ.get("GAME_SOURCE_DIR", Path(__file__).resolve().parents[2]))
sys.path.insert(0, str(ROOT / "tools" / "art"))
from artbuild import cells  # noqa: E402


def frame(w, h):
    return np.zeros((h, w, 4), dtype=np.uint8)


class Cells(unittest.TestCase):
    def test_cells_are_empty_opaque_or_mixed(self):
        img = frame(80, 40)                 # 3 x 2 cells of 32; the last column and row stick out
        img[0:32, 32:64, 3] = 255           # cell (1, 0) opaque
        img[0:32, 0:32, 3] = 255
        img[5, 5, 3] = 254                  # one pixel short of opaque: mixed
        img[33, 70, 3] = 1                  # the faintest pixel makes a cell mixed
        img[0:32, 64:80, 3] = 255           # an edge cell is never opaque: part of it lies outside
        cols, rows, kinds = cells.frame_cells(img)
        self.assertEqual((cols, rows), (3, 2))
        self.assertEqual(kinds, "+#+" + "..+")

    def test_runs_spell_the_cells(self):
        for kinds, runs in [("", ""), ("...", "3."), (".#+", ".#+"), ("##++++++++++.", "2#10+.")]:
            self.assertEqual(cells.encode_runs(kinds), runs)

    def test_only_large_frames_that_gain_get_data(self):
        small = frame(100, 100)
        self.assertIsNone(cells._frame_record(small))
        mixed = frame(256, 256)
        mixed[:, :, 3] = 128
        self.assertIsNone(cells._frame_record(mixed), "all mixed: nothing to skip")
        big = frame(256, 256)
        big[200:, :, 3] = 255
        rec = cells._frame_record(big)
        self.assertEqual((rec["cols"], rec["rows"]), (8, 8))
        self.assertEqual(rec["cells"], "48.8+8#")

    def test_the_file_names_sprite_frames_and_opaque_tiles(self):
        big = frame(256, 256)
        big[:, :128, 3] = 255
        solid, holed = frame(4, 4), frame(4, 4)
        solid[:, :, 3] = 255
        holed[:, :, 3] = 255
        holed[1, 2, 3] = 0
        ctx = SimpleNamespace(
            sprites=[SimpleNamespace(name="spr_big", frames=[big, frame(256, 256)]),
                     SimpleNamespace(name="spr_small", frames=[frame(8, 8)])],
            tilesets=[SimpleNamespace(name="ts_a", tiles=[frame(4, 4), solid, holed])])
        with tempfile.TemporaryDirectory() as d:
            cells.write(ctx, Path(d))
            doc = json.loads((Path(d) / "cells.json").read_text())
        self.assertEqual(doc["cell"], cells.CELL)
        self.assertEqual(list(doc["sprites"]), ["spr_big"])
        self.assertEqual(doc["sprites"]["spr_big"][0]["cells"], "4#4." * 8)
        self.assertEqual(doc["sprites"]["spr_big"][1]["cells"], "64.")
        self.assertEqual(doc["tilesets"], {"ts_a": ".#."})


if __name__ == "__main__":
    unittest.main()
