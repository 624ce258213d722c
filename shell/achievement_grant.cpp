/*
 * Passes an id to a present store before the table, so the store hears of it even when the table
 * refuses it or already holds it.
 */
#include "engine/io/file_area.h"
#include "engine/steam/store.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"

void get_achievement(std::string_view id) {
  if (eng::store().present()) eng::store().set_achievement(id);
  if (!global.achievements.grant(eng::save_area(), id)) return;
  if (id != achievement_all && !global.achievements.got(achievement_all) && global.achievements.all_others_got())
    get_achievement(achievement_all);
}
