/*
 * Moves, expires and pays the pickups a player takes by touch. The base step carries an untaken
 * item along its path, runs down its life and tests for a touch; a touch or user event 0 leads to
 * event_collect_start, after which the item only hops until its payout timer scores and destroys
 * it. Coin and food wrap that step and test alive() after it, since a timer may have destroyed
 * them inside. The last functions record the rooms whose food was taken and grant achievements
 * from that record.
 */
#include "objects/collectable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/steam/store.h"
#include "objects/by_name.h"
#include "objects/item.h"
#include "objects/item_fx.h"
#include "objects/score.h"
#include "round/freeze.h"
#include "round/round_rooms.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/utilities.h"

namespace {

constexpr int kPayoutSteps = 28;
constexpr int kRingEvery = 132;

int coins_font() {
  const persistent* p = eng::rt().first<persistent>();
  return p ? p->fonts.font_coins : -4;
}

int player_slot(const eng::Instance& p) { return static_cast<int>(number_field(p, "player", 0)); }

}  // namespace

void par_collectable::expose(eng::FieldTable<par_collectable>& f) {
  f.add("collected", &par_collectable::collected).add("my_player", &par_collectable::my_player);
  f.add("hspd", &par_collectable::hspd).add("vspd", &par_collectable::vspd).add("grav", &par_collectable::grav);
  f.add("worth", &par_collectable::worth).add("life", &par_collectable::life);
  path_follower::expose_path_fields(f);
}

// A child's life must be set before this runs: it is read once, to arm the expiry timer, and
// changing it later does not move the expiry. The flicker timer stays idle until on_step starts
// it.
void par_collectable::on_create() {
  path_init(false);  // the timeline gives it its path after its creation
  anim_init(*this);
  timer_expire = timer_add([this] { event_expire(); });
  timer_flicker = timer_add([this] {
    flicker = !flicker;
    timer[static_cast<size_t>(timer_flicker)] = 4;
  });
  timer_payout = timer_add([this] { payout(); });
  timer[static_cast<size_t>(timer_expire)] = life;
}

void par_collectable::on_user(int n) {
  if (n == 0) event_collect_start();
}

void par_collectable::event_expire() {
  item_smoke(x, y);
  eng::rt().destroy(this);
}

// The score is given only here, at the end of the hop, so an item destroyed earlier pays nothing.
void par_collectable::payout() {
  item_sparkle_burst(x, y + 8, star_count);
  item_ring(x, y + 8);
  score_spawn(x, y, worth, coins_font());
  if (kaching) restart_named("snd_kaching");
  eng::rt().destroy(this);
}

// The guard keeps a second touch from restarting the hop and putting off the payout. As grav is
// added before each move, the item rises about 70 pixels in 12 steps and after 28 is about 50
// below where it was taken.
void par_collectable::event_collect_start() {
  if (collected) return;
  collected = true;
  restart_named(collect_sound);
  vspd = -12;
  grav = 0.95;
  timer[static_cast<size_t>(timer_payout)] = kPayoutSteps;
}

void par_collectable::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  // A taken item leaves its path and its life stops running, so it cannot expire before it pays.
  if (collected) {
    vspd += grav;
    x += hspd;
    y += vspd;
    if (collected_speedup) anim_speed += 0.15;
    image_alpha = 1;
    timer_logic(timer_payout);
    return;
  }
  if (!endless_) {
    timer_logic(timer_expire);
    // The expiry may just have destroyed the item. Food stays alive through its own expiry and
    // goes on with the step.
    if (!alive()) return;
    timer_logic(timer_flicker);
    const double left = timer[static_cast<size_t>(timer_expire)];
    // With a life of 420 and life_flicker of 150 the item is steady for 270 steps, then swaps
    // between 0.9 and 0.6 opacity.
    if (left > 0 && left <= life_flicker) {
      if (!timer_running(timer_flicker)) timer[static_cast<size_t>(timer_flicker)] = 4;
      image_alpha = flicker ? 0.6 : 0.9;
    } else {
      image_alpha = 1;
    }
  } else {
    image_alpha = 1;
  }
  if (mypath != -4) on_path = true;
  const bool riding = path_follow(*this, hspd, vspd);
  vspd += grav;
  // On a path it keeps to whole pixels, so a row of coins on one path stays in line.
  x += riding ? std::trunc(hspd) : hspd;
  y += riding ? std::trunc(vspd) : vspd;
  if (eng::Instance* p = item_touching_player(*this)) {
    my_player = player_slot(*p);
    event_collect_start();
  }
}

void par_collectable::on_draw() {
  if (anim_sprite != -4)
    eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

// ---------------------------------------------------------------- coin

void coin::expose(eng::FieldTable<coin>& f) {
  f.add("infinite", &coin::infinite).add("time_angle", &coin::time_angle);
}

void coin::on_create() {
  if (sprite_index == -4) sprite_index = sprite_named("spr_coin");
  par_collectable::on_create();
  xstart = x;
  ystart = y;
  timer_sparkle_ = timer_add([this] {
    if (!meets_named(*this, x, y, "tower_wall")) item_twinkle(x, y - 24, 30, "spr_fx_sparkle_tiny_yellow");
    timer[static_cast<size_t>(timer_sparkle_)] = item_sparkle_wait();
  });
  timer[static_cast<size_t>(timer_sparkle_)] = 5;
}

void coin::on_step() {
  const std::string& room = eng::rt().room_name();
  // Tested every step, so infinite may also be set after creation. endless_ is not cleared again,
  // so turning infinite off does not bring the expiry back.
  if (is_bonus_room(room) || global.playground || is_final_room(room) || infinite) {
    endless_ = true;
    timer[static_cast<size_t>(timer_expire)] = -1;
    timer[static_cast<size_t>(timer_flicker)] = -1;
  }
  // y still holds the last bob here. Passing only the change over the base step to ystart keeps
  // the bob from piling up.
  const double before = y;
  par_collectable::on_step();
  if (!alive() || exit_freeze(*this)) return;
  timer_logic(timer_sparkle_);
  // The bob below would overwrite the y of the hop.
  if (collected) return;
  ystart += y - before;  // what its path moved it; the bob rides on top
  // 8 degrees a step make one bob in 45 steps. A coin 64 pixels further right is a quarter turn
  // ahead, so a row moves as a wave.
  time_angle += 8;
  y = ystart + item_dsin(xstart / 64 * 90 + time_angle) * 3;
}

void coin::event_collect_start() {
  // Tested here as well as in the base, whose early return gives no sign; without it a second
  // touch would count the coin again.
  if (collected) return;
  par_collectable::event_collect_start();
  global.coins_collected += 1;
}

// ---------------------------------------------------------------- food

void food::expose(eng::FieldTable<food>& f) {
  f.add("out", &food::out).add("lenAdd", &food::lenAdd).add("scale", &food::scale);
  f.add("effect_alpha_add", &food::effect_alpha_add);
}

void food::on_create() {
  if (sprite_index == -4) sprite_index = sprite_named("spr_food");
  mask_index = sprite_named("spr_mask_pickup");  // the pictures have no mask of their own
  par_collectable::on_create();
  depth -= 10;
  anim_speed = 0;
  // The round picks the picture, held to the last frame: with 20 frames, round 25 shows frame 19.
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  anim_index = std::clamp(global.round, 0, std::max(0, sprite_frames(anim_sprite) - 1));
  collected_x = x;
  collected_y = y;
  item_puff(x, y, global.particles.ringthick);
  timer_ring_ = timer_add([this] {
    item_puff(x, y, global.particles.ringthick);
    timer[static_cast<size_t>(timer_ring_)] = kRingEvery;
  });
  timer[static_cast<size_t>(timer_ring_)] = kRingEvery;
}

void food::event_collect_start() {
  // The base step still tests for a touch in the step where the food expires, so out must refuse
  // it here.
  if (out || collected) return;
  par_collectable::event_collect_start();
  collected_x = x;
  collected_y = y;
  item_puff(x, y, global.particles.ringthick);
  timer[static_cast<size_t>(timer_ring_)] = -1;
  global.food_got = true;
}

// Unlike the base expiry this does not destroy the food; on_step fades the halo first and destroys
// it then.
void food::event_expire() {
  out = true;
  item_smoke(x, y);
  timer[static_cast<size_t>(timer_ring_)] = -1;
}

void food::on_step() {
  if (out) {
    // Expired: it only fades; nothing takes it any more.
    if (exit_freeze(*this)) return;
  } else {
    par_collectable::on_step();
    if (!alive() || exit_freeze(*this)) return;
  }
  anim_speed = 0;
  timer_logic(timer_ring_);
  time += 0.04;
  effect_alpha = effect_alpha_add * (0.5 + std::sin(time * 0.2 * std::numbers::pi) * 0.2);
  if (collected || out) {
    // The spread doubles at first, 0.08, 0.16, 0.32 and on to 10.24, then grows by 6 a step. The
    // halo loses 0.05 of its strength a step, so it is gone in about 20 steps, before a taken food
    // pays at 28.
    lenAdd += std::min(std::max(0.08, lenAdd), 6.0);
    effect_alpha_add = approach(effect_alpha_add, 0, 0.05);
    if (out && effect_alpha_add <= 0) {
      eng::rt().destroy(this);
      return;
    }
  }
  if (!out) {
    percent_scale = std::min(percent_scale + 0.03, 1.0);
    scale = use_curve("curve_ease", percent_scale, "bounce", 0, 1);
  }
}

void food::on_draw() {
  if (anim_sprite == -4) return;
  const double w = lenAdd + std::sin(time * 0.3 * std::numbers::pi) * 45;
  const double h = lenAdd + std::sin(time * 0.2 * std::numbers::pi) * 45;
  const double bob = std::sin(time * std::numbers::pi) * 3;
  eng::gpu_set_blendmode(eng::bm_add);
  // Six copies stand 60 degrees apart and turn 2 degrees a step (0.04 * 50). They circle
  // collected_x and collected_y, so the halo stays behind while a taken food hops.
  for (int i = 0; i < 6; ++i) {
    const double a = time * 50 + 60.0 * i;
    eng::draw_sprite_ext(anim_sprite, anim_index, collected_x + item_dsin(a) * w,
                         collected_y + item_dsin(a + 90) * h + bob, scale, scale, 0, eng::c_white,
                         image_alpha * effect_alpha);
  }
  eng::gpu_set_blendmode(eng::bm_normal);
  if (!out) eng::draw_sprite_ext(anim_sprite, anim_index, x, y + bob, scale, scale, 0, eng::c_white, image_alpha);
}

// ---------------------------------------------------------------- the food record

const std::vector<std::string>& food_rooms(bool bside) {
  // Built once and returned by reference. The names must match the recorded room names exactly.
  // Rounds 7 and 14 are in neither list, so their food is not needed.
  static const std::vector<std::string> a = {
      "rm_round_1",  "rm_round_2",  "rm_round_3",  "rm_round_4",        "rm_round_5",     "rm_round_6",
      "rm_round_8",  "rm_round_9",  "rm_round_10", "rm_mall_extra1",    "rm_round_11",    "rm_round_12",
      "rm_round_13", "rm_round_15", "rm_round_16", "rm_round_17",       "rm_factory_extra1", "rm_round_18",
      "rm_round_19", "rm_round_20", "rm_outskirts_1", "rm_outskirts_2", "rm_outskirts_3"};
  static const std::vector<std::string> b = {
      "rm_round_b1",  "rm_round_b2",  "rm_round_b3",  "rm_round_b4",        "rm_round_b5",     "rm_round_b6",
      "rm_round_b8",  "rm_round_b9",  "rm_round_b10", "rm_mall_extrab1",    "rm_round_b11",    "rm_round_b12",
      "rm_round_b13", "rm_round_b15", "rm_round_b16", "rm_round_b17",       "rm_factory_extrab1", "rm_round_b18",
      "rm_round_b19", "rm_round_b20", "rm_outskirts_b1", "rm_outskirts_b2", "rm_outskirts_b3"};
  return bside ? b : a;
}

void record_round_food(save_data& save, const std::string& room) {
  if (!value_in_list(save.round_foods, room)) save.round_foods.push_back(room);
}

void check_all_foods() {
  const std::pair<bool, const char*> sides[] = {{false, "FOOD"}, {true, "FOOD_B"}};
  for (const auto& [bside, id] : sides) {
    const auto& rooms = food_rooms(bside);
    const bool all = std::all_of(rooms.begin(), rooms.end(),
                                 [](const std::string& r) { return value_in_list(global.save.round_foods, r); });
    if (!all) continue;
    // Granted again at every call while it holds; only a new grant touches the file.
    if (!global.achievements.got(id)) get_achievement(id);
    else if (eng::store().present()) eng::store().set_achievement(id);
  }
}
