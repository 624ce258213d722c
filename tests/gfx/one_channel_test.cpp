// Masks made at run time (white drawn over transparent black: r = g = b = a) are held in one
// channel. They must draw exactly as the same picture held in all four.
#include "engine/core/types.h"
#include "engine/gfx/graphics.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

class OneChannel : public gfxtest::GlTest {};

// An odd-sized mask, every pixel r = g = b = a, values all over the range.
Image mask_picture() {
  Image img(13, 7, 0);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint32_t v = static_cast<uint32_t>((x * 37 + y * 71 + (x * y) % 5) % 256);
      img.rgba[static_cast<size_t>((y * img.w + x) * 4) + 0] = static_cast<uint8_t>(v);
      img.rgba[static_cast<size_t>((y * img.w + x) * 4) + 1] = static_cast<uint8_t>(v);
      img.rgba[static_cast<size_t>((y * img.w + x) * 4) + 2] = static_cast<uint8_t>(v);
      img.rgba[static_cast<size_t>((y * img.w + x) * 4) + 3] = static_cast<uint8_t>(v);
    }
  return img;
}

bool held_in_one_channel(int sprite) {
  const Texture* t = gfx().textures().get(sprite_get_texture(sprite, 0));
  return t && t->one_channel;
}

TEST_F(OneChannel, MaskDrawsAsItsFourChannelTwin) {
  const Image mask = mask_picture();
  const int a = sprite_add_image("spr_mask", mask, 1, 0, 0);
  // The twin: made from a coloured picture (so held in four channels), then given the mask's.
  Image coloured(mask.w, mask.h, rgba8(200, 40, 10));
  const int b = sprite_add_image("spr_twin", coloured, 1, 0, 0);
  gfx().textures().update(sprite_get_texture(b, 0), mask);
  ASSERT_TRUE(held_in_one_channel(a));
  ASSERT_FALSE(held_in_one_channel(b));

  struct Case {
    const char* what;
    bool filter;
    double scale, angle;
    int colour;
    double alpha;
  };
  const Case cases[] = {
      {"as it is", false, 1, 0, c_white, 1},
      {"tinted, half seen", false, 1, 0, make_colour_rgb(255, 96, 30), 0.5},
      {"scaled and filtered", true, 2.5, 0, c_white, 1},
      {"turned and filtered", true, 1.7, 33, make_colour_rgb(40, 200, 255), 0.8},
  };
  const int surf = surface_create(48, 48);
  for (const Case& c : cases) {
    auto draw = [&](int spr) {
      return gfxtest::draw_into(surf, [&] {
        draw_clear_alpha(make_colour_rgb(90, 60, 30), 0.7);
        gpu_set_texfilter(c.filter);
        draw_sprite_ext(spr, 0, 20, 20, c.scale, c.scale, c.angle, c.colour, c.alpha);
        gpu_set_texfilter(false);
      });
    };
    const Image got = draw(a), want = draw(b);
    int differ = 0, seen = 0;
    for (int y = 0; y < got.h; ++y)
      for (int x = 0; x < got.w; ++x) {
        differ += got.at(x, y) != want.at(x, y);
        seen += got.at(x, y) != gfxtest::px(surf, 0, 0);
      }
    EXPECT_GT(seen, 40) << c.what << ": the mask was drawn";
    EXPECT_EQ(differ, 0) << c.what;
  }
}

// A picture given to a one-channel texture afterwards may need all four channels.
TEST_F(OneChannel, UpdatedWithColourKeepsTheColour) {
  const int spr = sprite_add_image("spr_mask", mask_picture(), 1, 0, 0);
  ASSERT_TRUE(held_in_one_channel(spr));
  Image coloured(13, 7, 0);
  coloured.fill_rect(0, 0, 13, 7, rgba8(200, 40, 10));
  gfx().textures().update(sprite_get_texture(spr, 0), coloured);
  EXPECT_FALSE(held_in_one_channel(spr));
  const int surf = surface_create(16, 16);
  const Image got = gfxtest::draw_into(surf, [&] { draw_sprite(spr, 0, 0, 0); });
  EXPECT_PIXEL(got.at(5, 3), rgba8(200, 40, 10));
}

}  // namespace
