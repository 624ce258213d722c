/*
 * Draws small sprites and shapes onto a 32x32 surface and reads back single pixels, often one just
 * inside an edge and one just outside it. The fixture makes a two-coloured bar and the surface for
 * each test; draw hands a lambda of draw calls to gfxtest::draw_into, and px reads the result once
 * that returns. Cases in a loop share the surface, so the pixels expected to be empty depend on
 * each draw starting from a cleared one. The last test instead compares two sprites that differ
 * only in their opaque mark.
 */
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

// Transparent black, which is what a pixel reads as when nothing was drawn on it.
constexpr uint32_t kNothing = 0;
const uint32_t kRed = rgba8(255, 0, 0), kGreen = rgba8(0, 255, 0), kBlue = rgba8(0, 0, 255);

class SpriteDraw : public gfxtest::GlTest {
 protected:
  // A 4x2 sprite: left half red, right half green; origin at its top-left.
  void SetUp() override {
    GlTest::SetUp();
    Image img(4, 2, kRed);
    img.fill_rect(2, 0, 2, 2, kGreen);
    bar_ = sprite_add_image("spr_bar", img, 1, 0, 0);
    surf_ = surface_create(32, 32);
  }
  template <class F>
  void draw(F&& f) {
    gfxtest::draw_into(surf_, f);
  }
  int bar_ = -1, surf_ = -1;
};

TEST_F(SpriteDraw, TransformsPlaceThePixelsWhereTheyBelong) {
  struct Case {
    const char* name;
    double xs, ys, rot;
    int x, y;  // a pixel to probe
    uint32_t want;
  } cases[] = {
      {"plain: red left", 1, 1, 0, 10, 10, kRed},
      {"plain: green right", 1, 1, 0, 13, 11, kGreen},
      {"plain: nothing below", 1, 1, 0, 10, 12, kNothing},
      {"mirrored: green just left of the origin", -1, 1, 0, 9, 10, kRed},
      {"mirrored: green far left", -1, 1, 0, 6, 10, kGreen},
      {"doubled: green at the far end", 2, 2, 0, 17, 13, kGreen},
      {"turned 90 counter-clockwise: the bar points up", 1, 1, 90, 10, 9, kRed},
      {"turned 90: green at the top", 1, 1, 90, 11, 6, kGreen},
      {"turned 90: nothing to the right", 1, 1, 90, 13, 10, kNothing},
      {"turned -90: the bar points down", 1, 1, -90, 8, 13, kGreen},
  };
  for (const Case& c : cases) {
    // The bar's origin is its top-left corner, so (10, 10) is the fixed point of every scale and
    // turn. Doubled, it covers x 10..17 and y 10..13, with green from 14. Turned by 90 it covers x
    // 10..11 and y 6..9, with green in the upper two rows; turned by -90 it covers x 8..9 and y
    // 10..13, with green in the lower two.
    draw([&] { draw_sprite_ext(bar_, 0, 10, 10, c.xs, c.ys, c.rot, c_white, 1); });
    SCOPED_TRACE(c.name);
    EXPECT_PIXEL(px(surf_, c.x, c.y), c.want);
  }
}

TEST_F(SpriteDraw, BlendColourAndAlphaTint) {
  draw([&] { draw_sprite_ext(bar_, 0, 0, 0, 1, 1, 0, make_colour_rgb(128, 255, 255), 0.5); });
  // Red is 255 * 128 / 255 = 128 after the tint, and alpha 0.5 halves it to 64. The surface stores
  // colour already multiplied by alpha, so red is 64 while alpha is 128.
  EXPECT_PIXEL(px(surf_, 0, 0), rgba8(64, 0, 0, 128));
}

TEST_F(SpriteDraw, OriginAndItsRuntimeChange) {
  // With the origin at (2, 1), drawing at (10, 10) covers x 8..11 and y 9..10, and the red and
  // green halves meet at x 10.
  sprite_set_offset(bar_, 2, 1);
  draw([&] { draw_sprite(bar_, 0, 10, 10); });
  EXPECT_PIXEL(px(surf_, 8, 9), kRed);
  EXPECT_PIXEL(px(surf_, 10, 10), kGreen);
  EXPECT_PIXEL(px(surf_, 12, 10), kNothing);
}

TEST_F(SpriteDraw, FrameIndexWrapsBothWays) {
  const int spr = gfxtest::solid_sprite("spr_frames", 2, 2, {kRed, kGreen, kBlue});
  // The index is rounded down and then wrapped over the 3 frames: 1.9 gives 1, 5 gives 2 and -3
  // gives 0. -0.5 goes down to -1, which wraps to 2 and is blue; cutting off the fraction would
  // give frame 0, red.
  struct Case {
    double sub;
    uint32_t want;
  } cases[] = {{0, kRed}, {1.9, kGreen}, {3, kRed}, {5, kBlue}, {-1, kBlue}, {-3, kRed}, {-0.5, kBlue}};
  for (const Case& c : cases) {
    draw([&] { draw_sprite(spr, c.sub, 0, 0); });
    EXPECT_PIXEL(px(surf_, 0, 0), c.want) << "frame " << c.sub;
  }
}

TEST_F(SpriteDraw, UnknownSpriteDrawsNothing) {
  // One id was never registered and the other is negative; both must be skipped without a crash.
  draw([&] {
    draw_sprite(12345, 0, 0, 0);
    draw_sprite(-4, 0, 0, 0);
  });
  EXPECT_PIXEL(px(surf_, 0, 0), kNothing);
}

TEST_F(SpriteDraw, PartStretchedAndTiled) {
  draw([&] { draw_sprite_part(bar_, 0, 1, 0, 2, 1, 5, 5); });  // one red, one green pixel
  EXPECT_PIXEL(px(surf_, 5, 5), kRed);
  EXPECT_PIXEL(px(surf_, 6, 5), kGreen);
  EXPECT_PIXEL(px(surf_, 7, 5), kNothing);
  EXPECT_PIXEL(px(surf_, 5, 6), kNothing);

  draw([&] { draw_sprite_stretched(bar_, 0, 0, 0, 16, 8); });
  // Stretched from 4x2 to 16x8, each source pixel is 4 wide, so red ends at x 7 and green runs
  // from 8 to 15.
  EXPECT_PIXEL(px(surf_, 7, 7), kRed);
  EXPECT_PIXEL(px(surf_, 8, 0), kGreen);
  EXPECT_PIXEL(px(surf_, 16, 0), kNothing);

  draw([&] { draw_sprite_tiled(bar_, 0, 1, 1); });  // the grid through (1, 1) covers everything
  // Copies repeat every 4 pixels from x 1, so the one starting at -3 reaches x 0 with its last
  // green column. At the far side, x 29 starts a new copy in red and x 31 is its first green
  // column.
  EXPECT_PIXEL(px(surf_, 0, 0), kGreen);
  EXPECT_PIXEL(px(surf_, 1, 0), kRed);
  EXPECT_PIXEL(px(surf_, 31, 31), kGreen);
  EXPECT_PIXEL(px(surf_, 29, 30), kRed);
}

TEST_F(SpriteDraw, TrimmedFramesSitAtTheirOffsets) {
  // A 6x6 frame whose only opaque part is a 2x2 block at (3, 1).
  Image page(2, 2, kBlue);
  const TexId tex = gfx().textures().add_image(page);
  SpriteInfo info;
  info.name = "spr_trimmed";
  info.w = info.h = 6;
  info.xorig = 3;
  info.yorig = 3;
  // The 2x2 area comes from the page's corner, and the last two numbers are its place inside the
  // full frame. Drawn at (10, 10) with origin (3, 3), it starts at x 10 - 3 + 3 = 10 and y 10 - 3
  // + 1 = 8.
  info.frames.push_back({tex, 0, 0, 2, 2, 3, 1});
  const int spr = AssetDB::get().add_sprite(info);
  draw([&] { draw_sprite(spr, 0, 10, 10); });
  EXPECT_PIXEL(px(surf_, 10, 8), kBlue);
  EXPECT_PIXEL(px(surf_, 11, 9), kBlue);
  EXPECT_PIXEL(px(surf_, 9, 8), kNothing);
  EXPECT_PIXEL(px(surf_, 10, 10), kNothing);
  const auto uv = sprite_get_uvs(spr, 0);
  // Entries 4 and 5 give the trimmed offset in pixels; entry 6 is the share of the full width that
  // was kept, 2 of 6.
  EXPECT_DOUBLE_EQ(uv[4], 3);
  EXPECT_DOUBLE_EQ(uv[5], 1);
  EXPECT_DOUBLE_EQ(uv[6], 2.0 / 6);
}

TEST_F(SpriteDraw, ShapesCoverTheirArea) {
  draw([&] {
    draw_set_colour(c_lime);
    draw_rectangle(2, 2, 6, 6, false);
    draw_set_colour(c_red);
    draw_rectangle(10, 2, 16, 8, true);
    draw_set_colour(c_blue);
    draw_circle(24, 24, 5, false);
    draw_line_width(0, 20, 10, 20, 4);
    draw_triangle(0, 30, 8, 30, 0, 24, false);
    // The draw colour outlasts a single call, so it is put back to white.
    draw_set_colour(c_white);
  });
  EXPECT_PIXEL(px(surf_, 4, 4), kGreen);
  EXPECT_PIXEL(px(surf_, 6, 6), kNothing);  // rectangles end at x2, y2
  EXPECT_PIXEL(px(surf_, 10, 5), kRed);     // outline
  EXPECT_PIXEL(px(surf_, 13, 5), kNothing);  // hollow
  EXPECT_PIXEL(px(surf_, 24, 24), kBlue);
  // The pixel's centre is about 6.4 from the circle's centre, so it is outside the radius of 5
  // though still in the square around the circle.
  EXPECT_PIXEL(px(surf_, 28, 28), kNothing);  // outside the radius
  EXPECT_PIXEL(px(surf_, 5, 18), kBlue);      // 4 wide: 18..22
  EXPECT_PIXEL(px(surf_, 5, 23), kNothing);
  EXPECT_PIXEL(px(surf_, 1, 29), kBlue);
  // Within the triangle's bounding box but across its slanted side, so a filled box would fail
  // here.
  EXPECT_PIXEL(px(surf_, 7, 25), kNothing);
}

}  // namespace

namespace {

// A frame the art marks opaque is drawn without blending only where that changes no pixel: at full
// alpha with the plain blend. Each case draws it over blue; the same sprite without the mark must
// give the same picture, and blending must be as it was for whatever is drawn next.
TEST_F(SpriteDraw, OpaqueFramesLookTheSameAsBlendedOnes) {
  const uint32_t wall_px = rgba8(200, 40, 0);
  const int marked = sprite_add_image("spr_wall_marked", Image(4, 4, wall_px), 1, 0, 0);
  const int plain = sprite_add_image("spr_wall_plain", Image(4, 4, wall_px), 1, 0, 0);
  // The mark is the only difference between the two sprites, so any difference in the picture
  // comes from the path it selects.
  AssetDB::get().sprite_mut(marked).frames[0].opaque = true;
  const int blue = make_colour_rgb(0, 0, 255);
  struct Case {
    const char* name;
    double alpha;
    BlendMode mode;
    bool blending;  // blending on before the draw
  } cases[] = {
      {"full alpha covers", 1, BlendMode::Normal, true},
      {"half alpha still blends", 0.5, BlendMode::Normal, true},
      {"additive still adds", 1, BlendMode::Add, true},
      {"blending already off stays off", 1, BlendMode::Normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t got[2];
    bool blend_after[2];
    for (int k = 0; k < 2; ++k) {
      draw([&] {
        draw_clear(blue);
        gpu_set_blendmode(c.mode);
        gpu_set_blendenable(c.blending);
        draw_sprite_ext(k == 0 ? marked : plain, 0, 2, 2, 1, 1, 0, c_white, c.alpha);
        // Read straight after the draw, to show that a switch to unblended drawing does not leak
        // into the caller's setting.
        blend_after[k] = gpu_get_blendenable();
        // A see-through sprite drawn next must blend as before.
        draw_sprite_ext(bar_, 0, 20, 20, 1, 1, 0, c_white, 0.5);
        // Blending state outlasts the draw, so it is put back before the next sprite or case.
        gpu_set_blendenable(true);
        gpu_set_blendmode(BlendMode::Normal);
      });
      // The wall covers 2..5 on both axes, so (3, 3) is well inside it.
      got[k] = px(surf_, 3, 3);
    }
    EXPECT_EQ(got[0], got[1]) << gfxtest::hex(got[0]) << " vs " << gfxtest::hex(got[1]);
    EXPECT_EQ(blend_after[0], c.blending);
    // Half red over full blue gives 128 of each. Additive drawing would keep all the blue, and
    // without blending none would remain, so only normal blending is checked.
    if (c.blending && c.mode == BlendMode::Normal) EXPECT_PIXEL(px(surf_, 20, 20), rgba8(128, 0, 128));
  }
}

}  // namespace
