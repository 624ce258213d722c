/*
 * Checks blending by its results on a small surface, and batching by the renderer's draw count.
 * The first test sets the blend state, fills the surface and reads one pixel back for each case;
 * the second queues sprites and counts the draws after a flush.
 */
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

class Blend : public gfxtest::GlTest {};

// Each case: the surface's colour, what is drawn over it, the mode, and the pixel that results.
TEST_F(Blend, EachModeCombinesSourceAndDestination) {
  // Half white over red gives green 255 * 0.5 = 128. Over a transparent surface the alpha is also
  // 128, not 64, so source alpha is not multiplied by itself. Subtracting grey gives 200 * (1 -
  // 128/255), about 100.
  struct Case {
    const char* name;
    int dst;
    double dst_alpha;
    int src;
    double src_alpha;
    BlendMode mode;
    bool enabled;
    uint32_t want;
  } cases[] = {
      {"normal half white over red", c_red, 1, c_white, 0.5, bm_normal, true, rgba8(255, 128, 128, 255)},
      {"normal opaque", c_red, 1, c_blue, 1, bm_normal, true, rgba8(0, 0, 255, 255)},
      {"normal into transparent keeps its alpha", 0, 0, c_white, 0.5, bm_normal, true, rgba8(128, 128, 128, 128)},
      {"additive", make_colour_rgb(100, 0, 0), 1, make_colour_rgb(100, 50, 0), 1, bm_add, true,
       rgba8(200, 50, 0, 255)},
      {"additive saturates", make_colour_rgb(200, 0, 0), 1, make_colour_rgb(100, 0, 0), 1, bm_add, true,
       rgba8(255, 0, 0, 255)},
      {"subtract grey halves", make_colour_rgb(200, 200, 200), 1, make_colour_rgb(128, 128, 128), 1, bm_subtract,
       true, rgba8(100, 100, 100, 0)},
      {"subtract white cuts a hole", c_white, 1, c_white, 1, bm_subtract, true, rgba8(0, 0, 0, 0)},
      {"blending off copies alpha too", c_red, 1, c_white, 0.25, bm_normal, false, rgba8(255, 255, 255, 64)},
  };
  const int s = surface_create(8, 8);
  for (const Case& c : cases) {
    surface_set_target(s);
    draw_clear_alpha(c.dst, c.dst_alpha);
    gpu_set_blendmode(c.mode);
    gpu_set_blendenable(c.enabled);
    draw_set_colour(c.src);
    draw_set_alpha(c.src_alpha);
    draw_rectangle(0, 0, 8, 8, false);
    // Blend state and alpha carry over to later drawing, so they return to normal here.
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    draw_set_alpha(1);
    surface_reset_target();
    SCOPED_TRACE(c.name);
    EXPECT_PIXEL(px(s, 4, 4), c.want);
  }
}

TEST_F(Blend, SpritesOnOnePageBatchIntoOneDrawAndStateChangesSplitIt) {
  const int a = gfxtest::solid_sprite("spr_a", 4, 4, {rgba8(255, 0, 0)});
  const int s = surface_create(64, 64);
  surface_set_target(s);
  // Sends anything already queued first, so that it is not counted below.
  gfx().renderer().flush();
  gfx().renderer().reset_draw_calls();
  for (int i = 0; i < 2000; ++i) draw_sprite(a, 0, i % 60, i % 50);
  gfx().renderer().flush();
  EXPECT_EQ(gfx().renderer().draw_calls(), 1u);
  draw_sprite(a, 0, 0, 0);
  gpu_set_blendmode(bm_add);
  draw_sprite(a, 0, 0, 0);
  gpu_set_blendmode(bm_normal);
  draw_rectangle(0, 0, 1, 1, false);  // the white texture: another texture
  gfx().renderer().flush();
  // The count was not reset after the first check: 1 batch, then a normal sprite, an additive
  // sprite and the rectangle make 4.
  EXPECT_EQ(gfx().renderer().draw_calls(), 4u);
  surface_reset_target();
}

}  // namespace
