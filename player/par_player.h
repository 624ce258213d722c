#pragma once
// The playable characters. `par_player` is both heroes' one class: a mover with a state machine
// (`state`), a sub-machine of moves (`action`, run only in the free state), eight timer slots and
// the callbacks through which hazards, bouncers, cannons and the round act on it. `player` reads
// input slot 0 and stands in every stage room; `player2` (slot 1) is made by the first player when
// a round starts with two players.
//
// The work is split by purpose: player_frame.cpp (creation, the frame order, input, the verb
// lock), player_moves.cpp (the free state and every move), player_contact.cpp (landing, walls,
// ceilings, bounces), player_tables.cpp (the per-character numbers and sprites), player_draw.cpp
// (sprite choice, animation ends, the draw), player_effects.cpp (squash, afterimages, dust,
// footsteps, skid sound), player_carry.cpp (picking up, the toss, setting down, the throw, and
// what carried things and ZOK blasts ask of a carrier).
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "objects/carrier.h"
#include "player/ghost_file.h"
#include "player/physics.h"
#include "shell/timers.h"

class par_player : public par_physics, public timer_slots, public animated, public carrier {
 public:
  // ---- named constants
  int state_free = 0, state_hurt = 1, state_deac = 3, state_intro = 4, state_cannon = 5, state_hurt_coop = 6;
  int action_free = 0, action_crouch = 1, action_crouch_spin = 2, action_spin = 3, action_dash = 4,
      action_backflip = 5, action_slide = 6, action_throw = 8;
  int timer_reset_action = 0, timer_rundust = 1, timer_reset_state = 2, timer_invulnerable_flash = 3,
      timer_become_vulnerable = 4, timer_pit = 5, timer_leave_hurt = 7;
  int squish_land = 0, squish_jump = 1, squish_crouch = 2, squish_slide = 3, squish_skid = 4;

  // ---- identity
  int player = 0;  // input slot, and index into global.player_character
  int char_ = 0;   // 0 the hero, 1 Durodod ("char" to rooms and traces)
  bool set_char = false;
  bool dead = false;

  // ---- input
  int xAxis = 0, yAxis = 0, xAxisBefore = 0;
  bool crouch_input = false;
  bool deac_controls = false, deac_allow_spin = false;
  bool bonus_freeze = false;

  // ---- motion
  int facing = 1;
  bool grounded = false;
  int jumps = 0;
  int coyote_jump = 0;
  bool dashed = false;
  double dash_dir = 0;
  bool slide_jump = false, slide_skid = false, auto_slide = true, skidding = false;
  bool solid_above = false;
  bool bounce = false;
  int override_facing = 1;
  int aframe_delay = -1;

  // ---- state
  int state = 0, state_to = 0, state_before_hurt = 0;
  int action = 0;
  int coyote_spin = 0, coyote_slide = 0;
  std::vector<eng::Handle> list_spinwait;

  // ---- hurt
  bool invulnerable = false, invulnerable_flash = false;
  eng::Handle hurt_by;
  bool pit = false;
  double pit_respawn_x = 0, pit_respawn_y = 0;
  bool is_coop = false;
  int land_anim_delay = 0;
  int voice_delay = 0, death_voice = -4;
  int blood_burst_amount_offset = 0;
  // Set while the pit respawn makes the replacement first player: it keeps its spot and brings
  // no partner.
  static inline bool respawning = false;
  // Tests watch the death path through this; the game leaves it empty.
  static inline void (*death_probe)(par_player&) = nullptr;

  // ---- carrying (the stack itself is the carrier's list_carry)
  bool throw_fast = false, throw_next = false;

  // ---- cannon
  eng::Handle my_cannon, ignore_cannon;
  bool cannon_shot = false, cannon_free = false;
  double cannon_angle = 0, cannon_bounce_height = 0;

  // ---- constants in force (set again every free-state frame)
  double runspd = 0, acc = 0, acc_skid = 0, crouchspd = 0, grav_normal = 0, grav_backflip = 0;
  double jump_strength = 0, spinjump_strength = 0, backflip_strength = 0;
  double slideboost = 0, slidespd = 0, dashspd = 0, flipspd = 0;
  double vspd_max_normal = 32, vspd_max_hurt = 20, acc_slide = 0.5;
  int jump_max = 2, coyote_jump_time = 6;
  int dash_time = 15, spin_time = 20, slide_time = 25;

  // ---- drawing: the character's sprite set
  int player_idle = -4, player_spin = -4, player_walk = -4, player_skid = -4, player_jump = -4, player_djump = -4,
      player_slide = -4, player_crouch = -4, player_crouchwalk = -4, player_dash = -4, player_idle_carry = -4,
      player_walk_carry = -4, player_jump_carry = -4, player_djump_carry = -4, player_slide_carry = -4,
      player_skid_carry = -4, player_crouch_carry = -4, player_crouchwalk_carry = -4, player_dash_carry = -4,
      player_bounce = -4, player_confused = -4, player_win = -4, player_win_tutorial = -4, player_taunt = -4,
      player_throw = -4, player_backflip = -4, player_cannonshoot = -4;
  int pal_sprite = -4, myPal = 1;
  int squish = 0;
  double squish_percent = 1, xscale_squish = 1, yscale_squish = 1;
  int skidSnd = -4;
  double lightning_alpha = 1;

  // ---- recorder (debug only): the take so far
  bool recording = false;
  std::vector<ghost_frame> record_frames;

  // ---- mover and engine events
  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_cleanup() override;
  void on_user(int n) override;

  // ---- operations others run on a player
  void event_hurt();            // user event 0 (player_hurt.cpp)
  void event_blood_burst();     // user event 2 (player_death.cpp)
  void event_pickup();          // user event 3
  void event_bounce_player();   // the mover's event_bounce, for springs and pads
  void event_bounce_enemy();
  void event_check_enemy_stomp();
  void reset_action();
  void ground_reset_actions();
  void event_squish(int kind);
  void event_dust();
  bool can_dust();
  void set_palette();
  void char_reload();
  void on_animend();

  // ---- reading the player's verbs: either slot with one player, its own with two
  bool held(std::string_view verb) const;
  bool pressed(std::string_view verb) const;
  // Every slot that drives this player.
  std::vector<int> driving_slots() const;

  bool carrying() const;

  // ---- what carried things and blasts ask of a carrier (player_carry.cpp)
  carrier_pose carrier_now() const override;
  bool carrier_invulnerable() const override { return invulnerable; }
  void carrier_blasted(eng::Instance& zok) override;

  static void expose(eng::FieldTable<par_player>& f);

 protected:
  // Frame order pieces (player_frame.cpp).
  void verb_lock();
  // The free state and its moves (player_moves.cpp).
  void player_state_free();
  void player_spin_step();
  void end_timed_move();  // slot timer_reset_action's function
  bool solid_at(double px, double py) const;      // solids outside list_ignore
  bool any_solid_at(double px, double py) const;  // every solid
  bool stand_room() const;                        // the standing mask fits here
  void apply_horizontal_speed();
  void try_jump(bool* jumped);
  void try_air_dash();
  void try_slide(bool jumped);
  void move_with_load();
  // The debug recorder (ghost_recorder.cpp): one pose a step while a take runs.
  void record_frame();
  void save_take();
  // Cannons (player_cannon.cpp).
  void cannon_entry();
  void enter_cannon(eng::Instance& c);
  void state_cannon_step();
  void cannon_fire(eng::Instance& c);
  void cannon_flight();
  // Hurt, shield, co-op hold and the pit wait (player_hurt.cpp).
  void state_hurt_step();
  void state_hurt_coop_step();
  void state_deac_step();
  void hazards_step();
  void shield_raise();
  void shield_pop();
  void start_blinking();  // the blink and the count back to vulnerable
  // Carrying (player_carry.cpp).
  void carry_toss();
  void carry_set_down();
  void throw_step();
  // Crates and the spring pad (player_crates.cpp).
  bool crate_touch_step();
  bool bouncepounce_jump();
  void cannon_pin();
  void auto_scroll_edges();  // player_cannon_autoscroll.cpp
  void pit_respawn();
  void leave_coop_hurt();
  // The death path of event_hurt: the body, spill, gore, blood, voice (player_death.cpp).
  void die();
  bool fat_zok_carried() const;

  // Contacts with the terrain (player_contact.cpp).
  void event_floor_player();
  void event_wall_player();
  void event_ceiling_player();
  bool crate_bounce_on_landing();
  bool crate_ahead_hit();
  bool crate_above_hit();
  bool spin_window() const { return coyote_spin >= 1; }
  bool slide_window() const { return coyote_slide >= 1; }

  // Drawing helpers (player_draw.cpp) and effects (player_effects.cpp).
  struct frame_sprites {
    int idle = -4, walk = -4, walk_carry = -4, skid = -4, skid_carry = -4, jump = -4, djump = -4, dash = -4,
        slide = -4, crouch = -4, crouchwalk = -4, backflip = -4, bounce = -4;
  };
  frame_sprites fs;
  void choose_frame_sprites();
  void choose_sprite();
  void draw_bubble() const;
  void afterimage_step();
  void make_afterimage(double fade_frames);
  void run_dust_puff();
  void dash_smoke(int dir);
  void footsteps(double index_before);
  void skid_sound_start();
  void skid_sound_stop();
  void squish_update();
  void set_constants();
};

class player : public par_player {};

class player2 : public par_player {
 public:
  void on_create() override;
};

// Registers par_player, player and player2 (after the mover's kinds).
void register_player_character_kinds();
