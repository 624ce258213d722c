#pragma once
// The barrel cannon: a player who touches it is swallowed and shot out along its rotation (0 up,
// 90 left, 180 down, 270 right). The player's side (entry, firing, flight) is the player's; the
// cannon holds the numbers he reads and plays its own squash, recoil, smoke and sounds.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "player/path_follow.h"
#include "shell/timers.h"

class cannon : public eng::Instance, public animated, public path_follower {
 public:
  double bounce_height = 6.5;
  bool auto_ = false;          // "auto": it fires by itself
  double target_height = -4;  // a room y to reach, or -4
  bool free_ = false;          // "free": the shot player may steer
  bool deac_player = false;
  bool scroll_frozen = true;
  double scale = 1, percent_scale = 1, yoff = 0, percent_yoff = 1;
  double hspd = 0, vspd = 0;
  int steps = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_cannon_enter();  // user event 0
  void event_cannon_fire();   // user event 1
  static void expose(eng::FieldTable<cannon>& f);
};

void register_cannon_kinds();
