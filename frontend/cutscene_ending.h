#pragma once
// The ending: a wordless animation of the Wizard's tower sinking and the heroes cheering, then the
// last story scene, whose final slide turns black and white and rolls the credits.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "frontend/cutscene.h"
#include "shell/timers.h"

class cutscene_ending_anim : public eng::Instance, public timer_slots, public animated {
 public:
  int timer_heroes = 0, timer_out = 1;
  int ending_index = 0;  // 0 the tower, 1 the heroes
  int bg_sprite = -4;
  int delay = 219;  // steps of each phase
  double tower_sink = 0, smoke_ind = 0;
  bool out = false;
  double fade = 0;  // black cover, 0..3
  int bgm_play = -4;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  static void expose(eng::FieldTable<cutscene_ending_anim>& f);
};

class cutscene_ending : public par_cutscene {
 public:
  int timer_leave = 2, timer_bw = 3, timer_roll = 4;
  double bw_alpha = 0;
  bool bw_fade = false, credits_roll = false, fade_out = false;
  double credits_alpha = 1;
  double final_y = 0;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void event_on_press() override {}
  void slide_check() override;
  static void expose(eng::FieldTable<cutscene_ending>& f);
};

void register_cutscene_ending_kinds();
