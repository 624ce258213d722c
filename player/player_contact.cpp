// What the player does when the mover meets the terrain, and the launches of bouncers.
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "shell/game_globals.h"

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

// Landing also ends a cannon flight: state becomes state_free here, and cannon_flight sees that
// after its physics and returns.
void par_player::event_floor_player() {
  cannon_shot = false;
  ignore_cannon.reset();
  state = state_free;
  aframe_delay = -1;
  bounce = false;
  // The crate has already set an upward vspd, so returning here keeps the zero at the end from
  // cancelling the bounce.
  if (crate_bounce_on_landing()) return;
  bool into_crouch = false;
  if (crouch_input && (action == action_free || action == action_backflip || action == action_spin)) {
    if (action == action_spin) {
      action = action_crouch_spin;
    } else {
      action = action_crouch;
      into_crouch = true;
      if (hspd == 0) {
        anim_play(player_crouch);
        anim_index = 2;
      } else {
        anim_sprite = player_crouchwalk;
        anim_index = 0;
      }
      event_squish(squish_crouch);
    }
  }
  // A backflip landed with crouch held has become a crouch above and keeps its speed.
  if (action == action_backflip) hspd = 0;  // a backflip lands dead
  if (!into_crouch) event_squish(squish_land);
  if (land_anim_delay == 0) {
    play_named("snd_land");
    const eng::KindId spike = kind_named("spike");
    if (spike == eng::kNoKind || !eng::place_meeting(*this, x, y + 1, spike)) event_dust();
  }
  vspd = 0;
}

// A crate that takes the hit leaves the player moving, perhaps turned around.
void par_player::event_wall_player() {
  if (crate_ahead_hit()) return;
  const int dir = sign(hspd);
  const eng::KindId reverse = kind_named("reverseblock");
  eng::Instance* block = reverse == eng::kNoKind ? nullptr : eng::instance_place(*this, x + dir, y, reverse);
  if (block) {
    // The sign of the block's image_xscale is the way it throws. Running right at 9 into a block
    // that points left gives hspd -14; running the way it points keeps the speed.
    const int way = sign(block->image_xscale);
    if (dir != way) hspd = 14.0 * way;
  } else {
    hspd = 0;
  }
  // Looks again in the direction he now has, since the turn may face him into another wall.
  const int ahead = sign(hspd);
  if (ahead != 0 && any_solid_at(x + ahead, y)) {
    hspd = 0;
    slide_jump = false;
  }
}

void par_player::event_ceiling_player() {
  if (crate_above_hit()) return;
  vspd = 0;
  const double top = eng::bbox_top(*this);
  const std::vector<eng::Instance*> blocks = instance_place_array(*this, x, y - 2, eng::kind_id<par_block>());
  if (blocks.empty()) return;
  eng::part_particles_create(global.part_over, x, top, global.particles.smack, 1);
  // The list was taken before the first bump, and a bump may destroy a later block, hence the
  // alive test.
  for (eng::Instance* b : blocks)
    if (b->alive()) static_cast<par_block*>(b)->event_bump();
}

// Springs and pads set bounce_blocks and bounce_blocks_hold, then call this.
void par_player::event_bounce_player() {
  // Switches off the pending action reset, so it cannot go off during the bounce.
  timer[static_cast<size_t>(timer_reset_action)] = -1;
  end_timed_move();
  vspd = -calculate_jump(held("jump") ? bounce_blocks_hold : bounce_blocks, grav);
  jumps = 1;
  dashed = false;
  bounce = true;
  override_facing = facing;
}

// Uses fixed speeds instead of a height in blocks, and leaves the bounce flag alone.
void par_player::event_bounce_enemy() {
  jumps = 1;
  dashed = false;
  timer[static_cast<size_t>(timer_reset_action)] = -1;
  end_timed_move();
  vspd = held("jump") ? -(jump_strength + 1.5) : -12;
}
