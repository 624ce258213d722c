/*
 * Answers questions about a room by scanning the campaign tables in global and two fixed name
 * lists. Table entries go through name_of, so the scans compare plain names. Nothing is cached: a
 * change to the tables or to global.bside shows in the next call. get_round leans on the bonus and
 * later-part tests to decide which rooms take a number.
 */
#include "round/round_rooms.h"

#include <algorithm>
#include <array>

#include "engine/core/room.h"
#include "shell/game_globals.h"

namespace {

// Campaign tables name rooms; a room may be held by name or by its index in the room list.
std::string_view name_of(const std::string& room) { return room; }
// An index with no room behind it gives an empty name, which keeps it from reaching t.name().
[[maybe_unused]] std::string_view name_of(int room) {
  const eng::RoomTable& t = eng::RoomTable::get();
  return t.exists(room) ? std::string_view(t.name(room)) : std::string_view();
}

template <class Table>
bool listed(const Table& table, std::string_view room) {
  for (const auto& r : table)
    if (name_of(r) == room) return true;
  return false;
}

// Each of the first three acts' tower events has two later parts per side.
constexpr std::array<std::string_view, 12> kLaterTowerParts = {
    "rm_round_7_2",  "rm_round_7_3",  "rm_round_14_2",  "rm_round_14_3",  "rm_round_21_2",  "rm_round_21_3",
    "rm_round_b7_2", "rm_round_b7_3", "rm_round_b14_2", "rm_round_b14_3", "rm_round_b21_2", "rm_round_b21_3"};
constexpr std::array<std::string_view, 6> kFirstTowerParts = {"rm_round_7_1",  "rm_round_b7_1",  "rm_round_14_1",
                                                              "rm_round_b14_1", "rm_round_21_1", "rm_round_b21_1"};

}  // namespace

bool is_final_room(std::string_view room) { return listed(global.stages_final, room); }
bool is_final_scroll_room(std::string_view room) { return listed(global.stages_final_scroll, room); }
bool is_bonus_room(std::string_view room) { return listed(global.bonus_rooms, room); }
bool is_outskirts_room(std::string_view room) { return listed(global.stages_outskirts, room); }
bool is_tower_event_room(std::string_view room) { return listed(global.wizard_events_total, room); }

// Looks at the current side alone, so a tower room of the other side gives -1 here though
// is_tower_event_room accepts it.
int tower_event_part(std::string_view room) {
  const int side = global.bside ? 1 : 0;
  for (const auto& event : global.wizard_events) {
    const auto& parts = event[static_cast<size_t>(side)];
    for (size_t j = 0; j < parts.size(); ++j)
      if (name_of(parts[j]) == room) return static_cast<int>(j);
  }
  return -1;
}

bool keeps_deaths_from_previous_part(std::string_view room) {
  return std::find(kLaterTowerParts.begin(), kLaterTowerParts.end(), room) != kLaterTowerParts.end();
}

bool saves_on_entry(std::string_view room) {
  return std::find(kFirstTowerParts.begin(), kFirstTowerParts.end(), room) != kFirstTowerParts.end() ||
         is_bonus_room(room) || is_final_scroll_room(room);
}

int get_round(std::string_view room) {
  // Tutorial rooms are matched first and numbered by their own table position, so both sequences
  // start at 0.
  for (size_t i = 0; i < global.stages_tutorial.size(); ++i)
    if (name_of(global.stages_tutorial[i]) == room) return static_cast<int>(i);
  const int side = global.bside ? 1 : 0;
  int n = 0;
  for (const auto& pair : global.stages) {
    const std::string_view r = name_of(pair[static_cast<size_t>(side)]);
    // The skip comes before the comparison: a bonus room or later tower part takes no number and,
    // asked for itself, runs on to -1. With entries A, bonus, B, room B gets 1, not 2.
    if (is_bonus_room(r) || keeps_deaths_from_previous_part(r)) continue;
    if (r == room) return n;
    ++n;
  }
  return -1;
}
