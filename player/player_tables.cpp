// The two characters' numbers and sprite sets.
#include <array>
#include <string>

#include "objects/by_name.h"
#include "player/par_player.h"
#include "player/player_world.h"
#include "shell/game_globals.h"

namespace {

// Durodod's numbers are the hero's with a few offsets: she runs a little slower, turns more
// lazily and jumps higher.
struct character_numbers {
  // The _less values are subtracted from the hero's numbers and the _more values added to the
  // finished jump speeds; acc_skid is no offset but the value itself.
  double run_less, acc_less, acc_skid, jump_more, spinjump_more, backflip_more;
};
constexpr std::array<character_numbers, 2> kNumbers = {{
    {0, 0, 0.65, 0, 0, 0},
    {0.35, 0.25, 0.45, 1.325, 1.375, 0.85},
}};

const char* stem(int c) { return c == 1 ? "spr_durodod_" : "spr_rivold_"; }

}  // namespace

// Run on every unfrozen free-state frame before anything moves. The order matters: gravity is set
// before the jump strengths computed from it, and runspd before the slide and dash speeds built on
// it.
void par_player::set_constants() {
  // Any char_ other than 1 takes the hero's row, so the index cannot leave the table.
  const character_numbers& n = kNumbers[char_ == 1 ? 1 : 0];
  runspd = 10.75 - n.run_less;
  acc = 1.2 - n.acc_less;
  acc_skid = n.acc_skid;
  crouchspd = 4;
  grav_normal = 1.5;
  grav_backflip = 1.9;
  jump_strength = calculate_jump(3.2, grav_normal) + n.jump_more;
  spinjump_strength = calculate_jump(1.35, grav_normal) + n.spinjump_more;
  backflip_strength = calculate_jump(5, grav_backflip) + n.backflip_more;
  // For the hero 10.75 + 3.5 = 14.25, for Durodod 10.4 + 3.5 = 13.9. A slide starts at this boost
  // and eases back toward slidespd, the plain run speed.
  slideboost = runspd + 3.5;
  slidespd = runspd;
  dashspd = runspd + 3;
  flipspd = 6;
  vspd_max_normal = 32;
  vspd_max_hurt = 20;
  jump_max = 2;
  coyote_jump_time = 6;
  acc_slide = 0.5;
  dash_time = 15;
  spin_time = 20;
  slide_time = 25;
}

// Sprite names are joined from the stem and a suffix, so the hero's idle is spr_rivold_idle. The
// ids are kept and choose_frame_sprites picks from them each frame; after char_ changes this has
// to run again, or the old character's sprites stay.
void par_player::char_reload() {
  const std::string s = stem(char_);
  player_idle = sprite_named(s + "idle");
  player_spin = sprite_named(s + "spin");
  player_walk = sprite_named(s + "walk");
  player_skid = sprite_named(s + "skid");
  player_jump = sprite_named(s + "jump");
  player_djump = sprite_named(s + "doublejump");
  player_slide = sprite_named(s + "slide");
  player_crouch = sprite_named(s + "crouch");
  player_crouchwalk = sprite_named(s + "crouchwalk");
  player_dash = sprite_named(s + "dash");
  player_idle_carry = sprite_named(s + "idle_carry");
  player_walk_carry = sprite_named(s + "walk_carry");
  player_jump_carry = sprite_named(s + "jump_carry");
  player_djump_carry = sprite_named(s + "doublejump_carry");
  player_slide_carry = sprite_named(s + "slide_carry");
  player_skid_carry = sprite_named(s + "skid_carry");
  player_crouch_carry = sprite_named(s + "crouch_carry");
  player_crouchwalk_carry = sprite_named(s + "crouchwalk_carry");
  // Durodod has no carrying dash of her own.
  player_dash_carry = sprite_named(char_ == 1 ? s + "dash" : s + "dash_carry");
  player_bounce = sprite_named(s + "spring");
  player_confused = sprite_named(char_ == 1 ? s + "confused_0" : s + "confused");
  player_win = sprite_named(s + "win");
  player_win_tutorial = sprite_named(s + "win_tutorial");
  player_taunt = sprite_named(s + "taunt");
  player_throw = sprite_named(s + "throw");
  player_backflip = sprite_named(s + "backflip");
  player_cannonshoot = sprite_named(s + "cannonshoot");
  pal_sprite = sprite_named(char_ == 1 ? "pal_durodod" : "pal_rivold");
  set_palette();
}

void par_player::set_palette() {
  // The character is read from the global slot, not from char_. Only player 1 uses slot 1; any
  // other value of player uses slot 0.
  const int who = global.player_character[player == 1 ? 1 : 0] == 1 ? 1 : 0;
  myPal = global.palette[static_cast<size_t>(who)] + 1;
}

// The sprites of this frame: the carry variants while carrying, the goggles set in throw rooms
// while the hands are empty, the cannon-shot pose in the air after a cannon.
void par_player::choose_frame_sprites() {
  const bool load = carrying();
  // Filled before the branches because carrying and plain play share them. The goggles branch
  // replaces walk, skid, backflip and bounce, and leaves the two carry sprites alone.
  fs.walk = player_walk;
  fs.walk_carry = player_walk_carry;
  fs.skid = player_skid;
  fs.skid_carry = player_skid_carry;
  fs.backflip = player_backflip;
  fs.bounce = player_bounce;
  const int shoot = player_cannonshoot;
  if (load) {
    fs.idle = player_idle_carry;
    fs.jump = cannon_shot ? shoot : player_jump_carry;
    fs.djump = player_djump_carry;
    fs.dash = player_dash_carry;
    fs.slide = player_slide_carry;
    fs.crouch = player_crouch_carry;
    fs.crouchwalk = player_crouchwalk_carry;
  } else if (global.throw_zoks) {
    const std::string g = global.player_character[player == 1 ? 1 : 0] == 1 ? "spr_durodod_" : "spr_rivold_";
    fs.idle = sprite_named(g + "idle_goggles");
    fs.walk = sprite_named(g + "walk_goggles");
    fs.skid = sprite_named(g + "skid_goggles");
    fs.jump = sprite_named(g + "jump_goggles");
    fs.dash = sprite_named(g + "dash_goggles");
    fs.djump = sprite_named(g + "doublejump_goggles");
    fs.slide = sprite_named(g + "slide_goggles");
    fs.crouch = sprite_named(g + "crouch_goggles");
    fs.crouchwalk = sprite_named(g + "crouchwalk_goggles");
    fs.backflip = sprite_named(g + "backflip_goggles");
    fs.bounce = sprite_named(g + "spring_goggles");
  } else {
    fs.idle = player_idle;
    fs.jump = player_jump;
    fs.djump = player_djump;
    fs.dash = player_dash;
    fs.slide = player_slide;
    fs.crouch = player_crouch;
    fs.crouchwalk = player_crouchwalk;
  }
  // With empty hands the cannon pose replaces both jump sprites, goggles included. With a load
  // only fs.jump takes it, and fs.djump keeps the carry sprite.
  if (cannon_shot && !load) {
    fs.jump = shoot;
    fs.djump = shoot;
  }
  // The win pose while the round-clear banner asks for it.
  if (win_pose_showing()) fs.idle = in_tutorial_room() ? player_win_tutorial : player_win;
}
