#include <filesystem>
#include <fstream>

#include "engine/core/types.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// A built-art folder on disk: two pages in two texture groups, and a third whose file is broken.
class TexturePages : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("gfx_pages_" + std::to_string(static_cast<int>(GetParam())));
    fs::create_directories(dir_ / "pages");
    ASSERT_TRUE(save_png((dir_ / "pages/page0.png").string(), Image(8, 8, rgba8(255, 0, 0)), nullptr));
    ASSERT_TRUE(save_png((dir_ / "pages/page1.png").string(), Image(8, 8, rgba8(0, 0, 255)), nullptr));
    std::ofstream(dir_ / "pages/page2.png") << "not a png";
    // Stored at half its drawn size: 4x2 texels, each a distinct colour, drawn as 8x4.
    Image coarse(4, 2, 0);
    for (int i = 0; i < 8; ++i) coarse.set(i % 4, i / 4, rgba8(static_cast<uint8_t>(30 * i), 100, 200));
    ASSERT_TRUE(save_png((dir_ / "pages/page3.png").string(), coarse, nullptr));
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
    ASSERT_TRUE(gfxtest::start(GetParam()));
    std::string err;
    ASSERT_TRUE(gfx().load_sprites((dir_ / "sprites.json").string(), &err)) << err;
  }
  void TearDown() override {
    gfx().shutdown();
    AssetDB::get().clear();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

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
    const struct { int x, y, texel; } coarse[] = {{12, 0, 1}, {13, 1, 1}, {14, 0, 2}, {15, 1, 2}, {12, 2, 5}, {15, 3, 6}};
    for (const auto& c : coarse)
      EXPECT_PIXEL(gfxtest::px(s, c.x, c.y), rgba8(static_cast<uint8_t>(30 * c.texel), 100, 200)) << c.x << "," << c.y;
  }
  std::string err;
  EXPECT_EQ(sprite_require("spr_rivold_nothing", &err), kNone);
  EXPECT_NE(err.find("spr_rivold_nothing"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, TexturePages, ::testing::Values(GfxMode::Gl, GfxMode::Null));

}  // namespace
