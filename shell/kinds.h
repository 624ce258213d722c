#pragma once
// Every subsystem registers its kinds in one table of its own (its folder's kinds.cpp);
// register_game_kinds calls them in the order parents need.
void register_shell_kinds();
void register_round_kinds();
void register_player_kinds();
void register_objects_kinds();
void register_frontend_kinds();

// All of the game's kinds, once.
void register_game_kinds();
