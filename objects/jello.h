#pragma once
// The jelly: anything that lands on it bounces bounce_height blocks (bounce_height_hold with jump
// held, when set). Jellos may ride a path or drift, exist only in one on/off state, and come in a
// stream from a `jellospawner`.
#include <functional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "player/path_follow.h"
#include "shell/timers.h"

class jello : public eng::Instance, public animated, public path_follower {
 public:
  double bounce_height = 2, bounce_height_hold = -4;
  int onoff = -4;
  int die_outside_room = 0;  // 1: gone past the right edge + 256; -1: past the left edge - 256
  bool sub_movement = false;
  double hspd = 0, vspd = 0;
  // Run at each bounce with the one bouncing, before it is launched; room settings may replace it.
  std::function<void(eng::Instance& who)> event_bounce = [](eng::Instance&) {};

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<jello>& f);

 private:
  void bounce_movers();
  void juice(const eng::Instance& who);
};

class jellospawner : public eng::Instance, public timer_slots {
 public:
  double hspd = 4;
  int timer_length = 150;
  bool create_multiple = false;
  std::vector<int> onoff;  // empty: none
  int onoff_ind = 0;
  int steps = 0;

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<jellospawner>& f);

 private:
  jello* spawn(double at_x, int die);
};

void register_jello_kinds();
