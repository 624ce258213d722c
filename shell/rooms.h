#pragma once
// The game's room list: every room found in the rooms folder, plus an empty screen for each room
// the campaign tables and the shell name whose file does not exist yet.
#include <string>

struct game_globals;

// Adds the rooms to eng::RoomTable; `rooms_dir` is data/rooms. Returns how many came from files.
int register_game_rooms(const std::string& rooms_dir, const game_globals& tables);
