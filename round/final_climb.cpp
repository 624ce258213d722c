/*
 * Drives the scenery of the climb, most of it by comparing positions with the top edge of view 0,
 * which falls in y as the camera rises. cam_slow halts and restarts the camera through the
 * controller's cam_go and switches the lava's rise. tower_wall and wiz_glass look for overlapping
 * explosion_radius instances, and a broken wall is what lets a waiting cam_slow release the
 * camera. final_explosion and prompt_final wait for the view to reach them. All but the walls stop
 * during a freeze.
 */
#include "round/final_climb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/collectable.h"
#include "objects/explosion.h"
#include "objects/hazards.h"
#include "objects/zok.h"
#include "player/onoff.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/round_objects.h"
#include "shell/effects.h"
#include "shell/glyphs.h"
#include "shell/mixer.h"
#include "shell/utilities.h"

namespace {

double view_top() { return eng::camera_get_view_y(eng::view_camera(0)); }

// Null when the kind is not registered or no controller exists, so callers test the result.
controller* the_controller() {
  return eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>();
}

void every_lava(bool rise) {
  eng::rt().each<lava>([&](lava* l) { l->rise = rise; });
}

// The bottom edge of any wall still standing at or below the view's top edge.
bool wall_in_view(double top) {
  bool found = false;
  eng::rt().each<tower_wall>([&](tower_wall* w) {
    // y grows downward: with the top at 500, a wall ending at 480 is already above the view and
    // ignored, while one ending at 500 counts.
    if (eng::bbox_bottom(*w) >= top) found = true;
  });
  return found;
}

}  // namespace

int random_explosion_sprite() {
  static const char* const sprites[] = {"spr_fx_explosion", "spr_fx_explosion_cyan", "spr_fx_explosion_purple",
                                        "spr_fx_explosion_lime", "spr_fx_explosion_yellow"};
  // 4 is the last index of the five names, so it has to change along with the array.
  return sprite_named(sprites[eng::rng().irandom(4)]);
}

// ---- cam_slow ----------------------------------------------------------------------------------

void cam_slow::on_create() {
  mask_index = cell_mask_sprite();
  visible = false;
  // Moved down after placement, so the rising view reaches the marker 128 px sooner.
  y = y + 128;
  timer_ready = timer_add([this] { ready = true; });
  timer_release = timer_add([this] { release(); });
  timer[static_cast<size_t>(timer_ready)] = 25;
}

// Final for this marker: with slowed set, on_step returns early and can no longer halt the camera
// or raise the lava.
void cam_slow::release() {
  slowed = true;
  if (controller* c = the_controller()) c->cam_go = true;
  every_lava(false);
}

void cam_slow::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(timer_ready);
  if (!ready || slowed) return;
  controller* c = the_controller();
  const double top = view_top();
  if (top <= eng::bbox_top(*this)) {
    every_lava(true);
    if (!wall_in_view(top) && !done) {
      done = true;
      // A camera that was halted waits 30 steps before moving on. One still moving met no wall
      // here, so the marker releases at once without a pause.
      if (c && !c->cam_go) timer[static_cast<size_t>(timer_release)] = 30;
      else release();
    } else if (c) {
      // Also reached while the release timer counts down, since done is already true then; that
      // keeps the camera halted until release().
      c->cam_go = false;
    }
  }
  timer_logic(timer_release);
}

void cam_slow::expose(eng::FieldTable<cam_slow>& f) {
  f.add("done", &cam_slow::done).add("slowed", &cam_slow::slowed).add("ready", &cam_slow::ready);
}

// ---- tower_wall --------------------------------------------------------------------------------

void tower_wall::on_create() {
  solid::on_create();
  visible = true;
  const int look = sprite_named(left_half() ? "spr_tower_wall_left" : "spr_tower_wall_right");
  if (look != eng::kNone) sprite_index = look;
  image_speed = 0;
}

// Decides both the sprite and the side on which a block can shield the wall.
bool tower_wall::left_half() const { return x < eng::rt().room_width() / 2.0; }

// No freeze gate: a wall takes its blast whatever the world does.
void tower_wall::on_step() {
  shake = approach(shake, 0, 1.0 / 12);
  const eng::KindId blast = eng::kind_id<explosion_radius>();
  std::vector<int> now;
  for (eng::Instance* b : eng::instance_place_list(*this, x, y, blast, false)) now.push_back(b->id());
  // A hit needs an id that was absent on the previous step. With 7 seen before, {7, 9} is a hit,
  // and {7, 9} again on the next step is not. Two new blasts in the same step still make one hit.
  const bool fresh = std::any_of(now.begin(), now.end(), [&](int id) {
    return std::find(blasts_seen_.begin(), blasts_seen_.end(), id) == blasts_seen_.end();
  });
  // Stored whether or not the hit counts, so a blast turned away by a shield is not tried again
  // while it lingers.
  blasts_seen_ = now;
  if (fresh) event_hit();
}

void tower_wall::event_hit() {
  // An orange block standing beside the wall, toward the middle of the tower, shields it.
  const double look = left_half() ? 4 : -4;
  for (eng::Instance* i : eng::instance_place_list(*this, x + look, y, eng::kind_id<onoff_orange>(), false)) {
    auto* o = static_cast<onoff_orange*>(i);
    // Only the exact kind shields, not one derived from it, and only while it is present.
    if (o->kind() == eng::kind_id<onoff_orange>() && o->present()) return;
  }
  hp -= 1;
  shake = 1;
  const bool gone = hp <= 0;
  auto& r = eng::particles();
  const int spr = sprite_named("spr_tower_wall_shards");
  // The breaking hit throws 24 shards, a lesser one about 7 to 10.
  const int n = gone ? 24 : static_cast<int>(std::floor(r.random(7, 11)));
  const double cx = (eng::bbox_left(*this) + eng::bbox_right(*this)) / 2.0;
  const double cy = (eng::bbox_top(*this) + eng::bbox_bottom(*this)) / 2.0;
  const double hw = (eng::bbox_right(*this) - eng::bbox_left(*this)) / 2.0;
  const double hh = (eng::bbox_bottom(*this) - eng::bbox_top(*this)) / 2.0;
  for (int i = 0; i < n && spr != eng::kNone; ++i) {
    auto* s = eng::rt().create_layer<fx>(cx + r.random(-hw, hw), cy + r.random(-hh, hh), "Particles_Over");
    s->sprite_index = spr;
    s->image_index = i;
    s->anim_speed = 0;
    s->destroy = fx::destroy_outside;
    const double speed = std::floor(r.random(7, 13));
    // A fan of 50 to 130 degrees, centred on straight up. The sine is negated because y grows
    // downward: at 90 degrees hspd is about 0 and vspd is -speed.
    const double dir = r.random(50, 130) * std::numbers::pi / 180;
    s->hspd = std::cos(dir) * speed;
    s->vspd = -std::sin(dir) * speed;
    s->grav = 0.7;
    s->image_angle = r.random(-20, 20);
    s->rotate_spd = (r.random(0, 1) < 0.5 ? -1 : 1) * (r.random(0, 1) < 0.5 ? 2 : 4);
  }
  play_named("snd_break_bricks");
  // Left until last, as the shards above are placed from the wall's own bounds.
  if (gone) eng::rt().destroy(this);
}

void tower_wall::on_draw() {
  // shake falls from 1 to 0 over 12 steps, but rounding makes k 0 below one half, so the wall
  // jumps for only about half of that time.
  const int k = static_cast<int>(std::round(shake));
  auto& r = eng::particles();
  // With k at 1 the rounded value is -1, 0 or 1, so the wall jumps by whole 24 px steps.
  const double dx = k > 0 ? 24.0 * std::round(r.random(-k, k)) : 0;
  const double dy = k > 0 ? 24.0 * std::round(r.random(-k, k)) : 0;
  eng::draw_sprite_ext(sprite_index, 0, x + dx, y + dy, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
}

void tower_wall::expose(eng::FieldTable<tower_wall>& f) { f.add("hp", &tower_wall::hp).add("shake", &tower_wall::shake); }

// ---- final_explosion ---------------------------------------------------------------------------

void final_explosion::on_create() {
  sprite_index = random_explosion_sprite();
  anim_init(*this);
  // Holds a still frame until on_step sets the speed to 1.
  anim_index = 2;
  anim_speed = 0;
  // At the end of the animation it goes back to the third frame from the end, so the last three
  // repeat: with 12 frames it returns to index 9. The max covers sprites of fewer than three
  // frames.
  event_animend = [this] { anim_index = std::max(0, sprite_frames(anim_sprite) - 3); };
}

void final_explosion::on_step() {
  if (exit_freeze(*this)) return;
  // The first ten unfrozen steps only count; the view is not looked at until they have passed.
  if (age < 10) {
    ++age;
    return;
  }
  // With the view's top at 1000, a blast at y 800 or lower down wakes. ready then stays set, even
  // if the view moves away.
  if (!ready && y + 200 >= view_top()) {
    ready = true;
    anim_speed = 1;
  }
  if (ready && !played) {
    played = true;
    const int snd = sound_named("snd_explosion");
    if (snd != eng::kNone) eng::audio().set_gain(audio_stop_play(snd, 0, false), 2);
  }
  if (ready) anim_logic();
}

void final_explosion::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
}

void final_explosion::expose(eng::FieldTable<final_explosion>& f) {
  f.add("ready", &final_explosion::ready).add("played", &final_explosion::played);
}

// ---- wiz_glass ---------------------------------------------------------------------------------

void wiz_glass::on_create() {
  sprite_index = sprite_named("spr_wiz_glass");
  // Without its sprite the glass would have no shape to collide with, so a cell mask stands in and
  // blasts can still shatter it.
  if (sprite_index == eng::kNone) mask_index = cell_mask_sprite();
  image_speed = 0;
  image_index = 0;
}

void wiz_glass::on_step() {
  if (shattered || exit_freeze(*this)) return;
  if (eng::place_meeting(*this, x, y, eng::kind_id<explosion_radius>())) event_shatter();
}

void wiz_glass::event_shatter() {
  image_index = 1;
  // on_step tests this first, so the coin and the shards are made once.
  shattered = true;
  play_named("snd_glass_shatter");
  // The centre of a 128 by 256 px case measured from its top-left corner; the shard offsets below
  // stay inside those halves.
  const double cx = x + 64, cy = y + 128;
  auto* c = eng::rt().create_layer<coin>(cx, cy, "Instances_Over");
  // Set before collection starts, so the coin already has its worth by then.
  c->worth = 1;
  c->event_collect_start();
  const int spr = sprite_named("spr_wiz_glass_shards");
  // The last two frames are not used as shards. A sprite with two frames or fewer gives none.
  const int n = sprite_frames(spr) - 2;
  auto& r = eng::particles();
  for (int i = 0; i < n && spr != eng::kNone; ++i) {
    auto* s = eng::rt().create_layer<fx>(cx + r.random(-55, 55), cy + r.random(-118, 118), "Particles_Over");
    s->sprite_index = spr;
    s->image_index = i;
    s->anim_speed = 0;
    s->destroy = fx::destroy_outside;
    s->image_angle = std::floor(r.random(-359, 1));
    s->hspd = r.random(-6, 6);
    s->vspd = r.random(-13, -9);
    s->grav = 0.65;
    // Tied to the sideways speed, so faster shards also turn faster, and the two directions turn
    // opposite ways.
    s->rotate_spd = -s->hspd;
    s->image_xscale = s->image_yscale = r.random(1, 1.25);
  }
}

void wiz_glass::on_draw() {
  eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
}

void wiz_glass::expose(eng::FieldTable<wiz_glass>& f) { f.add("shattered", &wiz_glass::shattered); }

// ---- prompt_final ------------------------------------------------------------------------------

void prompt_final::on_create() {
  visible = true;
  timer_add([this] { ready = true; });
  timer[0] = 20;
}

void prompt_final::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
  // Tested before the prompt can appear, so a ZOK conjured early removes it unseen.
  if (eng::rt().count(eng::kind_id<zok>()) > 0) {
    eng::rt().destroy(this);
    return;
  }
  // Latches: once the view's top has climbed to this object's y, the glyph stays on until the
  // object is destroyed.
  if (ready && y >= view_top()) prompt = true;
  pulse += 1;
}

void prompt_final::on_draw() {
  if (!prompt) return;
  // The scale swings between 0.9 and 1.1, one full pulse taking about 38 steps (2 pi times 6).
  const double s = 1 + 0.1 * std::sin(pulse / 6);
  eng::rt().each<par_player>([&](par_player* p) { draw_glyph('X', p->x - 30 * s, p->y - 192, s, 1); });
}

void prompt_final::expose(eng::FieldTable<prompt_final>& f) {
  f.add("prompt", &prompt_final::prompt).add("ready", &prompt_final::ready);
}
