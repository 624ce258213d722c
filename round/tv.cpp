// The partner's cycle (dig, pull, react, wind, toss, done), the channel change, the Wizard's
// pictures and the TV's three draws.
#include "round/tv.h"

#include <string>

#include "engine/audio/audio.h"

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/core/kind.h"
#include "objects/by_name.h"
#include "objects/zok_colours.h"
#include "round/controller.h"
#include "round/stagestart.h"
#include "round/timeline.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"
#include "shell/utilities.h"

namespace {

// Frames and speed of a picture; a missing picture counts as one frame shown for one step, so a
// cycle never hangs on absent art.
int frames_of(int spr) {
  if (!eng::AssetDB::get().sprite_exists(spr)) return 1;
  const int n = eng::AssetDB::get().sprite(spr).frame_count();
  return n > 0 ? n : 1;
}
double step_of(int spr) {
  if (!eng::AssetDB::get().sprite_exists(spr)) return 1;
  return eng::AssetDB::get().sprite(spr).fps / 60.0;
}

void show(controller& c, int spr, int state) {
  c.durodod_sprite = spr;
  c.durodod_sub = 0;
  c.durodod_state = state;
}

// Class 1 reacts 30 steps and winds up 48; class 0 takes 60 and 78.
int react_steps(int speed_class) { return speed_class == 0 ? 60 : 30; }
int wind_steps(int speed_class) { return speed_class == 0 ? 78 : 48; }

void partner_animend(controller& c) {
  const int spr = c.durodod_sprite, n = frames_of(spr);
  switch (c.durodod_state) {
    case durodod_state_pull:
      if (c.durodod_itemspd == 2) {
        c.durodod_toss();
      } else {
        show(c, durodod_picture(c, "react"), durodod_state_react);
        c.timer[c.timer_durodod] = react_steps(c.durodod_itemspd);
      }
      return;
    case durodod_state_wind:
      c.durodod_sub = n > 3 ? n - 3 : 0;  // the wind-up holds on its last three frames
      return;
    case durodod_state_toss:
      show(c, c.tv_char_dig, durodod_state_dig);
      return;
    case durodod_state_done:
      if (spr == sprite_named("spr_tv_durodod_done")) {
        c.durodod_sprite = sprite_named("spr_tv_durodod_done_end");
        c.durodod_sub = 0;
      } else if (spr == sprite_named("spr_tv_durodod_done_end")) {
        c.durodod_sub = n > 8 ? 8 : 0;
      } else {
        c.durodod_sub = n > 3 ? n - 3 : 0;
      }
      return;
    default:
      return;  // the frame counter runs on; the drawn frame wraps
  }
}

void partner_timer(controller& c) {
  if (c.durodod_state == durodod_state_react) {
    show(c, durodod_picture(c, "wind"), durodod_state_wind);
    c.timer[c.timer_durodod] = wind_steps(c.durodod_itemspd);
  } else if (c.durodod_state == durodod_state_wind) {
    c.durodod_toss();
  }
}

void partner_finish(controller& c) {
  c.durodod_done = true;
  show(c, sprite_named(c.tv_char == 0 ? "spr_tv_rivold_done" : "spr_tv_durodod_done"), durodod_state_done);
}

void wizard_end(controller& c) {
  c.wizard_sub = 0;
  const int spr = c.wizard_sprite;
  if (spr == eng::kNone) return;
  if (spr == sprite_named("spr_tv_wizard_intro")) {
    c.wizard_sprite = sprite_named("spr_tv_wizard_intro1");
  } else if (spr == sprite_named("spr_tv_wizard_intro1")) {
    eng::rt().each<stagestart_boss>([](stagestart_boss* cut_in) { cut_in->event_laugh(); });
  } else if (spr == sprite_named("spr_tv_wizard_intro2")) {
    c.wizard_sprite = sprite_named("spr_tv_wizard_intro3");
    eng::rt().each<stagestart_boss>([](stagestart_boss* cut_in) { cut_in->event_laugh_over(); });
  }
}

}  // namespace

int durodod_picture(const controller& c, const char* action) {
  const std::string colour = col_to_str(c.durodod_item).value_or("orange");
  const int s = durodod_get(c.tv_char, action, colour);
  return s < 0 ? eng::kNone : s;
}

void controller::char_reload() {
  if (global.players >= 2) tv_char = static_cast<int>(eng::rng().irandom(1));
  else tv_char = global.player_character[0] == 0 ? 1 : 0;
  const bool hero = tv_char == 0;
  tv_char_dig = sprite_named(hero ? "spr_tv_rivold_dig" : "spr_tv_durodod_dig");
  tv_char_toss = sprite_named(hero ? "spr_tv_rivold_toss" : "spr_tv_durodod_toss");
  tv_char_brb = sprite_named(hero ? "spr_tv_brb_rivold" : "spr_tv_brb_durodod");
}

void controller::tv_create_durodod() {
  char_reload();
  show(*this, tv_char_dig, durodod_state_dig);
  durodod_timer = 0;
  durodod_pause = false;
  durodod_item = 0;
  durodod_itemspd = 1;
  durodod_element = -4;
  durodod_set_finishtimer = false;
  durodod_done = false;
  durodod_toss = [this] { partner_toss(*this); };
  durodod_animend = [this] { partner_animend(*this); };
  timer_func[timer_durodod] = [this] { partner_timer(*this); };
  timer_func[timer_durodod_finish] = [this] { partner_finish(*this); };
  event_durodod_unpause = [this] {
    durodod_pause = false;
    durodod_timer += 1;
  };
}

void controller::tv_create_wizard() {
  wizard_sprite = sprite_named("spr_tv_wizard_intro3");
  wizard_sub = 0;
  wizard_speed = 1;
  wizard_flash = 0;
  wizard_blink = true;
  wizard_animend = [this] { wizard_end(*this); };
}

void tv_animate(controller& c) {
  const bool frozen = c.frozen();
  const bool tv_runs = !frozen || c.tv_override;
  if (tv_runs) {
    const int spr = sprite_named("spr_static");
    c.static_ind += step_of(spr);
    if (c.static_ind >= frames_of(spr)) c.static_ind = 0;
  }
  c.wizard_flash = approach(c.wizard_flash, 0, 0.015);
  if (tv_runs) {
    c.wizard_sub += c.wizard_speed * step_of(c.wizard_sprite);
    if (c.wizard_sub >= frames_of(c.wizard_sprite) && c.wizard_animend) c.wizard_animend();
  }
  if (!frozen) {
    c.durodod_sub += step_of(c.durodod_sprite);
    if (c.durodod_sub >= frames_of(c.durodod_sprite) && c.durodod_animend) c.durodod_animend();
  }
}

void controller::tv_draw() {
  tv_static(*this);
  tv_durodod(*this);
  tv_wizard(*this);
}

void tv_static(controller& c) {
  if (c.channel != 0) return;
  eng::draw_sprite(sprite_named("spr_static"), c.static_ind, c.tv_x, 0);
}

void tv_durodod(controller& c) {
  if (c.channel != 1) return;
  const double x = c.tv_x;
  eng::draw_sprite(sprite_named("spr_tv_bg"), c.tv_bg_ind, x, 0);
  eng::draw_sprite(sprite_named("spr_tv_bag"), 0, x, 0);
  eng::draw_sprite(sprite_named("spr_tv_ground"), c.tv_bg_ind, x, 0);
  const int frame = static_cast<int>(c.durodod_sub) % frames_of(c.durodod_sprite);
  const bool swapped = pal_swap(sprite_named(c.tv_char == 0 ? "pal_rivold_tv" : "pal_durodod_tv"), 0,
                                global.players >= 2 ? 2 : 1);
  eng::draw_sprite(c.durodod_sprite, frame, x, 0);
  if (swapped) eng::shader_reset();
  if (c.durodod_state == durodod_state_toss && c.durodod_sub <= 1)
    eng::draw_sprite(durodod_picture(c, "toss"), frame, x, 0);
  if (c.durodod_sprite == c.tv_char_brb)
    eng::draw_sprite_ext(sprite_named("spr_static"), c.static_ind, x, 0, 1, 1, 0, eng::c_white, 0.2);
}

void tv_wizard(controller& c) {
  if (c.channel != 2) return;
  eng::draw_sprite(sprite_named("spr_tv_bg_wizard"), 0, 1408, 0);
  const int frame = static_cast<int>(c.wizard_sub) % frames_of(c.wizard_sprite);
  eng::draw_sprite(c.wizard_sprite, frame, 1408, 0);
  if (c.wizard_blink && c.wizard_sprite != eng::kNone && c.wizard_sprite == sprite_named("spr_tv_wizard_ouch"))
    eng::draw_sprite(sprite_named("spr_tv_wizard_ouch_eyes"), frame, 1408, 0);
  if (c.wizard_flash > 0) {
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(c.wizard_flash);
    eng::draw_rectangle(1408, 0, 1920, 386, false);
    eng::draw_set_alpha(1);
  }
}

void controller::final_height_cues() {
  eng::Instance* p1 = first_of("player");
  if (!p1) return;
  if (!final_cue_low && p1->y <= 3216) {
    final_cue_low = true;
    wizard_sprite = sprite_named("spr_tv_wizard_huh");
    wizard_sub = 0;
    channel = 2;
  }
  if (!final_cue_high && p1->y <= 18696) {
    final_cue_high = true;
    const int voice = eng::audio().find_sound("voice_wizard_wait");
    if (voice != eng::kNone) eng::audio().play(voice, 10, false, 3.85f);
  }
}
