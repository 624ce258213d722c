/*
 * Covers the screen, changes the room behind the cover and, for the fade, uncovers the new one.
 * The room_goto functions create the object on the "Transition" layer and fill in its target; its
 * own steps do the rest. The fade runs through state 0 and 1 with a timer slot between them, the
 * triangles through percent and then alarm 0, and both finish in change_room. Both draw in the GUI
 * pass, shifted by global.app_xoff.
 */
#include "shell/transitions.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// From 0 to 1 this takes 13 steps: twelve reach 0.96 and approach cuts the last one off at 1.
constexpr double kFadeRate = 0.08;
constexpr double kSweepRate = 0.025;
constexpr int kBandOverlap = 85;  // the triangle edge reaches this far right of the band

void change_room(const std::string& room, const std::function<void()>& func_roomend) {
  if (func_roomend) func_roomend();
  eng::rt().goto_room(room);
}

}  // namespace

void transition_fade::expose(eng::FieldTable<transition_fade>& f) {
  f.add("myRoom", &transition_fade::myRoom)
      .add("delay", &transition_fade::delay)
      .add("col", &transition_fade::col)
      .add("fade_alpha", &transition_fade::fade_alpha)
      .add("state", &transition_fade::state)
      .add("set", &transition_fade::set);
}

void transition_fade::on_create() {
  persistent = true;  // it opens the new room
  // This must stay the first timer added, because on_step uses slot 0. It reads myRoom and
  // func_roomend when it fires, so both can be set after creation.
  timer_add([this] {
    state = 1;
    change_room(myRoom, func_roomend);
  });
}

void transition_fade::on_step() {
  // The opening starts in the new room: the step that changes the room still shows full cover.
  const int was = state;
  timer_logic(0);
  if (was == 0) {
    fade_alpha = approach(fade_alpha, 1, kFadeRate);
    // Without set, every fully covered step would arm the timer again and the room would never
    // change.
    if (fade_alpha >= 1 && !set) {
      set = true;
      // delay can also come from the field table, and a slot armed with 0 never fires, hence the
      // minimum of 1.
      timer[0] = std::max(delay, 1);
    }
  } else {
    fade_alpha = approach(fade_alpha, 0, kFadeRate);
    if (fade_alpha <= 0) eng::rt().destroy(this);
  }
}

void transition_fade::on_draw_gui() {
  const double a = eng::draw_get_alpha();
  const int c = eng::draw_get_colour();
  eng::draw_set_alpha(fade_alpha);
  eng::draw_set_colour(col);
  eng::draw_rectangle(global.app_xoff, 0, global.app_xoff + 1920, 1080, false);
  eng::draw_set_alpha(a);
  eng::draw_set_colour(c);
}

void transition_triangles::on_step() {
  const bool full_width = eng::surface_get_width(eng::application_surface()) == 1920 ||
                          !eng::gfx().ready();
  // Uses percent before it advances, so the curve's end position comes one step after percent
  // reaches 1.
  x = use_curve("curve_ease", percent, "ease_in", 0, full_width ? 2270 : 2005);
  percent = approach(percent, 1, kSweepRate);
  // A negative alarm is idle; the test keeps a running wait from being restarted each step.
  if (percent >= 1 && alarm[0] < 0) alarm[0] = wait;
}

void transition_triangles::on_alarm(int k) {
  if (k == 0) change_room(myRoom, func_roomend);
}

void transition_triangles::on_draw_gui() {
  // Looked up once and kept for the whole run, so the sprites must be loaded before the first
  // draw.
  static const int sprite = eng::AssetDB::get().sprite_find("spr_transition_triangles");
  // With app_xoff 0, x = 2005 puts this edge at 1920, the right side of a 1920-wide view.
  const double left = x + global.app_xoff - kBandOverlap;
  eng::draw_sprite_ext(sprite, 0, left, 0, 1, 1, 0, col, 1);
  const int c = eng::draw_get_colour();
  eng::draw_set_colour(col);
  // The band is wide enough to cover the left side at the far end too: x = 2270 gives an edge of
  // 2185 and a start of -345.
  eng::draw_rectangle(left - (1920 + 10 + 600), 0, left, 1080, false);
  eng::draw_set_colour(c);
}

transition_fade* room_goto_fade(const std::string& room, int hold) {
  auto* t = eng::rt().create_layer<transition_fade>(0, 0, "Transition");
  t->myRoom = room;
  t->delay = std::max(hold, 1);
  return t;
}

transition_triangles* room_goto_triangles(const std::string& room, int wait) {
  auto* t = eng::rt().create_layer<transition_triangles>(0, 0, "Transition");
  t->myRoom = room;
  t->wait = wait;
  return t;
}
