#pragma once
// The spawn portal a timeline enemy comes through: it swells in, flashes ever faster and shakes
// harder for its last second, then bursts into stars and lets the enemy out, facing and path as
// the stage element gave them. It waits while play is frozen.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class grodiespawn : public eng::Instance, public timer_slots, public animated {
 public:
  static constexpr int kLife = 150;       // steps until the enemy comes out
  static constexpr int kFirstFlash = 90;  // then every 10 steps

  std::string enemy;
  int facing = 1;
  int mypath = -4;
  double path_pos = 0;
  double xscale = 1, yscale = 1, percent_scale = 0;
  double flash_alpha = 0, shake = 0, xshake = 0, yshake = 0;
  int star_count = 8;
  double xoff = 0, yoff = 0;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<grodiespawn>& f);

 private:
  void flash();
  void burst();
};
