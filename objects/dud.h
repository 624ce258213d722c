#pragma once
// The dud baby: a lime thing placed in some rooms, carried and tossed like a ZOK. The lime pipe
// pays $7 for it; a wrong pipe or lava hurts every player, once.
#include <functional>

#include "objects/carry.h"

class dud : public par_carry {
 public:
  bool exploded = false;
  int timer_sparkle = 3;  // the same slot as the gem's, never armed

  void on_create() override;
  void on_step() override;
  void event_explode() override;
  void event_enter_pipe() override;
  static void expose(eng::FieldTable<dud>& f);
};

// How the dud hurts a player; the game's players take it through their hurt (tests stand in).
std::function<void(eng::Instance& player, eng::Instance& by)>& dud_hurt();
