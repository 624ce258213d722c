// The free state: running, skidding, crouching, jumps, the backflip, the air dash, the slide and
// the spin, in the order one frame takes them.
#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/enemy.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

bool par_player::solid_at(double px, double py) const { return solid_meeting(px, py, eng::kind_id<solid>()); }

bool par_player::any_solid_at(double px, double py) const {
  return eng::place_meeting(*this, px, py, eng::kind_id<solid>());
}

bool par_player::stand_room() const {
  // Callers see a const object, so the mask is swapped for the standing one just for this test and
  // put back before returning. A crouched player has to keep the low mask until there is room.
  auto& self = const_cast<par_player&>(*this);
  const int was = self.mask_index;
  self.mask_index = sprite_named("spr_mask_player");
  const bool fits = !solid_at(x, y);
  self.mask_index = was;
  return fits;
}

// Slot timer_reset_action's function: the timed move ends, whether its time ran out or another
// move cut it short.
void par_player::end_timed_move() {
  // The timer is cleared first, so a caller that starts another timed move has to set its own
  // action and timer after this call, as the spin and the slide do.
  timer[static_cast<size_t>(timer_reset_action)] = -1;
  solid_above = solid_at(x, y - 8);
  const int was = action;
  action = (was == action_crouch || was == action_slide || was == action_crouch_spin) ? action_crouch : action_free;
  if (was == action_dash) grav = grav_normal;
  // Under a low ceiling a moving slide keeps going, a frame at a time.
  if (was == action_slide && solid_above && hspd != 0 && auto_slide && !slide_skid) {
    action = action_slide;
    timer[static_cast<size_t>(timer_reset_action)] = 1;
  }
}

void par_player::player_state_free() {
  if (exit_freeze(*this)) return;
  // Taken once and kept for the frame: the dash and the slide below still see the ground after a
  // jump has been taken on the same frame.
  grounded = on_ground();
  choose_frame_sprites();
  set_constants();
  if (land_anim_delay > 0) --land_anim_delay;
  if (on_ground() || (action != action_free && !cannon_free)) cannon_shot = false;
  timer_logic(timer_reset_action);
  timer_logic(timer_rundust);
  timer_logic(timer_invulnerable_flash);
  timer_logic(timer_become_vulnerable);
  afterimage_step();
  if (grounded) ground_reset_actions();
  solid_above = solid_at(x, y - 8);

  // Walking off a ledge in a crouch stands the player up in the air.
  if ((action == action_crouch || action == action_crouch_spin) && !on_ground() && !solid_above)
    action = action == action_crouch_spin ? action_spin : action_free;
  if (!grounded) ++coyote_jump;
  if (xAxisBefore == 0 && xAxis != 0 && can_dust()) run_dust_puff();

  const bool turning_move = action == action_backflip || action == action_spin || action == action_crouch_spin ||
                            action == action_dash || action == action_slide;
  // Facing is held through these moves because the backflip and the slide take their direction
  // from it. In the air it also holds unless something is carried.
  if (xAxis != 0 && (grounded || carrying()) && !turning_move && anim_sprite != player_throw) facing = sign(xAxis);

  apply_horizontal_speed();
  // Checked before try_jump, so a flag set there on a frame that began on the ground lasts to the
  // next one. While it holds, apply_horizontal_speed leaves hspd alone in the free state, and the
  // slide's momentum carries through the air.
  if (slide_jump && ((xAxis != 0 && xAxis != facing) || grounded || (xAxis != 0 && xAxis != sign(hspd))))
    slide_jump = false;

  // Skid: reversing at speed on the ground.
  if (grounded && action == action_free && xAxis != 0 && xAxis != sign(hspd) && std::fabs(hspd) >= 4 &&
      anim_sprite != player_skid && !skidding) {
    skidding = true;
    skid_sound_start();
    event_squish(squish_skid);
  }
  if ((action == action_free || action == action_spin) && crouch_input && grounded) {
    if (action == action_spin) {
      action = action_crouch_spin;
    } else {
      action = action_crouch;
      event_squish(squish_crouch);
    }
  }
  if ((action == action_crouch || action == action_crouch_spin) && !crouch_input && stand_room()) {
    action = action == action_crouch ? action_free : action_spin;
    event_squish(squish_land);
  }
  // Leaving a ledge without jumping keeps the full jump up to a count of 6. At 7 the first jump
  // counts as spent, so the next press brings jumps to 2 and uses spinjump_strength. This has to
  // come before try_jump.
  if (coyote_jump > coyote_jump_time && jumps == 0) jumps = 1;

  bool jumped = false;
  try_jump(&jumped);
  crate_touch_step();
  if (global.throw_zoks) throw_step();
  player_spin_step();
  if (action != action_slide) --coyote_slide;
  try_air_dash();
  // One button serves both moves: airborne it dashes, grounded it slides. The jumped flag keeps a
  // jump and a dash pressed together from sliding, since grounded is still true on that frame.
  try_slide(jumped);
  if (action == action_slide) {
    const int reverse = (pressed("right") ? 1 : 0) - (pressed("left") ? 1 : 0);
    if (reverse != 0 && reverse == -facing) {
      // Set before the move is ended, or the low-ceiling rule in end_timed_move would start the
      // slide again. Pressing both directions at once gives 0 and is no reversal.
      slide_skid = true;
      end_timed_move();
    }
  } else {
    slide_skid = false;
  }

  if (can_dust()) {
    if (timer[static_cast<size_t>(timer_rundust)] <= -1) timer[static_cast<size_t>(timer_rundust)] = 8;
  } else {
    timer[static_cast<size_t>(timer_rundust)] = -1;
  }

  const bool fat = fat_zok_carried();
  // Settled after the moves have picked their action and before the mover runs. A dash flies level
  // at 0; a fat load gives 1.5 + 0.25 = 1.75, but not in a backflip.
  if (action == action_backflip) grav = grav_backflip;
  else if (action == action_dash) grav = 0;
  else if (fat) grav = grav_normal + 0.25;
  else grav = grav_normal;
  const bool low = action == action_crouch || action == action_slide || action == action_crouch_spin;
  mask_index = sprite_named(low ? "spr_mask_playercrouch" : "spr_mask_player");

  move_with_load();
  // The move can end the player's life, and the animation steps below must not run then.
  if (!alive()) return;
  vspd = std::min(vspd, vspd_max_normal);

  const double index_before = anim_index;
  anim_logic();
  footsteps(index_before);
  choose_sprite();
  if (action == action_free || action == action_crouch) {
    if (!on_ground() || hspd == 0 || sign(hspd) == facing || xAxis == -facing || action != action_free)
      skidding = false;
  }
}

void par_player::apply_horizontal_speed() {
  if (cannon_shot) {
    hspd = approach(hspd, 0, 0.5);
  } else if (action == action_crouch || action == action_crouch_spin) {
    hspd = approach(hspd, xAxis * crouchspd, acc);
  } else if (action == action_dash) {
    hspd = dashspd * (dash_dir == 0 ? 1 : -1);
    vspd = 0;
  } else if (action == action_backflip) {
    // The hero drifts back whatever the stick says; Durodod steers hers.
    hspd = char_ == 1 ? xAxis * 8.0 : -facing * flipspd;
  } else if (action == action_slide) {
    hspd = approach(hspd, facing * slidespd, acc_slide);
  } else if (!slide_jump) {
    const double target = xAxis * runspd;
    // Only a turn against the current motion on the ground uses acc_skid, 0.65 against 1.2 for the
    // hero, so it takes longer. Releasing the stick makes the target 0 and slows with acc.
    const bool reversing = grounded && sign(target) != 0 && sign(target) == -sign(hspd);
    hspd = approach(hspd, target, reversing ? acc_skid : acc);
  }
}

void par_player::try_jump(bool* jumped) {
  if (solid_above || jumps >= jump_max || !pressed("jump")) return;
  *jumped = true;
  eng::part_particles_create(global.part_over, x, y, global.particles.jumpdust, 1);
  play_named("snd_jump");
  // Counted before the strengths are picked, so below 1 means the first jump and 2 the second.
  ++jumps;
  if (jumps == 1) hamsters_jump();
  event_squish(squish_jump);
  if (bouncepounce_jump()) return;
  if (action == action_slide || action == action_dash) {
    hspd = std::clamp(hspd, -runspd, runspd);
    action = action_free;
    // Cleared by hand, since end_timed_move would leave a slide crouching instead of free. The
    // clamp above cuts the hero's slide boost of 14.25 to his run speed of 10.75.
    timer[static_cast<size_t>(timer_reset_action)] = -1;
    vspd = jumps == 1 ? -jump_strength : -spinjump_strength;
    slide_jump = true;
  } else if (action == action_crouch) {
    action = action_backflip;
    vspd = -backflip_strength;
    jumps = 2;  // no double jump after a backflip
  } else {
    vspd = jumps == 1 ? -jump_strength : -spinjump_strength;
  }
}

void par_player::player_spin_step() {
  // With down or crouch held and no solid overlapped, the spin button sets a load down, or does
  // nothing with empty hands. Otherwise it starts a spin and tosses the load.
  const bool dropping = (held("down") || held("crouch")) && !any_solid_at(x, y);
  const bool may_spin =
      action == action_free || action == action_crouch || action == action_dash || action == action_slide;
  if (may_spin && pressed("spin")) {
    if (dropping) {
      if (carrying()) carry_set_down();
    } else {
      const int was = action;
      end_timed_move();
      list_spinwait.clear();
      action = (was == action_crouch || was == action_slide) ? action_crouch_spin : action_spin;
      event_squish(squish_land);
      play_named("snd_spin");
      coyote_spin = 6;
      timer[static_cast<size_t>(timer_reset_action)] = spin_time;
      if (carrying()) carry_toss();
    }
  }
  if (action != action_spin && action != action_crouch_spin) --coyote_spin;
}

void par_player::try_air_dash() {
  const bool may_dash = action == action_free || action == action_spin || action == action_backflip ||
                        action == action_slide;
  if (grounded || !may_dash || dashed || !pressed("dash")) return;
  restart_named("snd_dash");
  timer[static_cast<size_t>(timer_reset_action)] = -1;
  const int dir = xAxis != 0 ? xAxis : facing;
  // 0 is right and -180 left. apply_horizontal_speed reads this on each frame of the dash, so the
  // stick cannot bend it.
  dash_dir = dir > 0 ? 0 : -180;
  dashed = true;
  slide_jump = false;
  hspd = dashspd * dir;
  vspd = 0;
  grav = 0;
  facing = dir;
  if (!solid_at(x + dir, y)) dash_smoke(dir);
  action = action_dash;
  bounce = false;
  timer[static_cast<size_t>(timer_reset_action)] = dash_time;
}

void par_player::try_slide(bool jumped) {
  if (!grounded || jumped || !pressed("dash") || action == action_slide || action == action_throw) return;
  if (xAxis != 0) facing = xAxis;
  hspd = facing * slideboost;
  end_timed_move();
  list_spinwait.clear();
  anim_index = 0;
  action = action_slide;
  slide_skid = false;  // the reversal belonged to the slide before
  event_squish(squish_slide);
  coyote_slide = 6;
  timer[static_cast<size_t>(timer_reset_action)] = slide_time;
  restart_named("snd_dash");
}

// A fat ZOK overhead slows the run through the mover; a slide keeps its boost regardless.
void par_player::move_with_load() {
  if (!fat_zok_carried()) {
    physics_apply();
    return;
  }
  const double unscaled = hspd;
  // The mover sees 65% of the speed, 10.75 becoming 6.9875, and the full value is put back
  // afterwards so the cut does not compound frame by frame. Outside a slide, a speed the mover
  // brought to 0 stays 0.
  hspd = unscaled * 0.65;
  physics_apply();
  if (!alive()) return;
  if (hspd != 0) hspd = unscaled;
  if (action == action_slide) hspd = facing * slideboost;
}
