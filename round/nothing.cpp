/*
 * Logs the room the player came from and leaves for the title as soon as the instance is created.
 */
#include "round/nothing.h"

#include <cstdio>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"

void nothing::on_create() {
  const eng::RoomTable& rooms = eng::RoomTable::get();
  // The index is checked first, so one that matches no room prints as "?".
  const std::string from = rooms.exists(global.last_room) ? rooms.name(global.last_room) : std::string("?");
  std::fprintf(stderr, "rm_nothing: %s is a Wizard-event room in none of the campaign tables; back to the title\n",
               from.c_str());
  eng::rt().goto_room("rm_title");
}

void register_nothing_kinds() { eng::KindRegistry::get().add<nothing, eng::Instance>("nothing"); }
