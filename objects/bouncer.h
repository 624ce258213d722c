#pragma once
// The spring pad: ground a player stands on, and a jump pressed on it launches him bounce_height
// blocks high (held or tapped alike).
#include "engine/core/fields.h"
#include "player/physics.h"
#include "player/solid.h"
#include "shell/timers.h"

class bouncepounce : public solid, public animated {
 public:
  double bounce_height = 7;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  // Launches `who` through its own bounce.
  void event_bounce(mover& who);
  static void expose(eng::FieldTable<bouncepounce>& f);
};

void register_bouncer_kinds();
