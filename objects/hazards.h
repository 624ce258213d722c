#pragma once
// The hazards a room places (wire, saws, fire bars, mines, lava, pits, spikes) and the ones the
// Wizard's timeline throws in (fireballs, knives, lightning, lights-out). Which parent each has
// decides whether the shield bubble and invulnerability protect against it: docs/hazards.md.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "objects/hurt_parents.h"
#include "player/death_bodies.h"
#include "player/path_follow.h"
#include "shell/timers.h"

class par_player;

// Moves along its path, or by its own speeds, one whole pixel at a time, through walls.
struct pixel_stepper : path_follower {
  double hspd = 0, vspd = 0;
  void stepper_init() {
    path_init(false);
    on_path = true;
  }
  void pixel_step(eng::Instance& self);

  template <class T>
  static void expose_stepper_fields(eng::FieldTable<T>& f) {
    f.template add<double>("hspd", &T::hspd);
    f.template add<double>("vspd", &T::vspd);
    path_follower::expose_path_fields(f);
  }
};

// A hazard that burns or zaps: the death's body tells it that it shows.
struct burn_record : player_killer {
  bool zapped_player = false;
  void event_zapped_player() override { zapped_player = true; }
};

// hazard_wire.cpp: 180 steps safe, then 60 with a hurt box along its whole length.
class barbedwire : public eng::Instance, public timer_slots, public animated {
 public:
  int active_wait = 180;
  bool active = false;
  eng::Handle hurt_box;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_cleanup() override;
  static void expose(eng::FieldTable<barbedwire>& f);
};

// hazard_saw.cpp: spins along its path; each kill leaves it a frame bloodier, kept over restarts.
class buzzsaw : public par_hurt_insta, public pixel_stepper, public player_killer {
 public:
  bool bonus_freeze = false;
  double angle = 0;
  double blood = 0;  // its frame
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_bloodied() override;
  int last_frame() const;
  static void expose(eng::FieldTable<buzzsaw>& f);
};

// hazard_firebar.cpp: an arm of fireballs turning about the block's centre.
class firebar : public eng::Instance, public timer_slots {
 public:
  int fireballs = 5;
  double rotation_speed = 3;
  double angle = 0, rot_spd = 0;
  bool built = false;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<firebar>& f);

 private:
  void build();
};

class firebar_fireball : public par_hurt_insta, public animated, public burn_record {
 public:
  eng::Handle block;
  int num = 0;
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<firebar_fireball>& f);
};

// hazard_mine.cpp: armed, triggered by a grounded player on it, blows up once he steps off.
class landmine : public eng::Instance, public animated {
 public:
  bool triggered = false, exploded = false;
  std::vector<eng::Handle> victims;  // the players who stepped on it
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<landmine>& f);
};

// hazard_lava.cpp: rides the bottom of the view in the final climb and creeps up while the camera waits.
class lava : public par_hurt_insta, public animated, public burn_record {
 public:
  bool rise = false;
  double rise_y = 0;
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<lava>& f);
};

// hazard_pit.cpp: the old bottomless pit; a player who falls in comes back at its respawn point.
class pit_old : public eng::Instance, public timer_slots {
 public:
  double respawn_x = -4, respawn_y = -4;  // -4: not set
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  static void expose(eng::FieldTable<pit_old>& f);

 private:
  void take_respawn();
};

// hazard_spike.cpp: one 64-px cell of spikes, and the body it keeps.
class spike : public eng::Instance, public player_killer {
 public:
  int facing = 1;
  eng::Handle body;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_impale(int palette, int char_, int facing, int frame) override;
  void event_unimpale() override;
  static void expose(eng::FieldTable<spike>& f);
};

class spike_impale : public eng::Instance {
 public:
  int palette = 0, char_ = 0, facing = 1, anim_index = 0;
  eng::Handle my_spike;
  void on_draw() override;
  static void expose(eng::FieldTable<spike_impale>& f);
};

// hazard_wizard.cpp: the Wizard's fireball and knife.
class fireball : public par_hurt_insta, public pixel_stepper, public animated, public burn_record {
 public:
  double hey_scale = 1.5;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<fireball>& f);
};

class knife_indicator : public eng::Instance, public timer_slots, public animated {
 public:
  int beep_snd = -4;
  double time = 0;
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_cleanup() override;
  static void expose(eng::FieldTable<knife_indicator>& f);
};

class knife : public par_hurt, public timer_slots {
 public:
  double vspd = 28;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<knife>& f);
};

// hazard_lightning.cpp: a faint warning bolt for 90 steps, then the strike and its white flash.
class lightning : public par_hurt_insta, public timer_slots, public animated, public burn_record {
 public:
  bool strike = false;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<lightning>& f);

 private:
  void hit();
};

class lightning_effect : public eng::Instance {
 public:
  double alpha = 1.25;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<lightning_effect>& f);
};

// hazard_lightsout.cpp: the view goes dark but for lights around the players and the danger.
class lightsout : public eng::Instance, public timer_slots {
 public:
  int surf = -1;
  double darkness = 0.74, player_radius = 130, zok_radius = 70, fireball_radius = 70;
  double flicker = 1;
  int flick_timer = 0;
  bool out = false;
  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_cleanup() override;
  static void expose(eng::FieldTable<lightsout>& f);

 private:
  void flicker_step();
};

// Sound and screen helpers the hazards share.
void register_hazard_kinds();
