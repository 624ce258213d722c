#pragma once
// Winning a round and moving on: where the campaign goes after a room, and how long the wipe
// waits before it gets there.
#include <string>
#include <string_view>

struct game_globals;

struct next_room_plan {
  std::string target;         // empty: the room stands in none of the tables
  int delay = 45;             // steps the wipe waits once it covers the screen
  bool fade_songs = false;    // the stage and bonus songs fade out over 1500 ms
};

// The room after `room` on the current side, with its cutscene in between; rm_gotime is not
// applied here (it replaces the final room after the final-scroll room only once the target exists).
next_room_plan plan_next_room(const game_globals& g, std::string_view room, bool bside);

// Frames the round-clear banner stands before the next-room step (or the round-select menu): a
// Wizard-event round's clear holds longer, except in the outskirts' first two rooms; the
// tutorial's is short.
int round_clear_hold(std::string_view stage_event, std::string_view room, bool tutorial);

// The third part of a tower event, where a win is the Wizard's, not the round's.
bool is_tower_finale_room(std::string_view room);
