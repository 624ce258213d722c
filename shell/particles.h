#pragma once
// The particle types every subsystem uses by name, the four particle systems, and the one-off
// types that live only as long as their particles.
#include <array>
#include <map>

// Named particle types, made once at boot.
struct particle_types {
  int rundustR = -1, rundustL = -1;
  int jumpdust = -1, dustland = -1;
  int dashsmokeR = -1, dashsmokeL = -1;
  int sparkleGreen = -1, sparkleTinyYellow = -1;
  int explosion = -1, explosion_cyan = -1, explosion_purple = -1, explosion_lime = -1, explosion_yellow = -1;
  int hitmarker = -1, smack = -1, smoke = -1, ember = -1;
  int ring = -1, ringthick = -1;

  // The explosion of each ZOK colour 0..4.
  std::array<int, 5> explosions() const {
    return {explosion, explosion_cyan, explosion_purple, explosion_lime, explosion_yellow};
  }
};

// The systems live for the whole run. part_over_nostun goes on through freezes and room changes;
// the others stand still while play is frozen and are cleared at each room end. part_gui is drawn
// by the round controller into its GUI frame.
struct particle_systems {
  int part_over = -1, part_over_nostun = -1, part_behind = -1, part_gui = -1;
};

// One-off particle type -> steps it must still live.
using particle_countdowns = std::map<int, int>;

particle_types init_particle_types();
particle_systems init_particle_systems();

// Shows `sprite` animated once over each particle's life: one cycle of the sprite at its own speed.
void part_type_sprite_simple(int part_type, int sprite);

// One unfrozen step: lowers every count and destroys the types whose count ran out.
void map_particles_count_down(particle_countdowns& map_particles);
// One unfrozen step of the systems that stop with play.
void update_particle_systems(const particle_systems& systems);
// Room end: clears every system but part_over_nostun.
void clear_particle_systems(const particle_systems& systems);
