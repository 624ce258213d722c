/*
 * Runs the two kinds of remains an enemy leaves. A make_ function creates the instance, starts its
 * sprite and then fills in the fields, so those values arrive after on_create, which only sets up
 * animation, handlers and the clock. A stomped body stays put and ends by clock or by animation; a
 * spun one moves under its own gravity until it is 250 px below the room. Both hold still during a
 * freeze.
 */
#include "objects/enemy_corpses.h"

#include <algorithm>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/enemy.h"
#include "round/freeze.h"
#include "shell/game_globals.h"

// No sprite (-4) answers 0 before the asset lookup, which needs a real index. The hamster and the
// pinky repeat their last three frames: a 10-frame strip goes back to 7, and max keeps a strip
// shorter than three at 0.
int corpse_loop_frame(int sprite) {
  if (sprite == -4) return 0;
  const std::string& name = eng::AssetDB::get().sprite(sprite).name;
  const int frames = sprite_frames(sprite);
  if (name == "spr_rodger_stomped") return -1;
  if (name == "spr_lip_stomped") return 1;
  if (name == "spr_goblinjr_stomped") return 3;
  if (name == "spr_hissy_stomped") return 4;
  if (name == "spr_hamster_stomped" || name == "spr_pinky_stomped") return std::max(0, frames - 3);
  return frames - 1;  // any other body holds its last frame
}

// ---------------------------------------------------------------- stomped

void stomped::on_create() {
  anim_init(*this);
  timer_add([this] {
    eng::part_particles_create(global.part_over, x, y, global.particles.dustland, 1);
    eng::rt().destroy(this);
  });
  timer[0] = 30;
  event_animend = [this] {
    if (vanish) {
      eng::rt().destroy(this);
      return;
    }
    anim_index = loop_from;
  };
}

void stomped::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  // anim_logic may run event_animend, where a vanishing body destroys itself; its clock must not
  // run after that.
  if (!alive()) return;
  // The rodger's body goes when its vanish ends, not on the clock.
  if (++age == 1 && vanish) timer[0] = -1;
  timer_logic(0);
}

void stomped::on_draw() {
  if (anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, 1, 0, image_blend, image_alpha);
}

void stomped::expose(eng::FieldTable<stomped>& f) {
  f.add<int>("anim_sprite", &stomped::anim_sprite).add<double>("anim_index", &stomped::anim_index);
  f.add("loop_from", &stomped::loop_from).add("vanish", &stomped::vanish);
}

stomped* make_stomped_corpse(const par_enemy& e, int sprite) {
  auto* c = static_cast<stomped*>(eng::rt().create(eng::kind_id<stomped>(), e.x, e.y, e.layer));
  c->anim_play(sprite);
  c->anim_index = 0;
  c->image_xscale = e.facing;
  c->hitBy = e.hitBy;
  const int from = corpse_loop_frame(sprite);
  c->vanish = from < 0;
  c->loop_from = from < 0 ? 0 : from;
  return c;
}

// ---------------------------------------------------------------- spun

void spun::on_create() {
  anim_init(*this);
  event_animend = [] {};
}

// vspd takes grav before the move: the first step goes from -4 to -3.8 and lifts the body 1.15 * 4
// * 3.8 = 17.48 px, and the rise ends after 20 steps.
void spun::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  vspd += grav;
  x = x + deathMult * 4 * hspd;
  y = y + deathMult * 4 * vspd;
  if (y > eng::rt().room_height() + 250) {
    eng::rt().destroy(this);
    return;
  }
  scale += deathMult * 0.004;
  // Growing 0.0046 a step from 1, the body passes 1.05 on the 11th step and takes the
  // Particles_Over depth; a room without that layer leaves depth alone.
  if (scale >= 1.05) {
    if (const eng::Layer* l = eng::rt().layer("Particles_Over")) depth = l->depth;
  }
  darkness += 0.0035;
  angle += -deathMult * 3.5 * facing;
}

void spun::on_draw() {
  if (anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, facing * scale, scale, angle, eng::c_white, image_alpha);
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, facing * scale, scale, angle, eng::c_black, darkness);
}

void spun::expose(eng::FieldTable<spun>& f) {
  f.add<int>("anim_sprite", &spun::anim_sprite).add("facing", &spun::facing).add("hspd", &spun::hspd);
  f.add("vspd", &spun::vspd).add("scale", &spun::scale).add("darkness", &spun::darkness);
}

void make_spun_corpse(const par_enemy& e, int sprite, int facing, double hspd) {
  auto* c = static_cast<spun*>(eng::rt().create(eng::kind_id<spun>(), e.x, e.y, e.layer));
  c->anim_play(sprite);
  c->anim_index = 0;
  c->facing = facing;
  c->hspd = hspd;
}
