// The terrain pieces that came with their own behaviour, beyond the terrain table in kinds.cpp.
#include "engine/core/fields.h"
#include "player/terrain.h"

void register_terrain_piece_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  k.add<reverseblock, solid>("reverseblock");
  k.add<onoff_block, par_block>("onoff_block");
  k.add<spring, eng::Instance>("spring");
  k.add<onoff_spring, spring>("onoff_spring");
}
