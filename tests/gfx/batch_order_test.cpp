// Draws wait in a list of batches and may join an earlier batch of their state when nothing queued
// since covers their pixels. Each scene is drawn twice: queued as the renderer likes, and with
// every draw sent alone in order; the pictures must match and the draw count must be the one the
// scene's layout allows.
#include <string>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/gfx/shaders.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

struct Step {
  int sprite;  // index into the fixture's sprites: three pages
  int x, y;
  bool add = false;  // additive blending
  uint32_t tint = 0xFFFFFF;
};

struct Scene {
  const char* name;
  std::vector<Step> steps;
  uint64_t calls;
};

class BatchOrder : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Half transparent, so the order of two draws on one pixel shows in its colour.
    spr_ = {gfxtest::solid_sprite("spr_bo_a", 4, 4, {rgba8(255, 0, 0, 140)}),
            gfxtest::solid_sprite("spr_bo_b", 4, 4, {rgba8(0, 255, 0, 140)}),
            gfxtest::solid_sprite("spr_bo_c", 4, 4, {rgba8(0, 0, 255, 140)})};
    surf_ = surface_create(48, 16);
  }

  Image draw(const Scene& s, bool alone, uint64_t* calls) {
    surface_set_target(surf_);
    draw_clear_alpha(make_colour_rgb(40, 40, 40), 1);
    gfx().renderer().flush();
    gfx().renderer().reset_draw_calls();
    for (const Step& st : s.steps) {
      gpu_set_blendmode(st.add ? bm_add : bm_normal);
      draw_sprite_ext(spr_[static_cast<size_t>(st.sprite)], 0, st.x, st.y, 1, 1, 0, static_cast<int>(st.tint), 1);
      if (alone) gfx().renderer().flush();
    }
    gpu_set_blendmode(bm_normal);
    gfx().renderer().flush();
    *calls = gfx().renderer().draw_calls();
    surface_reset_target();
    return surface_read(surf_);
  }

  std::vector<int> spr_;
  int surf_ = -1;
};

TEST_F(BatchOrder, DrawsJoinEarlierBatchesOnlyWhereNothingQueuedSinceCoversThem) {
  const std::vector<Scene> scenes = {
      {"pages interleaved side by side: one draw a page", {{0, 0, 0}, {1, 8, 0}, {0, 16, 0}, {1, 24, 0}, {0, 32, 0}}, 2},
      {"a chain of overlaps keeps its order", {{0, 0, 0}, {1, 2, 0}, {0, 4, 0}, {1, 6, 0}}, 4},
      {"passes a batch elsewhere, stops at one underneath",
       {{0, 0, 0}, {1, 10, 0}, {2, 20, 0}, {0, 12, 0}},
       4},
      {"joins past two batches elsewhere", {{0, 0, 0}, {1, 10, 0}, {2, 20, 0}, {0, 30, 0}, {1, 40, 8}}, 3},
      {"sprites that only touch at an edge", {{0, 0, 0}, {1, 4, 0}, {0, 8, 0}, {1, 4, 4}, {0, 4, 8}}, 2},
      {"one pixel of overlap is an overlap", {{0, 0, 0}, {1, 3, 3}, {0, 6, 6}}, 3},
      {"an additive draw between is a barrier", {{0, 0, 0}, {1, 10, 0, true}, {0, 20, 0}}, 3},
      {"additive draws do not pass normal ones either",
       {{0, 0, 0, true}, {1, 10, 0}, {0, 20, 0, true}},
       3},
      {"tinted and untinted sprites of one page in one draw",
       {{0, 0, 0}, {1, 8, 0}, {0, 16, 0, false, 0x00FF00}, {1, 24, 0}},
       2},
      {"joins its batch above the one it covers, not past one on top", {{1, 4, 4}, {0, 0, 0}, {2, 20, 0}, {0, 6, 6}, {1, 22, 2}}, 4},
      // Between the two draws of the middle batch, one pixel clear of the first (the overlap grid's
      // cells are 1.5 pixels wide here: a 32x32 grid; a 16x16 one would see a meeting).
      {"joins past a batch whose draws leave a gap finer than a sixteenth of the target",
       {{0, 20, 8}, {1, 0, 0}, {1, 40, 0}, {0, 5, 0}},
       2},
      // Columns 0-3 and 4-7 share a grid cell (x 3 and 4); rows 0-3 and 8-11 do not meet either.
      {"joins past a draw beside it in one grid cell", {{0, 8, 8}, {1, 0, 0}, {0, 4, 0}}, 2},
      {"a batch's draws are compared one by one: a gap between two of them is free",
       {{0, 40, 8}, {1, 0, 0}, {1, 12, 0}, {0, 4, 0}, {0, 8, 0}},
       2},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    uint64_t queued = 0, alone = 0;
    const Image got = draw(s, false, &queued);
    const Image want = draw(s, true, &alone);
    EXPECT_EQ(alone, s.steps.size());
    EXPECT_EQ(queued, s.calls);
    EXPECT_EQ(got.rgba, want.rgba);
  }
}

// A uniform change waits for the queued draws of its program only.
TEST_F(BatchOrder, AUniformChangeSendsTheQueueOnlyWhenItsProgramIsQueued) {
  gfx().shaders().set_clip_cutting(false);  // the clip program itself, not its rectangle cut on the CPU
  const int clip_bounds = shader_get_uniform(sha_clip, "u_clip_bounds");
  const int rect_on = shader_get_uniform(sha_clip, "u_dorectclip");
  surface_set_target(surf_);
  draw_clear_alpha(c_black, 1);
  gfx().renderer().flush();
  gfx().renderer().reset_draw_calls();
  draw_sprite(spr_[0], 0, 0, 0);
  shader_set_uniform_f(rect_on, 1);  // no clipped draw queued: the red sprite need not be sent
  shader_set_uniform_f(clip_bounds, 0, 0, 1, 16);
  draw_sprite(spr_[0], 0, 8, 0);
  EXPECT_EQ(gfx().renderer().draw_calls(), 0u);
  shader_set(sha_clip);
  draw_sprite(spr_[1], 0, 16, 0);  // clipped to x <= 1: nothing of it shows
  shader_set_uniform_f(clip_bounds, 0, 0, 48, 16);  // the queued clipped draw keeps the old bounds
  draw_sprite(spr_[1], 0, 24, 0);
  shader_set_uniform_f(rect_on, 0);
  shader_reset();
  gfx().renderer().flush();
  EXPECT_EQ(gfx().renderer().draw_calls(), 3u);
  surface_reset_target();
  EXPECT_PIXEL(gfxtest::px(surf_, 9, 1), rgba8(140, 0, 0));
  EXPECT_PIXEL(gfxtest::px(surf_, 17, 1), rgba8(0, 0, 0));
  EXPECT_PIXEL(gfxtest::px(surf_, 25, 1), rgba8(0, 140, 0));
  gfx().shaders().set_clip_cutting(true);
}

// The queue's arrays and the streamed GL buffers start small and grow: a frame that queues far more
// than they first hold (here one sprite a pixel, 20,480 quads: past the first sizes and past the most
// one queue holds, so it also goes to GL part-way) draws every sprite where it belongs.
TEST_F(BatchOrder, AQueuePastEveryFirstSizeDrawsWhole) {
  const int w = 160, h = 128;
  const int big = surface_create(w, h);
  const int one[2] = {gfxtest::solid_sprite("spr_bo_px_a", 1, 1, {rgba8(255, 0, 0)}),
                      gfxtest::solid_sprite("spr_bo_px_b", 1, 1, {rgba8(0, 0, 255)})};
  for (int pass = 0; pass < 2; ++pass) {  // the second pass finds the grown buffers
    SCOPED_TRACE(pass);
    surface_set_target(big);
    draw_clear_alpha(c_black, 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) draw_sprite(one[(x * 7 + y * 3 + pass) % 2], 0, x, y);
    gfx().renderer().flush();
    surface_reset_target();
    const Image got = surface_read(big);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t want = (x * 7 + y * 3 + pass) % 2 ? rgba8(0, 0, 255) : rgba8(255, 0, 0);
        wrong += got.at(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
  }
  surface_free(big);
}

}  // namespace
