#pragma once
// The pause menu: the world stops (every instance but the services deactivated, sounds paused,
// the round music ducked), a still of the play view under a veil, the rows, the ADD PLAYER /
// REMOVE PLAYER label, and after a while a tiny replay of the hero. It hosts the options screen,
// the how-to-play picture, the palettes screen and the two-player join.
#include "engine/core/fields.h"
#include "frontend/menu.h"
#include "frontend/pause_rules.h"
#include "shell/timers.h"

class paused : public menu, public timer_slots {
 public:
  int spr = -4;   // still of the play view, -4 when there was none
  int surf = -4;  // 1920x1080 composition
  mini_hero hero;
  bool little_rivold_go = false;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_cleanup() override;
  void on_room_end() override;

  // Everything runs again, the sounds resume, the music is back at full and the pause is gone.
  void event_unpause();
  // Two players: resumes and sends the second player away; one: opens the join screen.
  void event_multiplayer();

  // The rows' actions.
  void row_resume();
  void row_die();
  void row_palettes();
  void row_options();
  void row_exit();

  static void expose(eng::FieldTable<paused>& f);

 private:
  void wake_world();
  void free_pictures();
};

// The pause, or nullptr.
paused* the_pause();

void register_pause_kinds();
