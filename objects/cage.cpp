/*
 * A zok_cage takes in a falling par_carry and leaves its picture to a zok_cage_anim until the cage
 * opens or its content is gone. The falling thing starts this through cage_try_catch; cages_open
 * ends it by colour. The zok_inside handle decides between full and empty, and col is the colour
 * of the thing held. The cage works out the pulse from the ZOK's fuse and hands it to the anim as
 * a share of its period, while the anim runs its own cycle of hops, landing, eyes opening and eyes
 * closing.
 */
#include "objects/cage.h"

#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/carry.h"
#include "objects/zok.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"
#include "shell/utilities.h"

namespace {

constexpr double kScale = 1.1;
constexpr int kEyesWait = 60, kEyesOpen = 90, kHopWait = 10;

int palette_columns(int pal) { return pal == -4 ? 1 : eng::AssetDB::get().sprite(pal).w; }

// The cage's picture through its palette at `column`.
bool cage_palette(int column) {
  const int pal = sprite_named("pal_zok_cage");
  return pal != -4 && pal_swap(pal, 0, column);
}

void dust(double x, double y, double dir) {
  auto* d = eng::rt().create_layer<fx_dust>(x, y, "Particles_Over");
  auto& r = eng::particles();
  d->hspd = dir * r.random(2, 5) * 0.6;
  const double s = r.random(1.1, 1.3) * 0.9;
  d->image_xscale = d->image_yscale = s;
  d->alpha_factor = 0.6;
  d->grav = -0.0725;
}

}  // namespace

bool cage_try_catch(par_carry& thing) {
  if (thing.landed || thing.tossed || thing.caged) return false;
  const eng::KindId k = eng::kind_id<zok_cage>();
  for (eng::Instance* inst : instance_place_array(thing, thing.x, thing.y, k)) {
    auto* cage = static_cast<zok_cage*>(inst);
    if (cage->zok_inside.get() || cage->y != thing.landY) continue;
    cage->zok_inside = eng::Handle(&thing);
    cage->col = thing.col;
    thing.caged = true;
    // The colour is set before this call because event_cage_catch copies it into the new anim.
    cage->event_cage_catch();
    return true;
  }
  return false;
}

void cages_open(int col) {
  eng::rt().each<zok_cage>([col](zok_cage* c) {
    if (c->col == col && c->zok_inside.get()) c->event_cage_open();
  });
}

// ---------------------------------------------------------------- the cage

void zok_cage::expose(eng::FieldTable<zok_cage>& f) {
  f.add("col", &zok_cage::col).add("flash", &zok_cage::flash).add("flash_time", &zok_cage::flash_time);
}

void zok_cage::on_create() {
  if (sprite_index == -4) sprite_index = sprite_named("spr_zok_cage");
  anim_init(*this);
  event_animend = [this] {
    if (anim_sprite == sprite_named("spr_zok_cage_open")) anim_play(sprite_named("spr_zok_cage_idle"));
  };
}

void zok_cage::on_user(int n) {
  if (n == 0) event_cage_catch();
  else if (n == 1) event_cage_open();
}

void zok_cage::step_flash() {
  const auto* z = dynamic_cast<const zok*>(zok_inside.get());
  if (!z || z->fuse() > z->edge_time) {
    flash = 0;
    return;
  }
  // panicked_ lets the switch to the fast pulse happen once per stay; repeating it would refill
  // flash on each step and hold it at full.
  if (!panicked_ && z->fuse() <= z->omg_time) {
    panicked_ = true;
    flash_time = flash = flash_time_fast;
  }
  // flash counts down in seconds and refills, so 0.35 gives about three pulses a second. Coming
  // from 0 it drops below zero at once, and the first pulse starts at full strength.
  flash -= static_cast<double>(eng::clock().delta_time_us()) / 1e6;
  if (flash < 0) flash = flash_time;
}

// Runs through freezes too: a ZOK's fuse-out scene happens in the cage.
void zok_cage::on_step() {
  anim_logic();
  // A handle that is set but finds nothing means the thing was destroyed inside. Clearing it leads
  // into the empty branch below, which removes the anim.
  if (!zok_inside.none() && !zok_inside.get()) {
    zok_inside.reset();
    col = -1;
  }
  if (zok_inside.none()) {
    if (eng::Instance* a = cage_anim.get()) eng::rt().destroy(a);
    cage_anim.reset();
    panicked_ = false;
    flash_time = 0.35;
  }
  step_flash();
  if (auto* a = dynamic_cast<zok_cage_anim*>(cage_anim.get())) a->flash = flash_time > 0 ? flash / flash_time : 0;
}

void zok_cage::on_draw() {
  if (cage_anim.get() || anim_sprite == -4) return;
  const int pal = sprite_named("pal_zok_cage");
  // The colour-blind column is the last one: a palette 8 wide gives column 7.
  const bool swapped = cage_palette(global.colorblind ? palette_columns(pal) - 1 : 0);
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, kScale, kScale, 0, image_blend, image_alpha);
  if (swapped) eng::shader_reset();
}

void zok_cage::event_cage_catch() {
  auto* a = static_cast<zok_cage_anim*>(eng::rt().create(eng::kind_id<zok_cage_anim>(), x, y, layer));
  a->my_cage = eng::Handle(this);
  a->col = col;
  // Creation has started the wait for the eyes; it is cleared here and land() starts it again.
  // With bounces at 1 this counts as the last hop of a cycle, so the cage lands once and rests.
  a->timer[0] = -1;
  a->bounces = 1;
  a->hop();
  cage_anim = eng::Handle(a);
}

void zok_cage::event_cage_open() {
  if (auto* t = dynamic_cast<par_carry*>(zok_inside.get())) {
    t->caged = false;
    t->vspd = -10;
  }
  zok_inside.reset();
  col = -1;
  if (eng::Instance* a = cage_anim.get()) eng::rt().destroy(a);
  cage_anim.reset();
  anim_play(sprite_named("spr_zok_cage_open"));
}

// ---------------------------------------------------------------- the cage with something inside

void zok_cage_anim::expose(eng::FieldTable<zok_cage_anim>& f) {
  f.add("col", &zok_cage_anim::col).add("bounces", &zok_cage_anim::bounces).add("yoff", &zok_cage_anim::yoff);
  f.add("vspd", &zok_cage_anim::vspd).add("flash", &zok_cage_anim::flash);
}

void zok_cage_anim::on_create() {
  sprite_index = sprite_named("spr_zok_cage_bounce");
  anim_init(*this);
  // The hop plays at 23 frames a second, whatever speed the picture was drawn for.
  if (anim_sprite != -4 && eng::AssetDB::get().sprite(anim_sprite).fps > 0)
    anim_speed = 23.0 / eng::AssetDB::get().sprite(anim_sprite).fps;
  event_animend = [this] {
    if (anim_sprite == sprite_named("spr_zok_cage_bounce")) anim_play(sprite_named("spr_zok_cage_idle"));
  };
  timer_add([this] {
    eyes_sprite = sprite_named("spr_zok_cage_eyes_open");
    eyes_index = 0;
  });
  timer_add([this] {
    eyes_sprite = sprite_named("spr_zok_cage_eyes_close");
    eyes_index = 0;
  });
  timer_add([this] { hop(); });
  timer[0] = kEyesWait;
}

void zok_cage_anim::hop() {
  vspd = -5;
  anim_play(sprite_named("spr_zok_cage_bounce"));
  scale_percent = 0;
}

void zok_cage_anim::land() {
  for (const double dx : {-18.0, -9.0, 0.0, 9.0})
    dust(x + dx, y - 5 + eng::particles().random(0, 6), dx > 0 ? 1 : -1);
  // A full cycle has two hops. The first landing raises bounces to 1 and hops again 2 steps later;
  // the second raises it to 2, sets it back to 0 and lets the eyes open after 60 steps.
  bounces += 1;
  if (bounces < 2) {
    timer[2] = 2;
    anim_play(sprite_named("spr_zok_cage_idle"));
  } else {
    timer[0] = kEyesWait;
    bounces = 0;
    scale_percent = 0;
  }
}

// Opened eyes stay for 90 steps until timer 1 closes them; closed eyes vanish, and the hop follows
// 10 steps later. The picture in between matches neither test and just loops.
void zok_cage_anim::step_eyes() {
  if (eyes_sprite == -4) return;
  const auto& s = eng::AssetDB::get().sprite(eyes_sprite);
  eyes_index += s.fps / 60;
  if (eyes_index < sprite_frames(eyes_sprite)) return;
  eyes_index = 0;
  if (eyes_sprite == sprite_named("spr_zok_cage_eyes_open")) {
    eyes_sprite = sprite_named("spr_zok_cage_eyes");
    timer[1] = kEyesOpen;
  } else if (eyes_sprite == sprite_named("spr_zok_cage_eyes_close")) {
    eyes_sprite = -4;
    timer[2] = kHopWait;
  }
}

// Runs through freezes too, with its cage.
void zok_cage_anim::on_step() {
  anim_logic();
  step_eyes();
  for (int k = 0; k < 3; ++k) timer_logic(k);
  scale_percent = std::min(scale_percent + 0.02, 1.0);
  xscale = use_curve("curve_ease", scale_percent, "bounce", 1.3, 1);
  yscale = use_curve("curve_ease", scale_percent, "bounce", 0.7, 1);
  if (yoff < 0) vspd += grav;
  // With vspd -5 and grav 0.27 a hop rises about 49 pixels and lands on its 39th step. At rest
  // both values are 0 and this test holds too, so `falling` keeps land() from running again on
  // each step.
  if (yoff + vspd >= 0) {
    const bool falling = vspd > 0;
    yoff = vspd = 0;
    if (falling) land();
  }
  yoff += vspd;
}

void zok_cage_anim::on_draw() {
  // Column 0 is the empty cage's, so colour 0 uses column 1.
  const bool swapped = cage_palette(col + 1);
  const bool mirrored = anim_sprite == sprite_named("spr_zok_cage_bounce") && bounces == 1 &&
                        anim_index < sprite_frames(anim_sprite) - 1;
  const double xs = kScale * xscale * (mirrored ? -1 : 1);
  if (anim_sprite != -4) eng::draw_sprite_ext(anim_sprite, anim_index, x, y + yoff, xs, kScale * yscale, 0, eng::c_white, 1);
  if (eyes_sprite != -4)
    eng::draw_sprite_ext(eyes_sprite, eyes_index, x, y + yoff, kScale * xscale, kScale * yscale, 0, eng::c_white, 1);
  if (swapped) eng::shader_reset();
  if (flash != 0 && anim_sprite != -4) {
    eng::shader_set(eng::sha_flash);
    eng::draw_sprite_ext(anim_sprite, anim_index, x, y + yoff, xs, kScale * yscale, 0, eng::c_white, flash * 0.5);
    eng::shader_reset();
  }
}
