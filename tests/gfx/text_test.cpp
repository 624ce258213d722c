/*
 * Measures and draws text with two kinds of font: one made from a tiny sprite, whose sizes can be
 * worked out by hand, and one rendered from a font file, whose sizes are checked only within
 * limits. Measuring and drawing both use the font and alignment set last, so each test sets its
 * font first. Drawn text goes to a surface and is judged by where its ink begins and ends. The
 * last test follows a file font's texture page through deletion and reuse of the name.
 */
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

// Three 6x8 glyphs, trimmed as the art build trims them: "A" ink 4 wide at 1, "B" the full 6,
// "I" 2 wide at 2.
int glyph_sprite() {
  // The glyphs lie side by side without gaps, 4 + 6 + 2 = 12 columns, and are solid white, so any
  // pixel inside a glyph's ink can be tested.
  Image page(12, 8, rgba8(255, 255, 255));
  const TexId tex = gfx().textures().add_image(page);
  SpriteInfo info;
  info.name = "spr_font_test";
  info.w = 6;
  info.h = 8;
  info.frames = {{tex, 0, 0, 4, 8, 1, 0}, {tex, 4, 0, 6, 8, 0, 0}, {tex, 10, 0, 2, 8, 2, 0}};
  return AssetDB::get().add_sprite(info);
}

// Both fonts use the same sprite, the same letters and a separation of 2; they differ only in
// whether a glyph advances by its ink or by the full sprite width.
class Text : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    spr_ = glyph_sprite();
    prop_ = font_add_sprite_ext(spr_, "ABI", true, 2);
    mono_ = font_add_sprite_ext(spr_, "ABI", false, 2);
    surf_ = surface_create(64, 48);
  }
  // Alignment outlives the draw that used it, and some tests finish on another one, so it is put
  // back here for tests that expect left and top.
  void TearDown() override {
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    GlTest::TearDown();
  }
  int spr_ = -1, prop_ = -1, mono_ = -1, surf_ = -1;
};

// A separation of -1 means the font's own line height, 8, and a wrap of -1 means no wrapping. "A
// B" is 4 + 2 + (3 + 2) + 6 = 17; "AB AB" on one line is 12 + 2 + 5 + 12 = 31. Empty text still
// has the height of one line.
TEST_F(Text, SpriteFontMeasures) {
  struct Case {
    bool proportional;
    const char* text;
    double sep, wrap;
    double w, h;
  } cases[] = {
      {true, "AB", -1, -1, 12, 8},        // 4 + 2 + 6
      {true, "AIB", -1, -1, 16, 8},       // 4 + 2 + 2 + 2 + 6
      {true, "A B", -1, -1, 17, 8},       // a space the map lacks: half the sprite + separation
      {false, "AB", -1, -1, 14, 8},       // 6 + 2 + 6
      {true, "A\nB", -1, -1, 6, 16},      // the widest line
      {true, "A\nB", 10, -1, 6, 20},      // own line separation
      {true, "AB AB", -1, 13, 12, 16},    // wraps at the space
      {true, "AB AB", -1, 40, 31, 8},     // fits
      {true, "", -1, -1, 0, 8},
  };
  for (const Case& c : cases) {
    draw_set_font(c.proportional ? prop_ : mono_);
    EXPECT_DOUBLE_EQ(string_width_ext(c.text, c.sep, c.wrap), c.w) << c.text;
    EXPECT_DOUBLE_EQ(string_height_ext(c.text, c.sep, c.wrap), c.h) << c.text;
  }
}

// "AB" is 12 by 8, so centring moves it left by 6, right alignment by 12, middle up by 4 and
// bottom up by 8.
TEST_F(Text, AlignmentPlacesTheInk) {
  struct Case {
    int halign, valign;
    int first_x, first_y;  // top-left pixel of the ink of "AB" drawn at (32, 24)
  } cases[] = {
      {fa_left, fa_top, 32, 24},      {fa_center, fa_top, 26, 24}, {fa_right, fa_top, 20, 24},
      {fa_left, fa_middle, 32, 20},   {fa_right, fa_bottom, 20, 16},
  };
  draw_set_font(prop_);
  for (const Case& c : cases) {
    draw_set_halign(c.halign);
    draw_set_valign(c.valign);
    surface_set_target(surf_);
    draw_clear_alpha(0, 0);
    draw_text(32, 24, "AB");
    surface_reset_target();
    SCOPED_TRACE(std::to_string(c.halign) + "/" + std::to_string(c.valign));
    // In a proportional font the ink starts right at the pen, without the 1 column trimmed from
    // "A". Ink then fills columns 0 to 3 and 6 to 11; the pixels just outside must stay clear.
    EXPECT_PIXEL(px(surf_, c.first_x, c.first_y), rgba8(255, 255, 255));
    EXPECT_PIXEL(px(surf_, c.first_x - 1, c.first_y), 0u);
    EXPECT_PIXEL(px(surf_, c.first_x, c.first_y - 1), 0u);
    EXPECT_PIXEL(px(surf_, c.first_x + 4, c.first_y), 0u);   // the gap between A and B
    EXPECT_PIXEL(px(surf_, c.first_x + 11, c.first_y + 7), rgba8(255, 255, 255));
    EXPECT_PIXEL(px(surf_, c.first_x + 12, c.first_y), 0u);
  }
}

TEST_F(Text, ScaledTurnedAndGradientText) {
  draw_set_font(prop_);
  surface_set_target(surf_);
  draw_clear_alpha(0, 0);
  draw_text_ext_transformed(0, 0, "AB", -1, -1, 2, 2, 0);
  // Turned by 90 the 4 by 8 glyph covers x from 60 and y 36 to 39, so (61, 38) is inked and (59,
  // 38) is not.
  draw_text_ext_transformed(60, 40, "A", -1, -1, 1, 1, 90);  // reads upwards
  draw_text_colour(0, 30, "AB", c_red, c_blue, c_blue, c_red, 1);
  surface_reset_target();
  EXPECT_PIXEL(px(surf_, 23, 15), rgba8(255, 255, 255));  // 24 x 16 at double size
  EXPECT_PIXEL(px(surf_, 24, 0), 0u);
  EXPECT_PIXEL(px(surf_, 61, 38), rgba8(255, 255, 255));  // the glyph's columns now run up from y 40
  EXPECT_PIXEL(px(surf_, 59, 38), 0u);
  // Red is the lowest byte and blue the third. Comparing the two tests the direction of the
  // gradient without fixing exact shades.
  const uint32_t a = px(surf_, 1, 33), b = px(surf_, 10, 33);
  EXPECT_GT(a & 0xFF, (a >> 16) & 0xFF) << "A leans red";
  EXPECT_GT((b >> 16) & 0xFF, b & 0xFF) << "B leans blue";
}

TEST_F(Text, OpenTypeFontRendersCentredInk) {
  const int f = font_add("fnt_comicsans", "ComicNeue-Bold.otf", 20);
  ASSERT_GE(f, 0);
  draw_set_font(f);
  const double w = string_width("Hello"), h = string_height("Hello");
  EXPECT_GT(w, 30);
  EXPECT_LT(w, 100);
  EXPECT_DOUBLE_EQ(string_height("Hello\nthere"), 2 * h);
  const int s = surface_create(128, 64);
  surface_set_target(s);
  draw_clear_alpha(0, 0);
  draw_set_halign(fa_center);
  draw_text(64, 10, "Hello");
  surface_reset_target();
  const Image img = surface_read(s);
  // These start values lie outside the surface, so hi stays -1 when no pixel is more than half
  // opaque, and the check after the loop catches that.
  int lo = 999, hi = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if ((img.at(x, y) >> 24) > 128) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  ASSERT_GE(hi, 0) << "no ink";
  // The ink need not fill the measured width exactly, as glyphs carry some blank space at their
  // sides, hence the tolerances.
  EXPECT_NEAR((lo + hi) / 2.0, 64, 3);
  EXPECT_NEAR(hi - lo, w, 8);
  EXPECT_LT(font_add("fnt_missing", "no-such-font.ttf", 12), 0);
}

// A font file's page goes with the font, and the name is free for a new one.
TEST_F(Text, DeletedFontLetsItsPageGo) {
  const int f = font_add("fnt_comicsans", "ComicNeue-Bold.otf", 20);
  ASSERT_GE(f, 0);
  // The page id is taken while the font exists, because after deletion there is no font to ask for
  // it.
  const TexId page = gfx().fonts().get(f)->glyphs.at('A').tex;
  ASSERT_NE(gfx().textures().get(page), nullptr);
  font_delete(f);
  EXPECT_FALSE(font_exists(f));
  EXPECT_EQ(gfx().textures().get(page), nullptr);
  EXPECT_EQ(font_find("fnt_comicsans"), -1);
  font_delete(f);  // twice, or a bad id: nothing happens
  font_delete(-1);
  const int again = font_add("fnt_comicsans", "ComicNeue-Bold.otf", 20);
  ASSERT_GE(again, 0);
  draw_set_font(again);
  // A plausible width shows that the new font has glyphs of its own and not just a valid id.
  EXPECT_GT(string_width("Hello"), 30);
}

}  // namespace
