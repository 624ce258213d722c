#pragma once
// Zones rooms place by hand: a one-shot trigger that runs a room's callback on the first touch, and
// the win marker that wins the round while a player stands in it. Either player counts: in co-op
// the two are equals, so the second player reaching a zone does what the first would.
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

class trigger : public eng::Instance {
 public:
  int type_area = 0;    // a player overlaps the zone
  int type_ground = 1;  // the zone lifted by 1 px overlaps a player: standing on its top edge counts
  int type = 0;
  bool triggered = false;
  std::function<void()> event_trigger;  // the room assigns it after set-up; empty does nothing

  void on_create() override;
  void on_step() override;
  // Whether a player touches the zone the way its type asks, this step.
  bool touched() const;
  static void expose(eng::FieldTable<trigger>& f) {
    f.add("type", &trigger::type).add("triggered", &trigger::triggered);
    f.add("type_area", &trigger::type_area).add("type_ground", &trigger::type_ground);  // rooms name the type by these
  }
};

class winstage : public eng::Instance {
 public:
  void on_create() override;
  void on_step() override;
};

void register_trigger_kinds();
