/*
 * Returns the side's stored room once its dollars and the room itself pass every check; otherwise
 * an empty string.
 */
#include "frontend/save_point.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/types.h"
#include "shell/game_globals.h"
#include "shell/rooms.h"
#include "shell/save_data.h"

std::string title_save_point(const game_globals& g, bool bside) {
  const std::optional<std::string>& room = bside ? g.save.last_room_B : g.save.last_room_A;
  const double dollars = bside ? g.save.dollars_B : g.save.dollars_A;
  if (!room || room->empty()) return "";
  // NaN fails both comparisons, so isfinite has to catch it.
  if (!std::isfinite(dollars) || dollars < 0 || dollars > dollars_limit) return "";
  if (!continue_allowed(g, *room) || !room_is_built(*room)) return "";
  return *room;
}
