/*
 * Runs a two-hero choice screen as a chain of timers: confirming stores the choice in
 * global.player_character[0] and arms the voice timer, which arms the leave timer, which changes
 * the room. When the screen is not needed, display is false, nothing is drawn and creation arms
 * the leave timer directly. The callbacks must be added in slot order, voices then leave, to match
 * the slot numbers in the class.
 */
#include "frontend/charselect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/fields.h"
#include "engine/core/clock.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

// The chosen hero cheers at once and the other grumbles 40 steps later, when voices are on.
void play_voices(const eng::Instance* self, int chosen) {
  if (!global.voice_clips) return;
  const char* cheer = chosen == 0 ? "voice_rivold_alright" : "voice_durodod_alright";
  const char* grumble = chosen == 0 ? "voice_durodod_umok_short" : "voice_rivold_fuckyamudda";
  play_named(cheer, 0.35);
  if (const int s = sound_named(grumble); s != eng::kNone) audio_play_sound_delay(self, s, 40, 0.25);
}

}  // namespace

void charselect::on_create() {
  timer_add([this] {
    play_voices(this, selected);
    timer[static_cast<size_t>(timer_leave)] = 80;
  });
  // The lambda captures nothing: next_room is read when the timer fires, not at creation.
  timer_add([] { room_goto_triangles(global.next_room, 90); });
  // Starts on the stored hero; a value outside 0..1, say 3, is pulled back to 1.
  selected = std::clamp(global.player_character[0], 0, 1);
  hue = 0;
  deac = false;
  display = global.players <= 1;
  if (!display) timer[static_cast<size_t>(timer_leave)] = 1;
}

void charselect::on_step() {
  if (display) {
    // Left and right pressed together give 1 - 1 = 0, so the choice stays.
    const int move = static_cast<int>(input_check_pressed_all("right")) - static_cast<int>(input_check_pressed_all("left"));
    if (!deac && move != 0) {
      const int was = selected;
      selected = std::clamp(selected + move, 0, 1);
      if (selected != was) {
        if (const int s = sound_named("snd_splat"); s != eng::kNone) eng::audio().set_pitch(audio_stop_play(s, 0, false), 1.4f);
      }
    }
    if (!deac && eng::input().verbs().pressed("jump", 0)) {
      restart_named("snd_kaching");
      deac = true;
      global.player_character[0] = selected;
      // 20 steps to the voices, then 80 more to the room change; deac blocks a second confirm
      // meanwhile.
      timer[static_cast<size_t>(timer_voices)] = 20;
    }
    timer_logic(timer_voices);
    hue += 1.5;
  }
  // Outside the display block, because the skipped screen also leaves through this timer.
  timer_logic(timer_leave);
}

// Drawn over the whole 1920-wide screen: the room's own view is the narrower play view.
void charselect::on_draw_gui() {
  if (!display) return;
  const double ms = eng::clock().current_time_ms();
  eng::draw_sprite(sprite_named("bgr_title"), global.colorblind ? 1 : 0, 0, -10);
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(0.7);
  eng::draw_rectangle(0, 0, 1920, 1080, false);
  eng::draw_set_alpha(1);
  const int heading = sprite_named("spr_pickdat");
  for (int i = 0; i < sprite_frames(heading); ++i) {
    // Neighbouring frames are 20 hue units apart; hue itself keeps growing and fmod wraps it at
    // 255, one cycle per 170 steps.
    const int col = eng::make_colour_hsv(std::fmod(hue + 1 + 20.0 * i, 255), 112, 255);
    const double y = 120 + 3 * std::sin(ms / 120 + 0.15 * std::numbers::pi * i);
    eng::draw_sprite_ext(heading, i, 960, y, 1, 1, 0, col, 1);
  }
  const double left = 615, right = 960 + 345;
  if (!deac)
    eng::draw_sprite(sprite_named("spr_pickdat_arrow"), 0, selected == 0 ? left : right, 240 + 4 * std::sin(ms / 120));
  const int portraits[2] = {sprite_named("spr_charselect_rivold"), sprite_named("spr_charselect_durodod")};
  for (int who = 0; who < 2; ++who) {
    const double x = who == 0 ? left : right;
    const bool lit = who == selected;
    eng::draw_sprite(portraits[who], lit ? 0 : 1, x, 570);
    // The unchosen portrait is drawn a second time in black at 0.45 to darken it.
    if (!lit) eng::draw_sprite_ext(portraits[who], 1, x, 570, 1, 1, 0, eng::c_black, 0.45);
  }
}

void charselect::expose(eng::FieldTable<charselect>& f) {
  f.add("selected", &charselect::selected).add("deac", &charselect::deac).add("display", &charselect::display);
}

void register_charselect_kinds() { eng::KindRegistry::get().add<charselect, eng::Instance>("charselect"); }
