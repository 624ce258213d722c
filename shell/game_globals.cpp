/*
 * Holds the game-wide record, resets it for a new run, and decides where a saved game may resume.
 * Resuming checks the saved room against the campaign tables, so these must be filled first; with
 * empty tables no room is accepted.
 */
#include "shell/game_globals.h"

#include <numeric>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "shell/campaign.h"
#include "shell/persistent.h"
#include "shell/utilities.h"

game_globals global;

void init_game_globals() {
  game_globals& g = global;
  eng::Audio& audio = eng::audio();
  const int explosion = audio.find_sound("snd_explosion");
  if (explosion != eng::kNone) audio.set_gain(explosion, static_cast<float>(g.master_vol * g.sfx_vol), 1500);

  if (persistent* p = eng::rt().first<persistent>()) p->shake_strength = {0, 0};

  g.deaths = 0;
  g.died = false;
  g.next_room = "rm_title";
  g.tutorial_trigger = 0;
  g.playground = false;
  g.auto_scroller = false;
  g.hpmax = 1;
  g.hp = g.hpmax;
  g.powerup = 0;
  g.bubble = false;
  g.dollars = 0;
  g.dollars_start = g.dollars;
  g.top_dollars = 0;
  g.combo_meter = 0;
  g.combo_meter_max = 170;
  g.invincible = false;
  g.orb_round = 0;
  g.freeze = 0;
  g.goodnight = false;

  g.dome = false;
  g.dome_alpha = 0;
  g.dome_ind = -1;
  g.dome_timer = 300;
  const int dome = eng::AssetDB::get().sprite_find("bgr_city_sunset_dome");
  const int frames = dome == eng::kNone ? 0 : eng::AssetDB::get().sprite(dome).frame_count();
  // Ends as a random order of the frames, such as {2, 0, 3, 1} for four. It is renumbered before
  // each shuffle because resize keeps the last run's values; without the sprite the list is empty.
  g.dome_order.resize(static_cast<size_t>(frames));
  std::iota(g.dome_order.begin(), g.dome_order.end(), 0);
  eng::rng().shuffle(g.dome_order);

  g.blood.clear();
}

bool continue_allowed(const game_globals& g, const std::string& room) {
  return value_in_list(campaign_rooms(g), room);
}

// Each stage row holds side A's room at 0 and side B's at 1. With no stages the fallback room is
// "".
std::string continue_room(const game_globals& g, bool bside) {
  const std::string first = g.stages.empty() ? "" : g.stages.front()[bside ? 1 : 0];
  return save_continue_room(
      g.save, bside, [&](const std::string& room) { return continue_allowed(g, room); }, first);
}
