#pragma once
// The count-in of a bonus room: the room holds still while "3", "2", "1" and "GO!" pop up (only
// "GO!" in round-select play), then the bonus song starts and the hold comes off.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class stagestart_bonus : public eng::Instance, public timer_slots {
 public:
  int go = 4;  // counts down to -1; 1 to start with in round-select play
  double go_percent = 0, go_alpha = 0, go_scale = 2;

  void on_create() override;
  void on_step() override;  // runs through every freeze
  void on_draw_gui() override;

  static void expose(eng::FieldTable<stagestart_bonus>& f);

 private:
  void tick();
};

// The count-in's first beat, the gap between beats.
inline constexpr int bonus_count_first = 80, bonus_count_gap = 50;
