// The Wizard's fireball, which crosses the room trailing embers, and his knife, announced by a
// beeping marker pinned to the top of the view and dropped 70 steps later.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr int kKnifeDelay = 70;
constexpr double kKnifeScale = 1.2;

// Zero gives 0, so a fireball without horizontal speed keeps its embers centred on x.
double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The marker's shake is decoration: its own source, so drawing never moves the game's sequence.
eng::Rng& shake_rng() {
  static eng::Rng r(4133);
  return r;
}
}  // namespace

// ---------------------------------------------------------------- fireball

void fireball::on_create() {
  sprite_index = sprite_named("spr_fireball");
  anim_init(*this);
  stepper_init();
}

void fireball::on_step() {
  // At zero speed the last facing is kept, as a scale of 0 would make the sprite vanish.
  if (hspd != 0) image_xscale = sign(hspd);
  if (exit_freeze(*this)) return;
  pixel_step(*this);
  // Only the edge it is heading for counts, so a fireball may start far outside the other side and
  // fly in. Moving right in a room 960 wide, it goes once x passes 992.
  if ((hspd < 0 && x < -32) || (hspd > 0 && x > eng::rt().room_width() + 32)) {
    eng::rt().destroy(this);
    return;
  }
  anim_logic();
  if (global.part_over >= 0 && global.particles.ember >= 0) {
    // One or two embers a step, 32 pixels behind the centre as seen from the direction of flight.
    const int n = 1 + static_cast<int>(eng::rng().irandom(1));
    for (int i = 0; i < n; ++i)
      eng::part_particles_create(global.part_over, x - 32 * sign(hspd), y + eng::rng().random_range(-30, 30),
                                 global.particles.ember, 1);
  }
  // Runs from 1.5 down to about 0 in 15 steps, then starts over. The small threshold is there
  // because repeated subtraction of 0.1 need not land exactly on 0.
  hey_scale -= 0.1;
  if (hey_scale <= 1e-9) hey_scale = 1.5;
}

void fireball::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, 1, 0, image_blend, image_alpha);
}

void fireball::expose(eng::FieldTable<fireball>& f) {
  f.add<bool>("zapped_player", &fireball::zapped_player);
  f.add("hey_scale", &fireball::hey_scale);
  expose_stepper_fields(f);
}

// ---------------------------------------------------------------- the knife's marker

void knife_indicator::on_create() {
  sprite_index = sprite_named("spr_knife_indicator");
  anim_init(*this);
  const int beep = sound_named("snd_knife_beep");
  if (beep != eng::kNone) {
    // Stops a beep still sounding from an earlier marker, so that two don't overlap.
    eng::audio().stop(beep);
    beep_snd = eng::audio().play(beep, 0, true);
  }
  // The knife takes over the marker's x but starts at y -64 in the room, wherever the view is.
  timer_add([this] {
    eng::rt().create_layer(eng::kind_id<knife>(), x, -64, "Instances_Over");
    eng::rt().destroy(this);
  });
  timer[0] = kKnifeDelay;
}

void knife_indicator::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
  // The timer may just have destroyed this marker.
  if (!alive()) return;
  anim_logic();
  time += kPi / 10;
}

// Runs after the step events and has no freeze check of its own, so the marker keeps its place 32
// pixels below the view's top even while its countdown is held.
void knife_indicator::on_end_step() { y = eng::camera_get_view_y(eng::view_camera(0)) + 32; }

void knife_indicator::on_draw() {
  const double jx = static_cast<double>(shake_rng().irandom_range(-1, 1));
  const double jy = static_cast<double>(shake_rng().irandom_range(-1, 1));
  // The scale swings between 1.0 and 1.4. As time grows by pi / 10 a step, one swing takes a
  // little over six steps.
  const double s = 1.2 + 0.2 * std::sin(kPi * time);
  eng::draw_sprite_ext(anim_sprite, anim_index, x + jx, y + jy, s, s, 0, image_blend, image_alpha);
}

// Reached however the marker ends, so the beep can't outlast it; clearing the handle keeps a
// second call from stopping anything.
void knife_indicator::on_cleanup() {
  if (beep_snd != eng::kNone) eng::audio().stop(beep_snd);
  beep_snd = eng::kNone;
}

void knife_indicator::expose(eng::FieldTable<knife_indicator>& f) { f.add("time", &knife_indicator::time); }

// ---------------------------------------------------------------- the knife

void knife::on_create() {
  sprite_index = sprite_named("spr_knife");
  image_xscale = kKnifeScale;
  image_yscale = kKnifeScale;
  restart_named("snd_knife_swish");
  // Rearms itself and leaves a still copy of the knife every 3 steps, which fades from 0.6 to
  // nothing and is then removed. At the default speed the copies are 84 pixels apart.
  timer_add([this] {
    timer[0] = 3;
    auto* ghost = static_cast<fx*>(eng::rt().create_layer(eng::kind_id<fx>(), x, y, "Particles_Behind"));
    ghost->sprite_index = sprite_index;
    ghost->image_index = image_index;
    ghost->image_speed = 0;
    ghost->image_xscale = kKnifeScale;
    ghost->image_yscale = kKnifeScale;
    ghost->image_alpha = 0.6;
    ghost->image_alpha_to = 0;
    ghost->destroy = fx::destroy_alpha;
    ghost->bm = 1;
  });
  timer[0] = 3;
}

void knife::on_step() {
  // While a player_death exists the knife hangs in the air and leaves no copies.
  if (exit_freeze(*this) || kind_exists("player_death")) return;
  // The timer comes before the move, so a copy stays at the place the knife is just leaving.
  timer_logic(0);
  y += vspd;
  if (y > eng::rt().room_height() + 192) eng::rt().destroy(this);
}

void knife::on_draw() {
  eng::draw_sprite_ext(sprite_index, image_index, x, y, kKnifeScale, kKnifeScale, 0, image_blend, image_alpha);
}

void knife::expose(eng::FieldTable<knife>& f) { f.add("vspd", &knife::vspd); }
