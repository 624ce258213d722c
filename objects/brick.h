#pragma once
// The brick wall and the switch block that opens it: a hit from below on a `kraxblock` makes every
// brick wall passable (and see-through) for eight seconds; a second hit restarts the eight.
#include "engine/core/fields.h"
#include "player/blocks.h"
#include "player/solid.h"
#include "shell/timers.h"

class bricks : public solid, public timer_slots {
 public:
  static constexpr int off_steps = 480;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_bricks_off();  // user event 0
  bool off() const { return timer_running(0); }

 private:
  void solid_again();
};

class kraxblock : public par_block {
 public:
  void on_create() override;
};

void register_brick_kinds();
