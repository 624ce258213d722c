#include "round/freeze.h"

#include <algorithm>

#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "objects/by_name.h"
#include "round/round_objects.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"

namespace {

bool direct_child_of(const eng::Instance& self, eng::KindId parent) {
  return parent != eng::kNoKind && self.parent_kind() == parent;
}

bool ignores_freeze(const eng::Instance& self) {
  const auto& list = global.list_ignorefreeze;
  return std::find(list.begin(), list.end(), self.id()) != list.end();
}

// Enemies wait above the rising final climb and ahead of the scrolling view.
bool held_off_screen(eng::Instance& self) {
  const bool final_room = is_final_room(eng::rt().room_name());
  const bool final_scroll = is_final_scroll_room(eng::rt().room_name());
  if (!final_room && !final_scroll) return false;
  static_assert(eng::kViewCount > 0);
  const int cam = eng::view_camera(0);
  const double camx = eng::camera_get_view_x(cam), camy = eng::camera_get_view_y(cam);
  const double camw = eng::camera_get_view_width(cam), camh = eng::camera_get_view_height(cam);
  // Callers that keep the view's rectangle get it as a side effect, as they would from get_cams.
  std::string ignored;
  eng::set_field(self, "camx", camx, &ignored);
  eng::set_field(self, "camy", camy, &ignored);
  eng::set_field(self, "camw", camw, &ignored);
  eng::set_field(self, "camh", camh, &ignored);
  if (final_room) return self.y <= camy;
  return self.x - 32 > camx + camw;
}

}  // namespace

bool exit_freeze(eng::Instance& self) {
  // Every moving thing asks this every frame.
  static const NamedKind par_enemy{"par_enemy"}, par_player{"par_player"}, hamster_kind{"hamster"};
  static const NamedKind paused{"paused"};
  const bool enemy_child = direct_child_of(self, par_enemy.id());
  if ((enemy_child || direct_child_of(self, par_player.id())) && flag_field(self, "bonus_freeze"))
    return true;
  if (enemy_child) {
    const eng::KindId hamster = hamster_kind.id();
    if ((hamster == eng::kNoKind || !self.is(hamster)) && held_off_screen(self)) return true;
  }
  if (ignores_freeze(self)) return false;
  return global.freeze > 0 || kind_exists(paused) || global.goodnight ||
         stage_editor_open();
}

void freeze_countdown() {
  if (global.freeze <= 0) return;
  global.freeze -= 1;
  if (global.freeze == 0 && global.freeze_func) {
    // The function may store a new freeze and function of its own: run a copy.
    auto f = global.freeze_func;
    f();
  }
}
