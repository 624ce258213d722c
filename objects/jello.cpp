/*
 * Bounces the physics bodies that touch a jello and sends out streams of jellos from a spawner. In
 * a step a jello moves, checks whether it has left the room, settles its on/off state and then
 * looks for bodies at its new place. A bounce plays the animation, runs event_bounce, throws juice
 * and writes the bounce heights onto the body. The spawner works from a timer and gives its jellos
 * their speed, the edge they vanish at and the next state from its list.
 */
#include "objects/jello.h"


#include <algorithm>
#include <optional>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/carry.h"
#include "objects/zok_colours.h"
#include "player/onoff.h"
#include "player/physics.h"
#include "player/solid.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

void jello::expose(eng::FieldTable<jello>& f) {
  f.add("bounce_height", &jello::bounce_height).add("bounce_height_hold", &jello::bounce_height_hold);
  f.add("onoff", &jello::onoff).add("die_outside_room", &jello::die_outside_room);
  f.add("sub_movement", &jello::sub_movement).add("hspd", &jello::hspd).add("vspd", &jello::vspd);
  f.add<path_ref>("mypath", &jello::mypath);
}

void jello::on_create() {
  // Held aside during path_init(), so that a path set beforehand survives whatever that call
  // resets.
  const path_ref path = mypath;
  path_init(false);
  mypath = path;
  path_lock_timer = 0;
  on_path = mypath.id != eng::kNone;
  const int spr = sprite_named("spr_jello");
  // Without its artwork the jello still needs a shape to collide with, so it borrows the terrain
  // box.
  sprite_index = spr != eng::kNone ? spr : terrain_box_mask();
  anim_init(*this);
  // The bounce animation plays through once and gives way to the resting one.
  event_animend = [this] {
    if (anim_sprite == sprite_named("spr_jello_bounce")) anim_play(sprite_named("spr_jello"));
  };
}

void jello::on_step() {
  if (path_lock_frozen(exit_freeze(*this))) return;
  path_follow(*this, hspd, vspd);
  x += hspd;
  y += vspd;
  const double w = eng::rt().room_width();
  // Only the chosen side counts, so a jello that starts beyond the opposite edge is left to drift
  // in. In a room 1920 px wide, a value of 1 destroys it past x 2176.
  if ((die_outside_room == 1 && x > w + 256) || (die_outside_room == -1 && x < -256)) {
    eng::rt().destroy(this);
    return;
  }
  anim_logic();
  if (onoff != eng::kNone) {
    const bool present = global.onoff == onoff;
    // While its state is off the jello has an empty mask, so bodies pass through it. This must
    // come before bounce_movers(), so that a switch counts in the same step.
    mask_index = present ? eng::kNone : terrain_nothing_mask();
    image_alpha = present ? 1 : 0.5;
    // Tinted with the colour the room gives its state.
    const auto& cols = global.onoff_colors;
    // A state outside the list, or a colour without an RGB value, falls back to white, which
    // leaves the sprite untinted.
    const std::optional<int> rgb =
        onoff >= 0 && onoff < static_cast<int>(cols.size()) ? col_to_rgb(cols[static_cast<size_t>(onoff)]) : std::nullopt;
    image_blend = rgb ? *rgb : eng::c_white;
  }
  bounce_movers();
}

void jello::bounce_movers() {
  // The list is gathered once, and a bounce may destroy something in it, hence the alive() tests
  // inside the loop.
  for (eng::Instance* i : instance_place_array(*this, x, y, eng::kind_id<par_physics>())) {
    auto* m = static_cast<par_physics*>(i);
    if (!m->alive() || m->vspd < 0) continue;  // one rising through it is let by
    if (auto* c = dynamic_cast<par_carry*>(m)) {
      // A carried or not yet landed thing is left alone, as is one whose tossY lies below this
      // jello's y. While a player_death exists, no carryable thing bounces.
      if (kind_exists("player_death") || c->carried.get() || !c->landed || y < c->tossY) continue;
      c->tossed = c->thrown = false;
      c->landY = -999;  // it collides as usual from now on
      c->has_gravity = false;
    } else if (!m->has_collision) {
      continue;
    }
    anim_play(sprite_named("spr_jello_bounce"));
    anim_index = 0;
    play_named("snd_jello");
    if (event_bounce) event_bounce(*m);
    // event_bounce may be replaced and may destroy either side: a dead jello ends the whole loop,
    // a dead body just its own turn.
    if (!alive()) return;
    if (!m->alive()) continue;
    juice(*m);
    m->bounce_blocks = bounce_height;
    // An unset hold height takes the plain one, so with the defaults of 2 and -4 both come out as
    // 2.
    m->bounce_blocks_hold = bounce_height_hold != eng::kNone ? bounce_height_hold : bounce_height;
    if (m->event_bounce) m->event_bounce();
  }
}

// Drops of juice thrown up and away from the jello's middle.
void jello::juice(const eng::Instance& who) {
  auto& r = eng::particles();
  // The cast drops the fraction, which gives 6 to 9 drops.
  const int n = static_cast<int>(r.random(6, 10));
  const int spr = sprite_named("spr_jello_juice");
  // Drops spread over the width of the bouncing body, or over 64 px when it has no sprite.
  const double half = std::max(1, who.sprite_index != eng::kNone ? eng::AssetDB::get().sprite(who.sprite_index).w : 64) / 2.0;
  for (int k = 0; k < n; ++k) {
    const double jx = who.x + r.random(-half, half);
    auto* d = eng::rt().create_layer<fx>(jx, y - r.random(64, 72), "Particles_Over");
    d->sprite_index = spr;
    d->hspd = jx < x ? -0.8 : 0.8;
    d->vspd = -r.random(1, 1.5);
    d->grav = 0.08;
    d->destroy = fx::destroy_outside;
    // The juice is the jello's own colour: an on/off jello is tinted with its state's colour.
    d->image_blend = image_blend;
  }
}

void jello::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

// ---------------------------------------------------------------- the spawner

void jellospawner::expose(eng::FieldTable<jellospawner>& f) {
  f.add("hspd", &jellospawner::hspd).add("timer_length", &jellospawner::timer_length);
  f.add("create_multiple", &jellospawner::create_multiple).add("onoff_ind", &jellospawner::onoff_ind);
}

void jellospawner::on_create() {
  visible = false;
  // The callback sets its own slot again, which keeps the stream going. Jellos vanish past the
  // edge they drift towards; with no speed they have no such edge.
  timer_add([this] {
    spawn(x, hspd > 0 ? 1 : hspd < 0 ? -1 : 0);
    timer[0] = timer_length;
  });
  timer[0] = timer_length;
}

jello* jellospawner::spawn(double at_x, int die) {
  auto* j = static_cast<jello*>(eng::rt().create(eng::kind_id<jello>(), at_x, y, layer));
  j->hspd = hspd;
  j->die_outside_room = die;
  j->sub_movement = false;
  if (!onoff.empty()) {
    // The modulo also covers a starting index beyond the list: 3 with two states picks entry 1,
    // and the next jello gets entry 0.
    j->onoff = onoff[static_cast<size_t>(onoff_ind) % onoff.size()];
    onoff_ind = (onoff_ind + 1) % static_cast<int>(onoff.size());
  }
  return j;
}

void jellospawner::on_step() {
  // Frozen steps count for neither the timer nor the filling, which happens on the second unfrozen
  // step. At a speed of 4 and a timer of 150 the five jellos stand 600 px apart.
  if (exit_freeze(*this)) return;
  // Pre-filled: where the stream would already have put five of them.
  if (steps++ == 1 && create_multiple)
    for (int i = 0; i < 5; ++i) spawn(x + i * hspd * timer_length, 1);
  timer_logic(0);
}

void register_jello_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<jello, eng::Instance>("jello");
  k.add<jellospawner, eng::Instance>("jellospawner");
}
