#pragma once
// Shared by the pixel tests: a real GL context on the offscreen driver, test sprites made in
// memory, and pixel comparisons with a little tolerance for rounding.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/gfx/gfx.h"

namespace gfxtest {

inline void headless_env() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/tmp", 0);
}

inline bool start(eng::GfxMode mode) {
  headless_env();
  eng::AssetDB::get().clear();
  std::string err;
  const bool ok = eng::gfx().init(mode, {}, &err);
  if (!ok) ADD_FAILURE() << "graphics did not start: " << err;
  return ok;
}

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(start(eng::GfxMode::Gl)); }
  void TearDown() override {
    eng::gfx().shutdown();
    eng::AssetDB::get().clear();
  }
};

// A sprite of frames side by side, frame k filled with colours[k].
inline int solid_sprite(const std::string& name, int w, int h, std::initializer_list<uint32_t> colours, int xo = 0,
                        int yo = 0) {
  eng::Image img(w * static_cast<int>(colours.size()), h, 0);
  int k = 0;
  for (uint32_t c : colours) img.fill_rect(k++ * w, 0, w, h, c);
  return eng::sprite_add_image(name, img, static_cast<int>(colours.size()), xo, yo);
}

inline int channel_diff(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return worst;
}

inline std::string hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

#define EXPECT_PIXEL(got, want)                                                                              \
  EXPECT_LE(gfxtest::channel_diff((got), (want)), 2) << "pixel " << gfxtest::hex(got) << " want " \
                                                     << gfxtest::hex(want)

// What f draws into surf, cleared to transparent first; the shader is reset afterwards.
template <class F>
eng::Image draw_into(int surf, F&& f) {
  eng::surface_set_target(surf);
  eng::draw_clear_alpha(0, 0);
  f();
  eng::shader_reset();
  eng::surface_reset_target();
  return eng::surface_read(surf);
}

// Pixel of a surface after drawing (0xAABBGGRR).
inline uint32_t px(int surf, int x, int y) { return eng::surface_getpixel_ext(surf, x, y); }

}  // namespace gfxtest
