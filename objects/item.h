#pragma once
// Pick-ups a player takes by touching them: `par_item` falls to its landing line (or rides its
// path), rests, flickers near the end of its life and smokes away; `par_powerup` bobs and bursts
// around its taker. The shield bubble `dynalife` raises the players' shared bubble (or, when they
// have one, hops away unneeded); the `uranium` is a pick-up for its show alone.
#include <functional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "player/path_follow.h"
#include "player/physics.h"
#include "shell/timers.h"

// The kinds of the items, collectables and bonus things (objects/item_kinds.cpp).
void register_item_kinds();

// The players an item, a collectable or a bonus thing can meet; the game's players unless
// replaced (tests stand in their own).
std::function<std::vector<eng::Instance*>()>& item_players();
// The first of them that `self` overlaps at its place, or nullptr.
eng::Instance* item_touching_player(const eng::Instance& self);
// How far above its origin an object of this kind sits on a path (and smokes when it expires).
double item_path_yoff(const eng::Instance& inst);

class par_item : public par_physics, public timer_slots, public animated, public path_follower {
 public:
  bool collected = false;
  double landY = -999;
  eng::Handle landYobj;
  eng::Handle myPlayer;
  bool cash = false;
  int star_count = 6;
  bool flicker = false, flicker_animation = true;
  bool infinite = false;

  int timer_life = 0, timer_flicker = 1, timer_payout = 2;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // A player touched it (user event 0).
  virtual void event_item_collect() {}

  static void expose(eng::FieldTable<par_item>& f);

 protected:
  void payout_burst();

 private:
  void step_landing();
  void step_life();
};

class par_powerup : public par_item {
 public:
  bool float_anim = false;
  double time = 0;

  void on_draw() override;
  void event_item_collect() override;
  // Not needed: a hop with the shield sound, then sparkles and gone.
  void event_cash();

  static void expose(eng::FieldTable<par_powerup>& f);

 protected:
  void burst_at_taker();
};

class dynalife : public par_powerup {
 public:
  void on_create() override;
  void event_item_collect() override;
};

class uranium : public par_powerup {
 public:
  void on_create() override;
  void event_item_collect() override;
};
