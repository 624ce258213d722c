#pragma once
// Blood decals: splatters stay where deaths threw them and show only over the room's scenery.
#include "engine/core/instance.h"

struct blood_entry;

// A still decal; never drawn by itself, blood_draw draws them all.
class blood_splatter : public eng::Instance {
 public:
  void on_create() override;
  void on_draw() override {}
};

// Draws every splatter, clipped to the round controller's blood mask when it has one.
class blood_draw : public eng::Instance {
 public:
  void on_draw() override;
};

// Draws every splatter into the current target, clipped to the mask sprite placed at (0, 0);
// a mask of -4 leaves them unclipped.
void draw_blood(int mask_sprite);

// How many splatters a room remembers for its next try.
inline constexpr int blood_remembered_max = 100;

// Makes a splatter on the layer from a remembered entry.
blood_splatter* blood_place(const blood_entry& b, int layer_id);
// As blood_place, and remembers it for a restart of the room (up to the limit).
blood_splatter* blood_splat(const blood_entry& b, int layer_id);

void register_blood_kinds();
