/*
 * Answers yes-or-no questions about the round by looking up live objects and the room name,
 * holding no state of its own, so each call reflects the round at that moment.
 */
#include "player/player_world.h"

#include <algorithm>

#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "round/controller.h"
#include "shell/game_globals.h"

bool round_clear_select_open() { return kind_exists("round_clear_select"); }

bool round_won() {
  // The kind is tested first, so an unregistered controller is never searched for.
  if (eng::kind_id<controller>() == eng::kNoKind) return false;
  const controller* c = eng::rt().first<controller>();
  return c && c->win;
}

bool win_pose_showing() {
  const eng::KindId k = kind_named("round_clear");
  if (k == eng::kNoKind) return false;
  bool shown = false;
  eng::rt().each(k, [&](eng::Instance* i) { shown = shown || flag_field(*i, "win_pose"); });
  return shown;
}

bool in_tutorial_room() {
  const std::string& room = eng::rt().room_name();
  const auto& list = global.stages_tutorial;
  return std::find(list.begin(), list.end(), room) != list.end();
}
