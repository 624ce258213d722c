#pragma once
// par_carry: everything a player can carry over his head. It falls in from above the room to a
// landing line, lands and bounces, stacks over a carrier, is tossed down through the floors or set
// down at the feet, is thrown in throw rooms, and ends in a pipe of its colour (paid), in a wrong
// pipe (explodes), by expiring or by an impact.
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "objects/carrier.h"
#include "player/path_follow.h"
#include "player/physics.h"
#include "shell/timers.h"

class pipe;

class par_carry : public par_physics, public timer_slots, public animated, public path_follower {
 public:
  // ---- value
  int col = 0;
  int worth = 1;
  bool pipe_add_zok = true;
  int player = 0;
  bool toggle_pause = false;
  // ---- landing
  double landY = -999;
  eng::Handle landYobj;
  bool landed = false;  // the path fields (mypath, path_pos, path_yoff, ...) come with path_follower
  // ---- carry and toss
  eng::Handle carried;
  bool tossed = false, dropped = false, thrown = false, throw_now = false, throwable = false;
  bool abrupt_land = false, caged = false, collected = false;
  double carried_tossY = -999, tossY = -999, tossed_cam_xdiff = 0;
  int throw_facing = 1;
  eng::Handle ignore;
  int ignore_timer = 0;
  eng::Handle pipe_entered;
  // ---- motion
  double bounce_mult = 0.4, hspd_bounce = 0;
  int throw_grav_delay = 3;
  bool create_explosion_radius = false;
  // ---- wings
  bool wings = false;
  double time = 0, wings_sin = 0, wing_ind = 0, wing_width = 38, wing_yoff = -29;
  // ---- life
  double life = 450;
  bool limited_life = false, flicker = false, flicker_animation = true;
  // ---- stack
  double xoff = 0, fall_yoff = 0, bounce_yoff = 0, bounce_vspd = 0, last_fall_vspd = 0;
  int my_index = 0, bounce_count = 0;
  bool bounce = false, fall_smooth = false;
  // ---- drawing
  int facing = 1;
  double xscale_squish = 1, yscale_squish = 1, carry_yoff = 0, draw_xoff = 0, draw_yoff = 0;
  int pal_sprite = -4;
  double pal_ind = 0, flash_nuclear_alpha = 0;

  int timer_grav = 1, timer_flicker = 2;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_destroy() override;
  void on_user(int n) override;

  void event_grabbed(eng::Instance& by);
  virtual void event_toss();
  virtual void event_enter_pipe();
  void event_stack_bounce();
  virtual void event_explode();
  void event_impact();
  void event_wings_away();
  void init_bounce_values();
  void draw_me(int blend = -1, double alpha = -1);

  // Extra vertical lift for the item above this one in a stack.
  virtual double stack_lift() const { return 0; }
  // Sets the palette for the body's draw; true when the caller must reset the shader.
  virtual bool draw_palette();

  static void expose(eng::FieldTable<par_carry>& f);

 protected:
  // The stack-free tests of a step; false ends it.
  bool carry_gates();
  void pipe_test();
  // Tossed past every pipe and out of the room: it can never be delivered.
  bool lost_below_room() const;
  void enter_pipe(class pipe& p);

 private:
  void step_life();
  void step_ignore();
  void land_floor();
  bool fall_move();
  // Joins its path once it has fallen to its place on it; true when it is on the path.
  bool join_path(double line);
  void place_on_carrier(carrier& c, const carrier_pose& pose);
  void throw_from(const carrier_pose& pose, int pos, double pos_yoff);
  void leave_stack();
};

// ---- the carrier's entry points
// Colour of the bottom of the stack, -4 when it carries nothing.
int carry_bottom_col(const carrier& c);
// May `by` pick the thing up now (free, landed, not caged, tossed or thrown, not ignoring him,
// and fitting his stack)?
bool carry_can_pick(const par_carry& thing, const eng::Instance& by, const carrier& c);
// Picks it up: grabbed and appended to the stack.
void carry_pick(par_carry& thing, eng::Instance& by, carrier& c);
// The spin: the whole stack is tossed down through the floors; the stack empties.
void carry_toss_stack(eng::Instance& by, carrier& c, double cam_left);
// The spin with down held: the stack is set down to land_y, or onto the moving platform.
void carry_set_down_stack(eng::Instance& by, carrier& c, double land_y, eng::Handle platform);
// The throw (throw rooms): the stack follows the carrier's throw animation and leaves at frame 2.
void carry_throw_stack(carrier& c, int throw_facing);
