// The hazards' registration, parents before children, and the pixel stepping the movers share.
#include <cmath>
#include <cstdlib>

#include "engine/core/kind.h"
#include "objects/hazards.h"

void pixel_stepper::pixel_step(eng::Instance& self) {
  path_follow(self, hspd, vspd);
  // Whole pixels, rounded: the follower's speeds are differences of positions, so the rest
  // catches up on later steps.
  const int nx = static_cast<int>(std::lround(std::fabs(hspd)));
  const int ny = static_cast<int>(std::lround(std::fabs(vspd)));
  const double sx = hspd > 0 ? 1 : -1, sy = vspd > 0 ? 1 : -1;
  for (int i = 0; i < nx; ++i) self.x = self.x + sx;
  for (int i = 0; i < ny; ++i) self.y = self.y + sy;
}

void register_hazard_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<barbedwire, eng::Instance>("barbedwire");
  k.add<buzzsaw, par_hurt_insta>("buzzsaw");
  k.add<firebar, eng::Instance>("firebar");
  k.add<firebar_fireball, par_hurt_insta>("firebar_fireball");
  k.add<landmine, eng::Instance>("landmine");
  k.add<lava, par_hurt_insta>("lava");
  k.add<pit_old, eng::Instance>("pit_old");
  k.add<spike, eng::Instance>("spike");
  k.add<spike_impale, eng::Instance>("spike_impale");
  k.add<fireball, par_hurt_insta>("fireball");
  k.add<knife_indicator, eng::Instance>("knife_indicator");
  k.add<knife, par_hurt>("knife");
  k.add<lightning, par_hurt_insta>("lightning");
  k.add<lightning_effect, eng::Instance>("lightning_effect");
  k.add<lightsout, eng::Instance>("lightsout");
}
