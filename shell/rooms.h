#pragma once
// The game's room list: every room found in the rooms folder, plus an empty screen for each room
// the shell names whose file does not exist yet. Campaign rooms without a file are left out.
#include <string>

// Adds the rooms to eng::RoomTable; `rooms_dir` is data/rooms. Returns how many came from files.
int register_game_rooms(const std::string& rooms_dir);
