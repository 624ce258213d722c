#pragma once
// `par_enemy`, the parent of every enemy kind: the walk, turn and fall, the hurt mask, how a body
// touching a player hurts him or dies to his spin or slide, the stomp from above, blasts, spikes
// and saws, the coin a kill pays and the corpse it leaves. Kinds extend it in enemy_*.cpp.
//
// A kill destroys the enemy at once (the engine frees it at the frame's end): every handler that
// may kill checks alive() before it touches the world again, and a second destroy is harmless.
#include <array>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "player/path_follow.h"
#include "player/physics.h"
#include "shell/eyes.h"
#include "shell/timers.h"

class par_player;

class par_enemy : public par_physics,
                  public timer_slots,
                  public animated,
                  public eye_tracking,
                  public path_follower {
 public:
  // ---- flags
  bool stompable = true, spinnable = true, can_die_stomp = true, can_die_spin = true;
  bool dies_on_spikes = true, ledge_turn = false, facing_lock = false, bonus_freeze = false;
  // ---- motion
  int facing = 1;
  double walkspd = 2;
  double vspd_max = 16;
  double hspd_bounce = 0;
  double angle = 0;
  // The path fields come with path_follower; path_lock_timer is -1 but for the ritz.
  // ---- sprites and masks
  int sprite_move = -4, sprite_turn = -4, sprite_stomp = -4, sprite_spun = -4;
  int mask_normal = -4, mask_hurt = -4;
  // ---- contact: one count per player slot, so the two players are apart from each other
  std::array<int, 2> hurt_delays{0, 0};
  int hurt_delay = 0;  // the first player's count, as traces and rooms know it
  eng::Handle hurt_player;
  bool inside_hurt = false;
  eng::Handle hitBy;
  bool stomped = false, spun = false;

  void on_create() override;
  void on_alarm(int k) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void on_cleanup() override;

  // User events 0..3; hitBy is set before the first two run.
  virtual void event_stomped();
  virtual void event_spun();
  virtual void event_after_hit();
  virtual void event_hazard_death();
  // Filled by the goblin; run after every animation end.
  virtual void event_animend_extra() {}

  // The contact count of that player's slot.
  int& delay_for(const par_player& p);
  // Drawn body sprite (kinds that draw more than one sprite draw it first).
  void draw_body(int sprite, double frame) const;

  static void expose(eng::FieldTable<par_enemy>& f);

 protected:
  // Pieces of the step and the end step, in order; kinds call them when they rebuild one.
  bool hazard_death_step();
  void resting_stomp();
  void path_step();
  void ledge_test();
  void move_and_cap();
  void turn_step();
  void hurt_mask_step();
  void blast_step();
  void body_contact_step();
  void rearm_step();
  void default_animend();
  double room_fall_line() const;
};

// The stomp rule of a player coming down on an enemy (or an enemy rising into him): the enemy one
// pixel below the player is stomped when it is stompable and the player's feet are at most 4 px
// into its top; the player is then lifted clear of a survivor and bounces. True on a stomp.
bool stomp_test(par_player& p);

// Every hamster hops: the first jump of any player.
void hamsters_jump();

// A kill's reward: one $1 coin taken at once at (x, y).
void pay_kill_coin(double x, double y);

// The dying enemy's body flying off: sprite, facing, knock speed; on the enemy's layer.
void make_spun_corpse(const par_enemy& e, int sprite, int facing, double hspd);

void register_enemy_kinds();
