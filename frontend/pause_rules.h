#pragma once
// What the pause menu offers where: whether leaving a round saves, whether a second player may
// join or leave here, and the mini-hero's replay of the shipped recording.
#include <string>
#include <vector>

struct game_globals;
struct pause_ghost_frame;

// Leaving saves only where the room is a place to come back to: never in round-select play, the
// tutorial, the final rooms or a Wizard event (the outskirts excepted).
bool pause_exit_saves(const game_globals& g, const std::string& room);
// "EXIT & SAVE" where leaving saves, "EXIT" elsewhere.
std::string pause_exit_label(const game_globals& g, const std::string& room);
// ADD PLAYER / REMOVE PLAYER: not in full-width rooms, round-select play or the final rooms.
bool pause_join_allowed(const game_globals& g, const std::string& room);

// The replayed mini-hero. Records are checked as they are used: a pose other than 0..3, a facing
// other than 1 or -1 or a position or frame that is not a finite number shows no mini-hero.
struct mini_hero {
  int rivold_frame = 0;
  int rivold_spr = -4;  // -4 while nothing is shown
  double rivold_ind = 0, rivold_x = 0, rivold_y = 0;
  int rivold_facing = 1;
  // One step of the replay with the four pose sprites (idle, walk, jump, skid): a record per
  // step, the last one staying shown; a changed sprite starts at frame 0.
  void step(const std::vector<pause_ghost_frame>& data, const int (&pose_sprites)[4]);
  bool shown() const { return rivold_spr != -4; }
};
bool pause_ghost_frame_usable(const pause_ghost_frame& f);
