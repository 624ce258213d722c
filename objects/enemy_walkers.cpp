// The plain walkers: the lip, the spiked ball, the rodger, the ritz and the scarab with its bomb.
#include <string>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "objects/explosion.h"
#include "player/terrain.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/game_globals.h"

// ---------------------------------------------------------------- lip

void lip::on_create() {
  sprite_index = sprite_named("spr_lip");
  par_enemy::on_create();
  sprite_stomp = sprite_named("spr_lip_stomped");
  sprite_spun = sprite_named("spr_lip_spun");
  eyes_sprite = sprite_named("spr_lip_eyes");
  possible_eyes = {sprite_named("spr_lip")};
}

// In one room a lip rides a platform down into the dark, and screams the whole way.
void lip::on_end_step() {
  par_enemy::on_end_step();
  // The base step may have ended the lip, so the rest runs only while it is alive. A freeze also
  // holds back the trigger and the facing lock.
  if (!alive() || exit_freeze(*this)) return;
  // After the scream the stored facing is written back on each unfrozen end step, over whatever
  // turned the lip meanwhile. The early return also keeps the scream to once.
  if (screamed) {
    facing = scream_facing;
    return;
  }
  // Only the lowest 256 px count: in a room 2000 high, y must exceed 1744. The test one pixel down
  // then requires a platform underfoot, so a lip in mid-air does not scream.
  if (eng::rt().room_name() != "rm_round_5" || y <= eng::rt().room_height() - 256) return;
  if (!eng::place_meeting(*this, x, y + 1, eng::kind_id<movingsemi>())) return;
  screamed = true;
  scream_facing = facing;
  eng::Audio& a = eng::audio();
  const int s = a.find_sound("voice_rivold_scream2");
  // A missing sound or a voice that did not start costs only the audio: screamed is already set,
  // so the pose below still changes and nothing is retried.
  if (s != eng::kNone) {
    const int v = a.play(s, 10, false, 1.0f, 0.0, 0.725f);
    if (v != eng::kNone) a.set_gain(v, 0, 600);
  }
  anim_play(sprite_named("spr_lip_spun"));
}

// ---------------------------------------------------------------- ball

void ball::on_create() {
  sprite_index = sprite_named(global.ball_clean ? "spr_ball_clean" : "spr_ball");
  par_enemy::on_create();
  stompable = false;
  ledge_turn = true;
  mask_hurt = sprite_named("spr_ball_hurt");
  sprite_spun = sprite_named(global.ball_clean ? "spr_ball_spun_clean" : "spr_ball_spun");
  eyes_sprite = sprite_named("spr_ball_eyes");
  possible_eyes = {sprite_named("spr_ball"), sprite_named("spr_ball_clean"), sprite_named("spr_ball_impaled"),
                   sprite_named("spr_ball_impaled_durodod")};
  anim_play(sprite_move);
}

// A ball that has impaled someone carries him on its spikes: the bloody ball under his body.
void ball::on_draw() {
  const int impaled = sprite_named("spr_ball_impaled"), impaled2 = sprite_named("spr_ball_impaled_durodod");
  // Without the -4 test, a ball with no animation would match an impaled sprite whose lookup also
  // gave -4.
  if (anim_sprite != -4 && (anim_sprite == impaled || anim_sprite == impaled2)) {
    // Uses the current frame index to keep both layers in step, and comes before the base draw so
    // that it lies beneath.
    draw_body(sprite_named("spr_ball"), anim_index);
  }
  par_enemy::on_draw();
}

// Swaps the animation in place and restarts it at frame 0, since the old index may not fit the new
// sprite; -4 leaves the ball as it is.
void ball::event_ball_impaled(int sprite) {
  if (sprite == -4) return;
  anim_sprite = sprite;
  anim_index = 0;
}

// ---------------------------------------------------------------- rodger

void rodger::on_create() {
  sprite_index = sprite_named("spr_rodger");
  par_enemy::on_create();
  spinnable = false;
  mask_hurt = sprite_named("spr_rodger_mask_hurt");
  sprite_turn = sprite_named("spr_rodger_turn");
  sprite_stomp = sprite_named("spr_rodger_stomped");
  sprite_spun = sprite_named("spr_rodger_spun");
  eyes_sprite = sprite_named("spr_rodger_eyes");
  possible_eyes = {sprite_named("spr_rodger")};
  eyes_lenX_min = -3;
  eyes_lenX_max = 3;
  eyes_lenY_min = -1;
  eyes_lenY_max = 0;
}

// ---------------------------------------------------------------- ritz

void ritz::on_create() {
  sprite_index = sprite_named("spr_ritz");
  par_enemy::on_create();
  // Set after the base on_create, so these values win over whatever it chose.
  stompable = spinnable = false;
  has_collision = has_gravity = false;
  hspd = vspd = 0;
  facing_lock = true;
  path_lock_timer = 1;
  // Nothing of a ritz is left to tumble away: a kill shows the ritz itself flying off.
  sprite_spun = sprite_named("spr_ritz");
}

// ---------------------------------------------------------------- scarab

void scarab::on_create() {
  sprite_index = sprite_named("spr_scarab");
  par_enemy::on_create();
  spinnable = false;
  mask_hurt = sprite_named("spr_rodger_mask_hurt");
  sprite_spun = sprite_named("spr_scarab_spun");
  eyes_sprite = sprite_named("spr_scarab_walk_eyes");
  possible_eyes = {sprite_named("spr_scarab")};
}

void scarab::event_stomped() {
  // Copied before the base event, which may move or destroy the scarab; the bomb must appear where
  // the scarab was hit.
  const double bx = x, by = y;
  const int f = facing, l = layer;
  par_enemy::event_stomped();
  auto* b = static_cast<scarab_bomb*>(eng::rt().create(eng::kind_id<scarab_bomb>(), bx, by, l));
  b->facing = f;
}

// ---------------------------------------------------------------- scarab_bomb

void scarab_bomb::on_create() {
  sprite_index = sprite_named("spr_scarab_flip");
  physics_init();
  anim_init(*this);
  timer_add([this] {
    timer[1] = 30;
    anim_play(sprite_named("spr_scarab_bomb_edge"));
  });
  timer_add([this] {
    eng::rt().create_layer<explosion_hurt>(x, y - 32, "Particles_Over")->anim_sprite = sprite_named("spr_fx_explosion");
    screen_shake(7, 7);
    play_named("snd_explosion");
    eng::rt().destroy(this);
  });
  event_animend = [this] {
    // The check lets only the flip start the fuse. Without it, the end of a later bomb animation
    // would put slot 0 back to 30.
    if (anim_sprite == sprite_named("spr_scarab_flip")) {
      timer[0] = 30;
      anim_play(sprite_named("spr_scarab_bomb"));
    }
  };
}

void scarab_bomb::on_step() {
  if (exit_freeze(*this)) return;
  // Each slot starts counting the step after it is set: 30 + 30 steps from the flip's end.
  timer_logic(1);
  // Slot 1 destroys the bomb when it fires, so nothing after it may run then.
  if (!alive()) return;
  // Slot 0 comes after slot 1 so that the 30 it writes there is first counted on the next step;
  // anim_logic follows for the same reason, as it arms slot 0.
  timer_logic(0);
  anim_logic();
  physics_apply();
}

void scarab_bomb::on_draw() {
  if (anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, facing, 1, 0, image_blend, image_alpha);
}

void scarab_bomb::expose(eng::FieldTable<scarab_bomb>& f) {
  expose_mover_fields(f);
  f.add("facing", &scarab_bomb::facing).add<int>("anim_sprite", &scarab_bomb::anim_sprite);
  f.add<double>("anim_index", &scarab_bomb::anim_index);
}
