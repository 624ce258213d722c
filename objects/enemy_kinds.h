#pragma once
// The ten enemy kinds and what two of them leave behind. Each sets its sprites before the
// parent's creation (which takes the walk sprite and mask from them), then its own flags.
#include "objects/enemy.h"
#include "objects/hurt_parents.h"
#include "player/death_bodies.h"

// enemy_walkers.cpp: the plain walkers.
class lip : public par_enemy {
 public:
  bool screamed = false;
  int scream_facing = 1;
  void on_create() override;
  void on_end_step() override;
};

// Its spikes are a killer's hook: a player it impales hangs on it from then on.
class ball : public par_enemy, public player_killer {
 public:
  void on_create() override;
  void on_draw() override;
  void event_ball_impaled(int sprite) override;
};

class rodger : public par_enemy {
 public:
  void on_create() override;
};

class ritz : public par_enemy {
 public:
  void on_create() override;
};

class scarab : public par_enemy {
 public:
  void on_create() override;
  void event_stomped() override;
};

// The scarab's last trick: flips over, ticks for 30 steps, warns for 30 and blows up.
class scarab_bomb : public par_physics, public timer_slots, public animated {
 public:
  int facing = 1;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<scarab_bomb>& f);
};

// enemy_jumpers.cpp
class hissy : public par_enemy {
 public:
  int state_idle = 0, state_prep = 1, state_spring = 2, state_land = 3;
  int state = 0;
  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<hissy>& f);

 private:
  void slot0();
  void look_for_player();
  void animend();
};

class hamster : public par_enemy {
 public:
  double jump_strength = 17;
  void on_create() override;
  void on_user(int n) override;
  void event_jump();
  static void expose(eng::FieldTable<hamster>& f);
};

// enemy_goblin.cpp
class goblinjr : public par_enemy {
 public:
  bool has_spear = true;
  int naked_loop = 0, naked_loop_to = 2;
  void on_create() override;
  void on_step() override;
  void event_after_hit() override;
  void event_animend_extra() override;
  static void expose(eng::FieldTable<goblinjr>& f);
};

// enemy_flyer.cpp
class ball_fly : public par_enemy {
 public:
  bool go = false;
  double spd = 0;
  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<ball_fly>& f);
};

// enemy_pinky.cpp
class pinky : public par_enemy {
 public:
  int sprite_idle = -4;
  int shoot_delay = 180;
  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<pinky>& f);

 private:
  void animend();
};

// A shot that flies straight on; a plain hazard, so the shield takes it.
class pinky_pellet : public par_hurt, public animated {
 public:
  double hspd = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<pinky_pellet>& f);
};

// The living player nearest to (x, y), or nullptr.
par_player* nearest_player(double x, double y);
