#pragma once
// The first instance of the lab fixture rooms: a controller that only counts the round's freeze
// down, without the rest of the round (no stage, no camera, no HUD). Each test registers it under
// the kind name its rooms place.
#include "round/controller.h"
#include "round/freeze.h"

class freeze_clock : public controller {
 public:
  void on_create() override {}
  void on_alarm(int) override {}
  void on_step() override { freeze_countdown(); }
  void on_end_step() override {}
  void on_draw() override {}
  void on_draw_gui() override {}
  void on_room_end() override {}
  void on_cleanup() override {}
};
