#pragma once
// Test kinds and sprites for the collision tests: a fresh runtime, kinds registered once, and
// sprites made from sizes or from little pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "tests/fixtures/box_sprite.h"

namespace ctest {

class thing : public eng::Instance {};
class block : public thing {};
class brick : public block {};  // a sub-kind of block
class mover : public thing {};
class ghost : public thing {};  // unrelated to block

void register_kinds();

// A box-mask sprite of w x h pixels with its origin at (ox, oy); the bbox is the whole frame
// unless given.
using fixtures::box_sprite;
// A precise sprite from rows of '#' (set) and '.' (clear); several pictures make one frame each.
int picture_sprite(const std::vector<std::vector<std::string>>& frames, int ox, int oy,
                   eng::MaskKind kind = eng::MaskKind::Precise);

template <class T>
T* make(double x, double y, int sprite) {
  T* i = eng::rt().create_depth<T>(x, y, 0);
  i->sprite_index = sprite;
  return i;
}

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    register_kinds();
    eng::AssetDB::get().clear();
    eng::rt().reset();
    eng::collision_attach();
  }
  void TearDown() override { eng::rt().reset(); }
};

}  // namespace ctest
