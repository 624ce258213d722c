#pragma once
// The game's room list: every room found in the rooms folder, plus an empty screen for each room
// the shell names whose file does not exist yet. A campaign room without a file is listed (reached
// directly it plays empty and says why) but counts as not built, so a win leads on past it.
#include <string>
#include <string_view>

struct game_globals;

// Adds the rooms to eng::RoomTable; `rooms_dir` is data/rooms. Returns how many came from files.
int register_game_rooms(const std::string& rooms_dir, const game_globals& tables);

// True for a listed room with content: false for a name not listed and for a campaign room whose
// file was missing when the list was made.
bool room_is_built(std::string_view name);
