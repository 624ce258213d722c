/*
 * Turns a pipe's running chain into sound and a flying reward. combo_play_sound rings the chain's
 * tone, grants the achievements and may queue a voice line. The popup rises and bounces in until
 * its timer runs out, then become_bar replaces it with a bar in screen coordinates. That bar flies
 * to the meter, shrinks, adds its gain to the global meter once and destroys itself after a short
 * wait. Both effects stand still while the game is frozen.
 */
#include "objects/combo.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/pipe.h"
#include "objects/zok_colours.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/utilities.h"

namespace {

constexpr double kMeterX = 1631, kMeterY = 1020;

// Character 1 gets the durodod lines; any other number falls back to rivold.
const std::vector<std::string>& voice_set(int character) {
  static const std::vector<std::string> rivold = {"voice_rivold_wicked", "voice_rivold_notbad", "voice_rivold_alright",
                                                  "voice_rivold_prettygood"};
  static const std::vector<std::string> durodod = {"voice_durodod_okicu", "voice_durodod_nice", "voice_durodod_okay",
                                                   "voice_durodod_alright", "voice_durodod_notbad"};
  return character == 1 ? durodod : rivold;
}

// Every voice of the set falls silent, playing or still waiting to play.
void hush(const std::vector<int>& sounds) {
  auto& a = eng::audio();
  for (int s : sounds) a.stop(s);
  eng::rt().each<sound_delay>([&](sound_delay* d) {
    if (!d->played && std::find(sounds.begin(), sounds.end(), d->snd) != sounds.end()) eng::rt().destroy(d);
  });
}

}  // namespace

// The clamp keeps the name within the existing sounds: a chain of 11 still asks for "snd_combo8".
std::string combo_sound_name(int combo) { return "snd_combo" + std::to_string(std::clamp(combo, 2, 8)); }

void combo_play_sound(class pipe& p) {
  auto& a = eng::audio();
  // The pipe remembers its last tone, so a quickly growing chain replaces the sound instead of
  // stacking it; -4 stands for no sound.
  if (p.lastComboSnd != -4 && a.is_playing(p.lastComboSnd)) a.stop(p.lastComboSnd);
  const int snd = a.find_sound(combo_sound_name(p.combo));
  p.lastComboSnd = snd == -4 ? -4 : a.play(snd, 0, false);

  // The achievements do not wait on the voice option; only the voice lines do.
  if (p.combo >= 5) get_achievement("COMBO_5");
  if (p.combo >= 7) get_achievement("COMBO_7");
  if (!global.voice_clips) return;

  // The pipe's player number indexes a table, so it is held to 0 or 1 first.
  const int slot = std::clamp(p.player, 0, 1);
  std::vector<int> sounds;
  for (const std::string& name : voice_set(global.player_character[static_cast<size_t>(slot)]))
    sounds.push_back(a.find_sound(name));
  // The pick is drawn even for chains of 2 and 3, so each call that gets this far uses up one
  // random number.
  const int picked = sounds[static_cast<size_t>(eng::rng().irandom(static_cast<int64_t>(sounds.size()) - 1))];
  // Hushing comes before the new line is queued, or it would cancel that line too. A chain of 2 or
  // 3 also silences the set but says nothing itself.
  hush(sounds);
  if (p.combo >= 4 && picked != -4) audio_play_sound_delay(&p, picked, 22);
}

void fx_combo::expose(eng::FieldTable<fx_combo>& f) {
  f.add("combo", &fx_combo::combo).add("vspd", &fx_combo::vspd).add("scale", &fx_combo::scale);
}

void fx_combo::on_create() {
  sprite_index = sprite_named("spr_combo");
  image_speed = 0;
  // The first timer added takes slot 0, so it has to exist before the next line arms that slot.
  timer_add([this] { become_bar(); });
  timer[0] = 95;
}

void fx_combo::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
  // The timer may just have run become_bar, which destroys this popup.
  if (!alive()) return;
  // The rise loses 4.7% of its speed a step: -6.5 becomes about -6.19, and the whole climb tends
  // towards 132 px.
  vspd -= vspd * 0.047;
  y = y + vspd;
  scale = use_curve("curve_ease", scale_percent, "bounce", 0, 1);
  scale_percent = std::min(1.0, scale_percent + 0.032);
}

void fx_combo::on_draw() {
  if (sprite_index == -4) return;
  eng::draw_sprite_ext(sprite_index, combo - 2, x, y, scale, scale, 0, eng::c_white, image_alpha);
}

void fx_combo::event_combo_refresh() {
  scale = 0.8;
  // The count is set, not added to: a popup with 80 steps left drops to 50, one with 10 left gains
  // 40.
  timer[0] = 50;
}

void fx_combo::become_bar() {
  const cam_rect view = get_cams();
  // The popup lives in the room and the bar on the screen, so the camera corner is subtracted to
  // keep it in the same spot.
  const double cx = view.camx, cy = view.camy;
  eng::Layer* gui = eng::rt().layer("GUI");
  auto* bar = eng::rt().create_depth<fx_combo_bar>(x - cx, y - cy, gui ? gui->depth - 1 : depth - 1);
  bar->frame = combo - 2;
  eng::rt().destroy(this);
}

void fx_combo_bar::expose(eng::FieldTable<fx_combo_bar>& f) {
  f.add("frame", &fx_combo_bar::frame).add("percent", &fx_combo_bar::percent).add("scale", &fx_combo_bar::scale);
  f.add("added_combo", &fx_combo_bar::added_combo);
}

void fx_combo_bar::on_create() {
  sprite_index = sprite_named("spr_combo_bar");
  image_speed = 0;
  timer_add([this] { eng::rt().destroy(this); });
}

void fx_combo_bar::fill_meter() {
  // Set before the invincibility test, so a bar landing during invincibility is spent without
  // filling anything.
  added_combo = true;
  if (global.invincible) return;
  const bool was_below = global.combo_meter < global.combo_meter_max;
  // A chain of 5 has frame 3 and adds 8. The sum is not capped here; the sound and the icon flash
  // come only with the bar that crosses the maximum.
  global.combo_meter += (frame + 1) * 2;
  if (was_below && global.combo_meter >= global.combo_meter_max) {
    const int snd = sound_named("snd_meter");
    if (snd != -4) eng::audio().play(snd, 0, false);
    if (controller* c = eng::rt().first<controller>()) c->meter_icon_flash = true;
  }
}

void fx_combo_bar::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
  if (!alive()) return;
  percent = approach(percent, 1, 0.025);
  const double e = use_curve("curve_ease", percent, "ease_in", 0, 1);
  // Each step covers the share e of the distance still left, so the bar speeds up as the curve
  // rises.
  x = x + (kMeterX - x) * e;
  y = y + (kMeterY - y) * e;
  if (percent >= 0.85) {
    if (!shrinking) {
      shrinking = true;
      scale = 1.7;
    } else {
      // The shrink accelerates by 0.07, 0.09, 0.11 and so on: from 1.7 the ninth shrinking step
      // reaches 0.35 and fills the meter, the eleventh reaches 0.
      scalespd += 0.02;
      scale = approach(scale, 0, scalespd);
    }
    if (scale <= 0.5 && !added_combo) fill_meter();
    // The exact test for 0 works because approach stops on its target. The timer conditions keep
    // later steps from arming the wait again.
    if (scale == 0 && !timer_running(0) && timer[0] <= -1) timer[0] = 15;
  }
  image_alpha = approach(image_alpha, 0.7, 0.06);
  scale_down = approach(scale_down, 0.75, 0.06);
}

void fx_combo_bar::on_draw_gui() {
  if (sprite_index == -4) return;
  eng::draw_sprite_ext(sprite_index, frame, x, y, scale * scale_down, scale * scale_down, 0, eng::c_white,
                       image_alpha);
}
