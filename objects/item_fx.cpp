/*
 * Puts on short shows of sparkles, puffs and twinkles, either as particles on the shared over-play
 * system or as fx instances. The particle helpers do nothing when that system is gone, and smoke
 * and ring are both sent through item_puff().
 */
#include "objects/item_fx.h"

#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

namespace {

constexpr int kSparkleLife = 25;
constexpr int kTypeLife = 120;

}  // namespace

double item_dsin(double deg) { return std::sin(deg * std::numbers::pi / 180); }

void item_sparkle_burst(double x, double y, int count, std::string_view sprite) {
  const int ps = global.part_over;
  if (!eng::part_system_exists(ps) || count <= 0) return;
  const int spr = sprite_named(sprite);
  const double start = eng::particles().random(0, 360);
  for (int i = 0; i < count; ++i) {
    const int t = eng::part_type_create();
    if (spr != -4) eng::part_type_sprite(t, spr, true, true, false);
    // With 8 sparkles and a start of 10 degrees, the directions are 10, 55, 100 and so on up to
    // 325.
    const double dir = start + 360.0 / count * i;
    eng::part_type_direction(t, dir, dir, 0, 0.5);
    // Losing 0.12 a step from a speed of 3, a sparkle comes to rest after 25 steps, just as its
    // life ends.
    eng::part_type_speed(t, 3, 3, -0.12, 0);
    eng::part_type_life(t, kSparkleLife, kSparkleLife);
    eng::part_type_alpha2(t, 1, 0.6);
    // Noted for removal with a count far above the sparkle's 25, so that the type outlasts the
    // particle that uses it.
    global.map_particles[t] = kTypeLife;
    eng::part_particles_create(ps, x, y, t, 1);
  }
}

void item_puff(double x, double y, int type) {
  if (eng::part_system_exists(global.part_over) && type >= 0) eng::part_particles_create(global.part_over, x, y, type, 1);
}

void item_smoke(double x, double y) { item_puff(x, y, global.particles.smoke); }
void item_ring(double x, double y) { item_puff(x, y, global.particles.ring); }

void item_twinkle(double x, double y, double radius, std::string_view sprite) {
  const double a = eng::particles().random(0, 360);
  const double r = eng::particles().random(0, radius);
  // The distance is drawn evenly, so twinkles gather towards the middle. The sine is subtracted
  // because y grows downwards.
  auto* f = eng::rt().create_layer<fx>(x + std::cos(a * std::numbers::pi / 180) * r,
                                       y - std::sin(a * std::numbers::pi / 180) * r, "Particles_Over");
  f->sprite_index = sprite_named(sprite);
}

double item_sparkle_wait() { return std::floor(eng::particles().random(10, 16)); }
