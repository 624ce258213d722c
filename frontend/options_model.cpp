/*
 * Changes the game options and carries each change through to the window, the sound, the bindings
 * and the options file. The step functions work out new values without side effects; the options_
 * functions store them, run the matching service and then save the keys concerned. The services
 * sit in one replaceable table, and an empty entry is skipped.
 */
#include "frontend/options_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/io/file_area.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"

namespace {

persistent* service() { return eng::rt().first<persistent>(); }

}  // namespace

options_services game_options_services() {
  options_services s;
  // The persistent object is looked up on each call, so the services can be built before it
  // exists; until then this does nothing.
  s.apply_volumes = [] {
    if (persistent* p = service()) p->event_apply_volumes();
  };
  s.apply_bindings = [] {
    if (persistent* p = service()) p->event_apply_bindings();
  };
  s.resize_window = [] { resize_resolution(global.options()); };
  s.reset_display = [] { eng::display_set_vsync(global.vsync); };
  s.window_fullscreen = [] { return eng::window_get_fullscreen(); };
  s.set_fullscreen = [](bool on) { eng::window_set_fullscreen(on); };
  s.write = [](const game_options& o, std::initializer_list<option_key> keys) {
    options_write(eng::save_area(), o, keys);
  };
  return s;
}

options_services& options_services_in_use() {
  // Built on first use and returned by reference, so entries changed by a caller stay changed for
  // everyone.
  static options_services s = game_options_services();
  return s;
}

namespace {

void run(const std::function<void()>& f) {
  // Calling an empty std::function throws, so unset services are passed over.
  if (f) f();
}

void write(const game_options& o, std::initializer_list<option_key> keys) {
  if (options_services_in_use().write) options_services_in_use().write(o, keys);
}

// Overshooting either end lands exactly on the other, however far past it went.
int wrapped(int v, int lo, int hi) {
  if (v < lo) return hi;
  if (v > hi) return lo;
  return v;
}

}  // namespace

// Only the sign of dir counts, so any positive value moves one place: 0, 1, 2 and back to 0.
int deadzone_stepped(int deadzone, int dir) { return wrapped(deadzone + (dir > 0) - (dir < 0), 0, 2); }

// Entry 0 is the largest window, so "larger" counts down.
int resolution_stepped(int resolution, int x) {
  if (x == 0) return resolution;
  // At entry 0 a positive x gives -1, which wraps to the last and smallest size.
  return wrapped(resolution - (x > 0 ? 1 : -1), 0, static_cast<int>(resW.size()) - 1);
}

double volume_stepped(double volume, int x) {
  const double v = std::clamp(volume + 0.1 * x, 0.0, 1.0);
  // Rounding to tenths stops drift from building up: 0.7 + 0.1 falls just short of 0.8 and is
  // brought back to it.
  return std::round(v * 10) / 10;
}

const char* deadzone_name(int deadzone) {
  switch (deadzone) {
    case 0: return "LOW";
    case 2: return "HIGH";
    default: return "NORMAL";
  }
}

void options_step_deadzone(game_options& o, int dir) {
  if (dir == 0) return;
  o.deadzone = deadzone_stepped(o.deadzone, dir);
  write(o, {option_key::deadzone});
}

void options_reset_deadzone(game_options& o) {
  o.deadzone = 1;
  write(o, {option_key::deadzone});
}

void options_step_resolution(game_options& o, int x) {
  if (x == 0) return;
  o.resolution = resolution_stepped(o.resolution, x);
  run(options_services_in_use().resize_window);
  // The flag is read back from the window after the resize, so the saved value matches its real
  // state.
  if (options_services_in_use().window_fullscreen) o.fullscreen = options_services_in_use().window_fullscreen();
  write(o, {option_key::resolution, option_key::fullscreen});
}

void options_toggle_fullscreen(game_options& o) {
  const options_services& s = options_services_in_use();
  // Toggles from what the window reports and uses the stored flag only when no service can tell.
  const bool now = s.window_fullscreen ? s.window_fullscreen() : o.fullscreen;
  o.fullscreen = !now;
  if (s.set_fullscreen) s.set_fullscreen(o.fullscreen);
  run(s.resize_window);
  write(o, {option_key::fullscreen});
}

void options_toggle_colorblind(game_options& o) {
  o.colorblind = !o.colorblind;
  write(o, {option_key::colorblind});
}

void options_toggle_vsync(game_options& o) {
  o.vsync = !o.vsync;
  run(options_services_in_use().reset_display);
  write(o, {option_key::vsync});
}

bool options_step_volume(game_options& o, volume_row row, int x) {
  if (x == 0) return false;
  double& v = row == volume_row::master ? o.master_vol : row == volume_row::bgm ? o.bgm_vol : o.sfx_vol;
  v += 0.1 * x;
  // A step of 0 only clamps and rounds, which tidies the row just changed and the other two as
  // well.
  for (double* each : {&o.master_vol, &o.bgm_vol, &o.sfx_vol}) *each = volume_stepped(*each, 0);
  run(options_services_in_use().apply_volumes);
  write(o, {option_key::master, option_key::bgm, option_key::sfx, option_key::voice_clips});
  return true;
}

void options_toggle_voice(game_options& o) {
  o.voice_clips = !o.voice_clips;
  write(o, {option_key::voice_clips});
}

void options_restore_keys(game_options& o) {
  for (int slot = 0; slot < player_slot_count; ++slot) o.reset_keys(slot);
  run(options_services_in_use().apply_bindings);  // binds and writes both keyboard sections
}

// Returns the owning player's number, 1 or 2, or 0 when the key is free. Start may take any key.
// Crouch is skipped because it follows the down key and would report a clash with it.
int remap_conflict(const game_options& o, int verb, int player, int key) {
  const int start = keyboard_verb_index("start"), crouch = keyboard_verb_index("crouch");
  if (verb == start) return 0;
  for (int slot = 0; slot < player_slot_count; ++slot)
    for (int v = 0; v < keyboard_verb_count; ++v) {
      // The verb's own slot is skipped so that choosing its present key again is accepted.
      if (v == crouch || (slot == player && v == verb)) continue;
      if (o.key(v, slot) == key) return slot + 1;
    }
  return 0;
}

bool options_remap(game_options& o, int verb, int player, int key, std::string* message) {
  // A clash returns before anything is stored, leaving the options and bindings as they were;
  // message may be null.
  if (const int owner = remap_conflict(o, verb, player, key)) {
    if (message) *message = "KEY ALREADY USED BY PLAYER " + std::to_string(owner) + "!";
    return false;
  }
  o.key(verb, player) = key;
  run(options_services_in_use().apply_bindings);  // binds and writes both keyboard sections
  return true;
}
