#pragma once
// The two screens after the first win of side A: `youcannow` announces the new mode, then
// `revenge_unlocked` shows the B-side's title picture. Each waits, takes jump from either player
// and fades on (to rm_revenge_unlocked, then to rm_title).
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

// What both screens share: the pulsing jump button and the one fade on.
class unlock_screen : public eng::Instance, public timer_slots {
 public:
  static constexpr int pulse_slot = 3;
  bool can_go = false;
  double alpha = 0;
  int glyph_scale_num = 0;

  void on_draw() override {}
  static void expose(eng::FieldTable<unlock_screen>& f);

 protected:
  // Slot 3 flips the button's size every 30 steps.
  void add_pulse();
  // Once input is taken, jump by either player fades to `room`, once.
  void go_on_jump(const char* room);
  void draw_button(double x, double y) const;
};

class youcannow : public unlock_screen {
 public:
  bool in = false;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  static void expose(eng::FieldTable<youcannow>& f);
};

class revenge_unlocked : public unlock_screen {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
};

void register_unlock_kinds();
