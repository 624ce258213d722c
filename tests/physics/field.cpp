/*
 * Builds the rooms and movers that the physics tests share, and steps a mover frame by frame while
 * recording one coordinate. Each set-up empties the assets and the runtime before attaching
 * collision, so sprites and instances must be created after it.
 */
#include "field.h"

#include <cmath>
#include <string>

#include "engine/core/assets.h"
#include "shell/kinds.h"
#include "tests/fixtures/box_sprite.h"

namespace field {

int box(int w, int h) { return fixtures::box_sprite(w, h); }

// With the origin at (8, 31), a mover at (x, y) covers columns x-8..x+7 and rows y-31..y.
int walker_mask() { return fixtures::box_sprite(16, 32, 8, 31); }

par_physics* walker(double x, double y) {
  auto* m = eng::rt().create_depth<par_physics>(x, y, 0);
  m->sprite_index = walker_mask();
  return m;
}

namespace {

// Runs n frames of the mover, reading one coordinate in whole pixels after each.
std::vector<int> track(par_physics& m, int n, decltype(eng::Instance::x) eng::Instance::*coord) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    m.physics_apply();
    out.push_back(static_cast<int>(std::lround(m.*coord)));
  }
  return out;
}

}  // namespace

std::vector<int> xs(par_physics& m, int n) { return track(m, n, &eng::Instance::x); }
std::vector<int> ys(par_physics& m, int n) { return track(m, n, &eng::Instance::y); }

void Field::SetUp() {
  // Kinds outlive a single test, and some tests call SetUp again for each case, so they are
  // registered only once.
  static bool registered = false;
  if (!registered) {
    registered = true;
    register_player_kinds();
    eng::KindRegistry::get().finalize();
  }
  eng::AssetDB::get().clear();
  eng::rt().reset();
  eng::collision_attach();
}

void Field::TearDown() { eng::rt().reset(); }

}  // namespace field
