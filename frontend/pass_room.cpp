/*
 * Picks the room that follows the current one from the save, the side and the stage lists, then
 * goes there once, by way of the character select or back to the title where on_step calls for it.
 */
#include "frontend/pass_room.h"

#include <algorithm>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/core/fields.h"
#include "engine/core/types.h"
#include "shell/game_globals.h"
#include "shell/rooms.h"

std::string pass_room_target(const game_globals& g, const std::string& room) {
  const std::string first_round = g.stages.empty() ? "rm_title" : g.stages.front()[g.bside ? 1 : 0];
  if (room == "rm_cutscene_opening") {
    if (g.bside) return first_round;
    if (!g.save.campaign_beat_A) return g.stages_tutorial.empty() ? first_round : g.stages_tutorial.front();
    return "rm_tutorial_ask";
  }
  if (room == "rm_tutorial_ask") return first_round;
  const auto tut = std::find(g.stages_tutorial.begin(), g.stages_tutorial.end(), room);
  // The last tutorial room leads to the first round, the others to their successor.
  if (tut != g.stages_tutorial.end()) return tut + 1 == g.stages_tutorial.end() ? first_round : *(tut + 1);
  return "rm_title";
}

void pass_room::on_step() {
  if (left) return;
  // Set before the room change, so another step of this instance cannot request it twice.
  left = true;
  const std::string room = eng::rt().room_name();
  std::string target = pass_room_target(global, room);
  // The finished opening goes through the character select once side A is beaten.
  if (room == "rm_cutscene_opening" && target == "rm_tutorial_ask") {
    global.next_room = target;
    target = "rm_charselect";
  }
  if (!room_is_built(target)) target = "rm_title";
  eng::rt().goto_room(target);
}

void register_pass_room_kinds() { eng::KindRegistry::get().add<pass_room, eng::Instance>("pass_room"); }
