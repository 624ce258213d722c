// The fire bar: a block with an arm of fireballs, 48 px apart, turning about its centre.
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "round/freeze.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSpacing = 48;
}  // namespace

void firebar::on_create() {
  sprite_index = sprite_named("spr_firebar");
  // Room code sets the count and the speed after the creation: the arm is built a step later.
  timer_add([this] { build(); });
  timer[0] = 1;
}

void firebar::build() {
  built = true;
  const double dir = image_xscale < 0 ? -1 : 1;
  rot_spd = rotation_speed * dir;
  if (dir < 0) {
    image_xscale = 1.0;
    x = x - 64;
  }
  for (int i = 0; i < fireballs; ++i) {
    auto* f = static_cast<firebar_fireball*>(eng::rt().create_depth(eng::kind_id<firebar_fireball>(), x, y, depth - 1));
    f->block = eng::Handle(this);
    f->num = i;
    f->on_end_step();
  }
}

void firebar::on_step() {
  if (!built) {
    timer_logic(0);
    return;
  }
  if (exit_freeze(*this)) return;
  angle -= rot_spd;
}

void firebar::on_draw() {
  eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void firebar::expose(eng::FieldTable<firebar>& f) {
  f.add("fireballs", &firebar::fireballs).add("rotation_speed", &firebar::rotation_speed);
  f.add("angle", &firebar::angle).add("rot_spd", &firebar::rot_spd);
}

void firebar_fireball::on_create() {
  sprite_index = sprite_named("spr_firebar_fireball");
  anim_init(*this);
}

void firebar_fireball::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
}

// At angle 0 the arm hangs straight down; a bar whose angle falls turns clockwise on screen.
void firebar_fireball::on_end_step() {
  const auto* bar = dynamic_cast<const firebar*>(block.get());
  if (!bar) {
    eng::rt().destroy(this);
    return;
  }
  const double a = bar->angle * kPi / 180;
  x = bar->x + 31 + std::sin(a) * num * kSpacing;
  y = bar->y + 31 + std::cos(a) * num * kSpacing;
}

void firebar_fireball::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, 1, 1, 0, image_blend, image_alpha);
}

void firebar_fireball::expose(eng::FieldTable<firebar_fireball>& f) {
  f.add<bool>("zapped_player", &firebar_fireball::zapped_player);
  f.add("num", &firebar_fireball::num);
}
