/*
 * Moves the player's settings between options.ini, a game_options value and the window, display
 * and key bindings. One table describes each plain setting, and reading and storing both walk it;
 * the key layouts are handled beside it, slot by slot. Writes re-read the file, change only the
 * keys that are due and save it again. The keys still owed to the file are held in one
 * process-wide set, which the load, the boot and each write share. options_boot ties it together:
 * it loads, sizes the window, applies the display settings and binds the keys, which also does the
 * first write.
 */
#include "shell/options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <variant>

#include "engine/gfx/graphics.h"
#include "engine/input/keycodes.h"
#include "engine/input/verbs.h"
#include "engine/io/write_tracker.h"

namespace {

using member = std::variant<bool game_options::*, int game_options::*, double game_options::*>;

// One setting of the file: where it lives, its default and range, and the member it fills.
struct setting {
  option_key id;
  std::string_view section, key;
  // All three are doubles whatever the member's type; fit and put do the conversion.
  double fallback, lo, hi;
  member field;
};

// Ranges must agree with the code that uses the values: resolution's 0 to 4 are the indexes of
// resW and resH. The defaults repeat the initializers in game_options, so a default-built value
// and an empty file give the same settings.
const setting settings[] = {
    {option_key::first, "GAME", "First", 1, 0, 1, &game_options::first},
    {option_key::resolution, "OPTIONS", "Resolution", 0, 0, 4, &game_options::resolution},
    {option_key::fullscreen, "OPTIONS", "Fullscreen", 1, 0, 1, &game_options::fullscreen},
    {option_key::colorblind, "OPTIONS", "Colorblind", 0, 0, 1, &game_options::colorblind},
    {option_key::vsync, "OPTIONS", "Vsync", 0, 0, 1, &game_options::vsync},
    {option_key::deadzone, "OPTIONS", "Gamepad Deadzone", 1, 0, 2, &game_options::deadzone},
    {option_key::master, "AUDIO", "Master", 0.5, 0, 1, &game_options::master_vol},
    {option_key::bgm, "AUDIO", "BGM", 1, 0, 1, &game_options::bgm_vol},
    {option_key::sfx, "AUDIO", "SFX", 1, 0, 1, &game_options::sfx_vol},
    {option_key::voice_clips, "AUDIO", "Voice Clips", 1, 0, 1, &game_options::voice_clips},
};

// Must stay in the order of keyboard_verbs, since key() uses the same index for both.
constexpr std::array<slot_keys game_options::*, keyboard_verb_count> key_members = {
    &game_options::key_up,   &game_options::key_down, &game_options::key_left,    &game_options::key_right,
    &game_options::key_jump, &game_options::key_spin, &game_options::key_dash,    &game_options::key_special,
    &game_options::key_crouch, &game_options::key_start};

// A file value made fit for its member: flags are 0 or 1 (anything else is the default),
// whole numbers are rounded and clamped, volumes clamped to steps of 0.1.
double fit(const setting& s, double v) {
  // The member's type picks the rule: a flag of 3 becomes its default, a deadzone of 5 becomes 2,
  // and a volume of 0.74 becomes 0.7, by way of 7.4 rounded to 7.
  return std::visit(
      [&](auto field) -> double {
        using T = std::remove_reference_t<decltype(std::declval<game_options>().*field)>;
        if constexpr (std::is_same_v<T, bool>) return v == 0 || v == 1 ? v : s.fallback;
        else if constexpr (std::is_same_v<T, int>) return std::clamp(std::round(v), s.lo, s.hi);
        else return std::round(std::clamp(v, s.lo, s.hi) * 10) / 10;
      },
      s.field);
}

// Converts without checking, so the value has to come from fit, which has already made it whole
// and in range for the member.
void put(game_options& o, const setting& s, double v) {
  std::visit(
      [&](auto field) {
        using T = std::remove_reference_t<decltype(o.*field)>;
        o.*field = static_cast<T>(v);
      },
      s.field);
}

double get(const game_options& o, const setting& s) {
  return std::visit([&](auto field) { return static_cast<double>(o.*field); }, s.field);
}

// What has been meant for the file but not yet reached it.
struct pending_writes {
  eng::WriteTracker tracker;
  std::set<option_key> keys;
};

// One instance for the whole process, created on first use, so a key left over from one call is
// still there in the next.
pending_writes& pending() {
  static pending_writes p;
  return p;
}

// Used when the old file is gone: a write of only the requested keys would otherwise leave a file
// without the rest. The keyboard has no row in settings and is added by hand.
void mark_all_unwritten() {
  for (const setting& s : settings) pending().keys.insert(s.id);
  pending().keys.insert(option_key::keyboard);
}

}  // namespace

// The key arrays start as zeros; filling them here gives even a default-built value complete
// layouts for both slots.
game_options::game_options() {
  for (int slot = 0; slot < player_slot_count; ++slot) reset_keys(slot);
}

// Neither index is checked: verb must be 0 to 9 and slot 0 or 1, so the -1 of keyboard_verb_index
// must not be passed on.
int& game_options::key(int verb, int slot) {
  return (this->*key_members[static_cast<size_t>(verb)])[static_cast<size_t>(slot)];
}

int game_options::key(int verb, int slot) const {
  return (this->*key_members[static_cast<size_t>(verb)])[static_cast<size_t>(slot)];
}

void game_options::reset_keys(int slot) {
  for (int v = 0; v < keyboard_verb_count; ++v)
    key(v, slot) = key_defaults[static_cast<size_t>(slot)][static_cast<size_t>(v)];
}

std::string keyboard_section(int slot) { return std::to_string(slot) + " KEYBOARD"; }

game_options options_read(const eng::IniFile& ini) {
  game_options o;
  // The default goes in twice: get_number returns it when the key is missing, and fit falls back
  // on it for a flag that is neither 0 nor 1.
  for (const setting& s : settings) put(o, s, fit(s, ini.get_number(s.section, s.key, s.fallback)));
  for (int slot = 0; slot < player_slot_count; ++slot) {
    const std::string section = keyboard_section(slot);
    for (int v = 0; v < keyboard_verb_count; ++v) {
      const int fallback = key_defaults[static_cast<size_t>(slot)][static_cast<size_t>(v)];
      // Read as a double so that fractions can be noticed: 65.5 fails the floor test. The
      // whole-number and range tests come first and stop the chain, so the cast for vk_has_key
      // only sees a valid code.
      const double code = ini.get_number(section, keyboard_verbs[static_cast<size_t>(v)], fallback);
      // A code that no key gives could never be pressed: the slot would lose that verb.
      const bool usable = code == std::floor(code) && code > 0 && code < eng::key_code_count &&
                          eng::vk_has_key(static_cast<int>(code));
      o.key(v, slot) = usable ? static_cast<int>(code) : fallback;
    }
  }
  return o;
}

void options_store(eng::IniFile& ini, const game_options& o, std::initializer_list<option_key> which) {
  for (option_key id : which) {
    // Not in the settings table: this one id stands for twenty values, ten verbs in each of two
    // slots.
    if (id == option_key::keyboard) {
      for (int slot = 0; slot < player_slot_count; ++slot)
        for (int v = 0; v < keyboard_verb_count; ++v)
          ini.set_number(keyboard_section(slot), keyboard_verbs[static_cast<size_t>(v)], o.key(v, slot));
      continue;
    }
    // First is stored as 0 whatever o.first holds, and o itself is not changed, so the running
    // game can still tell that this is the first launch.
    for (const setting& s : settings)
      if (s.id == id) ini.set_number(s.section, s.key, id == option_key::first ? 0 : get(o, s));
  }
}

game_options options_load(const eng::FileArea& area) {
  const eng::Loaded<eng::IniFile> file = area.read_ini_salvaging(options_file_name);
  if (file.status == eng::LoadStatus::Corrupt || file.status == eng::LoadStatus::Error) {
    std::fprintf(stderr, "%s; settings it did not give are at their defaults\n", file.message.c_str());
    // Only a damaged file marks everything, since it has been moved aside and its replacement must
    // be complete. After a read error the file may still be intact, so nothing extra is marked.
    if (file.status == eng::LoadStatus::Corrupt) mark_all_unwritten();
  }
  return options_read(file.value);
}

eng::IoResult options_write(const eng::FileArea& area, const game_options& o, std::initializer_list<option_key> which) {
  pending_writes& p = pending();
  // Added before the file is touched, so the keys stay on record if the read or the write fails.
  p.keys.insert(which.begin(), which.end());
  eng::Loaded<eng::IniFile> file = area.read_ini(options_file_name);
  eng::IoResult result;
  // Nothing is written when the file could not be read, because saving then would replace its
  // contents with only the keys that are due.
  if (file.status == eng::LoadStatus::Error) {
    result = eng::IoResult::failure(file.message);
  } else {
    // A file damaged since the boot was moved aside by the read: write every setting anew.
    if (file.status == eng::LoadStatus::Corrupt) mark_all_unwritten();
    // Left-over keys take their values from the o passed now, not from the failed call. If a write
    // of vsync failed and master is written next, both go out with their current values.
    for (option_key id : p.keys) options_store(file.value, o, {id});
    result = area.write_ini(options_file_name, file.value);
  }
  if (p.tracker.note(result)) p.keys.clear();
  return result;
}

bool options_write_pending() { return pending().tracker.pending(); }

// The tests run from wide to narrow and each match overrides the one before. A width of 1366
// passes the first two and gives 2, a 1280 window; 1280 itself also passes the third and gives 3,
// a 960 window. Above 1920 it stays 0.
int resolution_for_display(int display_width) {
  int r = 0;
  if (display_width <= 1920) r = 1;
  if (display_width <= 1440) r = 2;
  if (display_width <= 1280) r = 3;
  if (display_width <= 960) r = 4;
  return r;
}

// Only ever moves to smaller sizes. On a 1366 by 768 display a stored 0 fails at 1920 and at 1440
// and stops at 2, which is 1280 by 720. An exact fit is kept, and the last entry is used even when
// it does not fit.
int resolution_within_display(int stored, int display_width, int display_height) {
  auto r = static_cast<size_t>(std::clamp(stored, 0, 4));
  while (r + 1 < resW.size() && (resW[r] > display_width || resH[r] > display_height)) ++r;
  return static_cast<int>(r);
}

void detect_resolution(game_options& o) { o.resolution = resolution_for_display(eng::display_get_width()); }

void resize_resolution(const game_options& o) {
  // The clamp keeps the index inside the five window sizes for an o that did not come through
  // options_read.
  const auto r = static_cast<size_t>(std::clamp(o.resolution, 0, 4));
  eng::window_set_size(resW[r], resH[r]);
  eng::window_center();
}

eng::IoResult event_apply_bindings(const game_options& o, eng::Verbs& verbs, const eng::FileArea& area) {
  const int down = keyboard_verb_index("down");
  for (int slot = 0; slot < player_slot_count; ++slot) {
    // This also binds the stored crouch key, so the rebinding of crouch has to come after the loop
    // to win.
    for (int v = 0; v < keyboard_verb_count; ++v) verbs.set_key(keyboard_verbs[static_cast<size_t>(v)], slot, o.key(v, slot));
    // On the keyboard crouch always follows the down key; the stored crouch key is kept in the file.
    verbs.set_key("crouch", slot, o.key(down, slot));
  }
  return options_write(area, o, {option_key::keyboard});
}

game_options options_boot(const eng::FileArea& area, eng::Verbs& verbs) {
  // Serves only to give the window a size before the file is read. It is not copied into o, so the
  // detected resolution is not saved.
  game_options detected;
  detect_resolution(detected);
  resize_resolution(detected);

  game_options o = options_load(area);
  // The stored size is the window's, so that the options show the size the window has.
  o.resolution = resolution_within_display(o.resolution, eng::display_get_width(), eng::display_get_height());
  // The fitted size is used for this run, but the write below does not include resolution unless
  // the load marked every key.
  resize_resolution(o);
  if (o.fullscreen) eng::window_set_fullscreen(true);
  eng::display_set_vsync(o.vsync);
  o.crouch_down = true;
  // First goes to 0 in the same write as the key sections.
  pending().keys.insert(option_key::first);
  // The result is not looked at: keys that a failed write leaves behind stay pending and go out
  // with the next one.
  event_apply_bindings(o, verbs, area);
  return o;
}

// Updates o as well as the file. Keys still pending from earlier failures are tried again in this
// write.
eng::IoResult options_game_end(const eng::FileArea& area, game_options& o) {
  o.fullscreen = eng::window_get_fullscreen();
  return options_write(area, o, {option_key::fullscreen});
}
