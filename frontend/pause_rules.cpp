/*
 * Decides from the room name and the game's globals what a pause offers, and plays back the
 * recorded mini-hero. The exit label is built from the save rule itself, so the words and the
 * saving cannot disagree. mini_hero::step keeps its place in the recording between calls and moves
 * on one record at a time.
 */
#include "frontend/pause_rules.h"

#include <cmath>

#include "shell/game_globals.h"
#include "shell/utilities.h"

bool pause_exit_saves(const game_globals& g, const std::string& room) {
  if (g.round_select || value_in_list(g.stages_tutorial, room) || value_in_list(g.stages_final, room)) return false;
  // The outskirts are asked about separately so that a room listed both there and among the Wizard
  // events still saves.
  return !value_in_list(g.wizard_events_total, room) || value_in_list(g.stages_outskirts, room);
}

std::string pause_exit_label(const game_globals& g, const std::string& room) {
  return pause_exit_saves(g, room) ? "EXIT & SAVE" : "EXIT";
}

bool pause_join_allowed(const game_globals& g, const std::string& room) {
  return !g.playground && !g.round_select && !value_in_list(g.stages_final, room);
}

bool pause_ghost_frame_usable(const pause_ghost_frame& f) {
  return f.a >= 0 && f.a <= 3 && (f.fac == 1 || f.fac == -1) && std::isfinite(f.x) && std::isfinite(f.y) &&
         std::isfinite(f.ind) && f.ind >= 0;
}

void mini_hero::step(const std::vector<pause_ghost_frame>& data, const int (&pose_sprites)[4]) {
  if (rivold_frame < 0 || rivold_frame >= static_cast<int>(data.size())) {
    rivold_spr = -4;
    return;
  }
  const pause_ghost_frame& f = data[static_cast<size_t>(rivold_frame)];
  if (!pause_ghost_frame_usable(f)) {
    rivold_spr = -4;  // a bad record hides the hero; the replay goes on past it
  } else {
    rivold_x = f.x;
    rivold_y = f.y;
    rivold_facing = f.fac;
    const int sprite = pose_sprites[f.a];
    // A record with ind 5.5 that changes the pose shows frame 0 for that step; the recorded frames
    // count from the next one. A good record after a hidden one also starts at 0, because
    // rivold_spr was -4.
    rivold_ind = sprite != rivold_spr ? 0 : f.ind;
    rivold_spr = sprite;
  }
  if (rivold_frame < static_cast<int>(data.size()) - 1) ++rivold_frame;
}
