/*
 * Checks offscreen surfaces by drawing into them and comparing single pixels read back, then
 * checks the letterbox arithmetic, which needs no fixture. The surface tests share one path:
 * create surfaces, make one the target, draw, reset the target, read. Target, draw colour, alpha
 * and blending are state shared by all draws, so a test that changes them restores them before a
 * later step relies on the usual values. Expected colours are worked out by hand from the draws.
 */
#include <cstdio>

#include "engine/core/types.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

class Surfaces : public gfxtest::GlTest {};

TEST_F(Surfaces, TargetsStackAndResetReturnsToTheOneBelow) {
  const int a = surface_create(8, 8), b = surface_create(4, 4);
  EXPECT_TRUE(surface_set_target(a));
  draw_clear(c_red);
  EXPECT_TRUE(surface_set_target(b));
  EXPECT_EQ(surface_get_target(), b);
  draw_clear(c_blue);
  // No colour has been set yet, so this uses the starting colour, which the check on b expects to
  // be white.
  draw_rectangle(0, 0, 1, 1, false);
  EXPECT_TRUE(surface_reset_target());
  draw_set_colour(c_lime);
  draw_rectangle(0, 0, 1, 1, false);  // lands on a again
  draw_set_colour(c_white);
  EXPECT_TRUE(surface_reset_target());
  // Two targets were set and both are off again, so a third reset has nothing to leave and returns
  // false. An id that names no surface is refused the same way.
  EXPECT_FALSE(surface_reset_target());
  EXPECT_FALSE(surface_set_target(99));
  EXPECT_PIXEL(px(a, 0, 0), rgba8(0, 255, 0));
  EXPECT_PIXEL(px(a, 5, 5), rgba8(255, 0, 0));
  EXPECT_PIXEL(px(b, 0, 0), rgba8(255, 255, 255));
  EXPECT_PIXEL(px(b, 2, 2), rgba8(0, 0, 255));
}

TEST_F(Surfaces, DrawnWithColourAlphaPartAndStretch) {
  const int src = surface_create(4, 4), dst = surface_create(16, 16);
  surface_set_target(src);
  draw_clear(c_white);
  draw_set_colour(c_red);
  // The far edges are left out: columns 0 and 1 turn red while 2 and 3 stay white, and the three
  // draws below depend on that split.
  draw_rectangle(0, 0, 2, 4, false);
  draw_set_colour(c_white);
  surface_reset_target();
  surface_set_target(dst);
  draw_clear(c_black);
  // Over black each channel becomes source times tint times 0.5: red gives 255 * 0.5 = 128, and
  // white gives 128, 64, 128 because the tint halves green.
  draw_surface_ext(src, 0, 0, 1, 1, 0, make_colour_rgb(255, 128, 255), 0.5);
  draw_surface_part(src, 2, 0, 2, 2, 8, 0);               // the white part only
  // Target column 3 shows source column 3 / 2 = 1, which is red, and column 4 shows column 2,
  // which is white. Row 15 is source row (15 - 8) / 2 = 3.
  draw_surface_stretched(src, 0, 8, 8, 8);                 // doubled
  surface_reset_target();
  EXPECT_PIXEL(px(dst, 0, 0), rgba8(128, 0, 0));
  EXPECT_PIXEL(px(dst, 3, 0), rgba8(128, 64, 128));
  EXPECT_PIXEL(px(dst, 8, 0), rgba8(255, 255, 255));
  EXPECT_PIXEL(px(dst, 10, 0), rgba8(0, 0, 0));
  EXPECT_PIXEL(px(dst, 3, 15), rgba8(255, 0, 0));
  EXPECT_PIXEL(px(dst, 4, 15), rgba8(255, 255, 255));
}

TEST_F(Surfaces, PartOfASurfaceBecomesASprite) {
  const int s = surface_create(16, 16);
  surface_set_target(s);
  draw_clear_alpha(0, 0);
  draw_set_colour(c_blue);
  draw_rectangle(4, 4, 8, 6, false);
  draw_set_colour(c_white);
  surface_reset_target();
  const int before = static_cast<int>(AssetDB::get().sprites().size());
  // The crop starts at the rectangle's corner, so its upper two rows are blue and its lower two
  // clear. With the origin at (1, 1), drawing at (1, 1) puts its corner on pixel (0, 0).
  const int spr = sprite_create_from_surface(s, 4, 4, 4, 4, 1, 1);
  ASSERT_EQ(spr, before);  // a new id at the end of the AssetDB
  EXPECT_EQ(sprite_get_width(spr), 4);
  EXPECT_EQ(sprite_get_xoffset(spr), 1);
  surface_free(s);  // the sprite keeps its own pixels
  const int d = surface_create(8, 8);
  surface_set_target(d);
  draw_clear_alpha(0, 0);
  draw_sprite(spr, 0, 1, 1);
  surface_reset_target();
  EXPECT_PIXEL(px(d, 0, 0), rgba8(0, 0, 255));
  EXPECT_PIXEL(px(d, 3, 1), rgba8(0, 0, 255));
  EXPECT_PIXEL(px(d, 0, 2), 0u);
  EXPECT_EQ(sprite_create_from_surface(99, 0, 0, 4, 4, 0, 0), eng::kNone);
}

TEST_F(Surfaces, ResizeFreeAndLoss) {
  const int s = surface_create(10, 20);
  EXPECT_TRUE(surface_exists(s));
  surface_resize(s, 30, 5);
  EXPECT_EQ(surface_get_width(s), 30);
  EXPECT_EQ(surface_get_height(s), 5);
  surface_free(s);
  EXPECT_FALSE(surface_exists(s));
  EXPECT_EQ(surface_get_width(s), 0);
  const int t = surface_create(4, 4);
  gfx().lose_surfaces();
  EXPECT_FALSE(surface_exists(t));
  EXPECT_TRUE(surface_exists(application_surface()));
  // A zero side or one far too large yields -1 instead of a surface.
  EXPECT_EQ(surface_create(0, 5), -1);
  EXPECT_EQ(surface_create(100000, 5), -1);
}

TEST_F(Surfaces, ScreenshotHoldsTheGuiFrame) {
  gfx().begin_gui();
  draw_set_colour(c_red);
  // The mark sits in the bottom right corner, so a picture saved upside down or cut short would
  // fail at (1910, 1070).
  draw_rectangle(1900, 1000, 1920, 1080, false);
  draw_set_colour(c_white);
  gfx().end_gui();
  const std::string path = testing::TempDir() + "gfx_shot.png";
  ASSERT_TRUE(save_screenshot(path));
  Image img;
  std::string err;
  ASSERT_TRUE(load_png(path, &img, &err)) << err;
  EXPECT_EQ(img.w, 1920);
  EXPECT_EQ(img.h, 1080);
  EXPECT_PIXEL(img.at(1910, 1070), rgba8(255, 0, 0));
  EXPECT_PIXEL(img.at(10, 10), rgba8(0, 0, 0));
  std::remove(path.c_str());
}

// A clear is held until its surface is drawn into, drawn from or read; each of those must still
// see it, except where an opaque first rectangle overwrites it. Stale green shows a lost clear.
TEST_F(Surfaces, HeldClearsAreSeenByEveryLaterUse) {
  const uint32_t red = rgba8(255, 0, 0), blue = rgba8(0, 0, 255), mix = rgba8(128, 0, 127);
  struct Case {
    const char* name;
    bool blend;
    double x2, y2;
    uint32_t inside, outside;
  } cases[] = {
      {"opaque over all of it", false, 16, 16, blue, blue},
      {"opaque over the left half", false, 7, 16, blue, red},
      {"opaque over the top half", false, 16, 7, blue, red},
      {"opaque over a corner", false, 7, 7, blue, red},
      {"blended over all of it", true, 16, 16, mix, mix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int s = surface_create(16, 16);
    surface_set_target(s);
    draw_clear(c_lime);
    // Reading here forces the lime clear into the surface, so lime is what would show if the red
    // clear after it were dropped.
    EXPECT_PIXEL(px(s, 0, 0), rgba8(0, 255, 0));
    draw_clear(c_red);
    gpu_set_blendenable(c.blend);
    draw_set_colour(c_blue);
    draw_set_alpha(c.blend ? 0.5 : 1);
    // With x2 = 7 only columns 0 to 6 are covered: (2, 2) gets the rectangle, while (12, 12) must
    // still get the held red.
    draw_rectangle(0, 0, c.x2, c.y2, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    gpu_set_blendenable(true);
    surface_reset_target();
    EXPECT_PIXEL(px(s, 2, 2), c.inside);
    EXPECT_PIXEL(px(s, 12, 12), c.outside);
    surface_free(s);
  }
  // Held clears of two surfaces: one read as it is, one drawn from before anything drew into it.
  const int a = surface_create(8, 8), b = surface_create(8, 8), out = surface_create(8, 8);
  // Both surfaces get real lime content first, which gives a lost clear something to reveal.
  for (int id : {a, b}) {
    surface_set_target(id);
    draw_clear(c_lime);
    surface_reset_target();
    EXPECT_PIXEL(px(id, 0, 0), rgba8(0, 255, 0));
  }
  surface_set_target(a);
  draw_clear(c_red);
  surface_reset_target();
  surface_set_target(b);
  draw_clear(c_blue);
  surface_reset_target();
  surface_set_target(out);
  draw_clear(c_lime);
  draw_surface(b, 0, 0);
  surface_reset_target();
  EXPECT_PIXEL(px(out, 4, 4), blue);
  EXPECT_PIXEL(px(a, 4, 4), red);
}

// The frame takes the smaller of the two scales and the rest is split evenly: 1920x1200 leaves
// 1200 - 1080 = 120 rows, so y is 60. A window of no size gives an empty box.
TEST(Letterbox, KeepsTheFrameShapeCentred) {
  struct Case {
    int ww, wh;
    Letterbox want;
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}}, {3840, 2160, {0, 0, 3840, 2160}}, {1920, 1200, {0, 60, 1920, 1080}},
      {2560, 1080, {320, 0, 1920, 1080}}, {1280, 720, {0, 0, 1280, 720}}, {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Letterbox b = letterbox(c.ww, c.wh, 1920, 1080);
    EXPECT_EQ(b.x, c.want.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.y, c.want.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.w, c.want.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.h, c.want.h) << c.ww << "x" << c.wh;
  }
}

}  // namespace
