"""Tests of the art builder (tools/art): broken sources fail with a clear message, output follows
docs/asset-formats.md, and the same sources always give the same bytes."""
import base64
import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np
from PIL import Image

ROOT = Path(os.environ.get("GAME_SOURCE_DIR", Path(__file__).resolve().parents[2]))
BUILDER = ROOT / "tools" / "art" / "build_art.py"


def run(src, out, *extra):
    return subprocess.run([sys.executable, str(BUILDER), str(src), str(out), *extra],
                          capture_output=True, text=True, env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})


def build_fixture(files):
    tmp = tempfile.TemporaryDirectory()
    src = Path(tmp.name) / "src"
    src.mkdir()
    for name, text in files.items():
        (src / name).write_text(text)
    out = Path(tmp.name) / "out"
    return tmp, run(src, out), out


def drawn_page(out, record):
    """A built page at the size it is drawn: a page stored at 1/scale is blown up again."""
    img = np.asarray(Image.open(out / record["file"]).convert("RGBA"))
    k = record.get("scale", 1)
    return np.repeat(np.repeat(img, k, axis=0), k, axis=1) if k > 1 else img


PALETTE = "palette\n  . none\n  k 101010\n  r ff0000\n"


class BrokenSources(unittest.TestCase):
    CASES = [
        ("unknown colour character", {"a.pix": PALETTE + "sprite spr_a\nframe\n  .kx\n"}, "'x' is not in the palette"),
        ("ragged rows", {"a.pix": PALETTE + "sprite spr_a\nframe\n  .k\n  .kk\n"}, "row is 3 wide"),
        ("bad colour", {"a.pix": "palette\n  k 12zz45\nsprite spr_a\nframe\n  k\n"}, "not hexadecimal"),
        ("frames of two sizes", {"a.pix": PALETTE + "sprite spr_a\nframe\n  kk\nframe\n  k\n"}, "frame 1 is 1x1"),
        ("bbox outside the frame", {"a.pix": PALETTE + "sprite spr_a\n  bbox 0 0 5 5\nframe\n  kk\n"}, "outside"),
        ("unknown mask kind", {"a.pix": PALETTE + "sprite spr_a\n  mask round\nframe\n  k\n"}, "mask must be"),
        ("same name twice", {"a.pix": PALETTE + "sprite spr_a\nframe\n  k\n", "b.pix": PALETTE + "sprite spr_a\nframe\n  k\n"},
         "spr_a is already defined in a.pix"),
        ("program that raises", {"p.py": "def build(art):\n    raise ValueError('no ink')\n"}, "p.py: ValueError: no ink"),
        ("program without build", {"p.py": "X = 1\n"}, "defines build(art)"),
        ("setting that is not a number", {"a.pix": PALETTE + "sprite spr_a\n  fps fast\nframe\n  k\n"}, "not a number"),
        ("bad sprite prefix", {"a.pix": PALETTE + "sprite thing\nframe\n  k\n"}, "start with spr_"),
    ]

    def test_each_broken_source_fails_naming_the_problem(self):
        for label, files, message in self.CASES:
            with self.subTest(label):
                tmp, result, out = build_fixture(files)
                with tmp:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(message, result.stderr)
                    self.assertNotIn("Traceback", result.stderr)
                    self.assertFalse((out / "sprites.json").exists())


class Output(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        pix = PALETTE + (
            "sprite spr_mover\n  scale 2\n  origin feet\n  mask precise\nframe\n  ....\n  .rk.\n  .kk.\n  ....\n"
            "sprite pal_thing\n  notrim\n  mask none\nframe\n  ..\n  rk\n"
        )
        prog = (
            "import numpy as np\n"
            "def build(art):\n"
            "    tiles = [np.zeros((4, 4, 4), np.uint8)] + [np.full((4, 4, 4), (i * 40, 0, 0, 255), np.uint8) for i in range(1, 4)]\n"
            "    tiles[1][0, 0] = (1, 2, 3, 255)\n"
            "    art.tileset('ts_fixture', tiles, columns=2, scale=16)\n"
        )
        cls.tmp, cls.result, cls.out = build_fixture({"a.pix": pix, "t.py": prog})
        cls.manifest = json.loads((cls.out / "sprites.json").read_text()) if cls.result.returncode == 0 else None
        cls.pages = [drawn_page(cls.out, p) for p in cls.manifest["pages"]]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def sprite(self, name):
        return next(s for s in self.manifest["sprites"] if s["name"] == name)

    def test_trimmed_frame_sits_at_its_offset_with_the_source_pixels(self):
        s = self.sprite("spr_mover")
        f = s["frames"][0]
        self.assertEqual((s["w"], s["h"]), (8, 8))
        self.assertEqual((f["ox"], f["oy"], f["w"], f["h"]), (2, 2, 4, 4))
        rect = self.pages[f["page"]][f["y"]:f["y"] + 4, f["x"]:f["x"] + 4]
        self.assertEqual(tuple(rect[0, 0]), (255, 0, 0, 255))
        self.assertEqual(tuple(rect[0, 2]), (16, 16, 16, 255))

    def test_feet_origin_is_on_the_lowest_solid_row(self):
        s = self.sprite("spr_mover")
        self.assertEqual(s["bbox"], [2, 2, 5, 5])
        self.assertEqual((s["xorig"], s["yorig"]), (4, 5))

    def test_precise_mask_bits_are_row_major_low_bit_first(self):
        s = self.sprite("spr_mover")
        bits = np.unpackbits(np.frombuffer(base64.b64decode(s["masks"][0]), np.uint8), bitorder="little")
        mask = bits[:64].reshape(8, 8)
        expected = np.zeros((8, 8), np.uint8)
        expected[2:6, 2:6] = 1
        np.testing.assert_array_equal(mask, expected)

    def test_palette_sprite_keeps_its_full_frame(self):
        f = self.sprite("pal_thing")["frames"][0]
        self.assertEqual((f["ox"], f["oy"], f["w"], f["h"]), (0, 0, 2, 2))

    def test_tileset_block_repeats_each_tiles_edge_into_its_border(self):
        t = self.manifest["tilesets"][0]
        self.assertEqual((t["cell"], t["stride"], t["columns"], t["count"]), (64, 72, 2, 4))
        page = self.pages[t["page"]]
        x, y = t["x"] + 72, t["y"]            # tile 1: first row, second column
        self.assertEqual(tuple(page[y + 4, x + 4]), (1, 2, 3, 255))
        self.assertEqual(tuple(page[y, x]), (1, 2, 3, 255))       # corner extruded
        self.assertEqual(tuple(page[y + 1, x + 4]), (1, 2, 3, 255))
        self.assertEqual(tuple(page[y + 30, x + 71]), tuple(page[y + 30, x + 67]))

    def test_tileset_of_coarse_art_keeps_its_block_grid_on_the_page(self):
        # A 4-px border keeps 4x art in 4x4 blocks, so the tile set is stored at 1/4 (16x art: still 4).
        t = self.manifest["tilesets"][0]
        self.assertEqual(self.manifest["pages"][t["page"]].get("scale"), 4)
        self.assertEqual((t["x"] % 4, t["y"] % 4), (0, 0))


class PageStorage(unittest.TestCase):
    def test_page_scale_is_the_coarsest_power_of_two_block_grid(self):
        sys.path.insert(0, str(ROOT / "tools" / "art"))
        from artbuild.scale import page_scale
        rng = np.random.default_rng(7)
        art = rng.integers(0, 256, (8, 8, 4), dtype=np.uint8)
        up = lambda a, k: np.repeat(np.repeat(a, k, axis=0), k, axis=1)
        shifted = np.zeros((64, 64, 4), np.uint8)
        shifted[2:34, 2:34] = up(art, 4)       # 4 x 4 blocks starting off the grid
        stray = up(art, 4).copy()
        stray[5, 9] = (1, 2, 3, 4)
        cases = [
            ("fine art", art, 1),
            ("4x art", up(art, 4), 4),
            ("16x art is stored at most 8x coarser", up(art, 16), 8),
            ("blocks off the grid", shifted, 2),
            ("one stray pixel", stray, 1),
            ("a side not divisible", up(art, 4)[:, :30], 2),
        ]
        for what, canvas, k in cases:
            self.assertEqual(page_scale(canvas), k, what)

    def test_blocky_page_is_stored_small_and_smooth_art_at_full_size(self):
        prog = (
            "import numpy as np\n"
            "def build(art):\n"
            "    img = np.full((8, 8, 4), (10, 20, 30, 255), np.uint8)\n"
            "    img[0, 0] = (200, 0, 0, 255)\n"
            "    art.sprite('spr_block', [img], scale=4, trim=False, group='g_block')\n"
            "    art.sprite('spr_soft', [img], scale=4, trim=False, group='g_soft', smooth=True)\n"
        )
        tmp, result, out = build_fixture({"p.py": prog})
        self.addCleanup(tmp.cleanup)
        self.assertEqual(result.returncode, 0, result.stderr)
        manifest = json.loads((out / "sprites.json").read_text())
        sprites = {s["name"]: s for s in manifest["sprites"]}
        block, soft = (manifest["pages"][sprites[n]["frames"][0]["page"]] for n in ("spr_block", "spr_soft"))
        self.assertEqual((block["w"], block["h"], block.get("scale")), (64, 64, 4))
        self.assertEqual(Image.open(out / block["file"]).size, (16, 16))
        self.assertNotIn("scale", soft)
        self.assertEqual(Image.open(out / soft["file"]).size, (64, 64))
        for name, rec in (("spr_block", block), ("spr_soft", soft)):
            f = sprites[name]["frames"][0]
            rect = drawn_page(out, rec)[f["y"]:f["y"] + 32, f["x"]:f["x"] + 32]
            self.assertEqual(tuple(rect[3, 3]), (200, 0, 0, 255), name)
            self.assertEqual(tuple(rect[4, 0]), (10, 20, 30, 255), name)

    def test_each_scale_class_gets_pages_of_its_own(self):
        # One group holding fine, 2x, 4x and 8x art, a blocky palette and a blocky smooth sprite: only
        # the fine art, the palette and the smooth sprite may land on a full-size page.
        prog = (
            "import numpy as np\n"
            "def build(art):\n"
            "    rng = np.random.default_rng(3)\n"
            "    def img(w, h):\n"
            "        a = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)\n"
            "        a[..., 3] = 255\n"
            "        return a\n"
            "    art.sprite('spr_fine', [img(13, 7)], scale=1)\n"
            "    art.sprite('spr_two', [img(5, 3)], scale=2)\n"
            "    art.sprite('spr_four', [img(6, 9), img(6, 9)], scale=4)\n"
            "    art.sprite('spr_eight', [img(3, 4)], scale=8)\n"
            "    art.sprite('spr_six', [img(4, 4)], scale=6)\n"
            "    art.sprite('pal_blocky', [img(2, 3)], scale=4)\n"
            "    art.sprite('spr_blurred', [img(4, 4)], scale=4, smooth=True)\n"
        )
        tmp, result, out = build_fixture({"p.py": prog})
        self.addCleanup(tmp.cleanup)
        self.assertEqual(result.returncode, 0, result.stderr)
        manifest = json.loads((out / "sprites.json").read_text())
        want = {"spr_fine": 1, "spr_two": 2, "spr_four": 4, "spr_eight": 8, "spr_six": 2, "pal_blocky": 1,
                "spr_blurred": 1}
        pages_of = {}
        for s in manifest["sprites"]:
            for f in s["frames"]:
                rec = manifest["pages"][f["page"]]
                k = rec.get("scale", 1)
                self.assertEqual(k, want[s["name"]], s["name"])
                pages_of.setdefault(k, set()).add(f["page"])
                self.assertTrue(f["x"] % k == 0 and f["y"] % k == 0 and f["w"] % k == 0 and f["h"] % k == 0, s["name"])
                self.assertTrue(f["x"] >= 2 and f["y"] >= 2, f"{s['name']} touches its page's edge")
                stored = Image.open(out / rec["file"]).size
                self.assertEqual((stored[0] * k, stored[1] * k), (rec["w"], rec["h"]), s["name"])
        self.assertEqual([len(pages_of[k]) for k in (1, 2, 4, 8)], [1, 1, 1, 1])
        # Every frame reads back from its page as the source drew it (the same random art again).
        rng = np.random.default_rng(3)
        for name, (w, h), k, n in (("spr_fine", (13, 7), 1, 1), ("spr_two", (5, 3), 2, 1), ("spr_four", (6, 9), 4, 2),
                                   ("spr_eight", (3, 4), 8, 1), ("spr_six", (4, 4), 6, 1), ("pal_blocky", (2, 3), 4, 1),
                                   ("spr_blurred", (4, 4), 4, 1)):
            s = next(s for s in manifest["sprites"] if s["name"] == name)
            for f in s["frames"][:n]:
                a = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)
                a[..., 3] = 255
                rect = drawn_page(out, manifest["pages"][f["page"]])[f["y"]:f["y"] + f["h"], f["x"]:f["x"] + f["w"]]
                self.assertTrue((rect == a.repeat(k, 0).repeat(k, 1)).all(), name)


class Packing(unittest.TestCase):
    """What shares a page: the draw calls a frame makes depend on it."""

    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, str(ROOT / "tools" / "art"))

    def test_coarse_set_too_big_for_one_page_goes_on_one_wider_page(self):
        from artbuild import pack
        cases = [
            # (what, items, pages, widest drawn page)
            ("4x art past one 4096 page: one 8192-wide page",
             [(f"a{i}", "g", 2400, 1600, "bg", 4) for i in range(4)], 1, 8192),
            ("4x art that fits one page: the page stays 4096 at most",
             [(f"a{i}", "g", 1600, 1600, "bg", 4) for i in range(2)], 1, 4096),
            ("full-size art past one page: pages stay 4096", [(f"a{i}", "g", 2400, 2400, "bg", 1) for i in range(2)], 2, 4096),
            ("4x art past even a wide page: the fewest wide pages",
             [(f"a{i}", "g", 4000, 4000, "bg", 4) for i in range(5)], 2, 8192),
        ]
        for what, items, n, widest in cases:
            with self.subTest(what):
                placed, pages = pack.pack(items)
                self.assertEqual(len(pages), n)
                self.assertEqual(max(pack.page_extent(p)[0] for p in pages), widest)
                for key, (page, x, y) in placed.items():
                    w, h = next((it[2], it[3]) for it in items if it[0] == key)
                    pw, ph = pack.page_extent(pages[page])
                    self.assertTrue(x + w <= pw and y + h <= ph, key)
                # no two items of a page overlap
                rects = [(page, x, y, x + it[2], y + it[3]) for (key, (page, x, y)), it in
                         zip(sorted(placed.items()), sorted(items))]
                for i, a in enumerate(rects):
                    for b in rects[i + 1:]:
                        self.assertFalse(a[0] == b[0] and a[1] < b[3] and b[1] < a[3] and a[2] < b[4] and b[2] < a[4])

    def test_panel_art_shares_one_page_at_4x(self):
        # The side panel's pieces are 4x and 8x art; they land on one page stored at 1/4, apart from
        # the rest of the sprites and from the menus' pieces, and every piece reads back as drawn.
        prog = (
            "import numpy as np\n"
            "def build(art):\n"
            "    rng = np.random.default_rng(5)\n"
            "    def img(w, h):\n"
            "        a = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)\n"
            "        a[..., 3] = 255\n"
            "        return a\n"
            "    art.sprite('spr_ui_border', [img(128, 270)], scale=4, trim=False)\n"
            "    art.sprite('spr_ui_meter', [img(8, 2)], scale=4, trim=False)\n"
            "    art.sprite('spr_tv_bg', [img(64, 48)], scale=8, trim=False)\n"
            "    art.sprite('spr_font_alarm', [img(6, 8)], scale=8, trim=False)\n"
            "    art.sprite('spr_tv_rivold_dig', [img(64, 48)], scale=8, trim=False)\n"
            "    art.sprite('spr_zok', [img(8, 8)], scale=4, trim=False)\n"
            "    art.sprite('spr_paused_bar', [img(8, 4)], scale=4, trim=False)\n"
        )
        tmp, result, out = build_fixture({"p.py": prog})
        self.addCleanup(tmp.cleanup)
        self.assertEqual(result.returncode, 0, result.stderr)
        manifest = json.loads((out / "sprites.json").read_text())
        page_of = {s["name"]: s["frames"][0]["page"] for s in manifest["sprites"]}
        panel = {page_of[n] for n in ("spr_ui_border", "spr_ui_meter", "spr_tv_bg", "spr_font_alarm")}
        self.assertEqual(len(panel), 1)
        self.assertEqual(manifest["pages"][panel.pop()].get("scale"), 4)
        self.assertNotEqual(page_of["spr_zok"], page_of["spr_ui_meter"])
        # the menus' pieces: neither with the panel nor with the sprites a round draws
        self.assertNotIn(page_of["spr_paused_bar"], (page_of["spr_zok"], page_of["spr_ui_meter"]))
        self.assertEqual(manifest["pages"][page_of["spr_tv_rivold_dig"]].get("scale"), 8)
        rng = np.random.default_rng(5)
        for name, (w, h), k in (("spr_ui_border", (128, 270), 4), ("spr_ui_meter", (8, 2), 4), ("spr_tv_bg", (64, 48), 8),
                                ("spr_font_alarm", (6, 8), 8)):
            a = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)
            a[..., 3] = 255
            f = next(s for s in manifest["sprites"] if s["name"] == name)["frames"][0]
            rect = drawn_page(out, manifest["pages"][f["page"]])[f["y"]:f["y"] + f["h"], f["x"]:f["x"] + f["w"]]
            self.assertTrue((rect == a.repeat(k, 0).repeat(k, 1)).all(), name)

    def test_small_backdrop_piece_shares_the_sprites_page_and_moves_nothing(self):
        # A backdrop piece of 8x8 blocks could go on the 8x page; it is kept at 4x beside the sprites
        # (the rest of its backdrop), in room their page already spans: no other piece moves and no
        # page changes size. Without such room it goes where the shelves have space, still moving
        # nothing.
        def prog(piece_h, tall):
            return (
                "import numpy as np\n"
                "def build(art):\n"
                "    rng = np.random.default_rng(9)\n"
                "    def img(w, h):\n"
                "        a = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)\n"
                "        a[..., 3] = 255\n"
                "        return a\n"
                f"    art.sprite('spr_tall', [img(8, {tall})], scale=4, trim=False)\n"
                "    for i in range(7):\n"
                "        art.sprite(f'spr_small_{i}', [img(6, 3)], scale=4, trim=False)\n"
                "    art.sprite('spr_tv_rivold_dig', [img(16, 12)], scale=8, trim=False)\n"
                + (f"    art.sprite('spr_bg_piece', [np.repeat(np.repeat(img(4, {piece_h}), 2, 0), 2, 1)], scale=4, trim=False)\n"
                   if piece_h else "")
            )

        def built(piece_h, tall):
            tmp, result, out = build_fixture({"p.py": prog(piece_h, tall)})
            self.addCleanup(tmp.cleanup)
            self.assertEqual(result.returncode, 0, result.stderr)
            return json.loads((out / "sprites.json").read_text()), out

        # The tall piece sets the first shelf's height; the small ones leave room under them, and the
        # shelf's right end is where a plain shelf packer would put the piece: the page twice as wide.
        for what, tall, piece_h in (("room under the small pieces", 64, 2), ("no room", 4, 2)):
            with self.subTest(what):
                before, _ = built(0, tall)
                after, out = built(piece_h, tall)
                frames = {s["name"]: s["frames"][0] for s in after["sprites"]}
                piece = frames.pop("spr_bg_piece")
                self.assertEqual(piece["page"], frames["spr_small_0"]["page"])
                self.assertEqual(after["pages"][piece["page"]].get("scale"), 4)
                for s in before["sprites"]:
                    self.assertEqual(frames[s["name"]], s["frames"][0], s["name"])
                if what == "room under the small pieces":
                    self.assertEqual(after["pages"], before["pages"])
                rng = np.random.default_rng(9)
                rng.integers(0, 256, (tall, 8, 4), dtype=np.uint8)
                for _ in range(7):
                    rng.integers(0, 256, (3, 6, 4), dtype=np.uint8)
                rng.integers(0, 256, (12, 16, 4), dtype=np.uint8)
                a = rng.integers(0, 256, (piece_h, 4, 4), dtype=np.uint8)
                a[..., 3] = 255
                want = a.repeat(8, 0).repeat(8, 1)
                page = drawn_page(out, after["pages"][piece["page"]])
                got = page[piece["y"]:piece["y"] + piece["h"], piece["x"]:piece["x"] + piece["w"]]
                self.assertTrue((got == want).all())


class RealArt(unittest.TestCase):
    def test_same_sources_give_identical_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for out in (a, b):
                r = run(ROOT / "assets" / "art", out, "--no-contact")
                self.assertEqual(r.returncode, 0, r.stderr)
            files_a = sorted(p.relative_to(a) for p in Path(a).rglob("*") if p.is_file())
            files_b = sorted(p.relative_to(b) for p in Path(b).rglob("*") if p.is_file())
            self.assertEqual(files_a, files_b)
            for rel in files_a:
                self.assertEqual((Path(a) / rel).read_bytes(), (Path(b) / rel).read_bytes(), str(rel))


if __name__ == "__main__":
    unittest.main()
