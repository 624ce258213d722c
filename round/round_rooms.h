#pragma once
// What the campaign tables say about a room, as the round needs it.
#include <string>
#include <string_view>

bool is_final_room(std::string_view room);         // the climb to the Wizard
bool is_final_scroll_room(std::string_view room);  // the auto-scrolling rain run before it
bool is_bonus_room(std::string_view room);
bool is_outskirts_room(std::string_view room);
// Part 0, 1 or 2 of a tower event of the current side; -1 elsewhere.
int tower_event_part(std::string_view room);
bool is_tower_event_room(std::string_view room);  // of either side
// The later parts of the first three tower events, where deaths count on over the event.
bool keeps_deaths_from_previous_part(std::string_view room);
// Rooms whose entry saves the game (outside round select).
bool saves_on_entry(std::string_view room);
// The 0-based round number shown on a room's card; -1 for bonus rooms and later tower parts.
int get_round(std::string_view room);
