// The sprite fonts: the widths of sample texts follow from each font's glyph art, map order,
// spacing and separation.
#include "engine/gfx/text.h"
#include "shell/fonts.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

using Fonts = rendertest::NullGraphics;

// Glyph art: the pixel fonts are 5x7 cells at 3 px (I and 1 three cells wide, ! . ' : one, , ( )
// two, " three, < - four, [ ] two); the outlined ones add a 3 px rim each side. The number fonts are 48
// wide (1 is 32, . is 16) and the bomb digits 68 wide (1 is 44). The separation goes between
// characters.
TEST_F(Fonts, SampleTextsMeasureWhatTheirGlyphsAndSpacingGive) {
  const game_fonts f = init_fonts();
  struct Case {
    int game_fonts::*font;
    const char* name;
    const char* text;
    double width;
  } cases[] = {
      {&game_fonts::font_pixel, "pixel", "HI!", 15 + 9 + 3 + 2 * 2},
      {&game_fonts::font_pixel, "pixel", "1,\"<-:", 9 + 6 + 9 + 12 + 12 + 3 + 5 * 2},
      {&game_fonts::font_pixel, "pixel", "Z9*&/%$?.')(", 8 * 15 + 3 + 3 + 6 + 6 + 11 * 2},
      {&game_fonts::font_pixel, "pixel", "[1]", 6 + 9 + 6 + 2 * 2},
      {&game_fonts::font_pixel_outline, "pixel_outline", "HI!", 21 + 15 + 9 - 2},
      {&game_fonts::font_pixel_outline, "pixel_outline", "[]", 12 + 12 - 1},
      {&game_fonts::font_pixel_gradient, "pixel_gradient", "HI!", 3 * 21 + 2 * 2},
      {&game_fonts::font_pixel_gradient_prop, "pixel_gradient_prop", "HI!", 21 + 15 + 9 + 2 * 2},
      {&game_fonts::font_alarm, "alarm", "12.5", 4 * 48 + 3 * 7},
      {&game_fonts::font_dollars, "dollars", "$1.5", 48 + 32 + 16 + 48},
      {&game_fonts::font_coins, "coins", "$10.", 48 + 32 + 48 + 16},
      {&game_fonts::font_bombleft, "bombleft", "91", 68 + 44},
      {&game_fonts::font_bombmiddle, "bombmiddle", "10", 68 + 68},
      {&game_fonts::font_bombright, "bombright", "10", 44 + 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " \"" + c.text + "\"");
    ASSERT_TRUE(font_exists(f.*c.font));
    draw_set_font(f.*c.font);
    EXPECT_DOUBLE_EQ(string_width(c.text), c.width);
  }
}

TEST_F(Fonts, TheTenFontsAreDistinct) {
  const game_fonts f = init_fonts();
  const int all[] = {f.font_pixel,    f.font_pixel_outline, f.font_pixel_gradient, f.font_pixel_gradient_prop,
                     f.font_alarm,    f.font_dollars,       f.font_coins,          f.font_bombleft,
                     f.font_bombmiddle, f.font_bombright};
  for (size_t i = 0; i < std::size(all); ++i) {
    EXPECT_TRUE(font_exists(all[i])) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
  }
}

TEST_F(Fonts, MissingFontSpritesLeaveTheFontsUnsetWithoutACrash) {
  AssetDB::get().clear();
  const game_fonts f = init_fonts();
  EXPECT_EQ(f.font_pixel, -1);
  EXPECT_EQ(f.font_bombright, -1);
  draw_set_font(f.font_pixel);
  string_width("HI");  // measured with the fallback font
}

}  // namespace
