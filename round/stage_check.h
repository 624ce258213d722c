#pragma once
// Checks every stage file of a folder the way a shipped game needs them: readable, every name
// known, and every round winnable. Used by the build's tests over stages/.
#include <string>
#include <vector>

#include "round/stage_file.h"

struct stage_check_context {
  StageNames names;  // songs, sprites, sounds and paths that exist
  // Facts about a room by name; `known` false when the room is not one of the game's.
  std::function<StageRoomFacts(const std::string& room, bool* known)> room;
};

// Every problem of every file of the folder, each naming the file (and the element).
std::vector<std::string> check_stage_folder(const std::string& folder, const stage_check_context& ctx);
