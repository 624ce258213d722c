#pragma once
// The cardboard Wizard of the last tutorial room: it drops in, and a spin or a slide into it
// breaks it into shards. When the last one breaks, the hint signs fade and the round is won.
#include "engine/core/instance.h"
#include "player/physics.h"

class cutout_wizard : public par_physics {
 public:
  void on_create() override;
  void on_step() override;
  void on_cleanup() override;
  // Run by a cut-out as it breaks (it is already on its way out).
  void event_break();

 private:
  void shatter(const eng::Instance& by);
};

void register_tutorial_cutout_kinds();
