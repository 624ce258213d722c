#include <functional>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/types.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

TEST(FrameCellRuns, SpellRunsOrRefuseThem) {
  const CellKind E = CellKind::Empty, O = CellKind::Opaque, M = CellKind::Mixed;
  struct Case {
    const char* runs;
    bool ok;
    std::vector<CellKind> want;
  } cases[] = {
      {"", true, {}},
      {".#+", true, {E, O, M}},
      {"3.#2+", true, {E, E, E, O, M, M}},
      {"12#", true, std::vector<CellKind>(12, O)},
      {"3", false, {}},      // a count with no kind
      {"0#", false, {}},     // an empty run
      {"2x", false, {}},     // no such kind
      {"99999999#", false, {}},  // absurdly long
  };
  for (const Case& c : cases) {
    std::vector<CellKind> got;
    EXPECT_EQ(decode_cell_runs(c.runs, &got), c.ok) << c.runs;
    if (c.ok) EXPECT_EQ(got, c.want) << c.runs;
  }
}

// A 96x64 sprite of two frames on one page stored at `scale` (one texel per scale x scale pixels,
// as the art build stores blocky art), each frame with its 3x2 cells of 32.
int add_two_frames(const std::string& name, const Image& page, int scale, SpriteFrame a, SpriteFrame b,
                   const char* cells_a, const char* cells_b) {
  SpriteInfo s;
  s.name = name;
  s.w = 96;
  s.h = 64;
  s.xorig = 5;
  s.yorig = 3;
  s.mask = MaskKind::None;
  a.page = b.page = gfx().textures().add_image(page, "runtime", scale);
  s.frames = {a, b};
  const int id = AssetDB::get().add_sprite(std::move(s));
  std::vector<FrameCells> cells(2);
  for (int k = 0; k < 2; ++k) {
    cells[static_cast<size_t>(k)].cols = 3;
    cells[static_cast<size_t>(k)].rows = 2;
    decode_cell_runs(k == 0 ? cells_a : cells_b, &cells[static_cast<size_t>(k)].kinds);
  }
  frame_cells().set(id, std::move(cells));
  return id;
}

// A picture and its white silhouette: row 0 empty, opaque, mixed; row 1 opaque, mixed, empty.
// `edge` is the alpha of the picture's mixed texels (255: clear or opaque).
int add_pair(const std::string& name, int scale, int edge) {
  const int k = scale, w = 96 / k, h = 64 / k;
  Image pic(w * 2, h, 0);
  pic.fill_rect(32 / k, 0, 32 / k, 32 / k, rgba8(200, 40, 30));
  pic.fill_rect(48 / k, 8 / k, 8 / k, 16 / k, rgba8(20, 220, 90));
  pic.fill_rect(64 / k, 0, 16 / k, 32 / k, rgba8(30, 60, 250, edge));
  pic.fill_rect(0, 32 / k, 32 / k, 32 / k, rgba8(250, 250, 10));
  pic.fill_rect(40 / k, 40 / k, 24 / k, 24 / k, rgba8(120, 0, 160));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pic.rgba[(static_cast<size_t>(y) * pic.w + x) * 4 + 3]) pic.fill_rect(w + x, y, 1, 1, rgba8(255, 255, 255));
  return add_two_frames(name, pic, k, {0, 0, 0, 96, 64, 0, 0, false}, {0, 96, 0, 96, 64, 0, 0, false}, ".#+#+.",
                        ".#+#+.");
}

// Stored at scale 2: frame 0 wholly opaque (`clear` makes its left cell column clear), frame 1 a
// soft glow of half-transparent texels over the picture's lower left only.
int add_sky(const std::string& name, bool clear) {
  Image page(48 + 24, 32, 0);
  page.fill_rect(0, 0, 48, 32, rgba8(60, 120, 220));
  page.fill_rect(0, 20, 48, 12, rgba8(90, 160, 240));
  if (clear) page.fill_rect(0, 0, 16, 32, 0);
  for (int x = 0; x < 24; ++x) page.fill_rect(48 + x, 0, 1, 16, rgba8(255, 200, 120, 10 * x));
  return add_two_frames(name, page, 2, {0, 0, 0, 96, 64, 0, 0, !clear}, {0, 96, 0, 48, 32, 16, 32, false},
                        clear ? ".##.##" : "6#", "3.++.");
}

class FrameCellsDraw : public gfxtest::GlTest {
 protected:
  // A 96x64 frame of 32-pixel cells: row 0 empty, opaque red, mixed; row 1 opaque green, mixed,
  // empty. The mixed cells hold half-transparent blue and clear pixels. Its origin is off its corner.
  void SetUp() override {
    GlTest::SetUp();
    Image img(96, 64, 0);
    img.fill_rect(32, 0, 32, 32, rgba8(255, 0, 0));
    img.fill_rect(64, 0, 20, 32, rgba8(0, 0, 255, 128));
    img.fill_rect(0, 32, 32, 32, rgba8(0, 255, 0));
    img.fill_rect(40, 40, 24, 24, rgba8(0, 0, 255, 128));
    patchy_ = sprite_add_image("spr_patchy", img, 1, 5, 3);
    cover_ = gfxtest::solid_sprite("spr_cover", 96, 64, {rgba8(200, 100, 50)});
    surf_ = surface_create(200, 160);
    cells_ = R"({"version":1,"cell":32,"sprites":{"spr_patchy":[{"cols":3,"rows":2,"cells":".#+#+."}],
                 "spr_cover":[{"cols":3,"rows":2,"cells":"6#"}]}})";
  }
  void TearDown() override {
    frame_cells().clear();
    GlTest::TearDown();
  }
  // The scene over an opaque grey ground, so blending shows.
  Image scene(const std::function<void()>& f) {
    surface_set_target(surf_);
    draw_clear_alpha(make_colour_rgb(90, 90, 90), 1);
    f();
    surface_reset_target();
    return surface_read(surf_);
  }
  // The scene drawn with the cell data and without: the same pixels; what the cells left out.
  CellSavings same_with_and_without_cells(const std::function<void()>& f, const std::string& what) {
    frame_cells().clear();
    const Image whole = scene(f);
    std::string err;
    EXPECT_TRUE(frame_cells().parse(cells_, &err)) << err;
    take_cell_savings();
    const Image by_cells = scene(f);
    const CellSavings s = take_cell_savings();
    int differ = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i) differ += whole.rgba[i] != by_cells.rgba[i];
    EXPECT_EQ(differ, 0) << what;
    return s;
  }
  int patchy_ = -1, cover_ = -1, surf_ = -1;
  std::string cells_;
};

TEST_F(FrameCellsDraw, AFrameDrawnByCellsShowsTheSamePixelsAndSkipsItsEmptyCells) {
  struct Case {
    double x, y, alpha;
    int colour;
    bool by_cells;  // half-pixel corners are drawn whole
  } cases[] = {
      {20, 30, 1, c_white, true},     {20.25, 30.75, 1, c_white, true}, {19.9, 30.1, 0.6, c_white, true},
      {20, 30, 1, make_colour_rgb(255, 128, 0), true}, {-40, -30, 1, c_white, true},  // partly off the target
      {20.5, 30, 1, c_white, false},  {20, 30.49, 1, c_white, false},
  };
  for (const Case& c : cases) {
    const std::string what = "at " + std::to_string(c.x) + "," + std::to_string(c.y) + " alpha " + std::to_string(c.alpha);
    const CellSavings s = same_with_and_without_cells([&] { draw_sprite_ext(patchy_, 0, c.x, c.y, 1, 1, 0, c.colour, c.alpha); }, what);
    if (c.by_cells) EXPECT_GT(s.empty, 0u) << what;
    else EXPECT_EQ(s.empty + s.drawn, 0u) << what;
    EXPECT_EQ(s.hidden, 0u) << what << ": alone, nothing hides it";
  }
  // Scaled frames go by cells while every cell edge on the target stays off the pixel centres;
  // turned frames, or a scale that puts an edge on a half pixel, are drawn whole.
  struct Scaled {
    double x, y, xs, ys, rot;
    bool by_cells;
  } scaled[] = {
      {60, 50, 2, 1, 0, true},           {60.2, 50.2, 1.25, 1.25, 0, true}, {60.3, 50.1, 0.5, 0.5, 0, true},
      {60.2, 50, -1.5, 1, 0, true},       // mirrored
      {60.2, 50, 1.3, 1.3, 0, false},     // the fourth cell edge lands on 178.5
      {60, 50, 0.2, 1, 0, false},         // cells too narrow to pay
      {60, 50, 1, 1, 90, false},
  };
  for (const Scaled& c : scaled) {
    const std::string what = "scale " + std::to_string(c.xs) + "x" + std::to_string(c.ys) + " at " + std::to_string(c.x) +
                             " turned " + std::to_string(c.rot);
    const CellSavings s = same_with_and_without_cells(
        [&] { draw_sprite_ext(patchy_, 0, c.x, c.y, c.xs, c.ys, c.rot, c_white, 0.7); }, what);
    if (c.by_cells) EXPECT_GT(s.empty, 0u) << what;
    else EXPECT_EQ(s.empty + s.drawn, 0u) << what;
  }
}

// Swept across sub-pixel spots at a fractional scale, a frame shows the same pixels by cells as
// whole wherever it is drawn, and most spots do go by cells.
TEST_F(FrameCellsDraw, AScaledFrameSweptAcrossSubPixelSpotsKeepsItsPixels) {
  int by_cells = 0, spots = 0;
  for (double xs : {1.3, 0.75, 2.6})
    for (int i = 0; i < 24; ++i) {
      const double x = 20 + i * 0.0417, y = 30 + i * 0.0291;
      const CellSavings s = same_with_and_without_cells(
          [&] { draw_sprite_ext(patchy_, 0, x, y, xs, xs, 0, c_white, 0.4); },
          "scale " + std::to_string(xs) + " at " + std::to_string(x) + "," + std::to_string(y));
      by_cells += s.empty > 0;
      ++spots;
    }
  EXPECT_GT(by_cells, spots / 2);
}

TEST_F(FrameCellsDraw, InABackdropCellsUnderALaterOpaqueFrameAreLeftOut) {
  struct Case {
    const char* what;
    double cover_x, cover_alpha;
    bool cover_first, hides;
  } cases[] = {
      {"cover right over it", 15, 1, false, true},
      {"cover shifted half a cell", 31, 1, false, true},
      {"cover at a fraction of a pixel", 15.3, 1, false, true},
      {"a see-through cover hides nothing", 15, 0.5, false, false},
      {"over the cover only its opaque cells hide", 15, 1, true, true},
  };
  for (const Case& c : cases) {
    const CellSavings s = same_with_and_without_cells(
        [&] {
          const BackdropScope scope;
          if (c.cover_first) draw_sprite_ext(cover_, 0, c.cover_x, 27, 1, 1, 0, c_white, c.cover_alpha);
          draw_sprite_ext(patchy_, 0, 20, 30, 1, 1, 0, c_white, 1);
          if (!c.cover_first) draw_sprite_ext(cover_, 0, c.cover_x, 27, 1, 1, 0, c_white, c.cover_alpha);
        },
        c.what);
    EXPECT_EQ(s.hidden > 0, c.hides) << c.what;
  }
}

TEST_F(FrameCellsDraw, WaitingFramesAreDrawnBeforeOtherDrawingAndStateChanges) {
  // Each scene draws something else between or after backdrop frames; order must hold.
  const std::pair<const char*, std::function<void()>> scenes[] = {
      {"a rectangle over it",
       [&] {
         const BackdropScope scope;
         draw_sprite_ext(patchy_, 0, 20, 30, 1, 1, 0, c_white, 1);
         draw_set_colour(c_black);
         draw_rectangle(30, 30, 70, 60, false);
         draw_set_colour(c_white);
         draw_sprite_ext(cover_, 0, 100, 80, 1, 1, 0, c_white, 1);
       }},
      {"additive blending after it",
       [&] {
         const BackdropScope scope;
         draw_sprite_ext(patchy_, 0, 20, 30, 1, 1, 0, c_white, 1);
         gpu_set_blendmode(bm_add);
         draw_sprite_ext(patchy_, 0, 40, 40, 1, 1, 0, c_white, 0.5);
         gpu_set_blendmode(bm_normal);
       }},
      {"filtering after it",
       [&] {
         const BackdropScope scope;
         draw_sprite_ext(cover_, 0, 20, 30, 1, 1, 0, c_white, 1);
         gpu_set_texfilter(true);
         draw_sprite_ext(patchy_, 0, 20, 30, 1.5, 1.5, 0, c_white, 1);
         gpu_set_texfilter(false);
       }},
  };
  for (const auto& [what, f] : scenes) same_with_and_without_cells(f, what);
}

TEST_F(FrameCellsDraw, OpaqueTilesOfNearerLayersHideTheBackdropUnderThem) {
  // Tiles of 32 pixels: 1 opaque, 2 half see-through. A map of one row of each at depth 100.
  Image page(3 * 36, 36, 0);
  page.fill_rect(36, 0, 36, 36, rgba8(10, 200, 10));
  page.fill_rect(72, 0, 36, 36, rgba8(200, 10, 200, 100));
  TilesetInfo ts;
  ts.name = "ts_cells";
  ts.page = gfx().textures().add_image(page);
  ts.columns = 3;
  ts.count = 3;
  ts.cell = 32;
  ts.stride = 36;
  const int tsid = AssetDB::get().add_tileset(ts);
  Runtime::get().reset();
  RoomTable::get().clear();
  RoomDef def;
  def.name = "rm_cells";
  def.width = 200;
  def.height = 160;
  LayerDef tiles;
  tiles.name = "Tiles";
  tiles.depth = 100;
  tiles.type = LayerType::Tiles;
  tiles.tiles.tileset = tsid;
  tiles.tiles.columns = 6;
  tiles.tiles.rows = 2;
  tiles.tiles.cell_w = tiles.tiles.cell_h = 32;
  tiles.tiles.cells = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
  def.layers = {tiles};
  Runtime::get().enter_room_now(RoomTable::get().add(def));
  cells_.insert(cells_.rfind('}'), R"(,"tilesets":{"ts_cells":".#."})");
  struct Case {
    const char* what;
    double backdrop_depth, x, y;
    bool hides;
  } cases[] = {
      {"under the opaque row", 200, 20, 0, true},
      {"under the see-through row only", 200, 20, 64, false},
      {"the tiles are drawn before it", 50, 20, 0, false},
  };
  for (const Case& c : cases) {
    const CellSavings s = same_with_and_without_cells(
        [&] {
          {
            const BackdropScope scope;
            backdrop_hidden_by_tiles_above(c.backdrop_depth);
            draw_sprite_ext(cover_, 0, c.x, c.y, 1, 1, 0, c_white, 1);
          }
          // The tile layer is drawn as the room draws it, after the backdrop.
          draw_room_layer(*Runtime::get().layer("Tiles"));
        },
        c.what);
    EXPECT_EQ(s.hidden > 0, c.hides) << c.what;
  }
  Runtime::get().reset();
  RoomTable::get().clear();
}

TEST_F(FrameCellsDraw, BrokenOrStaleDataLeavesFramesWhole) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"not JSON", "{cells"},
      {"no cell size", R"({"sprites":{}})"},
      {"cell size refused", R"({"cell":0,"sprites":{}})"},
      {"columns do not fit the sprite", R"({"cell":32,"sprites":{"spr_patchy":[{"cols":4,"rows":2,"cells":"8."}]}})"},
      {"too few cells", R"({"cell":32,"sprites":{"spr_patchy":[{"cols":3,"rows":2,"cells":"5."}]}})"},
      {"frame count differs", R"({"cell":32,"sprites":{"spr_patchy":[null,null]}})"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(frame_cells().parse(c.text, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(frame_cells().find(patchy_, 0), nullptr) << c.what;
  }
  // A stale sprite is left out; the others keep their data.
  std::string err;
  EXPECT_FALSE(frame_cells().parse(
      R"({"cell":32,"sprites":{"spr_patchy":[{"cols":9,"rows":2,"cells":"18."}],"spr_cover":[{"cols":3,"rows":2,"cells":"6#"}]}})",
      &err));
  EXPECT_NE(err.find("spr_patchy"), std::string::npos) << err;
  EXPECT_EQ(frame_cells().find(patchy_, 0), nullptr);
  EXPECT_NE(frame_cells().find(cover_, 0), nullptr);
  // No file at all: nothing to say, every frame whole.
  EXPECT_TRUE(frame_cells().load("/nonexistent/cells.json", &err));
  EXPECT_EQ(frame_cells().find(cover_, 0), nullptr);
}

TEST_F(FrameCellsDraw, TheBakedFrameShowsThePictureAndItsHazeInOnePass) {
  struct Case {
    int scale;
    double x, y;
    int haze;
    double alpha;
  } cases[] = {
      {1, 20, 30, make_colour_rgb(137, 161, 178), 82 / 255.0},
      {2, 20, 30, make_colour_rgb(137, 161, 178), 150 / 255.0},
      {4, 20.25, 30.75, make_colour_rgb(223, 54, 78), 0.2},
      {4, -40, -30, make_colour_rgb(160, 10, 96), 0.15},  // partly off the target
      {2, 130.1, 119.9, make_colour_rgb(255, 255, 255), 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string what = "scale " + std::to_string(c.scale) + " at " + std::to_string(c.x) + "," +
                             std::to_string(c.y) + " alpha " + std::to_string(c.alpha);
    const int pair = add_pair("spr_pair" + std::to_string(n++), c.scale, 255);
    const Image two = scene([&] {
      const BackdropScope scope;
      draw_sprite_ext(pair, 0, c.x, c.y, 1, 1, 0, c_white, 1);
      draw_sprite_ext(pair, 1, c.x, c.y, 1, 1, 0, c.haze, c.alpha);
    });
    const int baked = bake_overlay(pair, 0, pair, 1, c.haze, c.alpha);
    ASSERT_NE(baked, kNone) << what;
    EXPECT_EQ(bake_overlay(pair, 0, pair, 1, c.haze, c.alpha), baked) << what << ": baked once";
    take_cell_savings();
    bool by_cells = false;
    const Image one = scene([&] {
      const BackdropScope scope;
      by_cells = draw_baked(baked, c.x, c.y);
    });
    EXPECT_TRUE(by_cells) << what;
    EXPECT_GT(take_cell_savings().drawn, 0u) << what;
    int differ = 0;
    for (size_t i = 0; i < two.rgba.size(); ++i) differ += two.rgba[i] != one.rgba[i];
    EXPECT_EQ(differ, 0) << what;
  }
}

TEST_F(FrameCellsDraw, AGlowOverPartOfAnOpaqueSkyIsBakedIntoIt) {
  const int sky = add_sky("spr_sky", false);
  for (const auto& [x, y] : {std::pair{20.0, 30.0}, std::pair{-7.3, 12.8}}) {
    const Image two = scene([&, x = x, y = y] {
      const BackdropScope scope;
      draw_sprite_ext(sky, 0, x, y, 1, 1, 0, c_white, 1);
      draw_sprite_ext(sky, 1, x, y, 1, 1, 0, c_white, 0.2);
    });
    const int baked = bake_overlay(sky, 0, sky, 1, c_white, 0.2);
    ASSERT_NE(baked, kNone);
    const Image one = scene([&, x = x, y = y] {
      const BackdropScope scope;
      EXPECT_TRUE(draw_baked(baked, x, y));
    });
    int differ = 0;
    for (size_t i = 0; i < two.rgba.size(); ++i) differ += two.rgba[i] != one.rgba[i];
    EXPECT_EQ(differ, 0) << "at " << x << "," << y;
  }
  // The same glow over clear texels would show what lies under them.
  const int holed = add_sky("spr_holed_sky", true);
  EXPECT_EQ(bake_overlay(holed, 0, holed, 1, c_white, 0.2), kNone);
}

TEST_F(FrameCellsDraw, OnlyClearAndOpaqueFramesOfOneShapeAreBaked) {
  const int soft = add_pair("spr_soft", 2, 128);  // half-transparent texels depend on what lies under
  EXPECT_EQ(bake_overlay(soft, 0, soft, 1, c_white, 0.5), kNone);
  EXPECT_EQ(bake_overlay(soft, 0, soft, 1, c_white, 0.5), kNone) << "and stays refused";
  const int a = add_pair("spr_a", 2, 255), b = add_pair("spr_b", 4, 255);
  EXPECT_EQ(bake_overlay(a, 0, b, 1, c_white, 0.5), kNone) << "stored at another scale";
  const int other = gfxtest::solid_sprite("spr_other", 32, 32, {rgba8(255, 255, 255)});
  EXPECT_EQ(bake_overlay(a, 0, other, 0, c_white, 0.5), kNone) << "another sprite size";
  EXPECT_EQ(bake_overlay(a, 5, a, 1, c_white, 0.5), kNone) << "no such frame";
  EXPECT_EQ(bake_overlay(kNone, 0, a, 1, c_white, 0.5), kNone);
  // Near a half pixel, neither cells nor one quad are sure to take the pair's pixels: refused.
  const int baked = bake_overlay(a, 0, a, 1, c_white, 0.5);
  ASSERT_NE(baked, kNone);
  for (const auto& [x, y] : {std::pair{20.497, 30.0}, std::pair{20.0, 30.503}}) {
    bool drawn = true;
    scene([&, x = x, y = y] { drawn = draw_baked(baked, x, y); });
    EXPECT_FALSE(drawn) << x << "," << y;
  }
}

// The pictures' pages sampled as built pages are, as in the game.
int nudged(int sprite) {
  gfx().textures().set_edge_nudge(AssetDB::get().sprite(sprite).frames[0].page, true);
  return sprite;
}

TEST_F(FrameCellsDraw, OnHalfAndQuarterPixelsTheBakedFrameShowsThePairsPixels) {
  struct Case {
    bool sky;  // the glow over part of an opaque sky, else the picture with clear texels
    int scale;
    double x, y;
  } cases[] = {
      {false, 1, 20.5, 30},    {false, 2, 20.5, 30},   {false, 4, 20.5, 30},   {false, 4, 20, 30.5},
      {false, 4, 20.5, 30.5},  {false, 2, 20.25, 30.5}, {false, 4, 20.5, 30.75}, {false, 4, -40.5, -30.5},
      {false, 4, 130.5, 119.25}, {true, 2, 20.5, 30},   {true, 2, 20, 30.5},    {true, 2, -7.5, 12.5},
      {true, 2, 20.75, 30.25},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.sky ? "sky" : "pair") + " scale " + std::to_string(c.scale) + " at " +
                             std::to_string(c.x) + "," + std::to_string(c.y);
    const int spr = nudged(c.sky ? add_sky("spr_hsky" + std::to_string(n), false)
                                 : add_pair("spr_hpair" + std::to_string(n), c.scale, 255));
    ++n;
    const int haze = make_colour_rgb(223, 54, 78);
    const Image two = scene([&] {
      const BackdropScope scope;
      draw_sprite_ext(spr, 0, c.x, c.y, 1, 1, 0, c_white, 1);
      draw_sprite_ext(spr, 1, c.x, c.y, 1, 1, 0, haze, 0.3);
    });
    const int baked = bake_overlay(spr, 0, spr, 1, haze, 0.3);
    ASSERT_NE(baked, kNone) << what;
    bool drawn = false;
    const Image one = scene([&] {
      const BackdropScope scope;
      drawn = draw_baked(baked, c.x, c.y);
    });
    EXPECT_TRUE(drawn) << what;
    int differ = 0;
    for (size_t i = 0; i < two.rgba.size(); ++i) differ += two.rgba[i] != one.rgba[i];
    EXPECT_EQ(differ, 0) << what;
  }
}

TEST_F(FrameCellsDraw, WhereverTheBakedFrameIsDrawnNearAHalfPixelItShowsThePairsPixels) {
  // A camera at rest or gliding puts a layer's corner anywhere: sweep the last hundredths before
  // and after a half pixel on each axis, at each stored scale.
  const int haze = make_colour_rgb(137, 161, 178);
  int drawn_near = 0, n = 0;
  for (const int scale : {1, 2, 4})
    for (const bool sky : {false, true}) {
      if (sky && scale != 2) continue;
      const int spr = nudged(sky ? add_sky("spr_wsky" + std::to_string(n), false)
                                 : add_pair("spr_wpair" + std::to_string(n), scale, 255));
      ++n;
      const int baked = bake_overlay(spr, 0, spr, 1, haze, 0.4);
      ASSERT_NE(baked, kNone);
      for (int step = -25; step <= 25; ++step)
        for (const bool across : {false, true}) {
          const double d = 20.5 + step * 0.001;
          const double x = across ? d : 20, y = across ? 30 : d + 10;
          const Image two = scene([&] {
            const BackdropScope scope;
            draw_sprite_ext(spr, 0, x, y, 1, 1, 0, c_white, 1);
            draw_sprite_ext(spr, 1, x, y, 1, 1, 0, haze, 0.4);
          });
          bool drawn = false;
          const Image one = scene([&] {
            const BackdropScope scope;
            drawn = draw_baked(baked, x, y);
          });
          if (!drawn) continue;
          drawn_near += step != 0;
          int differ = 0;
          for (size_t i = 0; i < two.rgba.size(); ++i) differ += two.rgba[i] != one.rgba[i];
          EXPECT_EQ(differ, 0) << "scale " << scale << (sky ? " sky" : " pair") << " at " << x << "," << y;
        }
    }
  EXPECT_GT(drawn_near, 0);
}

TEST_F(FrameCellsDraw, BakedLayersOfOneScaleShareAPageAndOneDrawCall) {
  const int near = add_pair("spr_near", 4, 255), far = add_pair("spr_far", 4, 255);
  const int other = add_pair("spr_other_scale", 2, 255);
  const int a = bake_overlay(far, 0, far, 1, c_white, 0.3), b = bake_overlay(near, 0, near, 1, c_white, 0.5);
  const int c = bake_overlay(other, 0, other, 1, c_white, 0.5);
  ASSERT_NE(a, kNone);
  ASSERT_NE(b, kNone);
  ASSERT_NE(c, kNone);
  const AssetDB& db = AssetDB::get();
  EXPECT_EQ(db.sprite(a).frames[0].page, db.sprite(b).frames[0].page);
  EXPECT_NE(db.sprite(a).frames[0].page, db.sprite(c).frames[0].page) << "another stored scale";
  uint64_t calls = 0;
  const Image one = scene([&] {
    const BackdropScope scope;
    gfx().renderer().flush();
    gfx().renderer().reset_draw_calls();
    EXPECT_TRUE(draw_baked(a, 10, 20));
    EXPECT_TRUE(draw_baked(b, 60, 70));
    backdrop_flush();
    gfx().renderer().flush();
    calls = gfx().renderer().draw_calls();
  });
  EXPECT_EQ(calls, 1u);
  // And the same pixels as the two pairs.
  const Image two = scene([&] {
    const BackdropScope scope;
    draw_sprite_ext(far, 0, 10, 20, 1, 1, 0, c_white, 1);
    draw_sprite_ext(far, 1, 10, 20, 1, 1, 0, c_white, 0.3);
    draw_sprite_ext(near, 0, 60, 70, 1, 1, 0, c_white, 1);
    draw_sprite_ext(near, 1, 60, 70, 1, 1, 0, c_white, 0.5);
  });
  int differ = 0;
  for (size_t i = 0; i < two.rgba.size(); ++i) differ += two.rgba[i] != one.rgba[i];
  EXPECT_EQ(differ, 0);
}

}  // namespace
