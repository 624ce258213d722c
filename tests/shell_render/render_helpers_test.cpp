// The palette swap and the clips, drawn for real into a surface and read back.
#include <functional>
#include <vector>

#include "shell/render_helpers.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

class Drawing : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    init_palswap();
    set_clip_performance(false);
    surf_ = surface_create(64, 64);
  }
  void TearDown() override {
    set_clip_performance(false);
    Graphics::TearDown();
  }

 public:
  template <class F>
  Image draw(F&& f) {
    return gfxtest::draw_into(surf_, f);
  }

 protected:
  int surf_ = -1;
};

// The palette frame's pixels as the game sees them: column = palette, row = colour slot.
Image palette_pixels(Drawing& d, int pal, int sub) {
  return d.draw([&] { draw_sprite(pal, sub, 0, 0); });
}

// A one-pixel-high sprite: each slot's source colour once (repeats skipped, so that every pixel has
// one answer), then a colour the palette does not hold. `slots` gets the row of each pixel.
int source_colour_strip(const Image& palette, int rows, uint32_t stranger, std::vector<int>* slots) {
  Image strip(rows + 1, 1, 0);
  for (int r = 0; r < rows; ++r) {
    const uint32_t c = palette.at(0, r);
    bool seen = (c >> 24) == 0;
    for (int s : *slots) seen = seen || palette.at(0, s) == c;
    EXPECT_NE(c, stranger);
    if (seen) continue;
    strip.set(static_cast<int>(slots->size()), 0, c);
    slots->push_back(r);
  }
  strip.set(static_cast<int>(slots->size()), 0, stranger);
  return sprite_add_image("spr_test_strip", strip, 1, 0, 0);
}

TEST_F(Drawing, PaletteSwapRecoloursSourceColoursFromTheChosenColumn) {
  const uint32_t stranger = rgba8(1, 254, 3);
  struct Case {
    const char* palette;
    int sub, column;
    bool recolours;  // palette 0 of a hero is its source look
  } cases[] = {
      {"pal_rivold", 0, 1, false},  // the hero in palette 0
      {"pal_rivold", 0, 3, true},   // palette 2
      {"pal_swapzok", 0, 5, true},  // a yellow ZOK
      {"pal_swapzok", 1, 5, true},  // a yellow ZOK in the colour-blind set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.palette) + " frame " + std::to_string(c.sub) + " column " + std::to_string(c.column));
    const int pal = sprite(c.palette);
    const int rows = sprite_get_height(pal);
    const Image colours = palette_pixels(*this, pal, c.sub), other = palette_pixels(*this, pal, 1 - c.sub);
    std::vector<int> slots;
    const int strip = source_colour_strip(colours, rows, stranger, &slots);
    ASSERT_GE(slots.size(), 2u);
    const Image out = draw([&] {
      ASSERT_TRUE(pal_swap(pal, c.sub, c.column));
      EXPECT_EQ(shader_current(), sha_palswap);
      draw_sprite_ext(strip, 0, 0, 0, 2, 2, 0, c_white, 1);
    });
    bool changed = false, frame_matters = false;
    for (size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(slots[i]));
      const uint32_t want = colours.at(c.column, slots[i]);
      EXPECT_PIXEL(out.at(static_cast<int>(i) * 2, 1), want);
      changed = changed || want != colours.at(0, slots[i]);
      frame_matters = frame_matters || want != other.at(c.column, slots[i]);
    }
    EXPECT_PIXEL(out.at(static_cast<int>(slots.size()) * 2, 1), stranger) << "not a source colour: unchanged";
    EXPECT_EQ(changed, c.recolours);
    if (c.sub == 1) {
      EXPECT_TRUE(frame_matters) << "the colour-blind set should differ from the normal one";
    }
  }
}

TEST_F(Drawing, PaletteSwapWaitsAFrameForAPageThatIsNotInMemory) {
  const int pal = sprite("pal_rivold");
  const TexId page = sprite_get_texture(pal, 0);
  texturegroup_flush(AssetDB::get().sprite(pal).group);
  ASSERT_FALSE(texture_is_ready(page));
  EXPECT_FALSE(pal_swap(pal, 0, 1));
  EXPECT_EQ(shader_current(), -1) << "nothing is set while the page loads";
  EXPECT_TRUE(texture_is_ready(page)) << "the page was asked for";
  EXPECT_TRUE(pal_swap(pal, 0, 1));
  EXPECT_EQ(shader_current(), sha_palswap);
  // A caller that set the shader itself keeps whatever it set.
  shader_reset();
  EXPECT_TRUE(pal_swap(pal, 0, 1, false));
  EXPECT_EQ(shader_current(), -1);
}

TEST_F(Drawing, UnknownPaletteDrawsUnswapped) {
  EXPECT_FALSE(pal_swap(kNone, 0, 1));
  EXPECT_FALSE(pal_swap(99999, 0, 1));
  EXPECT_EQ(shader_current(), -1);
}

// Mask: a 16x16 sprite whose left half is opaque, laid at (8, 8). Bounds: 0..24 x 0..12.
TEST_F(Drawing, ClipsByRectangleMaskOrBothUntilReset) {
  Image m(16, 16, 0);
  m.fill_rect(0, 0, 8, 16, rgba8(255, 255, 255));
  const int mask = sprite_add_image("spr_test_mask", m, 1, 0, 0);
  const uint32_t on = rgba8(255, 255, 255), off = 0;
  auto bounds = [] { return draw_set_bounds(0, 0, 24, 12); };
  auto masked = [&] { return draw_set_mask(8, 8, mask, 0); };
  struct Case {
    const char* what;
    std::function<void()> setup;
    // at (2, 2): outside the mask; (10, 10): inside both; (20, 10): mask's clear half;
    // (10, 20): mask only; (40, 40): outside both
    uint32_t p2_2, p10_10, p20_10, p10_20, p40_40;
  } cases[] = {
      {"bounds", [&] { EXPECT_TRUE(bounds()); }, on, on, on, off, off},
      {"mask", [&] { EXPECT_TRUE(masked()); }, off, on, off, on, off},
      {"mask then bounds", [&] { masked(); bounds(); }, off, on, off, off, off},
      {"bounds then mask", [&] { bounds(); masked(); }, off, on, off, off, off},
      {"both, bounds removed", [&] { bounds(); masked(); EXPECT_TRUE(draw_remove_bounds()); }, off, on, off, on, off},
      {"both, mask removed", [&] { bounds(); masked(); EXPECT_TRUE(draw_remove_mask()); }, on, on, on, off, off},
      {"both, then reset", [&] { bounds(); masked(); draw_reset_clip(); }, on, on, on, on, on},
      // A fresh clip does not bring back the mask of an earlier one.
      {"mask, reset by hand, bounds", [&] { masked(); shader_reset(); bounds(); }, on, on, on, off, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image out = draw([&] {
      c.setup();
      draw_set_colour(c_white);
      draw_rectangle(0, 0, 64, 64, false);
    });
    EXPECT_PIXEL(out.at(2, 2), c.p2_2);
    EXPECT_PIXEL(out.at(10, 10), c.p10_10);
    EXPECT_PIXEL(out.at(20, 10), c.p20_10);
    EXPECT_PIXEL(out.at(10, 20), c.p10_20);
    EXPECT_PIXEL(out.at(40, 40), c.p40_40);
  }
}

// Built sprites are trimmed to their opaque pixels: the mask must sit where the untrimmed frame puts it.
TEST_F(Drawing, TrimmedMaskClipsWhereItsPixelsSitInTheFrame) {
  SpriteInfo info;
  info.name = "spr_test_trimmed";
  info.w = info.h = 16;
  // A 4x4 opaque image 8 px from the frame's left and 4 from its top, beside other art on its page.
  Image page(12, 6, 0);
  page.fill_rect(6, 1, 4, 4, rgba8(255, 255, 255));
  info.frames.push_back({gfx().textures().add_image(page), 6, 1, 4, 4, 8, 4});
  const int mask = AssetDB::get().add_sprite(info);
  const Image out = draw([&] {
    draw_set_mask(8, 8, mask, 0);  // opaque over 16..19 x 12..15
    draw_set_colour(c_white);
    draw_rectangle(0, 0, 64, 64, false);
  });
  const uint32_t on = rgba8(255, 255, 255), off = 0;
  EXPECT_PIXEL(out.at(16, 12), on);
  EXPECT_PIXEL(out.at(19, 15), on);
  EXPECT_PIXEL(out.at(15, 13), off);
  EXPECT_PIXEL(out.at(20, 13), off);
  EXPECT_PIXEL(out.at(17, 11), off);
  EXPECT_PIXEL(out.at(17, 16), off);
  EXPECT_PIXEL(out.at(9, 9), off) << "the trimmed-away corner is clear";
}

TEST_F(Drawing, RemovingAClipNeedsTheClipShader) {
  EXPECT_FALSE(draw_remove_bounds());
  EXPECT_FALSE(draw_remove_mask());
  shader_set(sha_flash);
  EXPECT_FALSE(draw_remove_bounds());
  EXPECT_EQ(shader_current(), sha_flash);
  draw_reset_clip();
  EXPECT_EQ(shader_current(), -1);
}

TEST_F(Drawing, PerformanceModeTurnsTheClipsOff) {
  set_clip_performance(true);
  const Image out = draw([&] {
    EXPECT_FALSE(draw_set_bounds(0, 0, 4, 4));
    EXPECT_FALSE(draw_set_mask(0, 0, sprite("pal_rivold"), 0));
    EXPECT_EQ(shader_current(), -1);
    shader_set(sha_clip);
    EXPECT_FALSE(draw_remove_bounds());
    EXPECT_FALSE(draw_remove_mask());
    shader_reset();
    draw_set_colour(c_white);
    draw_rectangle(0, 0, 64, 64, false);
  });
  EXPECT_PIXEL(out.at(40, 40), rgba8(255, 255, 255));
}

TEST_F(Drawing, GuiSpritesShiftByTheScaledOffset) {
  const int dot = sprite_add_image("spr_test_dot", Image(1, 1, rgba8(255, 0, 0)), 1, 0, 0);
  struct Case {
    double resize, xoff;
    int drawn_at;
  } cases[] = {{1, 0, 5}, {1, 10, 15}, {0, 10, 5}};
  for (const Case& c : cases) {
    set_gui_offset(c.resize, c.xoff);
    const Image out = draw([&] {
      draw_sprite_gui(dot, 0, 5, 1);
      draw_sprite_gui_ext(dot, 0, 5, 3, 2, 1, 0, c_white, 1);
    });
    EXPECT_PIXEL(out.at(c.drawn_at, 1), rgba8(255, 0, 0)) << "resize " << c.resize << " xoff " << c.xoff;
    EXPECT_PIXEL(out.at(c.drawn_at + 1, 3), rgba8(255, 0, 0)) << "scaled copy";
  }
  set_gui_offset(1, 0);
}

}  // namespace
