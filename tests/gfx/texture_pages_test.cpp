/*
 * Writes small art folders to disk, starts the graphics on them and checks when texture pages are
 * loaded and dropped, and that sprites draw the right texels from them. ArtFolder gives both
 * fixtures the same life cycle: make the folder, write the pages and sprites.json, start, and
 * finally shut down and delete. The files must be complete before the start and stay until
 * shutdown, since a page may be read as late as its first draw. TexturePages runs under the GL and
 * the null renderer, with pixels checked only under GL; PagePlacement needs GL.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/types.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// A test's own built-art folder on disk (ctest runs these tests side by side: one folder each), and
// the graphics started on what it holds.
class ArtFolder {
 protected:
  // A parameterised test is named like "Name/0", and the slash would make a nested folder, so the
  // name is cut there. The caller's tag must then tell the parameters apart. Creating "pages"
  // creates the folder above it too.
  void make_folder(const std::string& tag) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::path(testing::TempDir()) / (tag + "_" + test.substr(0, test.find('/')));
    fs::create_directories(dir_ / "pages");
  }
  // A failed ASSERT leaves only this function, not the SetUp that called it, so callers make this
  // their last step.
  void start_on_folder(GfxMode mode) {
    ASSERT_TRUE(gfxtest::start(mode));
    std::string err;
    ASSERT_TRUE(gfx().load_sprites((dir_ / "sprites.json").string(), &err)) << err;
  }
  // Graphics stop before the art goes away, and the folder is removed last, because pages can be
  // loaded from it while the renderer runs.
  void finish() {
    gfx().shutdown();
    AssetDB::get().clear();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// Two pages in two texture groups, a third whose file is broken, a fourth stored coarse.
class TexturePages : public ::testing::TestWithParam<GfxMode>, protected ArtFolder {
 protected:
  void SetUp() override {
    make_folder("gfx_pages_" + std::to_string(static_cast<int>(GetParam())));
    ASSERT_TRUE(save_png((dir_ / "pages/page0.png").string(), Image(8, 8, rgba8(255, 0, 0)), nullptr));
    ASSERT_TRUE(save_png((dir_ / "pages/page1.png").string(), Image(8, 8, rgba8(0, 0, 255)), nullptr));
    // Loading sprites.json must succeed in spite of this file; the damage may show only when the
    // page is drawn.
    std::ofstream(dir_ / "pages/page2.png") << "not a png";
    // Stored at half its drawn size: 4x2 texels, each a distinct colour, drawn as 8x4.
    Image coarse(4, 2, 0);
    // Texel i, counted row by row, has red 30 * i, so a pixel read back tells exactly which texel
    // it came from.
    for (int i = 0; i < 8; ++i) coarse.set(i % 4, i / 4, rgba8(static_cast<uint8_t>(30 * i), 100, 200));
    ASSERT_TRUE(save_png((dir_ / "pages/page3.png").string(), coarse, nullptr));
    // Page and frame sizes are in drawn pixels: page3 is 8 by 4 here although its file is 4 by 2.
    // The stream is a temporary, so the file is closed and complete at the end of the statement.
    std::ofstream(dir_ / "sprites.json") << R"({"version": 1,
      "pages": [{"file": "pages/page0.png", "w": 8, "h": 8, "group": "default"},
                {"file": "pages/page1.png", "w": 8, "h": 8, "group": "tg_title"},
                {"file": "pages/page2.png", "w": 8, "h": 8, "group": "tg_broken"},
                {"file": "pages/page3.png", "w": 8, "h": 4, "group": "default", "scale": 2}],
      "sprites": [
        {"name": "spr_red", "w": 4, "h": 4, "xorig": 0, "yorig": 0, "fps": 10, "group": "default", "mask": "box",
         "bbox": [0, 0, 3, 3], "frames": [{"page": 0, "x": 0, "y": 0, "w": 4, "h": 4, "ox": 0, "oy": 0}]},
        {"name": "spr_title", "w": 4, "h": 4, "xorig": 0, "yorig": 0, "fps": 10, "group": "tg_title", "mask": "box",
         "bbox": [0, 0, 3, 3], "frames": [{"page": 1, "x": 0, "y": 0, "w": 4, "h": 4, "ox": 0, "oy": 0}]},
        {"name": "spr_broken", "w": 4, "h": 4, "xorig": 0, "yorig": 0, "fps": 10, "group": "tg_broken",
         "mask": "box", "bbox": [0, 0, 3, 3], "frames": [{"page": 2, "x": 0, "y": 0, "w": 4, "h": 4, "ox": 0, "oy": 0}]},
        {"name": "spr_coarse", "w": 4, "h": 4, "xorig": 0, "yorig": 0, "fps": 10, "group": "default", "mask": "box",
         "bbox": [0, 0, 3, 3], "frames": [{"page": 3, "x": 2, "y": 0, "w": 4, "h": 4, "ox": 0, "oy": 0}]}
      ]})";
    start_on_folder(GetParam());
  }
  void TearDown() override { finish(); }
};

// Walks one group through its states: not loaded at the start, loaded by a prefetch, gone after a
// flush, and loaded again by a plain draw. "default" is there from the start.
TEST_P(TexturePages, GroupsLoadWhenPrefetchedOrFirstDrawn) {
  const int red = AssetDB::get().sprite_find("spr_red"), title = AssetDB::get().sprite_find("spr_title");
  const int broken = AssetDB::get().sprite_find("spr_broken");
  EXPECT_TRUE(texturegroup_is_loaded("default"));
  EXPECT_FALSE(texturegroup_is_loaded("tg_title"));
  EXPECT_FALSE(texture_is_ready(sprite_get_texture(title, 0)));
  texturegroup_prefetch("tg_title");
  EXPECT_TRUE(texturegroup_is_loaded("tg_title"));
  texturegroup_flush("tg_title");
  EXPECT_FALSE(texture_is_ready(sprite_get_texture(title, 0)));

  // Four sprites of 4 by 4 fill the surface side by side, so columns 0, 4, 8 and 12 each begin
  // another sprite.
  const int s = surface_create(16, 4);
  surface_set_target(s);
  draw_clear_alpha(0, 0);
  draw_sprite(red, 0, 0, 0);
  draw_sprite(title, 0, 4, 0);   // loads its page on the way
  draw_sprite(broken, 0, 8, 0);  // a broken page draws blank
  draw_sprite(AssetDB::get().sprite_find("spr_coarse"), 0, 12, 0);  // drawn pixel (x, y) is texel (x / 2, y / 2)
  surface_reset_target();
  EXPECT_TRUE(texture_is_ready(sprite_get_texture(title, 0)));
  if (gfx().has_gl()) {
    EXPECT_PIXEL(gfxtest::px(s, 1, 1), rgba8(255, 0, 0));
    EXPECT_PIXEL(gfxtest::px(s, 5, 1), rgba8(0, 0, 255));
    EXPECT_PIXEL(gfxtest::px(s, 9, 1), 0u);
    // The sprite starts at surface column 12 and its frame at page pixel 2. Pixel (15, 3) is
    // therefore page pixel (5, 3), texel (2, 1), which is number 1 * 4 + 2 = 6.
    const struct { int x, y, texel; } coarse[] = {{12, 0, 1}, {13, 1, 1}, {14, 0, 2}, {15, 1, 2}, {12, 2, 5}, {15, 3, 6}};
    for (const auto& c : coarse)
      EXPECT_PIXEL(gfxtest::px(s, c.x, c.y), rgba8(static_cast<uint8_t>(30 * c.texel), 100, 200)) << c.x << "," << c.y;
  }
  std::string err;
  // A missing sprite gives kNone, and the message must name it so that the caller can tell which
  // one was asked for.
  EXPECT_EQ(sprite_require("spr_rivold_nothing", &err), kNone);
  EXPECT_NE(err.find("spr_rivold_nothing"), std::string::npos);
}

// Pages are kept or dropped one by one, not by group: both sprites here belong to "default", yet
// only one page goes. What counts is whether a page was needed by the time the room's second frame
// begins.
TEST_P(TexturePages, LastRoomsPagesGoOneFrameIntoTheNext) {
  if (!gfx().has_gl()) GTEST_SKIP() << "the null renderer keeps no pages";
  Textures& tx = gfx().textures();
  const int red = AssetDB::get().sprite_find("spr_red"), coarse = AssetDB::get().sprite_find("spr_coarse");
  const TexId red_page = sprite_get_texture(red, 0), coarse_page = sprite_get_texture(coarse, 0);
  const int s = surface_create(16, 4);
  // One frame as the page bookkeeping sees it: begin_frame comes before the draws, so that they
  // count for the new frame.
  const auto frame = [&](bool new_room, std::initializer_list<int> sprites) {
    tx.begin_frame(new_room);
    surface_set_target(s);
    for (int spr : sprites) draw_sprite(spr, 0, 0, 0);
    surface_reset_target();
  };
  // Reads the flag directly, because texture_is_ready counts as needing the page and would keep
  // alive what is being checked.
  const auto resident = [&](TexId id) { return tx.get(id)->resident; };
  frame(true, {red, coarse});
  frame(false, {red, coarse});
  // The next room draws only the coarse page on its first frame, and asks whether the red one is ready.
  frame(true, {coarse});
  EXPECT_TRUE(resident(red_page)) << "the last room drew it";
  frame(false, {coarse});
  EXPECT_FALSE(resident(red_page)) << "neither room frame needed it";
  EXPECT_TRUE(resident(coarse_page));
  // Frames later in the same room draw nothing, and still the page must stay.
  frame(false, {});
  frame(false, {});
  EXPECT_TRUE(resident(coarse_page)) << "kept for the rest of the room";
  // A new room that draws nothing: here the question alone has to save the page from being dropped
  // in the next frame.
  frame(true, {});
  EXPECT_TRUE(texture_is_ready(coarse_page));
  frame(false, {});
  EXPECT_TRUE(resident(coarse_page)) << "asked to be ready in the room's first frame";
  frame(true, {red});  // drawn again later: loads again
  EXPECT_TRUE(resident(red_page));
  surface_free(s);
}

// Each TEST_P runs once per renderer; the mode's number in the folder tag keeps the two runs'
// files apart.
INSTANTIATE_TEST_SUITE_P(BothRenderers, TexturePages, ::testing::Values(GfxMode::Gl, GfxMode::Null));

// The same art at two places on pages of different sizes: drawn scaled, turned or on half pixels,
// where pixel centres fall on texel edges, it must give the same picture from either place.
class PagePlacement : public ::testing::Test, protected ArtFolder {
 protected:
  void SetUp() override {
    make_folder("gfx_page_placement");
    Image art(7, 5, 0);
    // A fixed seed gives the same noise on every run. Neighbouring texels differ in colour, so
    // sampling one texel off is visible.
    uint32_t seed = 12345;
    for (int y = 0; y < art.h; ++y)
      for (int x = 0; x < art.w; ++x) {
        // Unsigned arithmetic wraps at 32 bits by definition. The colours come from the upper
        // bytes, as the low bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        art.set(x, y, rgba8(static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8)));
      }
    // Texture coordinates are positions divided by the page size, and the two pages round
    // differently: 3 / 16 is exact in binary, 1000 / 1088 is not.
    Image near(16, 16, 0), far(1024, 1088, 0);
    for (int y = 0; y < art.h; ++y)
      for (int x = 0; x < art.w; ++x) {
        // These offsets, (2, 3) and (901, 1000), must equal the frame positions in the
        // sprites.json below, or the two sprites would show different art.
        near.set(2 + x, 3 + y, art.at(x, y));
        far.set(901 + x, 1000 + y, art.at(x, y));
      }
    ASSERT_TRUE(save_png((dir_ / "pages/page0.png").string(), near, nullptr));
    ASSERT_TRUE(save_png((dir_ / "pages/page1.png").string(), far, nullptr));
    std::ofstream(dir_ / "sprites.json") << R"({"version": 1,
      "pages": [{"file": "pages/page0.png", "w": 16, "h": 16, "group": "default"},
                {"file": "pages/page1.png", "w": 1024, "h": 1088, "group": "default"}],
      "sprites": [
        {"name": "spr_near", "w": 7, "h": 5, "xorig": 3, "yorig": 2, "fps": 10, "group": "default", "mask": "box",
         "bbox": [0, 0, 6, 4], "frames": [{"page": 0, "x": 2, "y": 3, "w": 7, "h": 5, "ox": 0, "oy": 0}]},
        {"name": "spr_far", "w": 7, "h": 5, "xorig": 3, "yorig": 2, "fps": 10, "group": "default", "mask": "box",
         "bbox": [0, 0, 6, 4], "frames": [{"page": 1, "x": 901, "y": 1000, "w": 7, "h": 5, "ox": 0, "oy": 0}]}
      ]})";
    start_on_folder(GfxMode::Gl);
  }
  void TearDown() override { finish(); }
};

TEST_F(PagePlacement, PictureDoesNotDependOnWhereTheArtIsPacked) {
  if (!gfx().has_gl()) GTEST_SKIP() << "no GL";
  struct Draw {
    const char* what;
    double x, y, xs, ys, rot;
  };
  // With the origin at column 3, "half pixels" puts the left edge at 10.5 - 3 = 7.5, exactly the
  // centre of pixel 7, so each pixel centre lies on a border between texels, where the smallest
  // rounding decides.
  const Draw draws[] = {
      {"half pixels", 10.5, 6.5, 1, 1, 0},     {"scale 3.9", 20.25, 12, 3.9, 3.9, 0},
      {"scale 2 on halves", 60.5, 10.5, 2, 2, 0}, {"mirrored at 2.5", 90, 40, -2.5, 1.5, 0},
      {"turned 90 at 3", 30, 45, 3, 3, 90},    {"turned 180 at 1.5", 70.5, 52, 1.5, 1.5, 180},
  };
  const int near = AssetDB::get().sprite_find("spr_near"), far = AssetDB::get().sprite_find("spr_far");
  const int surf = surface_create(128, 64);
  for (const Draw& d : draws) {
    // Both shots use the same surface, position and scale, which leaves the page as the only
    // difference.
    const auto shot = [&](int spr) {
      return gfxtest::draw_into(surf, [&] { draw_sprite_ext(spr, 0, d.x, d.y, d.xs, d.ys, d.rot, c_white, 1); });
    };
    const Image a = shot(near), b = shot(far);
    int differ = 0, drawn = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) {
        differ += a.at(x, y) != b.at(x, y);
        drawn += a.at(x, y) != 0;
      }
    // Two blank pictures would also be equal, so something must have been drawn. The comparison
    // itself allows no tolerance.
    EXPECT_GT(drawn, 0) << d.what;
    EXPECT_EQ(differ, 0) << d.what;
  }
  surface_free(surf);
}

}  // namespace
