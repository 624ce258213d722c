// Prompts, button pictures and shaking text drawn for real into a surface and read back.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "shell/fonts.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/key_defaults.h"
#include "shell/text_markup.h"
#include "shell/text_shake.h"
#include "shell/verbs.h"
#include "tests/input/virtual_pad.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

constexpr uint32_t kKeyNameGrey = 0xFFBABABAu;

// Where anything was drawn.
struct ink_box {
  // The extents start inside out, so the first pixel found sets all four. Both ends are inclusive,
  // and right stays -1 when nothing was drawn.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};
// Takes any pixel with non-zero alpha as ink, which works because draw() clears to transparent. x1
// and y1 are exclusive and clipped to the image; the box comes back in image coordinates, not
// relative to the region.
ink_box ink(const Image& img, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30) {
  ink_box b;
  for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x)
      if ((img.at(x, y) >> 24) != 0) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}
// Lets the channel difference reach 2, so rounding in blending does not lose a pixel.
int count_colour(const Image& img, uint32_t colour) {
  int n = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) n += gfxtest::channel_diff(img.at(x, y), colour) <= 2;
  return n;
}

class Prompts : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    fonts_ = init_fonts();
    ASSERT_GE(fonts_.font_pixel, 0);
    // Key bindings live in this global, so a test that rebinds a key would otherwise change the
    // next one.
    global = game_globals{};
    global.key_names = build_key_names();
    surf_ = surface_create(480, 240);
  }
  void TearDown() override {
    draw_set_halign(fa_left);
    draw_set_font(-1);
    Graphics::TearDown();
  }
  // Font, colour and alpha are set afresh for each picture, but the horizontal alignment is not: a
  // test may set it before calling draw() and it still holds inside f.
  Image draw(const std::function<void()>& f) {
    surface_set_target(surf_);
    draw_clear_alpha(0, 0);
    draw_set_font(fonts_.font_pixel);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    f();
    surface_reset_target();
    return surface_read(surf_);
  }
  game_fonts fonts_;
  int surf_ = -1;
};

TEST_F(Prompts, ShakingTextWithChanceZeroIsSteady) {
  draw_set_halign(fa_center);
  const auto shake = [&](double chance) { return draw([&] { draw_text_shake(240, 120, "ROUND 1", chance, 4, 4); }); };
  const Image first = shake(0);
  ASSERT_FALSE(ink(first).empty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shake(0).rgba, first.rgba) << "draw " << i;
  bool moved = false;
  // The jitter is random and may happen to match the steady picture, so it gets up to four tries
  // and stops at the first difference.
  for (int i = 0; i < 4 && !moved; ++i) moved = shake(1).rgba != first.rgba;
  EXPECT_TRUE(moved) << "with chance 1 the letters jitter";
}

// Centred shaking text keeps a word space wide whatever the letters around it: a narrow ":"
// before a wide "N" must not swallow it (the round card's "ACT I: NEW YORK").
TEST_F(Prompts, CentredShakingTextKeepsItsWordSpacesAndItsCentre) {
  draw_set_halign(fa_center);
  // Draws the text at scale 2, checks that its ink is centred on x = 240, and returns its widest
  // blank gap in pixels.
  const auto gap_after_colon = [&](const char* text) {
    const Image img = draw([&] { draw_text_shake(240, 100, text, 0, 2, 2); });
    const ink_box all = ink(img);
    EXPECT_NEAR((all.left + all.right) / 2.0, 240, 4) << text;
    // The widest run of empty columns inside the ink is the word space.
    int widest = 0, run = 0;
    for (int x = all.left; x <= all.right; ++x) {
      // A region one column wide tells whether that column is blank. Both upper bounds need the +
      // 1 because ink() excludes them while the box includes its last row and column.
      const bool empty = ink(img, x, all.top, x + 1, all.bottom + 1).empty();
      run = empty ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    return widest;
  };
  draw_set_font(fonts_.font_pixel);
  // Measured in the current font at scale 1, then doubled to match the drawn text. The gap may be
  // wider, since blank edges of the neighbouring letters join it.
  const double space = string_width(" ") * 2;
  EXPECT_GE(gap_after_colon("I: N"), space) << "the space after the colon";
  EXPECT_GE(gap_after_colon("W I"), space) << "a space between wide and narrow letters";
  draw_set_halign(fa_left);
}

TEST_F(Prompts, TurnedShakingTextFollowsTheCallersAlignmentAndKeepsIt) {
  for (const int halign : {fa_left, fa_right}) {
    SCOPED_TRACE(halign);
    const Image img = draw([&] {
      draw_set_halign(halign);
      draw_text_shake_transformed(240, 100, "HELLO", 0, 1, 1, 0);
      EXPECT_EQ(draw_get_halign(), halign) << "the caller's alignment is back";
      // Put back by hand because draw() leaves the alignment alone, and the check above must see
      // what the call itself left.
      draw_set_halign(fa_left);
    });
    const ink_box b = ink(img);
    ASSERT_FALSE(b.empty());
    if (halign == fa_left) EXPECT_EQ(b.left, 240) << "starts at x";
    else EXPECT_NEAR(b.right, 240, 3) << "ends at x";
  }
  // Centred: the same string, half on each side.
  const Image centred = draw([&] {
    draw_set_halign(fa_center);
    draw_text_shake_transformed(240, 100, "HELLO", 0, 1, 1, 0);
    draw_set_halign(fa_left);
  });
  const ink_box b = ink(centred);
  EXPECT_NEAR((b.left + b.right) / 2.0, 240, 2);
}

TEST_F(Prompts, APictureTakesThePlaceOfTheSpaceButCentringCountsTheSpace) {
  const Image img = draw([&] {
    const std::vector<text_line> lines = text_setup("<Z A/");
    text_custom_draw(240, 100, lines, 1, 0);
  });
  draw_set_font(fonts_.font_pixel);
  const double space = letter_width(" "), a = letter_width("A");
  // The line is centred by the widths of the space and the letter, with the picture left out. If
  // they were 8 and 16 px, the pen would start at 240 - 12 = 228 and the picture at 211.
  const double pen = 240 - (space + a) / 2;
  const ink_box cap = ink(img, 0, 0, 480, 240);
  EXPECT_NEAR(cap.left, pen - 17, 1) << "the picture sits 17 px left of the pen";
  EXPECT_EQ(cap.top, 80) << "and 20 px above the line";
  // The letter after the picture starts one picture width on, give or take its jitter.
  const int picture = sprite_get_width(sprite("spr_glyph_keyboard"));
  // pen - 17 + picture is the picture's right edge. Starting 2 px beyond it keeps the picture's
  // pixels out of the letter's box, and still leaves 15 px before the place where the letter is
  // due.
  const ink_box letter = ink(img, static_cast<int>(pen - 17 + picture) + 2, 0, 480, 240);
  ASSERT_FALSE(letter.empty());
  EXPECT_NEAR(letter.left, pen + picture, 1.5);
  EXPECT_NEAR(letter.top, 100, 1.5);
}

TEST_F(Prompts, ACodeRightBeforeTheSlashEndsTheLineAndTheNextIsOneSepLower) {
  const Image img = draw([&] { text_custom_draw(240, 40, text_setup("A<Z/A/"), 1, 120); });
  draw_set_font(fonts_.font_pixel);
  // With a separation of 120 the second line is due at y = 40 + 120 = 160. The search starts 10 px
  // higher to leave room for jitter.
  const ink_box second = ink(img, 0, 150, 480, 240);
  ASSERT_FALSE(second.empty());
  EXPECT_NEAR(second.top, 160, 1.5);
  EXPECT_NEAR(second.left, 240 - letter_width("A") / 2, 1.5);
  EXPECT_TRUE(ink(img, 0, 40 + 60, 480, 150).empty()) << "nothing between the lines";
}

TEST_F(Prompts, TheKeyboardShowsTheBoundKeyWrittenOnACapOrItsOwnPicture) {
  ASSERT_TRUE(input().sources().uses_keyboard(0));
  const int jump = keyboard_verb_index("jump");
  const int sheet = sprite("spr_glyph_keyboard");
  // Reference pictures taken straight from the sheet: frame 0 is the blank cap, frame 5 the space
  // bar.
  const Image blank = draw([&] { draw_sprite(sheet, 0, 20, 20); });
  const Image space_bar = draw([&] { draw_sprite(sheet, 5, 20, 20); });

  // The 'Z' given to draw_glyph is the code for the jump verb, not the key. It matches the bound
  // key here by coincidence; the second half keeps the code, binds Space and gets another picture.
  global.key(jump, 0) = 90;  // Z
  const Image z = draw([&] {
    draw_glyph('Z', 20, 20, 1, 1);
    EXPECT_EQ(draw_get_font(), fonts_.font_pixel) << "the caller's font is back";
    EXPECT_EQ(draw_get_colour(), c_white);
    EXPECT_EQ(draw_get_halign(), fa_left);
  });
  EXPECT_GT(count_colour(z, kKeyNameGrey), 20) << "\"Z\" written in grey";
  // The blank cap holds none of this grey, so the pixels counted above can come just from the
  // written name.
  EXPECT_EQ(count_colour(blank, kKeyNameGrey), 0);
  const ink_box letters = ink(z, 20 + 8, 20 + 8, 20 + 68, 20 + 68);
  EXPECT_EQ(ink(z).left, ink(blank).left) << "on the blank cap";
  EXPECT_FALSE(letters.empty());

  global.key(jump, 0) = 32;  // Space
  const Image sp = draw([&] { draw_glyph('Z', 20, 20, 1, 1); });
  EXPECT_EQ(sp.rgba, space_bar.rgba) << "the space bar's own picture, nothing written";
}

using input_test::VirtualPad;

// Hands over the queued SDL events before the frame begins, so that frame sees them.
void pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) input().handle_event(e);
  input().begin_frame();
}

TEST_F(Prompts, APadShowsItsFamilysButtonAndOthersTheNeutralOne) {
  // The test's window never has focus; the pad must be heard anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_TRUE(input().pads().open());
  define_game_verbs(input().verbs());
  const struct {
    Uint16 vendor, product;
    const char* sheet;
  } cases[] = {{0x057e, 0x2009, "spr_glyph_switch"}, {0x1234, 0x5678, "spr_glyph_steam"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    {
      // The inner block ends the pad's life before the two pumps that follow it, so its removal is
      // handled before the next case plugs in another.
      VirtualPad pad(c.vendor, c.product);
      pump();
      pump();
      ASSERT_TRUE(input().pads().connected(0));
      // The button stays down while the glyph is drawn. The check below makes sure player 0 has
      // left the keyboard, or a key cap would be drawn instead.
      pad.button(SDL_CONTROLLER_BUTTON_A, true);
      pump();
      ASSERT_FALSE(input().sources().uses_keyboard(0));
      // The expected picture is frame 5 of the sheet named by the case, compared byte for byte.
      const Image want = draw([&] { draw_sprite(sprite(c.sheet), 5, 20, 20); });
      EXPECT_EQ(draw([&] { draw_glyph('Z', 20, 20, 1, 1); }).rgba, want.rgba) << "the jump button";
      pad.button(SDL_CONTROLLER_BUTTON_A, false);
    }
    pump();
    pump();
  }
  input().pads().close();
}

}  // namespace
