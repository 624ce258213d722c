// What the player does to crates (a touch in a spin, slide or dash, a bump ahead, a head hit, the
// bounce off a crate landed on) and the jump off a spring pad.
#include "engine/collide/collide.h"
#include "engine/gfx/particles.h"
#include "objects/bouncer.h"
#include "objects/crate.h"
#include "player/par_player.h"
#include "shell/game_globals.h"

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

crate* crate_at(const par_player& p, double px, double py) {
  return static_cast<crate*>(eng::instance_place(p, px, py, eng::kind_id<crate>()));
}

bool is_metal(const crate& c) { return c.kind() == eng::kind_id<metal_128>(); }
bool is_itemcrate(const crate& c) { return c.kind() == eng::kind_id<itemcrate>(); }

}  // namespace

bool par_player::crate_touch_step() {
  // A box a little wider than the player's, for this test only, so touching the side counts.
  const double was = image_xscale;
  image_xscale = was * 1.05;
  crate* c = crate_at(*this, x, y);
  image_xscale = was;
  if (!c || is_metal(*c)) return false;
  if (!spin_window() && !slide_window() && action != action_dash) return false;
  if (action == action_dash || is_itemcrate(*c)) {
    end_timed_move();
    hspd = -hspd;
  }
  c->event_contact_hit();
  return true;
}

bool par_player::crate_ahead_hit() {
  const int dir = sign(hspd);
  if (dir == 0) return false;
  crate* c = crate_at(*this, x + dir, y);
  if (!c || (is_metal(*c) && state != state_cannon)) return false;
  if (!spin_window() && !slide_window() && action != action_dash && state != state_cannon) return false;
  if (action == action_dash || is_itemcrate(*c)) {
    end_timed_move();
    hspd = -hspd;
  }
  c->event_contact_hit();
  return true;  // the player is not stopped
}

bool par_player::crate_above_hit() {
  crate* c = crate_at(*this, x, y - 1);
  if (!c) return false;
  c->event_contact_hit();
  if (!spin_window() && state != state_cannon) vspd = 0;
  eng::part_particles_create(global.part_over, x, eng::bbox_top(*this), global.particles.smack, 1);
  return true;
}

bool par_player::crate_bounce_on_landing() {
  crate* c = crate_at(*this, x, y + 1);
  if (!c || !c->jumpable) return false;
  c->event_contact_hit();
  if (jumps == 2) jumps = 1;  // a used double jump comes back
  dashed = false;
  vspd = -calculate_jump(held("jump") ? 2.75 : 1.5, grav);
  return true;
}

bool par_player::bouncepounce_jump() {
  if (!grounded) return false;
  auto* pad = static_cast<bouncepounce*>(
      eng::instance_place(*this, x, eng::bbox_bottom(*this) + 1, eng::kind_id<bouncepounce>()));
  if (!pad || y > pad->y) return false;
  pad->event_bounce(*this);
  return true;
}
