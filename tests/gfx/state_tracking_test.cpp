// The renderer applies only the GL state that changed and streams batches into buffers it reuses.
// Both must be invisible: a scene drawn with every state applied afresh before each step, and the
// same scene drawn again and again until the streamed buffers wrap, give the same pixels.
#include <functional>
#include <vector>

#include "engine/gfx/renderer.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

class StateTracking : public gfxtest::GlTest {
 protected:
  // One step per state the renderer tracks: textures, filtering, blend modes and blending off,
  // programs and their uniforms, extra texture stages, targets and their projections.
  std::vector<std::function<void()>> scene() {
    const int a = gfxtest::solid_sprite("spr_st_a", 6, 6, {rgba8(255, 0, 0), rgba8(0, 255, 0, 128)});
    const int b = gfxtest::solid_sprite("spr_st_b", 5, 5, {rgba8(0, 0, 255, 200)});
    const int inner = surface_create(24, 24);
    out_ = surface_create(64, 48);
    const int out = out_;
    return {
        [=] {
          surface_set_target(out);
          draw_clear_alpha(make_colour_rgb(20, 30, 40), 1);
        },
        [=] { draw_sprite(a, 0, 2, 2); },
        [=] { draw_sprite(b, 0, 6, 4); },
        [=] { draw_sprite_ext(a, 1, 10, 10, 2, 2, 30, c_white, 0.7); },
        [=] {
          gpu_set_texfilter(true);
          draw_sprite_ext(b, 0, 30, 5, 1.5, 1.5, 10, c_white, 1);
          gpu_set_texfilter(false);
        },
        [=] {
          gpu_set_blendmode(bm_add);
          draw_sprite(a, 0, 14, 14);
        },
        [=] {
          gpu_set_blendmode(bm_subtract);
          draw_sprite(b, 0, 16, 16);
          gpu_set_blendmode(bm_normal);
        },
        [=] {
          gpu_set_blendenable(false);
          draw_sprite(a, 1, 40, 30);
          gpu_set_blendenable(true);
        },
        [=] {
          shader_set(sha_flash);
          draw_set_colour(c_yellow);
          draw_sprite_ext(a, 0, 44, 4, 1, 1, 0, c_yellow, 1);
          shader_reset();
        },
        [=] {
          shader_set(sha_clip);
          shader_set_uniform_f(shader_get_uniform(sha_clip, "u_dorectclip"), 1.f);
          shader_set_uniform_f(shader_get_uniform(sha_clip, "u_clip_bounds"), 50.f, 20.f, 56.f, 26.f);
          draw_sprite_ext(b, 0, 48, 18, 2, 2, 0, c_white, 1);
          shader_set_uniform_f(shader_get_uniform(sha_clip, "u_dorectclip"), 0.f);
          shader_reset();
        },
        [=] {
          surface_set_target(inner);
          draw_clear_alpha(c_white, 0.5);
          draw_sprite(b, 0, 3, 3);
          surface_reset_target();
        },
        [=] { draw_surface_ext(inner, 20, 20, 1, 1, 0, c_white, 0.8); },
        [=] { draw_sprite(a, 0, 58, 40); },
        [=] { surface_reset_target(); },
    };
  }
  Image picture() { return surface_read(out_); }
  int out_ = -1;
};

TEST_F(StateTracking, OnlyChangedStateGivesThePixelsOfEveryStateApplied) {
  const auto steps = scene();
  for (const auto& step : steps) {
    note_gl_state_changed();  // the renderer forgets what GL holds: everything is applied again
    step();
  }
  const Image everything = picture();
  for (const auto& step : steps) step();
  const Image tracked = picture();
  ASSERT_EQ(everything.rgba.size(), tracked.rgba.size());
  for (int y = 0; y < tracked.h; ++y)
    for (int x = 0; x < tracked.w; ++x)
      ASSERT_EQ(tracked.at(x, y), everything.at(x, y)) << "pixel " << x << "," << y;
}

TEST_F(StateTracking, StreamedBuffersWrapWithoutChangingTheFrame) {
  const auto steps = scene();
  for (const auto& step : steps) step();
  const Image first = picture();
  // Each pass adds a few thousand quads of one texture: the streamed buffers wrap several times.
  const int many = gfxtest::solid_sprite("spr_st_many", 2, 2, {rgba8(10, 200, 30)});
  for (int pass = 0; pass < 40; ++pass) {
    const int tmp = surface_create(8, 8);
    surface_set_target(tmp);
    for (int i = 0; i < 4000; ++i) draw_sprite(many, 0, i % 6, i % 5);
    surface_reset_target();
    surface_free(tmp);
    for (const auto& step : steps) step();
    const Image again = picture();
    ASSERT_EQ(again.rgba, first.rgba) << "pass " << pass;
  }
}

// Untinted batches are drawn by a program that skips the colour; one tinted vertex anywhere in a
// batch, or a palette, must keep the full program for the whole batch.
TEST_F(StateTracking, UntintedBatchesDrawPlainAndOneTintedSpriteKeepsItsTint) {
  const int a = gfxtest::solid_sprite("spr_st_plain", 4, 4, {rgba8(200, 100, 50)});
  const int out = surface_create(32, 8);
  surface_set_target(out);
  draw_clear_alpha(c_black, 1);
  draw_sprite(a, 0, 0, 0);                                       // white: alone it could go plain
  draw_sprite_ext(a, 0, 8, 0, 1, 1, 0, make_colour_rgb(255, 0, 0), 1);  // same page, same batch
  draw_sprite_ext(a, 0, 16, 0, 1, 1, 0, c_white, 0.5);          // white but half transparent
  surface_reset_target();
  surface_set_target(out);
  draw_sprite(a, 0, 24, 0);  // a batch of its own, all white
  surface_reset_target();
  EXPECT_PIXEL(gfxtest::px(out, 1, 1), rgba8(200, 100, 50));
  EXPECT_PIXEL(gfxtest::px(out, 9, 1), rgba8(200, 0, 0));
  EXPECT_PIXEL(gfxtest::px(out, 17, 1), rgba8(100, 50, 25));
  EXPECT_PIXEL(gfxtest::px(out, 25, 1), rgba8(200, 100, 50));
}

}  // namespace
