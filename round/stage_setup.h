#pragma once
// Loading the current room's stage file into its controller and the game-wide state.
#include <string>

#include "round/stage_file.h"

class controller;

// "stages/{side directory}/{room}.json".
std::string stage_file_path(const std::string& room, bool bside);

// The names a stage file may use, checked against the game's built sounds, sprites and paths.
StageNames game_stage_names();

// Reads the file through load_json; problems are logged with the file and the element's index,
// and the bad elements left out. A file that is not a stage file reads as an empty round.
stage_file read_stage_file(const std::string& path);

// Runs as part of the controller's creation: song, act name, event kind, paths, the timeline,
// its timestamps and the number of ZOKs the round delivers.
void stage_setup(controller& c);
