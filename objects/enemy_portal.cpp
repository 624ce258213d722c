/*
 * Runs the portal an enemy arrives through: it fades and scales in, flashes and shakes, then
 * bursts into stars and leaves the enemy. on_create arms two timer slots, 0 for the burst and 1
 * for the flashes, and on_step counts both, so a freeze holds up the arrival. The enemy is only a
 * name until the burst, which creates it and hands over facing and path before the portal destroys
 * itself.
 */
#include "objects/enemy_portal.h"

#include "engine/core/field_access.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/enemy.h"
#include "round/freeze.h"
#include "round/make_named.h"
#include "shell/game_globals.h"
#include "shell/particles.h"
#include "shell/utilities.h"

void grodiespawn::on_create() {
  image_alpha = 0.3;
  sprite_index = sprite_named("spr_grodiespawn");
  anim_init(*this);
  event_animend = [this] { anim_index = 0; };
  timer_add([this] { burst(); });
  timer_add([this] { flash(); });
  timer[0] = kLife;
  timer[1] = kFirstFlash;
}

void grodiespawn::on_begin_step() { yoff = enemy == "ritz" ? 48 : 0; }

void grodiespawn::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
  // The burst in slot 0 destroys the portal; without this check the flash slot would still run.
  if (!alive()) return;
  timer_logic(1);
  image_alpha = approach(image_alpha, 1, 0.08);
  flash_alpha = approach(flash_alpha, 0, 0.08);
  anim_logic();
  shake = approach(shake, 0, 0.25);
  percent_scale = approach(percent_scale, 1, 0.03);
  xscale = yscale = use_curve("curve_ease", percent_scale, "bounce", 0, 1);
  auto& r = eng::rng();
  // Cut to whole pixels: a shake of 3.75 moves the portal at most 3 either way, and below 1 it no
  // longer moves.
  const int s = static_cast<int>(shake);
  xshake = static_cast<double>(r.irandom_range(-s, s));
  yshake = static_cast<double>(r.irandom_range(-s, s));
}

// The flashes come 60, 50, 40 ... steps before the end, each shaking harder.
void grodiespawn::flash() {
  flash_alpha = 0.8;
  // With 60 steps left this gives 8 - 4 = 4, with 30 left 8 - 2 = 6.
  shake = 8 - 4 * timer[0] / 60;
  if (visible) timer[1] = 10;
}

void grodiespawn::burst() {
  const int star = sprite_named("spr_fx_starflash");
  const double start = eng::rng().random(360);
  for (int i = 0; i < star_count; ++i) {
    // Direction belongs to the particle type, so each star needs a type of its own. A speed of 12
    // losing 0.55 a step is nearly used up when the 22 steps of life end.
    const int t = eng::part_type_create();
    part_type_sprite_simple(t, star);
    const double dir = start + 360.0 * i / star_count;
    eng::part_type_direction(t, dir, dir, 0, 0);
    eng::part_type_speed(t, 12, 12, -0.55, 0);
    eng::part_type_life(t, 22, 22);
    eng::part_particles_create(global.part_over, x, y - 44, t, 1);
    global.map_particles[t] = 120;
  }
  eng::Instance* made = create_by_name(enemy, x, y, "Instances", "grodiespawn");
  // A null result or one that is no par_enemy fails the cast and gets no facing or path; the
  // portal goes either way.
  if (auto* e = dynamic_cast<par_enemy*>(made)) {
    e->facing = facing;
    e->mypath = mypath;
    e->path_pos = path_pos;
  }
  visible = false;
  eng::rt().destroy(this);
}

void grodiespawn::on_draw() {
  if (anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x + xshake + xoff, y + yshake + yoff - 50, xscale, yscale, 0,
                       eng::c_white, image_alpha);
}

void grodiespawn::expose(eng::FieldTable<grodiespawn>& f) {
  f.add("enemy", &grodiespawn::enemy).add("facing", &grodiespawn::facing).add("mypath", &grodiespawn::mypath);
  f.add("path_pos", &grodiespawn::path_pos).add("xscale", &grodiespawn::xscale).add("yscale", &grodiespawn::yscale);
  f.add("percent_scale", &grodiespawn::percent_scale).add("flash_alpha", &grodiespawn::flash_alpha);
  f.add("shake", &grodiespawn::shake).add("xshake", &grodiespawn::xshake).add("yshake", &grodiespawn::yshake);
  f.add("star_count", &grodiespawn::star_count).add("xoff", &grodiespawn::xoff).add("yoff", &grodiespawn::yoff);
  f.add<int>("anim_sprite", &grodiespawn::anim_sprite).add<double>("anim_index", &grodiespawn::anim_index);
}
