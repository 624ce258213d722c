#pragma once
// Graphics for the shell's drawing tests: a real GL context (or the null renderer) with the built
// art loaded from the build's data folder.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/gfx/gfx.h"

namespace rendertest {

inline std::string data_dir() {
  const char* d = std::getenv("GAME_DATA_DIR");
  return d ? d : GAME_TEST_DATA_DIR;
}

class Graphics : public ::testing::Test {
 protected:
  explicit Graphics(eng::GfxMode mode = eng::GfxMode::Gl) : mode_(mode) {}
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    eng::AssetDB::get().clear();
    eng::particles().clear();
    std::string err;
    ASSERT_TRUE(eng::gfx().init(mode_, {}, &err)) << err;
    ASSERT_TRUE(eng::gfx().load_sprites(data_dir() + "/sprites.json", &err)) << err;
  }
  void TearDown() override {
    eng::shader_reset();
    eng::gfx().shutdown();
    eng::particles().clear();
    eng::AssetDB::get().clear();
  }
  static int sprite(const char* name) {
    const int s = eng::AssetDB::get().sprite_find(name);
    EXPECT_NE(s, eng::kNone) << name << " is not among the built sprites";
    return s;
  }

 private:
  eng::GfxMode mode_;
};

class NullGraphics : public Graphics {
 protected:
  NullGraphics() : Graphics(eng::GfxMode::Null) {}
};

// Largest difference of one channel, for pixels compared with a little rounding slack.
inline int channel_diff(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return worst;
}

}  // namespace rendertest

#define EXPECT_NEAR_PIXEL(got, want)                                                              \
  EXPECT_LE(rendertest::channel_diff((got), (want)), 2) << std::hex << "pixel " << (got) << " want " \
                                                         << (want) << std::dec
