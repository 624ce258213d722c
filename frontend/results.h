#pragma once
// The TOP 10 screen. In rm_results it ends a campaign: the death-count achievements, the side
// marked beaten, the run's dollars against the side's table, the initials entry and the way on.
// Opened from the title's HIGHSCORES row it is the table viewer, drawn by the title and closed
// with back or spin.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/highscores.h"
#include "shell/timers.h"

class results : public eng::Instance, public timer_slots {
 public:
  highscore_table highscores;  // the rows on screen, best first
  highscore_entry my_score;
  int my_place = -1;           // the player's row: 0..9 in the table, 10 the "YOU" row below it
  bool new_highscore = true;
  bool done = false;
  int initial_index = 0;
  int flash_delay = 0;
  bool first_beat = false;
  bool viewer = false;         // opened over the title
  bool leaving = false;
  int voice_play = -4;
  double scroll_x = 0, scroll_y = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  // User event 0 is the drawing the title runs for the viewer.
  void on_user(int n) override;

  static void expose(eng::FieldTable<results>& f);

 private:
  void end_of_campaign();
  void step_entry();
  void leave();
  void draw_overlay();
};

// The death-count achievements a finished run with this many deaths earns, strictest last.
std::vector<std::string> death_achievements(int deaths);

void register_results_kinds();
