#pragma once
// The blasts: the visual explosion every blast shows, its harmful variant, the one-step blast
// area of thrown ZOKs, and the tower-wall debris falling across the view.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class fx_explosion : public eng::Instance, public timer_slots, public animated {
 public:
  bool bg = false;  // drawn by the tower background instead of itself
  int loop_die = 3, loops = 0;
  double scale = 1;
  bool out = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<fx_explosion>& f);
};

// An explosion in a ZOK colour at (x, y) on "Particles_Over".
fx_explosion* make_explosion(double x, double y, int col);

// Kills while it is big: from its third frame until it starts shrinking.
class explosion_hurt : public fx_explosion {
 public:
  eng::Handle hurt_box;
  void on_create() override;
  void on_step() override;
  void on_cleanup() override;
  bool harmful() const { return anim_index >= 2 && !out; }
};

// Invisible; gone at the first unfrozen step after it was made.
class explosion_radius : public eng::Instance, public timer_slots {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
};

class debris : public eng::Instance {
 public:
  struct shard {
    double x = 0, y = 0, angle = 0, dir = 1, scale = 0.5, vspd = 3, grav = 0.7, frame = 0, life = 0;
  };
  std::vector<shard> shards;
  double time = 0;

  void on_end_step() override;
  void on_draw() override;
};
