#pragma once
// Graphics for the shell's drawing tests: a real GL context (or the null renderer) with the built
// art loaded from the build's data folder. Pixels are compared with EXPECT_PIXEL from the engine's
// own drawing tests.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/gfx/gfx.h"
#include "tests/gfx/gfx_fixture.h"

namespace rendertest {

inline std::string data_dir() {
  const char* d = std::getenv("GAME_DATA_DIR");
  return d ? d : GAME_TEST_DATA_DIR;
}

class Graphics : public ::testing::Test {
 protected:
  explicit Graphics(eng::GfxMode mode = eng::GfxMode::Gl) : mode_(mode) {}
  void SetUp() override {
    gfxtest::headless_env();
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

}  // namespace rendertest
