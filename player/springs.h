#pragma once
// Springs launch every mover that touches them, through the mover's own bounce: the height is the
// spring's, in 64-px blocks, whatever the mover's gravity or held jump.
#include "engine/core/fields.h"
#include "player/solid.h"
#include "shell/timers.h"

class spring : public eng::Instance, public animated {
 public:
  double bounce_height = 7;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<spring>& f);

 protected:
  // Launches whatever moves and overlaps it; runs frozen or not.
  void touch();
  void animate();
};
