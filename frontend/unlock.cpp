/*
 * Runs two unlock screens on timer slots that end by letting jump through. In youcannow, slot 0
 * starts the fade and jingle, slot 1 the voice and slot 2 sets `can_go`, each arming the next;
 * revenge_unlocked arms slot 2 at creation. Slot 3 pulses the button on both, and go_on_jump
 * leaves for the next room.
 */
#include "frontend/unlock.h"

#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/text_shake.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// The 600 keeps the layout usable when the sprite is missing. Both screens centre on this height:
// 600 gives a top edge of 540 - 300 = 240.
double card_height() {
  const int card = sprite_named("spr_youcannow");
  return card == eng::kNone ? 600 : eng::sprite_get_height(card);
}

}  // namespace

// The callback rearms `pulse_slot`, which is 3, so this must be a screen's fourth timer_add.
void unlock_screen::add_pulse() {
  timer_add([this] {
    glyph_scale_num = 1 - glyph_scale_num;
    timer[pulse_slot] = 30;
  });
}

void unlock_screen::go_on_jump(const char* room) {
  if (!can_go || !input_check_pressed_all("jump")) return;
  restart_named("snd_thunk");
  room_goto_fade(room, 120);
  // Clearing this stops a second press from starting the fade again.
  can_go = false;
  timer[pulse_slot] = -1;
}

// The jump button's picture, a little smaller and lower on every other beat.
void unlock_screen::draw_button(double bx, double by) const {
  if (glyph_scale_num == 1) draw_glyph('Z', bx + 4, by + 4, 0.9, alpha);
  else draw_glyph('Z', bx, by, 1, alpha);
}

void youcannow::on_create() {
  timer_add([this] {  // 0: the card comes in with its jingle
    in = true;
    restart_named("snd_youcannow");
    timer[1] = 60;
    timer[pulse_slot] = 40;
  });
  timer_add([this] {  // 1: the partner's voice
    if (global.voice_clips) play_named("voice_durodod_ohok");
    timer[2] = 60;
  });
  timer_add([this] { can_go = true; });  // 2
  add_pulse();                           // 3
  // Jump opens after 120 + 60 + 60 = 240 steps, by which time the card, fading from step 120 over
  // 30 steps, is fully in.
  timer[0] = 120;
}

void youcannow::on_step() {
  for (int k = 0; k < 4; ++k) timer_logic(k);
  if (in) alpha = approach(alpha, 1, 1.0 / 30);
  go_on_jump("rm_revenge_unlocked");
}

void youcannow::on_draw_gui() {
  const double y = 540 - card_height() / 2;
  eng::draw_sprite_ext(sprite_named("spr_youcannow"), 0, x, y, 1, 1, 0, eng::c_white, alpha);
  draw_button(x + 1134, y + 77);
}

void youcannow::expose(eng::FieldTable<youcannow>& f) {
  f.add("in", &youcannow::in);
}

void revenge_unlocked::on_create() {
  // Empty slots 0 and 1 keep `can_go` at 2 and the pulse at 3, as in youcannow.
  timer_add([] {});
  timer_add([] {});
  timer_add([this] { can_go = true; });  // 2
  add_pulse();                           // 3
  restart_named("snd_revenge");
  timer[2] = 150;
  timer[pulse_slot] = 30;
}

void revenge_unlocked::on_step() {
  timer_logic(2);
  timer_logic(pulse_slot);
  // Only the button uses this alpha; the title and picture show from the start. A jump taken
  // during the fade leaves the button at the opacity it had reached.
  if (can_go) alpha = approach(alpha, 1, 1.0 / 30);
  go_on_jump("rm_title");
  if (global.debug && eng::input().keyboard().pressed('R')) eng::rt().restart_room();
}

void revenge_unlocked::on_draw_gui() {
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(1);
  eng::draw_text_transformed(960, 180, "B-SIDE UNLOCKED:", 2.5, 2.5, 0);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_sprite(sprite_named("spr_wizardsrevenge"), 0, 960, 540 - card_height() / 2 + 100);
  draw_button(1800, 990);
}

void unlock_screen::expose(eng::FieldTable<unlock_screen>& f) {
  f.add("can_go", &unlock_screen::can_go).add("alpha", &unlock_screen::alpha);
}

void register_unlock_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<unlock_screen, eng::Instance>("unlock_screen");
  r.add<youcannow, unlock_screen>("youcannow");
  r.add<revenge_unlocked, unlock_screen>("revenge_unlocked");
}
