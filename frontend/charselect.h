#pragma once
// The character select: once campaign A is beaten, the lone player picks Rivold or Durodod before
// each stretch of play; with two players the room passes on at once.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class charselect : public eng::Instance, public timer_slots {
 public:
  int timer_voices = 0, timer_leave = 1;
  int selected = 0;  // 0 Rivold, 1 Durodod
  double hue = 0;
  bool deac = false;
  bool display = true;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  static void expose(eng::FieldTable<charselect>& f);
};

void register_charselect_kinds();
