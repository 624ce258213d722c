#pragma once
// Map coins and slime orbs are placed in three sets that take turns: only the active set
// (`orb_round`) shows and can be taken; emptying it while the partner still works brings the
// next set in, refilled. An orb also fills the meter and gives carried fuses a little more time.
#include "engine/core/fields.h"
#include "engine/core/instance.h"

class coin_map : public eng::Instance {
 public:
  int coin_round = 0;  // its set, 0 to 2: the frame the room gives it
  bool collected = false;
  double worth = 0.01;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  // Taken by `player` (a hook the orb fills).
  virtual void event_collect(eng::Instance& player) { (void)player; }
  static void expose(eng::FieldTable<coin_map>& f);

 protected:
  bool active() const;
};

class orb : public coin_map {
 public:
  double zok_timer_add = 15;
  double time_angle = 0, yoff = 0;
  double xstart = 0, ystart = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_collect(eng::Instance& player) override;
  static void expose(eng::FieldTable<orb>& f);
};

class orb_got : public eng::Instance {
 public:
  double scale = 1;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The active set is empty and the partner still works: the next set comes in, refilled.
void coin_map_next_set();
