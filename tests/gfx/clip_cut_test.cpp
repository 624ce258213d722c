// The clip program's rectangle without its mask is drawn by cutting each draw to the rectangle on
// the CPU, so that clipped draws batch with the rest. Every scene is drawn both ways (cut, and through
// the program); the pictures must match pixel for pixel.
#include <string>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/gfx/shaders.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

struct Step {
  const char* what;
  double x, y, xs = 1, ys = 1, rot = 0;
  int colour = 0xFFFFFF;
  double alpha = 1;
};

class ClipCut : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Frame 0: every texel its own half-transparent colour, so a texel taken from the wrong place
    // shows; frame 1: solid. One texture, so both frames can share a draw.
    Image img(16, 8, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) img.set(x, y, rgba8(x * 32, y * 32, 255 - x * 16, 120 + x * 8 + y));
    img.fill_rect(8, 0, 8, 8, rgba8(250, 250, 250));
    spr_ = sprite_add_image("spr_clip_cut", img, 2, 0, 0);
    surf_ = surface_create(64, 40);
  }
  void TearDown() override {
    gfx().shaders().set_clip_cutting(true);
    GlTest::TearDown();
  }

  // The steps clipped to bounds, between two unclipped draws, then with the rectangle switched off.
  Image draw(const std::vector<Step>& steps, const std::array<float, 4>& b, bool cut, uint64_t* calls) {
    gfx().shaders().set_clip_cutting(cut);
    surface_set_target(surf_);
    draw_clear_alpha(make_colour_rgb(30, 40, 50), 1);
    gfx().renderer().flush();
    gfx().renderer().reset_draw_calls();
    draw_sprite(spr_, 1, 56, 0);
    shader_set(sha_clip);
    shader_set_uniform_f(shader_get_uniform(sha_clip, "u_rect_alphafix"), 0.f);
    shader_set_uniform_f(shader_get_uniform(sha_clip, "u_domaskclip"), 0.f);
    shader_set_uniform_f(shader_get_uniform(sha_clip, "u_dorectclip"), 1.f);
    shader_set_uniform_f(shader_get_uniform(sha_clip, "u_clip_bounds"), b[0], b[1], b[2], b[3]);
    for (const Step& s : steps) draw_sprite_ext(spr_, 0, s.x, s.y, s.xs, s.ys, s.rot, s.colour, s.alpha);
    shader_set_uniform_f(shader_get_uniform(sha_clip, "u_dorectclip"), 0.f);
    draw_sprite(spr_, 0, 0, 32);  // the program still set, the rectangle off: drawn whole
    shader_reset();
    draw_sprite(spr_, 1, 56, 32);
    gfx().renderer().flush();
    *calls = gfx().renderer().draw_calls();
    surface_reset_target();
    return surface_read(surf_);
  }

  int spr_ = -1, surf_ = -1;
};

TEST_F(ClipCut, CutDrawsMatchTheClipProgramPixelForPixel) {
  // Every edge crossed, on whole and fractional bounds and positions, mirrored and scaled.
  const std::vector<Step> upright = {
      {"inside", 20, 12},
      {"across the left edge", 8, 14},
      {"across the right edge", 40, 10},
      {"across the top", 24, 4},
      {"across the bottom", 28, 24},
      {"across a corner", 40, 24},
      {"outside", 50, 30},
      {"mirrored across the left edge", 16, 6, -1},
      {"flipped across the bottom", 32, 30, 1, -1},
      {"magnified across two edges", 9.5, 20.25, 1.5, 2.5},
      {"on a fraction of a pixel", 37.3, 5.6},
      {"tinted and faded", 10, 24, 1, 1, 0, 0x40FF80, 0.5},
  };
  // Bounds on a row or column of pixel centres (x.5 here) are left to the program: whether it keeps
  // such a centre depends on how its interpolated position rounds.
  const struct {
    std::array<float, 4> b;
    bool cut;
  } bounds[] = {{{12, 8, 43, 27}, true}, {{12.25f, 7.75f, 43.75f, 27.25f}, true}, {{12.5f, 8, 43, 27}, false},
                {{12, 8, 43, 26.5f}, false}};
  for (const auto& [b, cuts] : bounds) {
    SCOPED_TRACE(testing::Message() << "bounds " << b[0] << "," << b[1] << ".." << b[2] << "," << b[3]);
    for (size_t n = 1; n <= upright.size(); ++n) {  // each step, the ones before it queued in front
      SCOPED_TRACE(upright[n - 1].what);
      const std::vector<Step> steps(upright.begin(), upright.begin() + static_cast<std::ptrdiff_t>(n));
      uint64_t cut_calls = 0, program_calls = 0;
      const Image cut = draw(steps, b, true, &cut_calls);
      const Image program = draw(steps, b, false, &program_calls);
      EXPECT_EQ(cut.rgba, program.rgba);
      if (cuts) EXPECT_EQ(cut_calls, 1u);  // clipped and unclipped sprites of one texture: one draw
      else EXPECT_LE(cut_calls, program_calls);
      EXPECT_GE(program_calls, 3u);
    }
  }
}

TEST_F(ClipCut, DrawsThatCannotBeCutUseTheProgram) {
  // A turned sprite is no upright rectangle; a gradient's colour would be rounded at a cut corner.
  uint64_t cut_calls = 0, program_calls = 0;
  const std::vector<Step> turned = {{"inside", 20, 12}, {"turned across an edge", 10, 10, 1, 1, 30}, {"after", 30, 14}};
  const Image cut = draw(turned, {12, 8, 43, 27}, true, &cut_calls);
  const Image program = draw(turned, {12, 8, 43, 27}, false, &program_calls);
  EXPECT_EQ(cut.rgba, program.rgba);
  EXPECT_GT(cut_calls, 1u);

  auto gradient = [&](bool on) {
    gfx().shaders().set_clip_cutting(on);
    return gfxtest::draw_into(surf_, [] {
      shader_set(sha_clip);
      shader_set_uniform_f(shader_get_uniform(sha_clip, "u_dorectclip"), 1.f);
      shader_set_uniform_f(shader_get_uniform(sha_clip, "u_clip_bounds"), 10.f, 10.f, 30.5f, 20.f);
      draw_rectangle_colour(0, 0, 63, 39, c_red, c_blue, c_lime, c_white, false);
      draw_rectangle(40, 0, 50, 39, false);  // one colour: cut
    });
  };
  EXPECT_EQ(gradient(true).rgba, gradient(false).rgba);
}

}  // namespace
