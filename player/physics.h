#pragma once
// The shared mover: everything that walks, falls, bounces or is thrown moves through
// physics_apply, one whole pixel at a time, all horizontal pixels first, asking the terrain
// before each one. What happens at a wall or a floor is up to the callbacks.
//
// `mover` holds the state and is reached two ways: kinds under `par_physics` (what springs,
// gates and platforms act on) get it from there; other movers inherit or hold a `mover` of
// their own. Either way, physics_init(self) ties it to its instance first.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"

class mover {
 public:
  double hspd = 0, vspd = 0;
  double grav = 1.2;
  std::array<double, 2> move{0, 0};      // this frame's move before rounding
  std::array<double, 2> move_sub{0, 0};  // sub-pixel rest carried between frames
  std::array<int, 2> move_calc{0, 0};    // this frame's whole pixels
  // Names of further fields of the instance added to the move each frame ("hspd_bounce").
  std::array<std::vector<std::string>, 2> move_forces;
  bool has_collision = true;
  bool has_gravity = true;
  bool can_slope_down = true;
  bool conveyors = true;
  bool physics_simple = false;  // on_ground is a plain box test against solids
  double bounce_blocks = 1;      // height of the next bounce, in 64-px blocks
  double bounce_blocks_hold = 1;  // the same for a bounce with jump held (springs set both)
  double pipe_ysin = 0;
  // Solids passed through for as long as the mover still overlaps them.
  std::vector<eng::Handle> list_ignore;

  // Run with the mover as the current instance; replace them after physics_init.
  std::function<void()> event_wall, event_floor, event_ceiling, event_xmove;
  std::function<bool()> event_ymove;  // false ends the vertical move
  std::function<void()> event_bounce, event_bounce_extra;

  // Resets the fields and callbacks and ties the state to its instance.
  void physics_init(eng::Instance& self);
  // One frame of movement; at most once per frame, from the mover's own step.
  void physics_apply();

  bool on_ground();
  bool on_wall(int dir);
  // Would the mask at (x, y) overlap an instance of the kind that is not in list_ignore?
  bool solid_meeting(double x, double y, eng::KindId kind) const;
  // The first such instance, or nullptr.
  eng::Instance* solid_place(double x, double y, eng::KindId kind) const;
  bool ignores(const eng::Instance& inst) const;

  eng::Instance& self() const { return *self_; }

 private:
  void add_forces();
  void belt_push(const std::vector<eng::Instance*>& solids_below);
  void round_move();
  void unstick();
  bool move_horizontal(bool skip_side_gates);  // false: the mover was destroyed
  bool move_vertical();
  bool step_blocked_by_gate(eng::KindId gate, double nx, double ny, double bx, double by);
  void belt_edge_drop();
  void prune_ignore_list();

  static void no_move() {}

  eng::Instance* self_ = nullptr;
  std::vector<eng::Instance*> below_;  // this frame's solids under the feet, storage kept
  bool on_belt_ = false;  // started this frame on a one-way belt
};

// The parent of the movers that springs, gates and platforms act on.
class par_physics : public eng::Instance, public mover {
 public:
  using mover::physics_init;
  void physics_init() { mover::physics_init(*this); }
  void on_create() override { physics_init(); }
  void on_cleanup() override { list_ignore.clear(); }
  static void expose(eng::FieldTable<par_physics>& f);
};

// The mover's room-settable fields, for any kind T that is a mover.
template <class T>
void expose_mover_fields(eng::FieldTable<T>& f) {
  f.template add<double>("hspd", &T::hspd);
  f.template add<double>("vspd", &T::vspd);
  f.template add<double>("grav", &T::grav);
  f.template add<bool>("has_collision", &T::has_collision);
  f.template add<bool>("has_gravity", &T::has_gravity);
  f.template add<bool>("can_slope_down", &T::can_slope_down);
  f.template add<bool>("conveyors", &T::conveyors);
  f.template add<bool>("physics_simple", &T::physics_simple);
  f.template add<double>("bounce_blocks", &T::bounce_blocks);
  f.template add<double>("pipe_ysin", &T::pipe_ysin);
}

// Every instance of the kind that `self`'s mask placed at (x, y) overlaps, in instance order.
// The pointers are for immediate use only.
std::vector<eng::Instance*> instance_place_array(const eng::Instance& self, double x, double y,
                                                 eng::KindId kind);

// The upward speed that rises blocks x 64 px under gravity grav.
double calculate_jump(double blocks, double grav);

// One of the seven impact sounds, chosen at random.
void play_impact();
