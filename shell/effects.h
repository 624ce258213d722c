#pragma once
// Small effects any object spawns and configures right after creating it: smoke, sparkles,
// flying shards and after-images (`fx`), rising dust (`fx_dust`) and the pick-up ring (`fx_hp`).
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

// Plays its animation, moves, spins, grows and fades; ends by `destroy`.
class fx : public eng::Instance, public animated {
 public:
  // How an effect ends.
  static constexpr int destroy_animend = 0;  // at the end of its animation
  static constexpr int destroy_alpha = 1;    // once its alpha has reached image_alpha_to
  static constexpr int destroy_outside = 2;  // more than 100 px outside the room

  double image_alpha_to = 1;
  double image_alpha_spd = 0.0375;
  int destroy = destroy_animend;
  double rotate_spd = 0;
  double hspd = 0, vspd = 0, grav = 0;
  double xscale_add = 0, yscale_add = 0;
  int pal_sprite = -4;
  double pal_sub = 0, pal_ind = 0;
  int bm = 0;  // 0 normal, 1 additive

  static void expose(eng::FieldTable<fx>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override;

 protected:
  // Creators set sprite_index/image_index or the animation fields; whichever changed wins.
  void take_creator_sprite();
  void show_animation();

 private:
  int shown_sprite_ = -4;
  double shown_index_ = 0;
};

// The player's after-image: an `fx` the player sets up as a fading copy of its pose.
class player_aframe : public fx {};

// A puff that rises and thins out.
class fx_dust : public fx {
 public:
  double alpha_factor = 1;  // the drawn alpha is image_alpha (at most 1) times this

  static void expose(eng::FieldTable<fx_dust>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The ring of six copies that bursts around a player who picks up a power-up; keeps going during
// a freeze once its creator lists it among the freeze-exempt.
class fx_hp : public eng::Instance, public animated {
 public:
  double burst_alpha = 1;
  double radius = 0;
  double scale = 1.3;
  int follow = -4;  // instance id it stays with

  static void expose(eng::FieldTable<fx_hp>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The effect kinds and the blood layer's.
void register_effect_kinds();
