#pragma once
// Fixture rooms for the mover tests: the game's terrain kinds, box pieces at known pixels, and a
// 16 x 32 mover whose origin sits on the bottom row of its mask (so y is the row it stands on
// minus one).
#include <gtest/gtest.h>

#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "player/physics.h"
#include "player/terrain.h"

namespace field {

// A box-mask sprite of w x h with its origin at the top-left.
int box(int w, int h);

// A piece of kind T covering x..x+w-1, y..y+h-1.
template <class T>
T* piece(double x, double y, int w, int h) {
  T* t = eng::rt().create_depth<T>(x, y, 0);
  t->sprite_index = box(w, h);
  return t;
}

// The 16 x 32 mover mask.
int walker_mask();

// A test mover; physics_init has run, gravity is the game's default.
par_physics* walker(double x, double y);

// Runs n frames of the mover; returns the whole-pixel x (or y) after each.
std::vector<int> xs(par_physics& m, int n);
std::vector<int> ys(par_physics& m, int n);

class Field : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace field
