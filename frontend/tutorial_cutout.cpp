/*
 * Runs a falling target that a player's spin or slide breaks, and ends the round with the last
 * one. Each step applies physics first, then tests for a hit at the new position. A hit goes to
 * shatter, which throws the shards and effects, destroys the instance and finally has event_break
 * count those left.
 */
#include "frontend/tutorial_cutout.h"

#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "frontend/tutorial_signs.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

namespace {

struct shard_offset {
  double x, y;
};
// Shard positions from the sprite's top left corner; the index is also the image of the shards
// sprite.
constexpr shard_offset kShards[9] = {{39, 144}, {140, 139}, {117, 69}, {163, 58}, {150, 80},
                                     {80, 99},  {40, 40},   {60, 50},  {20, 70}};

}  // namespace

void cutout_wizard::on_create() {
  par_physics::on_create();
  // Moves it to the Instances layer whatever layer it was created on; without such a layer it
  // stays where it is.
  if (const eng::Layer* l = eng::rt().layer("Instances")) {
    layer = l->id;
    depth = l->depth;
  }
  sprite_index = sprite_named("spr_cutout_wizard");
  // A hard landing bounces it back a little; a soft one stops it.
  event_floor = [this] { vspd = vspd >= 2 ? -vspd * 0.2 : 0; };
}

void cutout_wizard::on_step() {
  if (exit_freeze(*this)) return;
  physics_apply();
  // Physics may have ended this instance, and a dead one must not shatter.
  if (!alive()) return;
  // A player touching it with a live spin or slide (or while invincible) breaks it; either player:
  // in co-op the two are equals.
  par_player* by = nullptr;
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    const bool hitting = p->coyote_spin > 0 || p->coyote_slide > 0 || global.invincible;
    // The first player found is kept, and breaking waits until the loop is over, so nothing is
    // destroyed while the players are being walked.
    if (!by && hitting && eng::place_meeting(*this, x, y, *p)) by = p;
  });
  if (by) shatter(*by);
}

void cutout_wizard::shatter(const eng::Instance& by) {
  const int shards = sprite_named("spr_cutout_wizard_shards");
  const double left = x - eng::sprite_get_xoffset(sprite_index) * image_xscale;
  const double top = y - eng::sprite_get_yoffset(sprite_index) * image_yscale;
  auto& r = eng::particles();
  for (int i = 0; i < 9; ++i) {
    const double sx = left + (shards != eng::kNone ? eng::sprite_get_xoffset(shards) : 0) + kShards[i].x * image_xscale;
    const double sy = top + (shards != eng::kNone ? eng::sprite_get_yoffset(shards) : 0) + kShards[i].y;
    auto* s = eng::rt().create_layer<fx>(sx, sy, "Particles_Over");
    s->sprite_index = shards;
    s->image_index = i;
    // Each shard holds its own still image instead of playing through all nine.
    s->anim_speed = 0;
    s->vspd = -12;
    s->grav = 0.8;
    // Shards from 80 rightwards fly right, the others left: the one at 39 gets -2, the one at 140
    // gets 2.
    s->hspd = kShards[i].x >= 80 ? 2 : -2;
    s->rotate_spd = r.random(0, 1) < 0.5 ? -4 : 4;
    s->image_xscale = image_xscale;
    s->destroy = fx::destroy_outside;
  }
  play_named("snd_break", 0.5);
  // Points from the player towards the cut-out: with the player at 100 and the cut-out at 200 the
  // hit mark appears at 130.
  const double d = by.x > x ? -1 : 1;
  if (global.part_over >= 0 && global.particles.hitmarker >= 0)
    eng::part_particles_create(global.part_over, by.x + 30 * d, by.y - 44, global.particles.hitmarker, 1);
  screen_shake(10, 10);
  eng::rt().destroy(this);
  event_break();
}

void cutout_wizard::event_break() {
  // The one breaking is already gone from the count.
  const eng::KindId me = eng::kind_id<cutout_wizard>();
  int left = 0;
  // If two break in the same step, the first still counts the second, and the second finds none
  // alive and wins the round.
  eng::rt().each(me, [&](eng::Instance* i) { left += i != this && i->alive(); });
  if (left > 0) return;
  hide_every_sign();
  if (controller* c = eng::rt().first<controller>()) c->event_round_won();
}

void cutout_wizard::on_cleanup() {
  list_ignore.clear();
  par_physics::on_cleanup();
}

void register_tutorial_cutout_kinds() {
  eng::KindRegistry::get().add<cutout_wizard, par_physics>("cutout_wizard");
}
