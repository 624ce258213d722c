#pragma once
// The game's room list: every room found in the rooms folder, plus each room the shell names; one
// whose file is missing or broken plays as an empty screen and says which file. Campaign rooms
// without a file are left out.
#include <string>
#include <string_view>

// Adds the rooms to eng::RoomTable; `rooms_dir` is data/rooms. Returns how many came from files.
int register_game_rooms(const std::string& rooms_dir);

// True for a room the list holds (a campaign room without a file is not in it).
bool room_is_built(std::string_view name);
