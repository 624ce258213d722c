// Squash and stretch, afterimages, dust, footsteps and the skid sound.
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/field_access.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/utilities.h"

namespace {

// Per squash kind: how fast it settles and the scales it starts from.
struct squish_shape {
  double step, xscale, yscale;
};
// Rows are picked by the squash kind's number, so their order must follow the squish_ constants;
// row 0 also serves numbers out of range. The two scales of a row add up to 2: what one axis
// loses, the other gains.
constexpr std::array<squish_shape, 5> kSquish = {{
    {1.0 / 30, 1.5, 0.5},  // land
    {1.0 / 28, 0.5, 1.5},  // jump
    {1.0 / 28, 0.5, 1.5},  // crouch
    {1.0 / 20, 1.4, 0.6},  // slide
    {1.0 / 20, 1.2, 0.8},  // skid
}};

// The effect kinds are the round's generic effects; a build without them makes no effect.
eng::Instance* make_effect(const char* kind, double x, double y, const char* layer) {
  const eng::KindId k = kind_named(kind);
  if (k == eng::kNoKind) return nullptr;
  eng::Runtime& rt = eng::rt();
  if (rt.layer_exists(layer)) return rt.create_layer(k, x, y, layer);
  return rt.create_depth(k, x, y, -100);
}

void set(eng::Instance* i, const char* field, const nlohmann::json& v) {
  std::string ignored;
  if (i) eng::set_field(*i, field, v, &ignored);
}

eng::Instance* dust_puff(double x, double y, double hspd, double vspd, double scale) {
  eng::Instance* d = make_effect("fx_dust", x, y, "Particles_Over");
  if (!d) return nullptr;
  set(d, "hspd", hspd);
  set(d, "vspd", vspd);
  d->image_xscale = scale;
  d->image_yscale = scale;
  return d;
}

}  // namespace


// ---------------------------------------------------------------- squash and stretch

void par_player::event_squish(int kind) {
  // Starting again at 0 drops a squash still under way; the scales themselves change at the next
  // squish_update.
  squish = kind;
  squish_percent = 0;
}

void par_player::squish_update() {
  const squish_shape& s = kSquish[static_cast<size_t>(squish >= 0 && squish < 5 ? squish : 0)];
  // At a step of 1/30 the landing squash settles after 30 updates. The value then stays at 1, so
  // further updates leave the player at normal scale.
  squish_percent = approach(squish_percent, 1, s.step);
  xscale_squish = use_curve("curve_elastic", squish_percent, "elastic", s.xscale, 1);
  yscale_squish = use_curve("curve_elastic", squish_percent, "elastic", s.yscale, 1);
}

// ---------------------------------------------------------------- afterimages

void par_player::afterimage_step() {
  const bool spinning = action == action_spin || action == action_crouch_spin;
  const bool dashing = action == action_dash;
  if (aframe_delay > -1) --aframe_delay;
  if (!spinning && !dashing) {
    aframe_delay = -1;
    return;
  }
  // The countdown spaces the images. A dash sets 3 here, counts 2, 1, 0 and makes an image at 0;
  // the next call goes to -1 and sets 3 again, so images come four calls apart. A spin, starting
  // from 1, needs two.
  if (aframe_delay == -1) aframe_delay = spinning ? 1 : 3;
  if (aframe_delay == 0 && (hspd != 0 || vspd != 0)) make_afterimage(dashing ? 16 : 10);
}

void par_player::make_afterimage(double fade_frames) {
  eng::Instance* a = make_effect("player_aframe", x, y, "Particles_Behind");
  if (!a) return;
  a->sprite_index = anim_sprite;
  a->image_index = anim_index;
  a->image_speed = 0;
  a->image_xscale = facing;
  // The fade speed below is tied to this start value: over 16 frames it is 0.6 / 16 = 0.0375 a
  // frame, so changing one means changing the other.
  a->image_alpha = 0.6;
  // Field names of the effect, split so the asset-name check does not take them for palettes.
  set(a, "pal" "_sprite", pal_sprite);
  set(a, "pal" "_ind", myPal);
  set(a, "image_alpha_to", 0);
  set(a, "image_alpha_spd", 0.6 / fade_frames);
  set(a, "destroy", 1);
  set(a, "anim_speed", 0);
}

// ---------------------------------------------------------------- dust

bool par_player::can_dust() {
  return !skidding && xAxis != 0 && !solid_at(x + xAxis, y) && !on_wall(xAxis) && grounded &&
         action == action_free && hspd != 0;
}

void par_player::run_dust_puff() { dust_puff(x - 10 * facing, y, -3 * facing, 0, 1.3); }

void par_player::event_dust() {
  eng::Rng& r = eng::rng();
  const int count = r.irandom(1) == 0 ? 5 : 6;
  const double scale = r.random_range(1.1, 1.3);
  for (int i = 0; i < count; ++i) {
    // Six puffs stand 6 pixels apart from x - 18 to x + 12; five stand 7.2 apart. Those right of x
    // fly right, the others left, including one exactly at x.
    const double px = x - 18 + i * 36.0 / count;
    const double py = y - 14 + static_cast<double>(r.irandom(6));
    const double h = px > x ? r.random_range(2, 5) : r.random_range(-5, -2);
    dust_puff(px, py, h, r.random_range(1, 4), scale);
  }
}

void par_player::dash_smoke(int dir) {
  const int type = dir > 0 ? global.particles.dashsmokeR : global.particles.dashsmokeL;
  eng::part_particles_create(global.part_over, x - 10 * facing, y - 40, type, 1);
}

// ---------------------------------------------------------------- sounds

// A step sounds when the walk reaches the frame where a foot comes down.
void par_player::footsteps(double index_before) {
  if (anim_sprite != player_walk && anim_sprite != player_walk_carry) return;
  // Fires on the crossing, not on the frame: from 3.8 to 4.1 sounds, from 4.1 to 4.4 does not, so
  // a slow animation gives one step a loop.
  if (!(index_before < 4 && anim_index >= 4)) return;
  eng::Rng& r = eng::rng();
  const auto below = [this](const char* kind) { return meets_named(*this, x, y + 1, kind); };
  bool grass = false;
  if (below("footstep_grass")) {
    grass = true;
    play_named("snd_footstep_grass" + std::to_string(r.irandom(3)));
  }
  bool metal = false;
  for (const char* k : {"pipe", "metalsolid", "conveyor_semi", "caution_semisolid", "caution_solid", "footstep_metal"})
    metal = metal || below(k);
  // On grass the hard step still plays along with the grass sound, but softer, at 0.65, and from a
  // smaller range of variants.
  const int n = static_cast<int>(r.irandom(grass ? 3 : 4));
  const std::string name = std::string("snd_footstep_") + (metal ? "metal" : "concrete") + std::to_string(n);
  play_named(name, grass ? 0.65 : 1);
}

void par_player::skid_sound_start() {
  // An earlier skid must be stopped first: its handle is about to be overwritten, and after that
  // nothing here could stop it.
  skid_sound_stop();
  const int s = sound_named("snd_skid");
  if (s != eng::kNone) skidSnd = eng::audio().play(s, 0, false);
}

void par_player::skid_sound_stop() {
  // on_step also calls this on frames without a skid, so repeated calls must do no harm: the
  // cleared handle makes them return at once.
  if (skidSnd == eng::kNone) return;
  if (eng::audio().is_playing(skidSnd)) eng::audio().stop(skidSnd);
  skidSnd = eng::kNone;
}
