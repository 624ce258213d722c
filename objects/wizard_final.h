#pragma once
// The Wizard at the top of the final climb, and the nuke that ends him. He holds the players
// once they are above the top marker, turns to them, lets them throw, takes hits, and after a
// 120-step window in which hits only hurt, the next hit kills; 120 steps later the nuke with the
// partner drops on him.
#include <array>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class wizard_final : public eng::Instance, public timer_slots, public animated {
 public:
  static constexpr std::array<int, 13> pain_order{0, 1, 2, 3, 4, 5, 6, 1, 3, 2, 4, 6, 5};
  int state = 0;  // 0 waiting, 1 looking and taking hits, 2 dead
  std::array<int, 13> voices_ow{};
  int ow_index = 0;
  int voice_play_ow = -4;
  int voice_wait = 0;
  bool hits_last = false;  // the next hit kills
  int hit_count = 0;
  bool prompt = false;
  double prompt_alpha = 0;
  int prompt_ind = 0;
  int prompt_swap_delay_count = 10, prompt_swap_delay = 10;
  int timer_look = 0, timer_window = 1, timer_nuke = 2;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void play_sprite(const char* name, double speed);
  static void expose(eng::FieldTable<wizard_final>& f);

 private:
  void hit_step(int blasts);
  void hold_players();
  void take_blasts();
  void event_look();
  void event_kill();
};

class final_nuke : public eng::Instance, public timer_slots, public animated {
 public:
  double vspd = 0;
  bool landed = false;
  int timer_scream = 0, timer_ohgod = 1;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_nuke_drop();
  static void expose(eng::FieldTable<final_nuke>& f);

 private:
  bool placed_ = false;
  void place_at_top();
};

// The top marker's y, or `fallback` in a room without one.
double final_top_y(double fallback);

void register_wizard_final_kinds();
