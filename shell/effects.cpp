/*
 * Runs short-lived effects from creation to removal. Creation starts the animation and sets
 * starting values; the creator then overwrites fields, so the steps and draws of fx and its dust
 * first look for a sprite that was changed from outside. A freeze holds the motion and fading;
 * otherwise a step moves and fades the instance and asks the runtime to destroy it when it is
 * done. The dust shares the sprite hand-over with fx but has its own fade, while the ring is a
 * separate kind that follows an instance by id.
 */
#include "shell/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/assets.h"
#include "engine/core/kind.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "round/freeze.h"
#include "objects/by_name.h"
#include "shell/blood.h"
#include "shell/render_helpers.h"
#include "shell/utilities.h"

namespace {

// The first of the names that the built art has.
int first_sprite(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (const int s = sprite_named(n); s != eng::kNone) return s;
  return eng::kNone;
}

double dsin(double deg) { return std::sin(deg * std::numbers::pi / 180); }
double dcos(double deg) { return std::cos(deg * std::numbers::pi / 180); }

// Judges the position alone, not the sprite's size. The margin itself still counts as inside: in a
// room 640 wide, x = 740 stays and x = 741 is out.
bool far_outside_room(double x, double y) {
  const eng::Runtime& rt = eng::rt();
  return x < -100 || x > rt.room_width() + 100 || y < -100 || y > rt.room_height() + 100;
}

}  // namespace

// ---------------------------------------------------------------- fx

void fx::expose(eng::FieldTable<fx>& f) {
  f.add("image_alpha_to", &fx::image_alpha_to)
      .add("image_alpha_spd", &fx::image_alpha_spd)
      .add("destroy", &fx::destroy)
      .add("rotate_spd", &fx::rotate_spd)
      .add("hspd", &fx::hspd)
      .add("vspd", &fx::vspd)
      .add("grav", &fx::grav)
      .add("xscale_add", &fx::xscale_add)
      .add("yscale_add", &fx::yscale_add)
      .add("pal_sprite", &fx::pal_sprite)
      .add("pal_sub", &fx::pal_sub)
      .add("pal_ind", &fx::pal_ind)
      .add("bm", &fx::bm)
      .add<int>("anim_sprite", &fx::anim_sprite)
      .add<double>("anim_index", &fx::anim_index)
      .add<double>("anim_speed", &fx::anim_speed);
}

void fx::on_create() {
  anim_init(*this);
  // Reads `destroy` when the animation ends, not now, so a creator may still choose another ending
  // after creation.
  event_animend = [this] {
    if (destroy == destroy_animend) eng::rt().destroy(this);
  };
  show_animation();
}

// Compares the sprite fields with what show_animation last wrote; a difference means they were set
// from outside. A new sprite brings its frame along, a new frame alone keeps anim_sprite, and with
// no difference the animation fields stand.
void fx::take_creator_sprite() {
  if (sprite_index != shown_sprite_) {
    anim_sprite = sprite_index;
    anim_index = image_index;
  } else if (image_index != shown_index_) {
    anim_index = image_index;
  }
}

// Writes the shown pair together with the sprite fields; otherwise the next take_creator_sprite
// would mistake the animation's own progress for a creator's change.
void fx::show_animation() {
  sprite_index = anim_sprite;
  image_index = anim_index;
  shown_sprite_ = anim_sprite;
  shown_index_ = anim_index;
}

void fx::on_step() {
  take_creator_sprite();
  if (exit_freeze(*this)) return;
  anim_logic();
  // anim_logic can fire event_animend, which may just have destroyed this instance.
  if (!alive()) return;
  show_animation();
  image_angle = image_angle + rotate_spd;
  // The position uses the speed from before gravity: with vspd 0 and grav 1, y moves by 0, 1, then
  // 2.
  x += hspd;
  y += vspd;
  vspd += grav;
  image_xscale = image_xscale + xscale_add;
  image_yscale = image_yscale + yscale_add;
  image_alpha = approach(image_alpha, image_alpha_to, image_alpha_spd);
  // Sums of steps like 0.025 miss the target by a rounding error; that counts as arrived.
  if (std::abs(image_alpha - image_alpha_to) < 1e-9) image_alpha = image_alpha_to;
  // With destroy_alpha, an alpha that already equals its target ends the effect on its first
  // unfrozen step, so a fade needs a different image_alpha_to.
  if ((destroy == destroy_alpha && image_alpha == image_alpha_to) ||
      (destroy == destroy_outside && far_outside_room(x, y)))
    eng::rt().destroy(this);
}

void fx::on_draw() {
  take_creator_sprite();
  if (bm == 1) eng::gpu_set_blendmode(eng::bm_add);
  // The result is kept so that the shader is reset only after a swap that took hold.
  const bool palette = pal_sprite != -4 && pal_swap(pal_sprite, static_cast<int>(pal_sub), static_cast<int>(pal_ind));
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                       image_alpha);
  if (bm == 1) eng::gpu_set_blendmode(eng::bm_normal);
  if (palette) eng::shader_reset();
}

// ---------------------------------------------------------------- fx_dust

void fx_dust::expose(eng::FieldTable<fx_dust>& f) { f.add("alpha_factor", &fx_dust::alpha_factor); }

void fx_dust::on_create() {
  // Must come before fx::on_create, which records the sprite as shown. A sprite that is already
  // set stays.
  if (sprite_index == eng::kNone) sprite_index = first_sprite({"spr_fx_dust", "spr_fx_smoke"});
  fx::on_create();
  anim_speed = 0;
  image_angle = static_cast<double>(eng::rng().irandom(360));
  // Drawing caps the alpha at 1, so the puff stays solid for four steps before it thins: 1.69,
  // 1.43, 1.21, 1.02, 0.87.
  image_alpha = 2;
  grav = -0.2;
}

// Replaces the step of fx without calling anim_logic or reading `destroy`; the fade alone ends the
// dust.
void fx_dust::on_step() {
  take_creator_sprite();
  if (exit_freeze(*this)) return;
  // Keeps 5.5/6.5 of the alpha per step, which nears 0 without landing on it, hence the cut-off at
  // 0.05. From 2 that comes on the 23rd step.
  image_alpha += (0 - image_alpha) / 6.5;
  if (image_alpha <= 0.05) {
    eng::rt().destroy(this);
    return;
  }
  x += hspd;
  y += vspd;
  // Limits the rise to 2 px per step; a creator's vspd of -5 lasts for one step only.
  vspd = std::max(vspd + grav, -2.0);
  image_angle = image_angle - hspd * 0.5;
  show_animation();
}

void fx_dust::on_draw() {
  take_creator_sprite();
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                       std::min(image_alpha, 1.0) * alpha_factor);
}

// ---------------------------------------------------------------- fx_hp

void fx_hp::expose(eng::FieldTable<fx_hp>& f) {
  f.add("burst_alpha", &fx_hp::burst_alpha)
      .add("radius", &fx_hp::radius)
      .add("scale", &fx_hp::scale)
      .add("follow", &fx_hp::follow);
}

void fx_hp::on_create() {
  sprite_index = first_sprite({"spr_fx_hp", "spr_fx_starflash"});
  anim_init(*this);
  image_angle = 0;
}

// A freeze stops the burst but not the following. Once the followed instance is gone, the ring
// stays where it last was.
void fx_hp::on_step() {
  if (!exit_freeze(*this)) {
    anim_logic();
    radius += 4.5;
    // From 1 this leaves 28 visible steps, the last with a radius of 126; the 29th destroys the
    // ring.
    burst_alpha -= 0.035;
    if (burst_alpha <= 0) {
      eng::rt().destroy(this);
      return;
    }
    image_angle = image_angle - 4.5;
    scale = approach(scale, 1, 0.03);
  }
  if (const eng::Instance* f = eng::find_instance(follow)) {
    x = f->x;
    y = f->y - 40;
  }
}

void fx_hp::on_draw() {
  eng::gpu_set_blendmode(eng::bm_add);
  for (int i = 0; i < 6; ++i) {
    // Angle 0 lies straight below the centre, as y grows downward, and 90 to its right.
    const double a = image_angle + 60.0 * i;
    eng::draw_sprite_ext(anim_sprite, anim_index, x + dsin(a) * radius, y + dcos(a) * radius, scale, scale, 0,
                         eng::c_white, burst_alpha);
  }
  eng::gpu_set_blendmode(eng::bm_normal);
}

void register_effect_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<fx, eng::Instance>("fx");
  r.add<fx_dust, fx>("fx_dust");
  r.add<player_aframe, fx>("player_aframe");
  r.add<fx_hp, eng::Instance>("fx_hp");
  register_blood_kinds();
}
