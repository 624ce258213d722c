// The buzzsaw: spins along its path; every player it has killed in this room shows on its blade.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "round/freeze.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"

void buzzsaw::on_create() {
  sprite_index = sprite_named("spr_buzzsaw");
  image_speed = 0;
  angle = static_cast<double>(image_angle);
  stepper_init();
  // The kills remembered from before the restart, by the saw's start position.
  for (const auto& e : global.hurt_remember) {
    if (e.value("object_index", std::string()) != "buzzsaw") continue;
    if (e.value("x", -1e9) == xstart && e.value("y", -1e9) == ystart) blood = std::min(blood + 1, double(last_frame()));
  }
  if (blood > 0 && blood >= last_frame()) get_achievement("BUZZSAW");
}

int buzzsaw::last_frame() const { return std::max(0, sprite_frames(sprite_named("spr_buzzsaw")) - 1); }

void buzzsaw::event_bloodied() { blood = std::min(blood + 1, double(last_frame())); }

void buzzsaw::on_step() {
  if (path_lock_frozen(exit_freeze(*this))) return;
  if (!bonus_freeze) pixel_step(*this);
  angle += -6 / static_cast<double>(image_xscale);
}

void buzzsaw::on_draw() {
  eng::draw_sprite_ext(sprite_index, blood, x, y, image_xscale, image_yscale, angle, image_blend, image_alpha);
}

void buzzsaw::expose(eng::FieldTable<buzzsaw>& f) {
  f.add("bonus_freeze", &buzzsaw::bonus_freeze).add("angle", &buzzsaw::angle).add("blood", &buzzsaw::blood);
  expose_stepper_fields(f);
}
