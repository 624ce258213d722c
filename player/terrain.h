#pragma once
// The terrain the mover tests against. Pieces that block from every side are kinds of `solid`;
// the ground a walker follows up and down one-pixel steps is `par_ground` (slopes, plain floors,
// pipes); the one-way gates are four separate roots; `movingsemi` is a floor from above that
// moves. Pieces whose behaviour comes with their own code only block for now.
#include <functional>

#include "engine/core/instance.h"

// Blocks movers from every side; invisible collision unless a child draws itself.
class solid : public eng::Instance {
 public:
  void on_create() override;
};

// Ground whose one-pixel steps a walking mover climbs and follows down. Rooms place it as the
// plain floor and wall.
class par_ground : public solid {};

// 1:1 ramp, 64 x 64, rising to the right (mirror it for the other way).
class slope : public par_ground {
 public:
  void on_create() override;
};

// 1:2 ramp, 128 x 64, rising to the right.
class slope_long : public par_ground {
 public:
  void on_create() override;
};

// The pipe is ground that things rest on; its own code lives with the stage objects
// (objects/pipe.h).
class pipe;

class metalsolid : public solid {};
class par_block : public solid {};
class block_stone : public solid {};
class block_wait : public solid {};
class block_disappear : public block_wait {};
class caution_solid : public solid {};
class onoff_orange : public solid {};
class onoff_cyan : public onoff_orange {};
class onoff_purple : public onoff_orange {};

// A solid belt: movers standing on it are pushed by `force` px per frame (sign = direction).
class conveyor : public solid {
 public:
  double force = 3.25;
  static void expose(eng::FieldTable<conveyor>& f);
};

// The one-way gates: onewayU is a floor from above, onewayD a ceiling from below, onewayL a wall
// for movers going right, onewayR one for movers going left. They share their code through
// oneway_gate, which is not a kind: each gate is a root of its own, so a test for one never
// finds another.
class oneway_gate : public eng::Instance {
 public:
  void on_create() override;
};
class onewayU : public oneway_gate {};
class onewayD : public oneway_gate {};
class onewayL : public oneway_gate {};
class onewayR : public oneway_gate {};

class semisolid : public onewayU {};
class caution_semisolid : public onewayU {};

// A one-way belt.
class conveyor_semi : public onewayU {
 public:
  double force = 3.25;
  static void expose(eng::FieldTable<conveyor_semi>& f);
};

// A floor from above that moves on its own; the mover lands on it but never moves it.
class movingsemi : public eng::Instance {
 public:
  void on_create() override;
  // Run by a mover landing on the platform, before the mover's own floor callback.
  std::function<void()> event_oof = [] {};
};
class cloudboy : public movingsemi {};
class fallingplatform : public movingsemi {};
class movingplatform_stone : public movingsemi {};

// Collision masks of the terrain, by sprite name: the built one when the art has it, else made
// here once (the ramps are made here; the art builds their looks only as tiles).
int terrain_box_mask();        // spr_solid, a 64 x 64 cell
int terrain_slope_mask();      // spr_slope
int terrain_slope_long_mask();  // spr_slope_long
