#pragma once
// The one-way gates, drawn as trapdoors: onewayU is a floor from above, onewayD a ceiling from
// below, onewayL a wall for movers going right, onewayR one for movers going left. They share
// their code through oneway_gate, which is not a kind: each gate is a root of its own, so a test
// for one never finds another. A gate opens while anything that moves stands in it.
#include "player/solid.h"
#include "shell/timers.h"

class oneway_gate : public eng::Instance, public animated {
 public:
  void on_create() override { trapdoor_create(); }
  void on_step() override { trapdoor_step(); }
  void on_draw() override { trapdoor_draw(); }

  void trapdoor_create();
  void trapdoor_step();
  void trapdoor_draw();
};
class onewayU : public oneway_gate {};
class onewayD : public oneway_gate {};
class onewayL : public oneway_gate {};
class onewayR : public oneway_gate {};
