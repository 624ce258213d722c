// The pinky: runs, stops, winds up and fires a pellet straight ahead, then runs on.
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "round/freeze.h"

void pinky::on_create() {
  sprite_index = sprite_named("spr_pinky_run");
  par_enemy::on_create();
  walkspd = 3;
  ledge_turn = true;
  sprite_idle = sprite_named("spr_pinky_idle");
  sprite_stomp = sprite_named("spr_pinky_stomped");
  sprite_spun = sprite_named("spr_pinky_spun");
  shoot_delay = 180;
  anim_play(sprite_move);
  timer_add([this] {
    // Only a pinky on its feet winds up; in the air it asks again shortly.
    if (!on_ground()) timer[0] = 10;
    anim_play(sprite_idle);
    timer[1] = 30;
    hspd = 0;
  });
  timer_add([this] {
    anim_play(sprite_named("spr_pinky_prep"));
    anim_index = 0;
  });
  timer_add([this] {
    anim_play(sprite_move);
    hspd = walkspd * facing;
    timer[0] = shoot_delay;
  });
  timer[0] = 150;
  event_animend = [this] { animend(); };
}

void pinky::animend() {
  if (anim_sprite == sprite_named("spr_pinky_prep")) {
    anim_play(sprite_named("spr_pinky_shoot"));
    anim_index = 0;
    auto* pel = eng::rt().create_layer<pinky_pellet>(x + 59 * facing, y - 54, "Instances_Over");
    pel->hspd = 6 * facing;
  } else if (anim_sprite == sprite_named("spr_pinky_shoot")) {
    anim_play(sprite_idle);
    timer[2] = 30;
  }
  default_animend();
}

void pinky::on_step() {
  par_enemy::on_step();
  if (!alive() || exit_freeze(*this)) return;
  // Each slot starts counting the step after another sets it: 30 to the wind-up, 180 to the stop.
  timer_logic(1);
  timer_logic(0);
  timer_logic(2);
}

void pinky::expose(eng::FieldTable<pinky>& f) { f.add("shoot_delay", &pinky::shoot_delay); }

// ---------------------------------------------------------------- pinky_pellet

void pinky_pellet::on_create() {
  sprite_index = sprite_named("spr_pinky_pellet");
  anim_init(*this);
}

void pinky_pellet::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  x = x + hspd;
  if (x > eng::rt().room_width() + 128 || x < -128) eng::rt().destroy(this);
}

void pinky_pellet::on_draw() {
  if (anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, 1, 1, 0, image_blend, image_alpha);
}

void pinky_pellet::expose(eng::FieldTable<pinky_pellet>& f) {
  f.add("hspd", &pinky_pellet::hspd).add<int>("anim_sprite", &pinky_pellet::anim_sprite);
}
