#pragma once
// Things a player takes just by touching them, without physics: the coin and the round's food.
// Taken, each hops and spins for 28 steps, then bursts into sparkles and pays.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "player/path_follow.h"
#include "shell/save_data.h"
#include "shell/timers.h"

class par_collectable : public eng::Instance, public timer_slots, public animated, public path_follower {
 public:
  // Knobs a child sets before creation (in its constructor).
  int life = 420, life_flicker = 150;
  std::string collect_sound = "snd_coin";
  bool kaching = false;
  double worth = 1;
  bool collected_speedup = true;

  bool collected = false;
  int my_player = 0;
  double hspd = 0, vspd = 0, grav = 0;
  int star_count = 6;
  bool flicker = false;

  int timer_expire = 0, timer_flicker = 1, timer_payout = 2;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // Taken (user event 0): by touch, or at once by whoever makes a coin that is paid on the spot.
  virtual void event_collect_start();
  virtual void event_expire();

  static void expose(eng::FieldTable<par_collectable>& f);

 protected:
  // Life and flicker are off for good (coins that never expire).
  bool endless_ = false;
  void payout();
};

class coin : public par_collectable {
 public:
  bool infinite = false;
  double time_angle = 0;
  double xstart = 0, ystart = 0;

  coin() { worth = 2; }
  void on_create() override;
  void on_step() override;
  void event_collect_start() override;
  static void expose(eng::FieldTable<coin>& f);

 private:
  int timer_sparkle_ = -1;
};

class food : public par_collectable {
 public:
  double time = 0, effect_alpha = 0, effect_alpha_add = 1, lenAdd = 0, scale = 0, percent_scale = 0;
  bool out = false;
  double collected_x = 0, collected_y = 0;

  food() {
    worth = 10;
    life = 315;
    life_flicker = 120;
    collect_sound = "snd_munch";
    kaching = true;
    collected_speedup = false;
  }
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_collect_start() override;
  void event_expire() override;
  static void expose(eng::FieldTable<food>& f);

 private:
  int timer_ring_ = -1;
};

// The rooms whose food counts toward each side's food achievement.
const std::vector<std::string>& food_rooms(bool bside);
// A cleared round whose food was taken: its room joins the save's food record (once).
void record_round_food(save_data& save, const std::string& room);
// Grants FOOD and FOOD_B while the save's food record holds every room of the side; the file of
// achievements is written only for a grant that is new.
void check_all_foods();
