#include "engine/gfx/clip_rect.h"

#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

class ClipRectDraw : public gfxtest::GlTest {};

// A frame whose every texel differs, so a texture coordinate that slips shows.
int patterned_sprite(int w, int h) {
  Image img(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, rgba8(20 + x * 13 % 230, 20 + y * 17 % 230, (x * 7 + y * 5) % 256));
  return sprite_add_image("spr_pattern", img, 1, 0, 0);
}

// Drawn through the clip, a sprite keeps exactly the pixels it has unclipped whose centres lie in
// the rectangle, and leaves every other pixel as it was.
TEST_F(ClipRectDraw, KeepsThePixelsInsideAndNothingElse) {
  struct Case {
    const char* name;
    bool patterned;
    double x, y, xs, ys, rot;
    ClipRect r;
  } cases[] = {
      {"upright, cut on all four sides", true, 4, 4, 1, 1, 0, {7, 6, 15, 13}},
      {"upright at a fractional spot", true, 4.3, 3.6, 1, 1, 0, {6, 5, 14, 12}},
      {"mirrored", true, 24, 4, -1, 1, 0, {9, 2, 17, 11}},
      {"flipped and scaled", true, 2, 30, 2, -1, 0, {5, 19, 29, 27}},
      {"wholly inside", true, 4, 4, 1, 1, 0, {0, 0, 32, 32}},
      {"wholly outside", true, 4, 4, 1, 1, 0, {25, 25, 30, 30}},
      {"turned: cut into triangles", false, 14, 14, 1, 1, 30, {9, 8, 19, 21}},
  };
  const int pattern = patterned_sprite(16, 16);
  const int solid = gfxtest::solid_sprite("spr_solid", 16, 16, {rgba8(200, 60, 30)}, 8, 8);
  const int whole = surface_create(32, 32), cut = surface_create(32, 32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int spr = c.patterned ? pattern : solid;
    auto draw = [&] { draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c_white, 1); };
    const Image a = gfxtest::draw_into(whole, draw);
    const Image b = gfxtest::draw_into(cut, [&] {
      draw_set_clip_rect(c.r.x1, c.r.y1, c.r.x2, c.r.y2);
      draw();
      draw_clear_clip_rect();
    });
    int kept = 0, wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        const bool inside = cx > c.r.x1 && cx < c.r.x2 && cy > c.r.y1 && cy < c.r.y2;
        const uint32_t want = inside ? a.at(x, y) : 0u;
        if (b.at(x, y) != want) ++wrong;
        if (inside && want != 0) ++kept;
      }
    EXPECT_EQ(wrong, 0);
    if (c.r.x1 < 20) EXPECT_GT(kept, 0);  // the case draws something
  }
}

// Clipped draws are ordinary draws: with different rectangles and among unclipped ones they share
// one draw call.
TEST_F(ClipRectDraw, ClippedDrawsJoinOneBatch) {
  const int spr = gfxtest::solid_sprite("spr_a", 8, 8, {rgba8(0, 255, 0)});
  const int s = surface_create(64, 64);
  surface_set_target(s);
  gfx().renderer().flush();
  gfx().renderer().reset_draw_calls();
  draw_sprite(spr, 0, 0, 0);
  draw_set_clip_rect(10, 10, 14, 14);
  draw_sprite(spr, 0, 8, 8);
  draw_set_clip_rect(30, 30, 34, 40);
  draw_sprite_ext(spr, 0, 32, 32, 1, 1, 45, c_white, 1);
  draw_clear_clip_rect();
  draw_sprite(spr, 0, 50, 50);
  gfx().renderer().flush();
  EXPECT_EQ(gfx().renderer().draw_calls(), 1u);
  surface_reset_target();
  EXPECT_EQ(gfxtest::px(s, 9, 9), 0u);           // cut away
  EXPECT_PIXEL(gfxtest::px(s, 12, 12), rgba8(0, 255, 0));
  EXPECT_PIXEL(gfxtest::px(s, 52, 52), rgba8(0, 255, 0));  // after the clip: whole again
}

TEST(ClipQuad, NothingIsLeftOfAQuadOutsideOrOfAnEmptyRectangle) {
  Quad q{};
  const float xs[4] = {0, 10, 10, 0}, ys[4] = {0, 0, 10, 10};
  for (int k = 0; k < 4; ++k) q.x[k] = xs[k], q.y[k] = ys[k], q.rgba[k] = 0xFFFFFFFFu;
  EXPECT_EQ(clip_quad(q, {20, 20, 30, 30}).count, 0);
  EXPECT_EQ(clip_quad(q, {5, 5, 4, 8}).count, 0);  // x2 < x1
  EXPECT_EQ(clip_quad(q, {10, 0, 20, 10}).count, 0);  // touches an edge only
  const ClippedQuad inside = clip_quad(q, {-5, -5, 20, 20});
  ASSERT_TRUE(inside.quad);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(inside.v[static_cast<size_t>(k)].x, q.x[k]);
}

}  // namespace
