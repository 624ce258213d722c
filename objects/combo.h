#pragma once
// Combos: the popup over a pipe while a chain runs, the bar that then flies into the HUD's shield
// meter and fills it, and the chain's sounds and voice lines.
#include <functional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class pipe;

// What a chain of `combo` entries earns the shield meter once its bar lands.
inline double combo_meter_gain(int combo) { return 2.0 * (combo - 1); }
// "snd_combo2" .. "snd_combo8".
std::string combo_sound_name(int combo);

// Run for a pipe whose chain reached `combo` 2 or more; a chain of 5 grants COMBO_5, of 7 COMBO_7.
void combo_play_sound(class pipe& p);

class fx_combo : public eng::Instance, public timer_slots {
 public:
  int combo = 2;
  double vspd = -6.5, scale = 0, scale_percent = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  // Each further entry of the chain: a pop and 50 more steps before the bar leaves.
  void event_combo_refresh();
  void on_user(int n) override {
    if (n == 0) event_combo_refresh();
  }
  static void expose(eng::FieldTable<fx_combo>& f);

 private:
  void become_bar();
};

class fx_combo_bar : public eng::Instance, public timer_slots {
 public:
  int frame = 0;  // chain - 2
  double percent = 0, scale = 1, scalespd = 0.05, scale_down = 1;
  bool anim = false, added_combo = false, shrinking = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  static void expose(eng::FieldTable<fx_combo_bar>& f);

 private:
  void fill_meter();
};
