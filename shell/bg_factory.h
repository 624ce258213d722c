#pragma once
// The factory behind the third act: the hall's back wall (on side B the city at night through the
// open roof), gears turning against each other, two rows of conveyor machines, pipes and the
// machinery in front. The gears and belts run on through freezes.
#include "engine/core/fields.h"
#include "shell/backgrounds.h"

class bg_factory : public par_bg {
 public:
  double clouds_x = 0, conveyor_ind = 0, conveyor_x = 0;

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<bg_factory>& f);

 private:
  void draw_factory();
};
