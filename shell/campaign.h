#pragma once
// The campaign's room tables (play order, tutorial, bonus, tower events, finals, cutscenes) and
// the stage-file folder of each side.
#include <string>
#include <vector>

struct game_globals;

// Fills every campaign table of `g`; run once at boot.
void build_campaign_tables(game_globals& g);

// Every room the campaign tables of `g` name, in table order (a room may come more than once).
std::vector<std::string> campaign_rooms(const game_globals& g);

// "revenge" for side B, else "campaign": the folder of the side's stage files.
std::string directory_get(bool revenge);

// Rooms the shell itself goes to (boot, scan, splashes, screens outside the tables).
const std::vector<std::string>& shell_room_names();
