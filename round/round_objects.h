#pragma once
// The small objects a round's controller places: the stage editor's host, the bonus count-in, the
// strips along the room's bottom, the footstep markers and the camera
// barrier markers. Their behaviour grows with the features that own them.
#include "engine/core/fields.h"
#include "engine/core/instance.h"

// A 64 x 64 box mask with no picture: strips and markers scale it to what they cover.
int cell_mask_sprite();

#include "round/editor.h"  // the stage editor; it exists in every stage room

// The count-in of a bonus room.
class stagestart_bonus : public eng::Instance {};

// Invisible strips across the room: a ZOK touching `killzok` explodes; `pit` is the fall-out zone.
class room_strip : public eng::Instance {
 public:
  void on_create() override;
};
class killzok : public room_strip {};
class pit : public room_strip {};

// Footstep surfaces under one 64 x 64 tile cell.
class footstep_marker : public eng::Instance {
 public:
  void on_create() override;
};
class footstep_grass : public footstep_marker {};
class footstep_metal : public footstep_marker {};

// Where the camera stops: the x of the left and right markers, the y of the top and bottom ones.
class cambarrierL : public eng::Instance {};
class cambarrierR : public eng::Instance {};
class cambarrierU : public eng::Instance {};
class cambarrierD : public eng::Instance {};
