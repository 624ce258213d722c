/*
 * Moves touchable pick-ups by path or physics, hands them to the first player who overlaps them,
 * and otherwise lets them expire. Each step goes from movement to the touch test to the timers,
 * and a touch ends up in event_item_collect(), which the derived items override. An item falls
 * through everything until it reaches its landing line in free space; only then does its collision
 * come on. Derived on_create() methods call the base one first, because it sets up the timers and
 * physics callbacks. Timers and collecting can destroy the item, hence the alive() checks after
 * them.
 */
#include "objects/item.h"

#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/path/path.h"
#include "objects/by_name.h"
#include "objects/item_fx.h"
#include "player/terrain.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"

namespace {

constexpr int kLife = 600;
constexpr int kFlickerFrom = 150;
constexpr double kFallCap = 20;
constexpr int kCashSteps = 21;
constexpr int kShieldLaughDelay = 35;
constexpr int kUraniumLaughDelay = 52;

// Does nothing when voice clips are switched off or the sound isn't found.
void queue_voice(const char* name, int delay) {
  if (!global.voice_clips) return;
  const int s = sound_named(name);
  if (s != eng::kNone) audio_queue(s, delay, true);
}

}  // namespace

// Returned by reference so that the whole function can be replaced. The kind is looked up at each
// call, and an unregistered one gives an empty list.
std::function<std::vector<eng::Instance*>()>& item_players() {
  static std::function<std::vector<eng::Instance*>()> players = [] {
    const eng::KindId k = kind_named("par_player");
    return k == eng::kNoKind ? std::vector<eng::Instance*>{} : eng::rt().list(k);
  };
  return players;
}

// When two players touch it in the same step, the earlier one in the list gets it.
eng::Instance* item_touching_player(const eng::Instance& self) {
  for (eng::Instance* p : item_players()())
    if (p && p->alive() && eng::place_meeting(self, self.x, self.y, *p)) return p;
  return nullptr;
}

double item_path_yoff(const eng::Instance& inst) {
  const auto& m = global.map_path_yoffs;
  const auto it = m.find(eng::KindRegistry::get().name(inst.kind()));
  return it == m.end() ? 0 : it->second;
}

void par_item::expose(eng::FieldTable<par_item>& f) {
  expose_mover_fields(f);
  f.add("collected", &par_item::collected).add("landY", &par_item::landY).add("cash", &par_item::cash);
  f.add("infinite", &par_item::infinite);
  path_follower::expose_path_fields(f);
  f.add("flicker_animation", &par_item::flicker_animation).add("star_count", &par_item::star_count);
}

void par_item::on_create() {
  physics_init();
  path_init(false);  // a released item is given its path after its creation
  has_collision = false;
  anim_init(*this);
  timer_life = timer_add([this] {
    item_smoke(x, y - item_path_yoff(*this));
    eng::rt().destroy(this);
  });
  // Keeps itself going once started, switching the flag every 4 steps; step_life() gives it the
  // first push.
  timer_flicker = timer_add([this] {
    flicker = !flicker;
    timer[static_cast<size_t>(timer_flicker)] = 4;
  });
  timer_payout = timer_add([this] { payout_burst(); });
  timer[static_cast<size_t>(timer_life)] = kLife;
  // Each landing returns 40 percent of the speed until it is below 2. Landing at 10 sends the item
  // up at 4, the next landing at about 4 sends it up at 1.6, and the one after that stops it.
  event_floor = [this] {
    if (vspd >= 2) {
      if (vspd >= 14) item_puff(x, y, global.particles.dustland);
      vspd = -vspd * 0.4;
    } else {
      vspd = 0;
    }
  };
  event_ymove = [this] {
    // Collision waits for a spot clear of solids, as switching it on inside one would leave the
    // item stuck there.
    if (!has_collision && !collected && mypath == -4 && y >= landY && !eng::place_meeting<solid>(*this, x, y)) {
      has_collision = true;
      // With the line at -999, step_landing() no longer finds the item above it and so doesn't
      // switch collision off again. The platform handle has to go too, or it would set the line
      // anew in the next step.
      landY = -999;
      landYobj.reset();
    }
    return true;
  };
  event_bounce_extra = [this] {
    landY = -999;
    landYobj.reset();
  };
}

void par_item::on_user(int n) {
  if (n == 0) event_item_collect();
}

void par_item::payout_burst() {
  item_sparkle_burst(x, y - 30, star_count);
  item_ring(x, y - 30);
  eng::rt().destroy(this);
}

void par_item::step_landing() {
  // The path is assigned after creation, so the item joins it in its first step that isn't frozen
  // and jumps to the point at path_pos.
  if (mypath != -4 && !on_path) {
    // Joining its path: the path carries it from here.
    has_collision = has_gravity = false;
    hspd = vspd = 0;
    on_path = true;
    path_yoff = item_path_yoff(*this);
    x = path_point_x(path_pos);
    y = path_point_y(path_pos);
  }
  if (on_path) path_follow(*this, hspd, vspd, &has_collision);
  // The line follows a moving platform, 2 pixels above its origin.
  if (eng::Instance* plat = landYobj.get()) landY = plat->y - 2;
  if (y < landY) has_collision = false;
  if (collected) has_collision = false;
  else if (mypath == -4 && vspd == 0 && y >= landY && !has_collision && !eng::place_meeting<solid>(*this, x, y)) {
    has_collision = true;
    landY = -999;
    landYobj.reset();
  }
}

void par_item::step_life() {
  // The life timer is only run further down, so an item with flicker_animation off doesn't expire,
  // and neither does one that was collected.
  if (collected || !flicker_animation) {
    image_alpha = 1;
    return;
  }
  if (!infinite) timer_logic(timer_life);
  if (!alive()) return;
  timer_logic(timer_flicker);
  const double left = timer[static_cast<size_t>(timer_life)];
  // In the last 150 of the 600 steps the alpha alternates between 0.9 and 0.3. An infinite item
  // stays opaque.
  if (!infinite && left > 0 && left <= kFlickerFrom) {
    if (!timer_running(timer_flicker)) timer[static_cast<size_t>(timer_flicker)] = 4;
    image_alpha = flicker ? 0.9 : 0.3;
  } else {
    image_alpha = 1;
  }
}

void par_item::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  step_landing();
  physics_apply();
  if (!alive()) return;
  // Caps falling only; an upward speed is left as it is.
  vspd = std::min(vspd, kFallCap);
  if (!collected)
    if (eng::Instance* p = item_touching_player(*this)) {
      // All of this comes before the event, which needs myPlayer and may start a new movement.
      // Clearing the speeds afterwards would cancel the hop of event_cash().
      collected = true;
      on_path = false;
      mypath = -4;
      hspd = vspd = 0;
      myPlayer = eng::Handle(p);
      event_item_collect();
      if (!alive()) return;
    }
  step_life();
  if (!alive()) return;
  timer_logic(timer_payout);
}

void par_item::on_draw() {
  if (anim_sprite != -4)
    eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

// ---------------------------------------------------------------- power-ups

void par_powerup::expose(eng::FieldTable<par_powerup>& f) {
  f.add("float_anim", &par_powerup::float_anim).add("time", &par_powerup::time);
}

void par_powerup::burst_at_taker() {
  eng::Instance* p = myPlayer.get();
  if (!p) return;
  auto* b = eng::rt().create_depth<fx_hp>(p->x, p->y - 40, p->depth - 1);
  b->follow = p->id();
  // Lets the burst go on playing while a freeze holds other things.
  global.list_ignorefreeze.push_back(b->id());
}

void par_powerup::event_item_collect() { burst_at_taker(); }

// Starts a hop at -12 that turns downwards after about 13 steps; the pay-out timer ends it at 21.
// The item counts as collected by then, so step_landing() keeps its collision off throughout.
void par_powerup::event_cash() {
  cash = true;
  play_named("snd_shield");
  has_gravity = true;
  has_collision = false;
  vspd = -12;
  grav = 0.95;
  timer[static_cast<size_t>(timer_payout)] = kCashSteps;
}

void par_powerup::on_draw() {
  if (!visible) return;
  // The bob moves only the picture by up to 4 pixels, not the place where touch is tested. Its
  // time advances on drawing, so it goes on during a freeze.
  const double bob = float_anim ? std::sin(time) * 4 : 0;
  time += 0.1;
  if (anim_sprite != -4)
    eng::draw_sprite_ext(anim_sprite, anim_index, x, y + bob, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

void dynalife::on_create() {
  par_powerup::on_create();
  float_anim = true;
  if (sprite_index == -4) sprite_index = sprite_named("spr_dynalife");
  // Without its picture, touch still needs a body: a plain box about the bubble's size.
  if (sprite_index == -4) mask_index = sprite_named("spr_undefined");
  // Run again because the base call came before the default sprite was chosen.
  anim_init(*this);
}

void dynalife::event_item_collect() {
  par_powerup::event_item_collect();
  // With the shared bubble already up, the item must stay alive for its hop, and payout_burst()
  // destroys it later. Otherwise it raises the bubble and goes at once.
  if (global.bubble) {
    event_cash();
    return;
  }
  play_named("snd_shield");
  queue_voice(global.player_character[0] == 1 ? "voice_durodod_heheyay" : "voice_rivold_laugh", kShieldLaughDelay);
  global.bubble = true;
  eng::rt().destroy(this);
}

void uranium::on_create() {
  par_powerup::on_create();
  if (sprite_index == -4) sprite_index = sprite_named("spr_uranium");
  anim_init(*this);
}

void uranium::event_item_collect() {
  play_named("snd_powerup");
  queue_voice("voice_rivold_laugh", kUraniumLaughDelay);
  burst_at_taker();
  eng::rt().destroy(this);
}
