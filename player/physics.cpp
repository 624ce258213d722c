#include "player/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "player/terrain.h"

using eng::Instance;
using eng::KindId;
using eng::kind_id;

namespace {

void call(const std::function<void()>& f) {
  if (f) f();
}

int sign(int v) { return (v > 0) - (v < 0); }

// Plain ZOKs ignore the side gates in the bonus crate rooms. The kind lives elsewhere, so it is
// known here only by name.
bool passes_side_gates(const Instance& self) {
  static const NamedKind zok{"zok"};  // exactly the plain kind, not its variants
  if (self.kind() != zok.id()) return false;
  const std::string& room = eng::rt().room_name();
  return room == "rm_bonus_b1" || room == "rm_bonus_b2" || room == "rm_bonus_b3";
}

}  // namespace

std::vector<Instance*> instance_place_array(const Instance& self, double x, double y, KindId kind) {
  return eng::instance_place_list(self, x, y, kind, false);
}

double calculate_jump(double blocks, double grav) { return std::sqrt(2.0 * grav * blocks * 64.0); }

void play_impact() {
  const int n = static_cast<int>(eng::rng().irandom(6));
  eng::Audio& a = eng::audio();
  const int snd = a.find_sound("snd_impact" + std::to_string(n));
  if (snd != eng::kNone) a.play(snd, 0, false);
}

void par_physics::expose(eng::FieldTable<par_physics>& f) { expose_mover_fields(f); }

// ---------------------------------------------------------------- set-up and queries

void mover::physics_init(Instance& self) {
  self_ = &self;
  hspd = vspd = 0;
  grav = 1.2;
  move = move_sub = {0, 0};
  move_calc = {0, 0};
  move_forces = {};
  has_collision = has_gravity = can_slope_down = conveyors = true;
  physics_simple = false;
  bounce_blocks = bounce_blocks_hold = 1;
  pipe_ysin = 0;
  list_ignore.clear();
  on_belt_ = false;
  event_wall = [this] { hspd = 0; };
  event_floor = [this] { vspd = 0; };
  event_ceiling = [this] { vspd = 0; };
  event_xmove = &mover::no_move;
  event_ymove = [] { return true; };
  event_bounce = [this] {
    vspd = -calculate_jump(bounce_blocks, grav);
    bounce_blocks = 2;
    call(event_bounce_extra);
  };
  event_bounce_extra = [] {};
}

bool mover::ignores(const Instance& inst) const {
  const int id = inst.id();
  return std::any_of(list_ignore.begin(), list_ignore.end(), [id](const eng::Handle& h) { return h.id() == id; });
}

Instance* mover::solid_place(double x, double y, KindId kind) const {
  if (list_ignore.empty()) return eng::instance_place(*self_, x, y, kind);
  if (!eng::place_meeting(*self_, x, y, kind)) return nullptr;
  for (Instance* i : instance_place_array(*self_, x, y, kind))
    if (!ignores(*i)) return i;
  return nullptr;
}

bool mover::solid_meeting(double x, double y, KindId kind) const {
  if (list_ignore.empty()) return eng::place_meeting(*self_, x, y, kind);
  return solid_place(x, y, kind) != nullptr;
}

bool mover::on_ground() {
  Instance& s = *self_;
  const double x = s.x, y = s.y;
  if (physics_simple) {
    return eng::collision_rectangle(eng::bbox_left(s), eng::bbox_top(s), eng::bbox_right(s),
                                    eng::bbox_bottom(s) + 1, kind_id<solid>(), true, &s) != nullptr;
  }
  // Solids first: most movers that stand, stand on one.
  if (solid_meeting(x, y + 1, kind_id<solid>())) return true;
  // A one-way floor or a platform holds a mover coming down that reaches at most one pixel in.
  if (move[1] < 0) return false;
  for (KindId floor : {kind_id<onewayU>(), kind_id<movingsemi>()}) {
    if (!solid_meeting(x, y + 1, floor)) continue;
    for (Instance* g : eng::instance_place_list(s, x, y + 1, floor, true))
      if (!eng::place_meeting(s, x, y - 1, *g)) return true;
  }
  return false;
}

bool mover::on_wall(int dir) {
  Instance& s = *self_;
  const double x = s.x, y = s.y;
  const KindId gate = dir > 0 ? kind_id<onewayL>() : kind_id<onewayR>();
  if (Instance* g = eng::instance_place(s, x + dir, y, gate))
    if (!eng::place_meeting(s, x - dir, y, *g)) return true;
  const Instance* wall = solid_place(x + dir, y, kind_id<solid>());
  if (!wall) return false;
  // Ramps are walked up, not leaned on.
  return wall->kind() != kind_id<slope>() && wall->kind() != kind_id<slope_long>();
}

// ---------------------------------------------------------------- one frame

void mover::physics_apply() {
  Instance& s = *self_;
  if (!s.alive()) return;
  // One look at the solids below serves the pipe and the solid belt.
  std::vector<Instance*>& below = below_;
  eng::instance_place_list(s, s.x, s.y + 1, kind_id<solid>(), false, below);
  const auto is_pipe = [](const Instance* i) { return i->is(kind_id<class pipe>()); };
  if (std::none_of(below.begin(), below.end(), is_pipe)) pipe_ysin = 0;
  add_forces();
  on_belt_ = false;
  if (has_collision && conveyors) belt_push(below);
  move[0] += hspd;
  move[1] += vspd;
  round_move();
  if (has_collision) unstick();
  if (!move_horizontal(has_collision && passes_side_gates(s))) return;
  if (!move_vertical()) return;
  belt_edge_drop();
  if (has_gravity && grav != 0 && (!has_collision || !on_ground())) vspd += grav;
  prune_ignore_list();
}

void mover::add_forces() {
  move = {0, 0};
  for (size_t axis = 0; axis < 2; ++axis)
    for (const std::string& name : move_forces[axis]) move[axis] += number_field(*self_, name.c_str(), 0);
}

void mover::belt_push(const std::vector<Instance*>& solids_below) {
  Instance& s = *self_;
  const auto belt_it = std::find_if(solids_below.begin(), solids_below.end(),
                                    [this](const Instance* i) { return i->is<conveyor>() && !ignores(*i); });
  if (belt_it != solids_below.end()) {
    const auto* belt = static_cast<const conveyor*>(*belt_it);
    if (s.y <= belt->y) move[0] += belt->force;
  }
  if (auto* belt = eng::instance_place<conveyor_semi>(s, s.x, s.y + 1)) {
    if (on_ground() && s.y <= belt->y + 1) {
      move[0] += belt->force;
      on_belt_ = true;
    }
  }
}

void mover::round_move() {
  for (size_t axis = 0; axis < 2; ++axis) {
    move_sub[axis] += move[axis];
    const double whole = std::round(move_sub[axis]);
    move_calc[axis] = static_cast<int>(whole);
    move_sub[axis] -= whole;
  }
}

// A mover caught a little way inside terrain (a platform left it there, a block appeared) is let
// out downward, but never shoved through a thick wall.
void mover::unstick() {
  Instance& s = *self_;
  const KindId sol = kind_id<solid>();
  if (!solid_meeting(s.x, s.y, sol) || solid_meeting(s.x, s.y + 8, sol)) return;
  for (int i = 0; i < 8 && solid_meeting(s.x, s.y, sol); ++i) s.y += 1;
}

// Would the gate hold a mover stepping to (nx, ny)? Only when, placed one pixel back at
// (bx, by), the mover is clear of that same gate: one already inside passes on.
bool mover::step_blocked_by_gate(KindId gate, double nx, double ny, double bx, double by) {
  Instance* g = eng::instance_place(*self_, nx, ny, gate);
  return g && !eng::place_meeting(*self_, bx, by, *g);
}

// The x the loop has reached is written to the instance only when something may look at it
// (a callback, on_ground, the loop's end): every write moves the mover in the broad phase.
bool mover::move_horizontal(bool skip_side_gates) {
  Instance& s = *self_;
  const int d = sign(move_calc[0]);
  const int n = std::abs(move_calc[0]);
  const KindId sol = kind_id<solid>(), ground = kind_id<par_ground>();
  const KindId gate = d > 0 ? kind_id<onewayL>() : kind_id<onewayR>();
  const bool xmove_watched = !event_xmove.target<void (*)()>() ||
                             *event_xmove.target<void (*)()>() != &mover::no_move;
  double px = s.x;
  const auto grounded = [&] {
    s.x = px;
    return on_ground();
  };
  const auto run = [&](const std::function<void()>& f) {
    s.x = px;
    call(f);
    px = s.x;
    return s.alive();
  };
  for (int i = 0; i < n; ++i) {
    if (!has_collision) {
      px += d;
      if (xmove_watched && !run(event_xmove)) return false;
      continue;
    }
    const double ax = px + d;
    // `blocked`: a solid at (ax, y) for the y of the moment. Ground is solid, so no ground is
    // there while it is false; that spares most questions on flat ground.
    bool blocked = solid_meeting(ax, s.y, sol);
    // Under a ceiling that slants down ahead, slide below it.
    if (blocked && !solid_meeting(ax, s.y + 1, sol)) {
      s.y += 1;
      blocked = false;
    }
    // Step up a one-pixel rise of ground.
    if (blocked && solid_meeting(ax, s.y, ground) && !solid_meeting(ax, s.y - 1, ground) && grounded()) {
      s.y -= 1;
      blocked = solid_meeting(ax, s.y, sol);
    }
    // Follow ground that falls away by one pixel.
    if (can_slope_down && !blocked && !solid_meeting(ax, s.y + 1, ground) &&
        solid_meeting(ax, s.y + 2, ground) && grounded()) {
      s.y += 1;
      blocked = solid_meeting(ax, s.y, sol);
    }
    if ((!skip_side_gates && step_blocked_by_gate(gate, ax, s.y, px - d, s.y)) || blocked) {
      run(event_wall);
      return s.alive();
    }
    px += d;
    if (xmove_watched && !run(event_xmove)) return false;
  }
  s.x = px;
  return true;
}

bool mover::move_vertical() {
  Instance& s = *self_;
  const int d = sign(move_calc[1]);
  const int n = std::abs(move_calc[1]);
  const KindId sol = kind_id<solid>();
  const KindId gate = d > 0 ? kind_id<onewayU>() : kind_id<onewayD>();
  const auto& stop = d > 0 ? event_floor : event_ceiling;
  for (int i = 0; i < n; ++i) {
    if (has_collision) {
      if (step_blocked_by_gate(gate, s.x, s.y + d, s.x, s.y - d)) {
        call(stop);
        return s.alive();
      }
      if (d > 0) {
        auto* plat = eng::instance_place<movingsemi>(s, s.x, s.y + 1);
        if (plat && !eng::place_meeting(s, s.x, s.y - 1, *plat)) {
          call(plat->event_oof);
          if (!s.alive()) return false;
          call(event_floor);
          return s.alive();
        }
      }
      if (solid_meeting(s.x, s.y + d, sol)) {
        call(stop);
        return s.alive();
      }
    }
    s.y += d;
    const bool go_on = event_ymove ? event_ymove() : true;
    if (!s.alive()) return false;
    if (!go_on) break;
  }
  return true;
}

// Walking off the end of a one-way belt drops the mover a little at once, so it leaves the belt
// cleanly instead of skimming its edge.
void mover::belt_edge_drop() {
  Instance& s = *self_;
  if (!on_belt_ || !conveyors) return;
  if (on_ground() && eng::place_meeting(s, s.x, s.y + 1, kind_id<conveyor_semi>())) return;
  if (!solid_meeting(s.x, s.y + 4, kind_id<solid>())) s.y += 4;
}

void mover::prune_ignore_list() {
  const Instance& s = *self_;
  std::erase_if(list_ignore, [&s](const eng::Handle& h) {
    const Instance* i = h.get();
    return !i || !eng::place_meeting(s, s.x, s.y, *i);
  });
}
