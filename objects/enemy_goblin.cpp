// The goblin: its spear takes the first hit (and flies off), then it runs about naked, looking
// back over its shoulder, until the next hit kills it.
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/utilities.h"

namespace {

// 5 stands twice in the list, which gives it two chances in five.
int new_loop_count() { return static_cast<int>(eng::rng().choose(std::vector<double>{2, 4, 5, 5, 6})); }

}  // namespace

void goblinjr::on_create() {
  sprite_index = sprite_named("spr_goblinjr");
  par_enemy::on_create();
  ledge_turn = true;
  mask_hurt = sprite_named("spr_goblinjr_hurt");
  sprite_stomp = sprite_named("spr_goblinjr_stomped");
  sprite_spun = sprite_named("spr_goblinjr_spun");
  can_die_stomp = can_die_spin = false;
  has_spear = true;
  move_forces[0].push_back("hspd_bounce");
  naked_loop = 0;
  naked_loop_to = new_loop_count();
  timer_add([this] {
    anim_play(sprite_named("spr_goblinjr_naked"));
    hspd = 5 * facing;
  });
}

void goblinjr::on_step() {
  if (exit_freeze(*this)) return;
  par_enemy::on_step();
  if (!alive()) return;
  timer_logic(0);
  // A knock of 7.5 is down to 0.9 after 30 steps, about when the naked run starts, and gone after
  // 35.
  hspd_bounce = approach(hspd_bounce, 0, 0.22);
}

// The first hit takes the spear and turns both can_die flags on; the next finds has_spear false
// and destroys the goblin. The spear flies off by the old facing, so it must be made before facing
// is changed.
void goblinjr::event_after_hit() {
  if (!has_spear) {
    eng::rt().destroy(this);  // the parent's events have paid for it already
    par_enemy::event_after_hit();
    return;
  }
  has_spear = false;
  auto* spear = eng::rt().create_layer<fx>(x + 6 * facing, y - 46, "Instances");
  if (const eng::Layer* pipes = eng::rt().layer("Pipes")) spear->depth = pipes->depth - 5;
  spear->sprite_index = sprite_named("spr_goblinjr_spear");
  spear->rotate_spd = 6 * facing;
  spear->grav = 0.8;
  spear->vspd = -12;
  spear->image_xscale = facing;
  spear->destroy = fx::destroy_outside;
  const eng::Instance* h = hitBy.get();
  // The goblin turns its back on the hitter and is knocked the same way: a hitter at 300 and the
  // goblin at 280 give facing -1 and hspd_bounce -7.5. With hitBy empty, x is compared with itself
  // and the answer is -1 too.
  facing = (h ? h->x : x) >= x ? -1 : 1;
  hspd = 0;
  hspd_bounce = 7.5 * facing;
  if (!stomped) vspd = -7;
  anim_play(sprite_named("spr_goblinjr_framed"));
  anim_index = 0;
  timer[0] = 30;
  can_die_spin = can_die_stomp = true;
  mask_hurt = -4;
  par_enemy::event_after_hit();
}

// Only the naked run and its three looks are chained here; the framed pose is left to slot 0. The
// count is tested before it rises: with naked_loop_to at 2, two ends count up and the third starts
// the look back.
void goblinjr::event_animend_extra() {
  const int naked = sprite_named("spr_goblinjr_naked");
  if (anim_sprite == naked) {
    if (naked_loop == naked_loop_to) {
      naked_loop_to = new_loop_count();
      naked_loop = 0;
      anim_play(sprite_named("spr_goblinjr_lookback"));
    } else {
      naked_loop += 1;
    }
  } else if (anim_sprite == sprite_named("spr_goblinjr_lookback")) {
    anim_play(sprite_named("spr_goblinjr_look"));
  } else if (anim_sprite == sprite_named("spr_goblinjr_look")) {
    anim_play(sprite_named("spr_goblinjr_lookaway"));
  } else if (anim_sprite == sprite_named("spr_goblinjr_lookaway")) {
    anim_play(naked);
  }
}

void goblinjr::expose(eng::FieldTable<goblinjr>& f) {
  f.add("has_spear", &goblinjr::has_spear).add("naked_loop", &goblinjr::naked_loop);
  f.add("naked_loop_to", &goblinjr::naked_loop_to);
}
