// The player in a cannon: the entry (from any state), the wait while loaded, the shot straight up
// or along the barrel, the flight and its end, the steering of a free cannon's shot and the dash
// out of it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "objects/cannon.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

bool in_final_room() {
  const std::string& r = eng::rt().room_name();
  return std::find(global.stages_final.begin(), global.stages_final.end(), r) != global.stages_final.end();
}

cannon* cannon_of(const eng::Handle& h) { return static_cast<cannon*>(h.get()); }

std::vector<par_player*> all_players() {
  std::vector<par_player*> out;
  for (eng::Instance* i : eng::rt().list(eng::kind_id<par_player>())) out.push_back(static_cast<par_player*>(i));
  return out;
}

}  // namespace

void par_player::cannon_entry() {
  auto* c = static_cast<cannon*>(eng::instance_place(*this, x, y, eng::kind_id<cannon>()));
  if (!c || ignore_cannon.get() == c) return;
  // In a final room both ride the cannon that either of them touched.
  if (in_final_room()) {
    for (par_player* p : all_players())
      if (p->alive() && p->ignore_cannon.get() != c) p->enter_cannon(*c);
  } else {
    enter_cannon(*c);
  }
  c->event_cannon_enter();
}

void par_player::enter_cannon(eng::Instance& inst) {
  auto& c = static_cast<cannon&>(inst);
  // The co-op hold and the pit wait end as they always do, blink and all, before the cannon
  // takes him.
  if (state == state_hurt_coop) {
    timer[static_cast<size_t>(timer_leave_hurt)] = -1;
    leave_coop_hurt();
  } else if (state == state_deac) {
    timer[static_cast<size_t>(timer_pit)] = -1;
    pit = false;
    start_blinking();
  }
  ignore_cannon = eng::Handle(&c);
  cannon_shot = false;
  if (auto* round = eng::rt().first<controller>()) round->relative_pos_ease = 0;
  my_cannon = eng::Handle(&c);
  x = c.x + 8;
  y = c.y;
  hspd = vspd = 0;
  if (c.deac_player) deac_controls = true;
  state = state_cannon;
  reset_action();
  coyote_spin = coyote_slide = 0;
}

void par_player::cannon_fire(eng::Instance& inst) {
  auto& c = static_cast<cannon&>(inst);
  bounce_blocks = c.target_height != eng::kNone ? std::max(std::fabs(c.target_height - y) / 64, 4.2) : c.bounce_height;
  cannon_angle = c.image_angle;
  cannon_bounce_height = c.bounce_height;
  if (cannon_angle == 0) vspd = -calculate_jump(bounce_blocks, grav_normal);
  cannon_shot = true;
  anim_play(player_cannonshoot);
  anim_index = 3;
  aframe_delay = 0;
  c.event_cannon_fire();
  cannon_free = c.free_;
  my_cannon.reset();
}

void par_player::state_cannon_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  timer_logic(timer_invulnerable_flash);
  timer_logic(timer_become_vulnerable);
  if (cannon_free && cannon_shot) hspd = approach(hspd, xAxis * 9.0, 1);
  if (!cannon_shot) {
    cannon* c = cannon_of(my_cannon);
    if (!c) {
      state = state_free;
      return;
    }
    anim_sprite = sprite_named(char_ == 1 ? "spr_durodod_cannon" : "spr_rivold_cannon");
    bool fire = pressed("jump") || c->auto_;
    if (in_final_room())
      for (int slot : {0, 1}) fire = fire || eng::input().verbs().pressed("jump", slot);
    if (!fire) return;
    cannon_fire(*c);
  }
  cannon_flight();
}

void par_player::cannon_flight() {
  if (aframe_delay == 0) {
    make_afterimage(10);
    aframe_delay = 2;
  }
  if (aframe_delay > 0) --aframe_delay;
  const bool angled = cannon_angle != 0;
  if (angled) {
    const double s = cannon_bounce_height * 3.25;
    const double a = (cannon_angle + 180) * std::numbers::pi / 180;
    hspd = std::sin(a) * s;
    vspd = std::cos(a) * s;
  }
  grav = angled ? 0 : grav_normal;
  physics_apply();
  grav = grav_normal;
  if (!alive() || state != state_cannon) return;  // a landing ends the flight
  cannon* from = cannon_of(ignore_cannon);
  if (from && !cannon_free) {
    const int a = static_cast<int>(std::lround(cannon_angle)) % 360;
    if ((a == 0 && vspd >= -2) || (a == 270 && hspd <= 2) || (a == 90 && hspd >= -2)) {
      ignore_cannon.reset();
      state = state_free;
      aframe_delay = -1;
      return;
    }
  }
  if (from && cannon_free && !eng::place_meeting(*this, x, y, *from)) ignore_cannon.reset();
  if (cannon_free && pressed("dash")) {
    state = state_free;
    action = action_free;
    player_state_free();  // the same press may start an air dash
    return;
  }
  if (!ignore_cannon.get() && eng::place_meeting(*this, x, y, eng::kind_id<cannon>())) state = state_free;
}

void par_player::cannon_pin() {
  if (state != state_cannon || cannon_shot) return;
  if (cannon* c = cannon_of(my_cannon)) {
    x = c->x + 8;
    y = c->y;
  }
}
