/*
 * Places the view each step. `camera_step` sends the room down one of three paths: a final room
 * that rises, an auto-scroller driven by a clock, or an ordinary room that follows the players.
 * The `cam_` functions work out positions and speeds from a `cam_room` and plain numbers, while
 * the step itself reads the players and markers. Shake and editor offsets are added only when the
 * position is handed to the engine. In the final rooms, objects away from the view are also put to
 * sleep.
 */
#include "round/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "round/round_objects.h"
#include "round/camera_markers.h"
#include "round/controller.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/timers.h"
#include "shell/utilities.h"

cam_rect get_cams(int view) {
  const int cam = eng::view_camera(view);
  return {eng::camera_get_view_x(cam), eng::camera_get_view_y(cam), eng::camera_get_view_width(cam),
          eng::camera_get_view_height(cam)};
}

// A strength of 0 or less stops the shake on that axis and leaves its speed alone. A negative
// speed asks for the default one.
void screen_shake(persistent& p, double x_strength, double y_strength, double speed) {
  if (speed < 0) speed = p.shake_default;
  const double strength[2] = {x_strength, y_strength};
  for (size_t c = 0; c < 2; ++c) {
    p.shake_strength[c] = std::max(0.0, strength[c]);
    if (strength[c] > 0) p.shake_speed[c] = speed;
  }
}

void screen_shake(double x_strength, double y_strength, double speed) {
  if (persistent* p = eng::rt().first<persistent>()) screen_shake(*p, x_strength, y_strength, speed);
}

double cam_follow_x(const cam_room& r, double mean_x, double barrier_l, double barrier_r, double& relative_position,
                    double& relative_pos_ease) {
  const double span = barrier_r - barrier_l;
  // Barriers that are missing or in the wrong order give a span of 0 or less; the view then goes
  // to the left end instead of dividing by it.
  const double target = span > 0 ? std::clamp((mean_x - barrier_l) / span, 0.0, 1.0) : 0.0;
  // A negative value means no position yet: the view jumps to the target rather than gliding
  // there.
  if (relative_position < 0) relative_position = target;
  relative_position += (target - relative_position) * relative_pos_ease;
  // The share of the gap closed per step grows by 0.025 up to 1, where the view sits exactly on
  // its target.
  relative_pos_ease = approach(relative_pos_ease, 1, 0.025);
  // Keeps a 64 px margin at both ends. With width 3000, zoom 1 and a 1408 view, position 0 gives
  // 64, 0.5 gives 796 and 1 gives 1528, which is 3000 - 1408 - 64.
  return 64 + (r.width - 64 * r.zoom - r.view_w * r.zoom - 64) * relative_position;
}

double cam_follow_y(const cam_room& r, double mean_y, double barrier_u, double barrier_d, double cam_yoff) {
  const double span = barrier_d - barrier_u;
  const double t = span > 0 ? std::clamp((mean_y - barrier_u) / span, 0.0, 1.0) : 0.0;
  const double top = r.room_top + cam_yoff;
  return top + (r.height - 64 * r.zoom - 1080 * r.zoom - top) * t;
}

double cam_centred_x(const cam_room& r, double mean_x) {
  // The inner `max` keeps the upper bound from falling below 64, which `std::clamp` does not
  // allow. A room no wider than the view simply stays at 64.
  return std::clamp(mean_x - r.view_w / 2, 64.0, std::max(64.0, r.width - r.view_w));
}

double cam_centred_y(const cam_room& r, double mean_y) {
  return std::clamp(mean_y - 540, r.room_top, std::max(r.room_top, r.height - 1080 - 64));
}

double cam_auto_scroll_x(const cam_room& r, double clock_steps) {
  // Moves 144 px per 60 steps, so 600 steps give 64 + 1440 = 1504. The limit leaves the 1408 px
  // view 64 px short of the right end.
  return std::clamp(64 + clock_steps / 60 * 144, 64.0, std::max(64.0, r.width - 1472));
}

double cam_final_speed(double speed, bool go) {
  // Speeding up takes 150 steps from rest to the top speed, stopping from it takes 90.
  return go ? approach(speed, cam_final_top_speed, cam_final_top_speed / 150) : approach(speed, 0, cam_final_top_speed / 90);
}

namespace {

// Whether player 1 stands in a camera hold zone that holds the given axis.
bool held_by_nocam(const eng::Instance& p1, bool nocam::*axis) {
  for (eng::Instance* z : eng::instance_place_list(p1, p1.x, p1.y, eng::kind_id<nocam>(), false))
    if (static_cast<nocam*>(z)->*axis) return true;
  return false;
}

void deactivate_kinds(std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (const eng::KindId id = kind_named(k); id != eng::kNoKind) eng::rt().deactivate_kind(id);
}
void activate_kinds(std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (const eng::KindId id = kind_named(k); id != eng::kNoKind) eng::rt().activate_kind(id);
}

// The long final rooms keep only what is near the view awake.
void cull_final_room(const cam_rect& v) {
  // The kinds are put to sleep first and the region then wakes what lies in it: 128 px beyond the
  // view at the sides, 256 px above and below.
  deactivate_kinds({"crate", "par_enemy", "coin", "footstep_grass", "footstep_metal"});
  eng::rt().activate_region(v.camx - 128, v.camy - 256, 1408 + 256, 1080 + 512, true);
}

void cull_final_scroll_room(const cam_rect& v) {
  deactivate_kinds({"solid", "semisolid", "onewayL", "onewayR", "caution_semisolid"});
  eng::rt().activate_region(v.camx - 384, v.camy - 192, 1792, 1272, true);
  // These go down only after the wider region above has been woken, or it would wake them again.
  // They get a reach of 192 px to the left, where solids get 384.
  deactivate_kinds({"buzzsaw", "spike", "par_enemy", "coin", "dynalife", "bouncepounce", "spring"});
  eng::rt().activate_region(v.camx - 192, v.camy - 192, 1600, 1272, true);
  // The switch blocks stay awake wherever they are in the room.
  activate_kinds({"onoff_cyan", "onoff_orange"});
}

// The stage editor's pan: WASD, half speed with Shift, Tab back to the room's own view.
void editor_pan(controller& c) {
  if (!stage_editor_open()) return;
  if (const editor* e = eng::rt().first<editor>(); e && e->prompt.open()) return;  // the keys are typing
  const eng::Keyboard& kb = eng::input().keyboard();
  const double step = (kb.held(eng::vk::shift) || kb.held(eng::vk::lshift) || kb.held(eng::vk::rshift)) ? 6 : 12;
  if (kb.held('A')) c.cam_xoff -= step;
  if (kb.held('D')) c.cam_xoff += step;
  if (kb.held('W')) c.cam_yoff -= step;
  if (kb.held('S')) c.cam_yoff += step;
  if (kb.pressed(eng::vk::tab)) c.cam_xoff = c.cam_yoff = 0;
}

}  // namespace

void controller::final_jello() {
  if (!jello_bounced) jello_bounced = true;
}

void controller::camera_step() {
  const std::string& rm = eng::rt().room_name();
  const bool final_room = is_final_room(rm), final_scroll = is_final_scroll_room(rm);
  const int cam = eng::view_camera(0);
  eng::view_set_enabled(true);
  eng::view_set_visible(0, true);

  // 1.-2.
  // The pause has put the world to sleep: waking what is near the view would let it run.
  const bool paused = kind_exists("paused");
  if (final_room && !paused) cull_final_room(get_cams());
  if (final_scroll && !paused) cull_final_scroll_room(get_cams());

  // 3.
  double mean_x = 0, mean_y = 0;
  int players = 0;
  eng::rt().each<par_player>([&](par_player* p) {
    mean_x += p->x, mean_y += p->y;
    ++players;
  });
  if (players > 1) mean_x /= 2, mean_y /= 2;

  // 4.
  cam_room r;
  r.width = eng::rt().room_width(), r.height = eng::rt().room_height();
  r.room_top = global.room_top;
  r.zoom = zoom;
  r.view_w = global.playground ? 1920 : 1408;
  eng::camera_set_view_size(cam, r.view_w * zoom, 1080 * zoom);

  // 5.
  const player* p1 = eng::rt().first<player>();
  if (final_room) {
    x = 64;
    if (p1 && !final_ended) {
      if (cam_final) {
        const cam_final_maxY* top = eng::rt().first<cam_final_maxY>();
        // Without the marker the upper limit is 64. The `max` below keeps the clamp's bounds in
        // order.
        const double lo = top ? top->y + 64 : 64;
        y = std::clamp(p1->y + cam_final_yoff, lo, std::max(lo, r.height - 1080 - 64));
        // Closes a tenth of the gap each step, so the player ends up about 668 px below the view's
        // top.
        cam_final_yoff += (-668 - cam_final_yoff) / 10;
      } else {
        cam_spd = cam_final_speed(cam_spd, cam_go);
      }
      if (!frozen()) y -= cam_spd;
      const double top = get_cams().camy;
      if (jello_bounced) {
        eng::rt().each<par_player>([&](par_player* p) {
          // After a jello bounce the view catches up with a player in its upper half by a fifth of
          // the distance: with y = 1000 and the player at 1400 the goal is 860, so y becomes 972.
          // Landing ends this.
          if (p->y < top + 540) y += (p->y - 540 - y) / 5;
          if (p->grounded) jello_bounced = false;
        });
      }
    }
  } else if (global.auto_scroller) {
    // The editor shows the scroll at the timeline frame it points at, not where the clock is.
    const editor* ed = stage_editor_open() ? eng::rt().first<editor>() : nullptr;
    x = cam_auto_scroll_x(r, static_cast<double>(ed ? ed->camera_timestamp : durodod_timer));
  } else {
    // Each axis is decided alone, in this order: free, locked (-4 means not locked), held by a
    // zone, following. A zone leaves the axis at its last value; `vertical_only` holds x and
    // `horizontal_only` holds y.
    if (cam_free_x) x = cam_centred_x(r, mean_x);
    else if (locked_x != -4) x = locked_x;
    else if (p1 && !held_by_nocam(*p1, &nocam::vertical_only))
      x = cam_follow_x(r, mean_x, barrierL, barrierR, relative_position, relative_pos_ease);
    if (cam_free_y) y = cam_centred_y(r, mean_y);
    else if (locked_y != -4) y = locked_y;
    else if (p1 && !held_by_nocam(*p1, &nocam::horizontal_only)) y = cam_follow_y(r, mean_y, barrierU, barrierD, cam_yoff);
  }

  // 6. The view sits 8 px below the computed position.
  eng::camera_set_view_pos(cam, x + global.screenshake[0] * zoom + cam_xoff,
                           y + global.screenshake[1] * zoom + cam_yoff + 8);
  get_cams(*this);

  // 7.
  editor_pan(*this);
}
