/*
 * A brick wall opens by swapping its mask sprite and closes by swapping it back when timer 0 runs
 * out. A hit on the switch block, or user event 0, calls event_bricks_off, which starts that
 * timer; on_step counts it down and solid_again ends it. The switch reaches the walls through the
 * runtime's list of brick instances.
 */
#include "objects/brick.h"

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "player/physics.h"
#include "round/freeze.h"

void bricks::on_create() {
  solid::on_create();
  visible = true;
  timer_add([this] { solid_again(); });
}

void bricks::on_user(int n) {
  if (n == 0) event_bricks_off();
}

void bricks::event_bricks_off() {
  sprite_index = terrain_nothing_mask();
  image_alpha = 0.35;
  timer[0] = off_steps;
}

// Whatever moves and stands inside the wall when it closes walks out of it instead of sticking.
void bricks::solid_again() {
  sprite_index = terrain_box_mask();
  image_alpha = 1;
  for (eng::Instance* i : instance_place_array(*this, x, y, eng::kind_id<par_physics>())) {
    auto* m = static_cast<par_physics*>(i);
    // The check keeps a mover that already ignores this wall from getting a second entry.
    if (!m->ignores(*this)) m->list_ignore.push_back(eng::Handle(this));
  }
}

void bricks::on_step() {
  if (!exit_freeze(*this)) timer_logic(0);
}

void bricks::on_draw() {
  const int spr = sprite_named("spr_bricks");
  each_cell(*this, [&](double cx, double cy) { eng::draw_sprite_ext(spr, 0, cx, cy, 1, 1, 0, eng::c_white, image_alpha); });
}

void kraxblock::on_create() {
  par_block::on_create();
  screen_spr = sprite_named("spr_screen_bomb");
  pal_sprite = sprite_named("pal_onoff");
  pal_sub = 1;
  pal_ind = 1;
  event_hit = [] {
    play_named("snd_thunk");
    for (eng::Instance* b : eng::rt().list(eng::kind_id<bricks>())) static_cast<bricks*>(b)->event_bricks_off();
  };
}

void register_brick_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<bricks, solid>("bricks");
  k.add<kraxblock, par_block>("kraxblock");
}
