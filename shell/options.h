#pragma once
// The player's settings, kept in options.ini in the save area: video, gamepad, audio and the
// keyboard layouts of both player slots. Values are clamped to what the options screens can
// produce when they are read, so a hand-edited file never reaches the game out of range.
#include <array>
#include <string>
#include <string_view>
#include <initializer_list>

#include "engine/io/file_area.h"
#include "shell/key_defaults.h"

namespace eng {
class Verbs;
}

inline constexpr std::string_view options_file_name = "options.ini";

// Window sizes by `resolution`.
inline constexpr std::array<int, 5> resW = {1920, 1440, 1280, 960, 800};
inline constexpr std::array<int, 5> resH = {1080, 810, 720, 540, 450};

using slot_keys = std::array<int, player_slot_count>;

struct game_options {
  bool first = true;  // first launch: the title plays its idle gags in order
  int resolution = 0;
  bool fullscreen = true;
  bool colorblind = false;
  bool vsync = false;
  int deadzone = 1;  // 0 low, 1 normal, 2 high
  bool crouch_down = true;
  double master_vol = 0.5, bgm_vol = 1, sfx_vol = 1;
  bool voice_clips = true;
  slot_keys key_up{}, key_down{}, key_left{}, key_right{}, key_jump{}, key_spin{}, key_dash{}, key_special{},
      key_crouch{}, key_start{};

  game_options();
  // The key of keyboard verb `verb` (an index into keyboard_verbs) for a slot.
  int& key(int verb, int slot);
  int key(int verb, int slot) const;
  // The slot's layout back to key_defaults.
  void reset_keys(int slot);
  bool operator==(const game_options&) const = default;
};

// What a write puts in the file; `keyboard` is both slots' sections.
enum class option_key { first, resolution, fullscreen, colorblind, vsync, deadzone, master, bgm, sfx, voice_clips, keyboard };

// The file's section name for a slot's keys: "0 KEYBOARD", "1 KEYBOARD".
std::string keyboard_section(int slot);

// The settings an INI file gives, every missing or unusable value at its default.
game_options options_read(const eng::IniFile& ini);
// Sets the keys of `which` in the INI text (First is always written as 0: it is read once).
void options_store(eng::IniFile& ini, const game_options& o, std::initializer_list<option_key> which);

// Reads options.ini. A missing file gives the defaults; a damaged one gives what could be read,
// is moved aside, and the next write lays down a whole clean file.
game_options options_load(const eng::FileArea& area);

// Sets the keys of `which` in options.ini and leaves every other line as it was. A failed write
// is reported once and its keys go out again with the next write.
eng::IoResult options_write(const eng::FileArea& area, const game_options& o, std::initializer_list<option_key> which);
bool options_write_pending();

// The resolution the display width suggests: smaller windows for smaller displays.
int resolution_for_display(int display_width);
// Sets `resolution` from the display the game runs on.
void detect_resolution(game_options& o);
// The stored resolution, or the next smaller size where the display is too small for it: the
// window must fit inside the display.
int resolution_within_display(int stored, int display_width, int display_height);
// Sizes the window to entry `resolution` and centres it.
void resize_resolution(const game_options& o);

// Binds each slot's keyboard keys to its verbs (crouch always follows the slot's down key) and
// writes both keyboard sections.
eng::IoResult event_apply_bindings(const game_options& o, eng::Verbs& verbs, const eng::FileArea& area);

// The boot's settings step: window size from the display, then the file (First written as 0),
// fullscreen and vsync applied, and the key bindings.
game_options options_boot(const eng::FileArea& area, eng::Verbs& verbs);

// At game end: records the window's fullscreen state (an F4 toggle included).
eng::IoResult options_game_end(const eng::FileArea& area, game_options& o);
