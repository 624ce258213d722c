/*
 * Runs a cannon's look and its travel: entering restarts the squash, firing restarts squash and
 * recoil and puts out smoke, and on_step moves both along a curve for on_draw to use as scale and
 * offset. percent_scale and percent_yoff are the clocks of the two effects, 0 at the start and 1
 * at rest. A cannon with a path moves itself along it.
 */
#include "objects/cannon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

bool final_scroll_room() {
  const std::string& r = eng::rt().room_name();
  return std::find(global.stages_final_scroll.begin(), global.stages_final_scroll.end(), r) !=
         global.stages_final_scroll.end();
}

}  // namespace

void cannon::expose(eng::FieldTable<cannon>& f) {
  f.add("bounce_height", &cannon::bounce_height).add("auto", &cannon::auto_).add("free", &cannon::free_);
  f.add("target_height", &cannon::target_height).add("deac_player", &cannon::deac_player);
  f.add("scroll_frozen", &cannon::scroll_frozen);
  f.add<path_ref>("mypath", &cannon::mypath).add<double>("path_pos", &cannon::path_pos);
  f.add<int>("path_lock_timer", &cannon::path_lock_timer);
}

void cannon::on_create() {
  // The path is set aside and put back around path_init, so on_path reflects the one the cannon
  // came with.
  const path_ref path = mypath;
  path_init(false);
  mypath = path;
  path_lock_timer = 0;
  on_path = mypath.id != eng::kNone;
  const int spr = sprite_named("spr_cannon");
  if (spr != eng::kNone) sprite_index = spr;
  anim_init(*this);
}

void cannon::on_user(int n) {
  if (n == 0) event_cannon_enter();
  else if (n == 1) event_cannon_fire();
}

// A squash from 1.3 back to 1.
void cannon::event_cannon_enter() {
  percent_scale = 0;
  percent_yoff = 1;
  yoff = 0;
  play_named("snd_cannon_enter");
}

void cannon::event_cannon_fire() {
  percent_scale = 0;
  percent_yoff = 0;
  yoff = 0;
  play_named("snd_cannon_shoot");
  // The remainder lets 360 count as 0. At a slanted angle such as 45 no case fits, and the smoke
  // appears at the cannon's own position.
  const int a = static_cast<int>(std::lround(image_angle)) % 360;
  double sx = x, sy = y;
  if (a == 0) sy -= 48;
  else if (a == 180) sy += 48;
  else if (a == 90) sx -= 48;
  else if (a == 270) sx += 48;
  eng::part_particles_create(global.part_over, sx, sy, global.particles.smoke, 1);
}

void cannon::on_step() {
  if (path_lock_frozen(exit_freeze(*this))) return;
  if (steps++ == 1 && auto_) {
    const int spr = sprite_named("spr_cannon_auto");
    if (spr != eng::kNone) anim_play(spr);
  }
  if (scroll_frozen && final_scroll_room()) {
    // On its first step the round's camera has not placed the view in this room yet: the view is
    // where the last room left it, so it is no sign that the scroll has reached the cannon.
    if (steps == 1) return;
    const cam_rect c = get_cams();
    // With the view at 100 and 500 wide, a cannon waits while its x is above 632.
    if (x - 32 > c.camx + c.camw) return;  // held until the view reaches it
    scroll_frozen = false;
  }
  anim_logic();
  scale = use_curve("curve_ease", percent_scale, "bounce", 1.3, 1);
  // The curve is read before the step is added, so the first picture after a shot has the full
  // 1.3. About 25 steps bring it back to 1; the recoil below takes about 67.
  percent_scale = std::min(1.0, percent_scale + 0.04);
  if (path_follow(*this, hspd, vspd)) {
    x += hspd;
    y += vspd;
  }
  yoff = use_curve("curve_ease", percent_yoff, "bounce", 90, 0);
  percent_yoff = std::min(1.0, percent_yoff + 0.015);
}

void cannon::on_draw() {
  const int a = static_cast<int>(std::lround(image_angle)) % 360;
  double dx = x, dy = y;
  // The recoil pushes away from the muzzle: a cannon facing up starts 90 px low and slides back.
  if (a == 0) dy += yoff;
  else if (a == 180) dy -= yoff;
  else if (a == 90) dx += yoff;
  else if (a == 270) dx -= yoff;
  if (a == 90 || a == 270) dy -= 64;
  else if (a == 45 || a == 315) dy -= 32;
  eng::draw_sprite_ext(anim_sprite, anim_index, dx, dy, scale, scale, image_angle, image_blend, image_alpha);
}

void register_cannon_kinds() { eng::KindRegistry::get().add<cannon, eng::Instance>("cannon"); }
