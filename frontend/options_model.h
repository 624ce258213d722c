#pragma once
// What the options pages do to the settings, apart from how they look: each change lands on the
// game-wide record, takes effect at once (volumes, key bindings, the window) and goes to
// options.ini. A file that cannot be written keeps the change for the session; the writer names
// the failure once.
#include <functional>
#include <string>

#include "shell/options.h"

// The effects a change has beyond the record; the game's are persistent's routines and the
// options file in the save area (tests replace them).
struct options_services {
  // apply_bindings also writes both keyboard sections.
  std::function<void()> apply_volumes, apply_bindings, resize_window, reset_display;
  std::function<bool()> window_fullscreen;
  std::function<void(bool)> set_fullscreen;
  std::function<void(const game_options&, std::initializer_list<option_key>)> write;
};
options_services& options_services_in_use();
// The game's own services (the record is `global`).
options_services game_options_services();

// Pure steps of the rows.
int deadzone_stepped(int deadzone, int dir);      // wraps within 0..2
int resolution_stepped(int resolution, int x);    // x > 0 is the next larger window; wraps within 0..4
double volume_stepped(double volume, int x);      // tenths, clamped to 0..1
const char* deadzone_name(int deadzone);          // "LOW", "NORMAL", "HIGH"

// The rows' actions on a settings record.
void options_step_deadzone(game_options& o, int dir);
void options_reset_deadzone(game_options& o);
void options_step_resolution(game_options& o, int x);
void options_toggle_fullscreen(game_options& o);
void options_toggle_colorblind(game_options& o);
void options_toggle_vsync(game_options& o);
enum class volume_row { master, bgm, sfx };
// False when x is 0 (nothing changed, nothing written).
bool options_step_volume(game_options& o, volume_row row, int x);
void options_toggle_voice(game_options& o);
// Both players' keys back to their defaults, bound and written.
void options_restore_keys(game_options& o);

// The player (1 or 2) whose verb other than `verb` of `player` (0 or 1) already has `key`, or 0.
// START is never refused: both players keep Escape, and it may share a key with another verb.
int remap_conflict(const game_options& o, int verb, int player, int key);
// Gives `verb` of `player` the key unless another verb holds it: bound and written on success.
// On a refusal *message is "KEY ALREADY USED BY PLAYER {n}!" and nothing changes.
bool options_remap(game_options& o, int verb, int player, int key, std::string* message);
