#pragma once
// The terrain every other piece builds on. Pieces that block from every side are kinds of
// `solid`; the ground a walker follows up and down one-pixel steps is `par_ground` (slopes, plain
// floors, pipes).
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

// Collision masks of the terrain, by sprite name: the built one when the art has it, else made
// here once (the ramps are made here; the art builds their looks only as tiles).
int terrain_box_mask();        // spr_solid, a 64 x 64 cell
int terrain_nothing_mask();    // spr_nothing: collides with nothing
int terrain_slope_mask();      // spr_slope
int terrain_slope_long_mask();  // spr_slope_long

// A sprite of the terrain art by name; -4 while the art lacks it.
int terrain_sprite(const char* name);
// Calls f(cell_x, cell_y) for the top-left corner of every 64-px cell a piece covers (its scales
// may be negative: the cells then lie to the left or above).
template <class F>
void each_cell(const eng::Instance& self, F&& f) {
  const int nx = static_cast<int>(self.image_xscale < 0 ? -self.image_xscale : self.image_xscale);
  const int ny = static_cast<int>(self.image_yscale < 0 ? -self.image_yscale : self.image_yscale);
  const double left = self.image_xscale < 0 ? self.x - 64 * nx : self.x;
  const double top = self.image_yscale < 0 ? self.y - 64 * ny : self.y;
  for (int j = 0; j < (ny < 1 ? 1 : ny); ++j)
    for (int i = 0; i < (nx < 1 ? 1 : nx); ++i) f(left + 64 * i, top + 64 * j);
}
