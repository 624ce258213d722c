#include "field.h"

#include <cmath>
#include <string>

#include "engine/core/assets.h"
#include "shell/kinds.h"

namespace field {

int box(int w, int h) {
  eng::SpriteInfo s;
  s.name = "box" + std::to_string(eng::AssetDB::get().sprites().size());
  s.w = w, s.h = h;
  s.bbox_right = w - 1, s.bbox_bottom = h - 1;
  s.frames.resize(1);
  return eng::AssetDB::get().add_sprite(std::move(s));
}

int walker_mask() {
  eng::SpriteInfo s;
  s.name = "walker" + std::to_string(eng::AssetDB::get().sprites().size());
  s.w = 16, s.h = 32, s.xorig = 8, s.yorig = 31;
  s.bbox_right = 15, s.bbox_bottom = 31;
  s.frames.resize(1);
  return eng::AssetDB::get().add_sprite(std::move(s));
}

par_physics* walker(double x, double y) {
  auto* m = eng::rt().create_depth<par_physics>(x, y, 0);
  m->sprite_index = walker_mask();
  return m;
}

std::vector<int> xs(par_physics& m, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    m.physics_apply();
    out.push_back(static_cast<int>(std::lround(m.x)));
  }
  return out;
}

std::vector<int> ys(par_physics& m, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    m.physics_apply();
    out.push_back(static_cast<int>(std::lround(m.y)));
  }
  return out;
}

void Field::SetUp() {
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
