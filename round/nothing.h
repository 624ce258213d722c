#pragma once
// The room a Wizard-event round goes on to when it stands in none of the campaign's tables: it says
// so and goes back to the title, so such a round never ends in an empty room.
#include "engine/core/instance.h"

class nothing : public eng::Instance {
 public:
  void on_create() override;
  void on_draw() override {}
};

void register_nothing_kinds();
