// The player as a carrier: gathering things by touch, the spin's toss down through the floors,
// setting the stack down at the feet, conjuring and throwing ZOKs in throw rooms, and the pose
// and hurt that carried things and ZOK blasts ask for. What a carried thing then does is its own.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "objects/carry.h"
#include "objects/zok.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/camera.h"
#include "shell/game_globals.h"

namespace {

constexpr double kNabPitchStep = 0.1;

int carried_count(const carrier& c) {
  return static_cast<int>(std::count_if(c.list_carry.begin(), c.list_carry.end(),
                                        [](const eng::Handle& h) { return h.get() != nullptr; }));
}

// A thing set down inside a wall moves sideways to the first free column: first rightward from
// half its width past its centre out to a whole width, then the same leftward.
void push_out_of_solids(par_carry& t) {
  if (!eng::place_meeting<solid>(t, t.x, t.y)) return;
  const double left = eng::bbox_left(t), right = eng::bbox_right(t);
  const double w = right - left, c = (left + right) / 2;
  for (double px = c + w / 2; px <= c + w; px += 1)
    if (!eng::place_meeting<solid>(t, px, t.y)) {
      t.x = px;
      return;
    }
  for (double px = c - w / 2; px >= c - w; px -= 1)
    if (!eng::place_meeting<solid>(t, px, t.y)) {
      t.x = px;
      return;
    }
}

}  // namespace

carrier_pose par_player::carrier_now() const {
  carrier_pose p;
  p.x = x;
  p.y = y;
  p.hspd = hspd;
  p.vspd = vspd;
  p.facing = facing;
  p.slot = player;
  p.durodod = char_ == 1;
  p.cannon_waiting = state == state_cannon && !cannon_shot;
  p.throw_frame = anim_index;
  p.on_ground = const_cast<par_player*>(this)->on_ground();
  return p;
}

void par_player::carrier_blasted(eng::Instance& zok) {
  hurt_by = eng::Handle(&zok);
  event_hurt();
  if (!alive()) return;
  invulnerable_flash = true;
  timer[static_cast<size_t>(timer_invulnerable_flash)] = 5;
  timer[static_cast<size_t>(timer_become_vulnerable)] = 120;
}

// Everything touched that fits is taken, in the engine's order; the first one taken into an
// empty hand decides the colour for the rest of the frame.
void par_player::event_pickup() {
  const eng::KindId kind = eng::kind_id<par_carry>();
  if (kind == eng::kNoKind) return;  // a build of the players alone has nothing to carry
  for (eng::Instance* inst : instance_place_array(*this, x, y, kind)) {
    auto* thing = dynamic_cast<par_carry*>(inst);
    if (!thing || !thing->alive() || !carry_can_pick(*thing, *this, *this)) continue;
    carry_pick(*thing, *this, *this);
    const int s = sound_named("snd_nab");
    if (s != eng::kNone)
      eng::audio().play(s, 0, false, 1.0f, 0.0, static_cast<float>(1 + kNabPitchStep * carried_count(*this)));
  }
}

// The spin with a load: the whole stack drops straight down through every floor.
void par_player::carry_toss() {
  play_named("snd_throw");
  carry_toss_stack(*this, *this, get_cams().camx);
}

// The spin with down held: the stack lands at the feet, or rides the platform underfoot.
void par_player::carry_set_down() {
  eng::Handle platform;
  if (eng::Instance* plat = eng::instance_place<movingsemi>(*this, x, y + 1)) platform = eng::Handle(plat);
  for (const eng::Handle& h : list_carry)
    if (auto* t = dynamic_cast<par_carry*>(h.get())) push_out_of_solids(*t);
  carry_set_down_stack(*this, *this, y - 4, platform);
}

// Throw rooms: the spin conjures a ZOK of a random colour in the hand and throws it forward.
void par_player::throw_step() {
  if (pressed("spin") && carrying() && throw_fast) throw_next = true;
  const bool may_throw = action == action_free || action == action_crouch || action == action_dash ||
                         action == action_slide || action == action_throw;
  if (!(pressed("spin") || throw_next) || carrying() || !may_throw || any_solid_at(x, y)) return;

  throw_next = false;
  if (xAxis != 0) facing = xAxis;
  auto* z = eng::rt().create_layer<zok>(x, y, "Instances_Over");
  z->col = static_cast<int>(eng::rng().irandom(4));
  z->carried = eng::Handle(this);
  z->facing = facing;
  list_carry.push_back(eng::Handle(z));

  end_timed_move();
  action = action_throw;
  anim_sprite = player_throw;
  anim_index = 0;
  play_named("snd_throw");
  coyote_slide = coyote_spin = 0;
  carry_throw_stack(*this, facing);
  // The press is spent on the throw: no spin and no toss from it.
  for (const int slot : driving_slots()) eng::input().verbs().consume("spin", slot);
}
