// Which sprite shows, the frames animations hold at their end, and the draw.
#include <cmath>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"

namespace {

// The length test must come first: the sizes are unsigned, so a text shorter than the tail would
// give a huge start position and compare would throw.
bool ends_with(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool starts_with(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

}  // namespace

// The first match decides, so a running action hides the ground and air poses: a backflip keeps
// its own sprite even with jumps above 1.
void par_player::choose_sprite() {
  if (action == action_backflip) return anim_play(fs.backflip);
  if (action == action_spin) return anim_play(player_spin);
  if (action == action_crouch_spin) return anim_play(sprite_named("spr_rivold_crouchspin"));
  if (action == action_dash) return anim_play(fs.dash);
  if (action == action_slide) {
    anim_sprite = fs.slide;  // the slide's start chose the frame
    return;
  }
  if (action == action_throw) {
    anim_sprite = player_throw;
    return;
  }
  const bool load = carrying();
  if (grounded) {
    const bool crouched = action == action_crouch;
    if (skidding) {
      anim_play_player(fs.skid, fs.skid_carry, load);
    } else if ((xAxis == 0 && hspd == 0) || (!crouched && xAxis != 0 && on_wall(xAxis))) {
      // An upright player pushing against a wall shows idle, while a crouched one there keeps the
      // crouch walk. With the key released but speed left, say xAxis 0 and hspd 2, the walk still
      // plays.
      anim_play(crouched ? fs.crouch : fs.idle);
    } else if (crouched) {
      anim_play(fs.crouchwalk);
    } else {
      anim_play_player(fs.walk, fs.walk_carry, load);
    }
    return;
  }
  if (jumps > 1) anim_play(fs.djump);
  else if (bounce) anim_play(fs.bounce);
  else anim_play(fs.jump);
}

// Run by the animation when the frame wraps to 0: some poses hold their last frames.
void par_player::on_animend() {
  const eng::AssetDB& db = eng::AssetDB::get();
  if (!db.sprite_exists(anim_sprite)) return;
  const std::string name = db.sprite(anim_sprite).name;
  const int n = sprite_frames(anim_sprite);
  const bool rivold = starts_with(name, "spr_rivold_");
  const bool durodod = starts_with(name, "spr_durodod_");
  if (!rivold && !durodod) return;
  // The prefixes are 11 and 12 characters long, so spr_rivold_jump_carry becomes jump_carry, which
  // the jump test below accepts.
  const std::string move = name.substr(rivold ? 11 : 12);
  const auto is = [&](const char* stem) {
    return move == stem || move == std::string(stem) + "_carry" || move == std::string(stem) + "_goggles";
  };
  if (move == "win" || move == "win_tutorial") {
    // The frame has just wrapped to 0; moving it to n - 3 repeats the last three. With 10 frames
    // the loop is 7, 8, 9.
    anim_index = n - 3;
  } else if (is("skid")) {
    anim_index = 1;
  } else if (is("jump")) {
    if (rivold) anim_index = n - 3;  // Durodod's jump loops whole
  } else if (is("doublejump")) {
    anim_index = n - 3;
  } else if (is("slide")) {
    anim_index = 2;
  } else if (move == "backflip" || move == "backflip_goggles") {
    anim_index = rivold ? 4 : sprite_frames(sprite_named("spr_durodod_backflip")) - 3;
  } else if (move == "cannonshoot") {
    anim_index = 4;
  } else if (move == "taunt") {
    state = state_free;
    global.freeze = 0;
    anim_play(player_idle);
  } else if (move == "throw") {
    action = action_free;
  } else if (name == "spr_durodod_confused_0") {
    // The first part plays once and hands over to the second, which matches no branch here and so
    // loops whole.
    anim_play(sprite_named("spr_durodod_confused_1"));
  }
}

// ---------------------------------------------------------------- the draw

void par_player::draw_bubble() const {
  if (!global.bubble) return;
  const double t = eng::clock().current_time_ms();
  // Sine and cosine are a quarter turn apart, so the bubble is at middle height when it is widest.
  // Both factors swing between 1.00 and 1.12.
  double xs = 1.06 + 0.06 * std::sin(t / 250), ys = 1.06 + 0.06 * std::cos(t / 250);
  double bx = x, by = y - 52;
  const eng::AssetDB& db = eng::AssetDB::get();
  const std::string shown = db.sprite_exists(anim_sprite) ? db.sprite(anim_sprite).name : "";
  if (shown == "spr_rivold_dash" || shown == "spr_rivold_dash_carry") {
    xs += 0.35;
    bx += 16 * facing;
  } else if (shown == "spr_rivold_backflip") {
    bx -= 12 * facing;
    by -= 2;
  } else if (shown == "spr_durodod_slide" || shown == "spr_durodod_slide_carry") {
    xs += 0.14;
    ys -= 0.06;
    by += 20;
    if (ends_with(shown, "_carry")) bx -= 10 * facing;
  } else if (shown == "spr_durodod_dash") {
    xs += 0.24;
    ys -= 0.06;
    bx += 15 * facing;
  }
  eng::draw_sprite_ext(sprite_named("spr_slurm_bubble"), 0, bx, by, 1.1 * xs, 1.1 * ys, 0, 0xFFFFFF, 0.2);
}

void par_player::on_draw() {
  // Called before and after the sprite, so the player stands between two faint layers.
  draw_bubble();
  double alpha = image_alpha;
  const bool own_hitstop = global.hurt == id();
  // A blinking player alternates between alpha 0.65 and 0.9. During the hit-stop that names this
  // player in global.hurt, the plain alpha stays.
  if (invulnerable && !own_hitstop && state != state_hurt_coop) alpha = 0.9 - 0.25 * (invulnerable_flash ? 1 : 0);
  // The lightning flash redraws the players as black silhouettes at its own alpha.
  if (image_blend == 0) alpha = lightning_alpha;

  int face = bounce ? override_facing : facing;
  if (anim_sprite == player_skid || anim_sprite == player_skid_carry ||
      anim_sprite == sprite_named("spr_rivold_skid_goggles") || anim_sprite == sprite_named("spr_durodod_skid_goggles"))
    face = -face;
  const bool win = anim_sprite == player_win || anim_sprite == player_win_tutorial;
  if (win) face = 1;

  double cannon_scale = 1, angle = 0;
  if (const eng::Instance* c = my_cannon.get()) {
    cannon_scale = number_field(*c, "scale", 1);
    angle = c->image_angle;
  }
  const double xs = xscale_squish * face;
  const double ys = yscale_squish * cannon_scale;
  // The jump stretch starts at a height scale of 1.5, which draws the sprite 15 pixels lower; the
  // offset fades to 0 as the scale settles at 1.
  const double squash_drop = squish == squish_jump ? 30 * (yscale_squish - 1) : 0;

  const int column = global.throw_zoks ? 1 : myPal;
  // The result tells whether a swap took place. The shader must then be reset before the bubble is
  // drawn again, or the palette would colour it too.
  const bool swapped = pal_swap(pal_sprite, global.colorblind ? 1 : 0, column);
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y + pipe_ysin + squash_drop, xs, ys, angle, image_blend, alpha);
  if (swapped) eng::shader_reset();
  draw_bubble();
}
