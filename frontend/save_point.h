#pragma once
// Where CONTINUE takes a side: the room of the side's save point, when the save can be trusted.
#include <string>

struct game_globals;

// The stored room of the side, or "" when there is nothing to continue: no save point, a room the
// campaign, tutorial and cutscene tables do not name, a room the game does not have yet, or saved
// dollars that are not a number within the dollars limit.
std::string title_save_point(const game_globals& g, bool bside);
