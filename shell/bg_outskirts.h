#pragma once
// The outskirts, on the way to the Wizard's tower: a storm sky over mountains, cloud banks above
// and below, ruined towers and rocks hanging in the air. Everything sits fixed to the view
// vertically, so the cloud sea stays at the bottom of the screen while the rounds climb.
#include <array>

#include "engine/core/fields.h"
#include "shell/backgrounds.h"

class bg_outskirts : public par_bg {
 public:
  std::array<double, 3> clouds_x{0, 0, 0};

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<bg_outskirts>& f);

 private:
  void draw_outskirts();
};
