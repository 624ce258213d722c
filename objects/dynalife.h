#pragma once
// The shield bubble as a pick-up: touched by a player it raises the shared bubble, or, when the
// players already have one, hops away with the shield sound and vanishes. A full shield meter
// makes an invisible one right at the player, who takes it at once.
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class dynalife : public eng::Instance, public timer_slots {
 public:
  bool collected = false, cash = false;
  double vspd = 0, grav = 0;
  eng::Handle myPlayer;
  int timer_payout = 0;

  void on_create() override;
  void on_step() override;

  // A player touched it.
  void event_item_collect();
  // Not needed: a hop, then gone.
  void event_cash();

  static void expose(eng::FieldTable<dynalife>& f);
};
