#pragma once
// What the game and the headless runner do before the first room: the built assets and the
// game's kinds and rooms.
#include <string>

// How the process allocates memory (glibc's malloc settings): first thing in main, before any
// thread starts.
void tune_memory_use();

// Where the game's data lies for an executable in `exe_dir` (ending in '/'): its build's "data/"
// beside it, else where an install put it, `installed` relative to `exe_dir`. With neither in
// place, the folder beside it, so that the error names the place a build looks in.
std::string find_data_folder(const std::string& exe_dir, const std::string& installed);

// `dir` without its trailing '/': the two calls below join "/name" onto it.
std::string data_folder(std::string dir);

// After eng::gfx().init (either mode): reads sprites, curves, paths and the sound manifest from
// `data_dir`. Problems are reported on stderr; only missing sprites stop the start (false with
// a reason).
bool load_game_data(const std::string& data_dir, std::string* error);
// Registers every kind once, the game's verbs, and the room list with the campaign's rooms.
void register_game(const std::string& data_dir);

inline constexpr const char* kBootRoom = "rm_setup";
