// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "player/death_bodies.h"
#include "objects/pipe.h"
#include "player/physics.h"
#include "player/terrain.h"
#include "shell/kinds.h"

void register_player_character_kinds();  // player_frame.cpp
void register_terrain_piece_kinds();     // terrain_kinds.cpp

namespace {

// The second template argument is the parent kind, which need not be the C++ base: the gates
// derive from oneway_gate but are registered under eng::Instance. A new kind goes below its
// parent's line, as block_disappear does below block_wait.
void register_terrain(eng::KindRegistry& k) {
  k.add<solid, eng::Instance>("solid");
  k.add<par_ground, solid>("par_ground");
  k.add<slope, par_ground>("slope");
  k.add<slope_long, par_ground>("slope_long");
  k.add<class pipe, par_ground>("pipe");  // "class": ::pipe is also a POSIX call
  k.add<metalsolid, solid>("metalsolid");
  k.add<par_block, solid>("par_block");
  k.add<block_stone, solid>("block_stone");
  k.add<block_wait, solid>("block_wait");
  k.add<block_disappear, block_wait>("block_disappear");
  k.add<caution_solid, solid>("caution_solid");
  k.add<conveyor, solid>("conveyor");
  k.add<onoff_orange, solid>("onoff_orange");
  // Both are kinds of onoff_orange, so a test for that kind covers all three colours.
  k.add<onoff_cyan, onoff_orange>("onoff_cyan");
  k.add<onoff_purple, onoff_orange>("onoff_purple");

  // The gates are four roots: none is a kind of another, nor of solid.
  k.add<onewayU, eng::Instance>("onewayU");
  k.add<onewayD, eng::Instance>("onewayD");
  k.add<onewayL, eng::Instance>("onewayL");
  k.add<onewayR, eng::Instance>("onewayR");
  // These are floors from above through onewayU and are not kinds of solid, so code looking for
  // solid does not find them.
  k.add<semisolid, onewayU>("semisolid");
  k.add<caution_semisolid, onewayU>("caution_semisolid");
  k.add<conveyor_semi, onewayU>("conveyor_semi");

  // A separate root again: moving platforms are neither solid nor onewayU.
  k.add<movingsemi, eng::Instance>("movingsemi");
  k.add<cloudboy, movingsemi>("cloudboy");
  k.add<fallingplatform, movingsemi>("fallingplatform");
  k.add<movingplatform_stone, movingsemi>("movingplatform_stone");
}

}  // namespace

void register_player_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  register_terrain(k);
  register_terrain_piece_kinds();
  k.add<par_physics, eng::Instance>("par_physics");
  register_player_character_kinds();
  // The death kinds sit directly under eng::Instance. A gut is a mover in C++ but not a kind of
  // par_physics.
  register_death_kinds();
}
