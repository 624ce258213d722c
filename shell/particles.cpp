/*
 * Builds the named particle types and the particle systems, and does their upkeep while the game
 * runs. Types and systems are plain int ids: small helpers create a type, adjust it and return its
 * id, and the two init functions gather the ids into structs. The upkeep functions take those
 * structs, or the countdown map of one-off types, and pass each id on to the engine. Three of the
 * systems are handled as a group; part_over_nostun stays out of it.
 */
#include "shell/particles.h"

#include <cmath>
#include <cstdio>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"

using namespace eng;

namespace {

// A type showing the named sprite; a missing sprite is reported and the type keeps the default
// pixel look, so that its users still have a type to burst.
int sprite_type(const char* sprite_name) {
  const int t = part_type_create();
  const int sprite = AssetDB::get().sprite_find(sprite_name);
  if (sprite == kNone)
    std::fprintf(stderr, "particles: sprite %s is missing; its particles draw as pixels\n", sprite_name);
  else
    part_type_sprite_simple(t, sprite);
  return t;
}

// Changes the very type it is given and returns the same id, so a left-facing look needs a type of
// its own; mirroring the right-facing id would flip both.
int mirrored(int t) {
  part_type_scale(t, -1, 1);
  return t;
}

// Each sparkle type turns one way for the whole run; the way is decoration, so it comes from the
// particles' own random source.
int sparkle(const char* sprite_name) {
  const int t = sprite_type(sprite_name);
  const double turn = particles().random(0, 1) < 0.5 ? -3 : 3;
  part_type_orientation(t, 0, 360, turn, 0, false);
  part_type_alpha1(t, 0.9);
  return t;
}

// Minimum and maximum are equal for size and life, so the rings of one type are alike. Growth adds
// up over the 22 steps: size 0.1 with growth 0.1 ends near 2.3.
int ring(double size, double growth, int colour_from) {
  const int t = part_type_create();
  part_type_shape(t, PartShape::Circle);
  part_type_size(t, size, size, growth, 0);
  part_type_colour2(t, colour_from, c_white);
  part_type_alpha3(t, 1, 0.7, 0);
  part_type_speed(t, 0, 0, 0, 0);
  part_type_orientation(t, 0, 0, 0, 0, false);
  part_type_blend(t, false);
  part_type_life(t, 22, 22);
  return t;
}

}  // namespace

void part_type_sprite_simple(int part_type, int sprite) {
  part_type_sprite(part_type, sprite, true, true, false);
  const double fps = sprite_get_speed(sprite);
  if (fps <= 0) return;  // a still sprite keeps the type's default life
  // Frames divided by frames per second gives seconds, and 60 steps make a second: 8 frames at 20
  // fps live 24 steps.
  const int life = static_cast<int>(std::lround(60.0 * sprite_get_number(sprite) / fps));
  part_type_life(part_type, life, life);
}

particle_types init_particle_types() {
  particle_types p;
  p.rundustR = sprite_type("spr_fx_rundust");
  p.rundustL = mirrored(sprite_type("spr_fx_rundust"));
  p.jumpdust = sprite_type("spr_fx_jumpdust");
  part_type_alpha3(p.jumpdust, 1, 0.75, 0.05);
  p.dustland = sprite_type("spr_fx_dustland");
  p.dashsmokeR = sprite_type("spr_fx_dashsmoke");
  part_type_alpha3(p.dashsmokeR, 1, 0.7, 0.1);
  p.dashsmokeL = mirrored(sprite_type("spr_fx_dashsmoke"));
  part_type_alpha3(p.dashsmokeL, 1, 0.7, 0.1);
  p.sparkleGreen = sparkle("spr_fx_sparkle_green");
  p.sparkleTinyYellow = sparkle("spr_fx_sparkle_tiny_yellow");
  p.explosion = sprite_type("spr_fx_explosion");
  p.explosion_cyan = sprite_type("spr_fx_explosion_cyan");
  p.explosion_purple = sprite_type("spr_fx_explosion_purple");
  p.explosion_lime = sprite_type("spr_fx_explosion_lime");
  p.explosion_yellow = sprite_type("spr_fx_explosion_yellow");
  p.hitmarker = sprite_type("spr_fx_hitmarker");
  p.smack = sprite_type("spr_fx_smack");
  p.smoke = sprite_type("spr_fx_smoke");
  p.ember = sprite_type("spr_fireball_ember");
  p.ring = ring(0.1, 0.1, c_yellow);
  p.ringthick = ring(0.2, 0.12, c_white);
  return p;
}

particle_systems init_particle_systems() {
  particle_systems s;
  s.part_over = part_system_create_layer("Particles_Over");
  s.part_over_nostun = part_system_create_layer("Particles_Over");
  s.part_behind = part_system_create_layer("Particles_Behind");
  s.part_gui = part_system_create_layer("GUI");
  for (int ps : {s.part_over, s.part_behind, s.part_gui}) part_system_automatic_update(ps, false);
  part_system_automatic_draw(s.part_gui, false);
  return s;
}

void map_particles_count_down(particle_countdowns& map_particles) {
  // The iterator moves on by hand because erase invalidates the current one and returns the next.
  // A count of 3 survives two calls and its type is destroyed in the third; a count of 0 or less
  // goes at the first call.
  for (auto it = map_particles.begin(); it != map_particles.end();) {
    if (--it->second > 0) {
      ++it;
      continue;
    }
    part_type_destroy(it->first);
    it = map_particles.erase(it);
  }
}

void update_particle_systems(const particle_systems& systems) {
  for (int ps : {systems.part_over, systems.part_behind, systems.part_gui}) part_system_update(ps);
}

void clear_particle_systems(const particle_systems& systems) {
  for (int ps : {systems.part_over, systems.part_behind, systems.part_gui}) part_particles_clear(ps);
}
