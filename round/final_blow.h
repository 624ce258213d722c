#pragma once
// The end of the Wizard battle: the nuke's landing whites the screen out under a hail of
// explosions, grants the ending achievements, marks the finale beaten (saved at once), and leads
// to the ending, or in round-select play to the round-clear banner and its again/back menu.
// `final_ending` is the short wait in rm_final_ending before the ending cutscene.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/effects.h"
#include "shell/timers.h"

// An explosion of the white-out, in screen space: final_blow draws it over the white.
class final_blow_fx : public fx {
 public:
  void on_draw() override {}
  void draw_on_screen() { fx::on_draw(); }
};

class final_blow : public eng::Instance, public timer_slots {
 public:
  double fade_alpha = 0;
  bool fade_black = false;
  double fade_black_alpha = 0;
  double timer_delay = 10;
  int timer_boom = 0, timer_black = 1, timer_leave = 2;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  static void expose(eng::FieldTable<final_blow>& f);

 private:
  void event_boom();
  void event_leave();
};

// The finale of the side: the name round select records for the final rooms.
std::string finale_room(bool bside);
// Marks the finale beaten and writes the save at once when the mark is new.
void mark_finale_beaten(bool bside);

class final_ending : public eng::Instance, public timer_slots {
 public:
  void on_create() override;
  void on_step() override;
};

void register_final_kinds();
