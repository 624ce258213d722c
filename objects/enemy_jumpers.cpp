// The jumpers: the hissy's crouch-and-spring cycle and the hamster that hops when a player jumps.
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "player/par_player.h"
#include "round/freeze.h"

// ---------------------------------------------------------------- hissy

void hissy::on_create() {
  sprite_index = sprite_named("spr_hissy_idle");
  par_enemy::on_create();
  walkspd = 0;
  dies_on_spikes = false;
  sprite_stomp = sprite_named("spr_hissy_stomped");
  sprite_spun = sprite_named("spr_hissy_spun");
  state = state_idle;
  timer_add([this] { slot0(); });
  timer[0] = 25;
  event_floor = [this] {
    vspd = 0;
    if (state != state_spring) return;
    hspd = 0;
    state = state_land;
    timer[0] = 45;
    anim_play(sprite_named("spr_hissy_land"));
    anim_index = 0;
  };
  event_wall = [] {};
  event_ceiling = [] {};
  event_animend = [this] { animend(); };
}

// Slot 0 drives both waits: idle to prep, then 35 steps later prep to spring. In the spring or
// landing state a firing changes nothing, which is why animend looks at the timer after the
// landing.
void hissy::slot0() {
  if (state == state_idle) {
    state = state_prep;
    anim_play(sprite_named("spr_hissy_prep"));
    anim_index = 0;
    timer[0] = 35;
  } else if (state == state_prep) {
    anim_play(sprite_named("spr_hissy_spring"));
    anim_index = 0;
    hspd = 3 * facing;
    vspd = -calculate_jump(4, 1.2);
    state = state_spring;
  }
}

// The prep repeats from frame 6 until slot 0 fires and the spring from frame 2 until the floor, so
// neither state depends on how long its art is.
void hissy::animend() {
  if (anim_sprite == sprite_named("spr_hissy_prep")) {
    anim_index = 6;
  } else if (anim_sprite == sprite_named("spr_hissy_spring")) {
    anim_index = 2;
  } else if (anim_sprite == sprite_named("spr_hissy_land")) {
    anim_play(sprite_named("spr_hissy_idle"));
    state = state_idle;
    // Art that outlasts the 45-step wait would leave it standing for good: crouch at once instead.
    if (timer[0] <= 0) slot0();
  }
}

// It springs toward whichever living player is within reach on either side, the nearer first.
void hissy::look_for_player() {
  // Only the nearest living player is tested. The window reaches 256 px above and below the body
  // and 512 px to each side: with right at 160, a player at 672 still turns it right and one at
  // 673 does not. Outside the window, or within the body's width, facing stays as it was.
  const par_player* p = nearest_player(x, y);
  if (!p) return;
  const double top = eng::bbox_top(*this) - 256, bottom = eng::bbox_bottom(*this) + 256;
  const double left = eng::bbox_left(*this), right = eng::bbox_right(*this);
  if (p->y < top || p->y > bottom) return;
  if (p->x >= right && p->x <= right + 512) facing = 1;
  else if (p->x <= left && p->x >= left - 512) facing = -1;
}

void hissy::on_step() {
  par_enemy::on_step();
  if (!alive() || exit_freeze(*this)) return;
  timer_logic(0);
  // This runs after the clock: on the step that starts the spring the state has already left prep,
  // so the search cannot turn it once hspd is taken from facing.
  if (state == state_prep) look_for_player();
}

void hissy::expose(eng::FieldTable<hissy>& f) { f.add("state", &hissy::state); }

// ---------------------------------------------------------------- hamster

void hamster::on_create() {
  sprite_index = sprite_named("spr_hamster");
  par_enemy::on_create();
  walkspd = 0;
  conveyors = false;
  grav = 0.68;
  jump_strength = 17;
  sprite_stomp = sprite_named("spr_hamster_stomped");
  sprite_spun = sprite_named("spr_hamster_spun");
  event_floor = [this] {
    vspd = 0;
    anim_play(sprite_named("spr_hamster_land"));
    anim_index = 0;
  };
  event_animend = [this] {
    if (anim_sprite == sprite_named("spr_hamster_land")) anim_play(sprite_named("spr_hamster"));
    else if (anim_sprite == sprite_named("spr_hamster_jump")) anim_index = 1;
    default_animend();
  };
}

// Event 4 is the hop; the parent's own events, 0 to 3, must still reach it.
void hamster::on_user(int n) {
  if (n == 4) event_jump();
  else par_enemy::on_user(n);
}

// A hop asked for in mid-air is dropped, not queued, so repeated calls cannot stack.
void hamster::event_jump() {
  if (!alive() || !on_ground()) return;
  vspd = -jump_strength;
  anim_play(sprite_named("spr_hamster_jump"));
  anim_index = 0;
}

void hamster::expose(eng::FieldTable<hamster>& f) { f.add("jump_strength", &hamster::jump_strength); }
