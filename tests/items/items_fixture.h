#pragma once
// Items, collectables and bonus things in the real runtime, with stand-in players that carry and
// count their hurts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "objects/carry.h"
#include "objects/dud.h"
#include "objects/item.h"
#include "objects/pipe.h"
#include "objects/zok.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/fixtures/box_sprite.h"

namespace items_fixture {

class stand_in_player : public eng::Instance, public carrier {
 public:
  int hurts = 0;
  carrier_pose carrier_now() const override {
    carrier_pose p;
    p.x = x, p.y = y;
    return p;
  }
  bool carrier_invulnerable() const override { return false; }
  void carrier_blasted(eng::Instance&) override {}
};

// The round's controller without its round: only its fields are read.
class stand_in_controller : public controller {
 public:
  // Emptied so that stepping the runtime runs none of the controller's own work in these three
  // events.
  void on_create() override {}
  void on_step() override {}
  void on_end_step() override {}
};

// Origin at the bottom centre, where stage objects stand.
inline int standing_box(int w, int h) { return fixtures::box_sprite(w, h, w / 2, h - 1); }

// The game's kinds and the stand-ins, once a process.
inline void register_once() {
  auto& k = eng::KindRegistry::get();
  if (k.find("stand_in_player") != eng::kNoKind) return;
  register_game_kinds();
  k.add<stand_in_player, eng::Instance>("stand_in_player");
  k.add<stand_in_controller, controller>("stand_in_controller");
  k.finalize();
}

class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    register_once();
    eng::AssetDB::get().clear();
    eng::rt().reset();
    eng::collision_attach();
    eng::rt().draw_enabled = false;
    global.dollars = global.combo_meter = 0;
    global.freeze = 0;
    global.bubble = false;
    global.voice_clips = true;
    global.throw_zoks = false;
    global.coins_collected = 0;
    global.food_got = false;
    global.orb_round = 0;
    global.list_ignorefreeze.clear();
    global.map_path_yoffs = {{"dynalife", 37}, {"zok", 32}};
    // Must precede add_player, which gives the player this sprite.
    body_ = standing_box(32, 32);
    players_.clear();
    hero = add_player(0, 0);
    // players_ is read when the hook is called, not now, so players added later or swapped by
    // reset_room are seen.
    item_players() = [this] {
      std::vector<eng::Instance*> out;
      for (stand_in_player* p : players_)
        if (p->alive()) out.push_back(p);
      return out;
    };
    blast_targets() = item_players();
    // The unchecked cast holds because item_players hands out stand_in_player objects alone.
    dud_hurt() = [](eng::Instance& p, eng::Instance&) { ++static_cast<stand_in_player&>(p).hurts; };
  }
  void TearDown() override { eng::rt().reset(); }

  // A player far from everything unless placed.
  stand_in_player* add_player(double x, double y) {
    auto* p = eng::rt().create_depth<stand_in_player>(x, y, 0);
    p->sprite_index = body_;
    players_.push_back(p);
    return p;
  }
  void reset_room() {
    eng::rt().reset();
    global.freeze = 0;
    global.orb_round = 0;
    global.bubble = false;
    // The runtime reset ends the old players, so their pointers are dropped before a new hero is
    // added.
    players_.clear();
    hero = add_player(-5000, -5000);
  }
  template <class T>
  T* make(double x, double y, int w = 32, int h = 32) {
    auto* t = eng::rt().create_depth<T>(x, y, 0);
    t->sprite_index = standing_box(w, h);
    t->mask_index = t->sprite_index;
    return t;
  }
  class pipe* make_pipe(int col, double x, double y) {
    auto* p = eng::rt().create_depth<class pipe>(x, y, 0);
    p->col = col;
    // With the origin at 128, 127 the box covers x - 128 to x + 127 and y - 127 to y.
    p->sprite_index = standing_box(256, 128);
    return p;
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // A thing in the hands of `who`.
  template <class T>
  T* carried_by(stand_in_player& who, int col) {
    T* t = make<T>(who.x, who.y);
    t->col = col;
    t->landed = true;
    // The player is passed twice, once as an instance and once as a carrier.
    carry_pick(*t, who, who);
    return t;
  }

  stand_in_player* hero = nullptr;
  std::vector<stand_in_player*> players_;
  int body_ = -4;
};

}  // namespace items_fixture
