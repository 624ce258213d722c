#pragma once
// Screen transitions between rooms: a colour fade that outlives the change and opens the new
// room, and a triangle wipe that ends with the room it leaves. Both run func_roomend just
// before the room changes.
#include <functional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class transition_fade : public eng::Instance, public timer_slots {
 public:
  std::string myRoom;
  int delay = 60;
  int col = 0;
  double fade_alpha = 0;
  int state = 0;  // 0 closing, 1 opening
  bool set = false;
  std::function<void()> func_roomend = [] {};

  // Rooms open with a fade made by name (the round's white fade-in after a restart).
  static void expose(eng::FieldTable<transition_fade>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

class transition_triangles : public eng::Instance {
 public:
  std::string myRoom;
  int wait = 30;
  int col = 0;
  double percent = 0;
  std::function<void()> func_roomend = [] {};

  void on_step() override;
  void on_alarm(int k) override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// Fades to black, holds `hold` steps (at least one), changes the room and opens it again.
transition_fade* room_goto_fade(const std::string& room, int hold = 60);
// Sweeps a band across, waits `wait` steps and changes the room.
transition_triangles* room_goto_triangles(const std::string& room, int wait = 30);
