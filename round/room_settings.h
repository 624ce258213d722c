#pragma once
// Each room's own settings, one data table keyed by room name (data/room_settings.json): the
// round-wide values a room puts over the controller's per-round defaults, and the values that
// its placed objects receive through the labels they carry. The table is applied while a room is
// made: a label's `before` values ahead of the object's set-up, its `after` values, side rule,
// visibility and hook right after it, the round-wide values right after the controller's reset.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Instance;
}

struct LabelSettings {
  nlohmann::json before = nlohmann::json::object();  // replace declared defaults
  nlohmann::json after = nlohmann::json::object();   // replace what the set-up chose
  std::string side;                                  // "a" or "b": absent on the other side
  bool hidden = false;                               // not drawn; it still acts
  std::vector<std::string> negate;                   // numeric fields turned around after set-up
  std::string hook;                                  // game code run after set-up, by name
};

struct RoomSettings {
  nlohmann::json room = nlohmann::json::object();  // round-wide values (globals, controller fields)
  std::map<std::string, LabelSettings> labels;
  std::string create_a, create_b, create_layer = "Instances";  // the room's own object by side
};

class RoomSettingsTable {
 public:
  // Replaces the table with the text's rows. A broken file leaves the table empty (every room
  // at its defaults) and says why; a bad row or field is skipped with a message, the rest kept.
  bool load_text(std::string_view text, const std::string& source, std::vector<std::string>* problems);
  void clear() { rows_.clear(); }
  // The merged settings of every row naming the room; null for a room the table does not name.
  const RoomSettings* find(std::string_view room) const;
  const std::map<std::string, RoomSettings, std::less<>>& rooms() const { return rows_; }

 private:
  std::map<std::string, RoomSettings, std::less<>> rows_;
};

// The table read from the data folder's room_settings.json, read again when the data folder
// changes (tests point it elsewhere). A missing or broken file leaves every room at its defaults.
const RoomSettingsTable& room_settings();
// Tests: use this table instead of the file (until the next call with nullptr).
void room_settings_override(const RoomSettingsTable* table);

// A named piece of game code that a label's `hook` runs on the labelled instance after set-up.
using RoomSettingsHook = std::function<void(eng::Instance&)>;
void register_room_settings_hook(const std::string& name, RoomSettingsHook hook);
const RoomSettingsHook* room_settings_hook(const std::string& name);  // null when none

// Where problems are reported: stderr by default (data faults); `note` is for what is only worth
// telling a developer (a label the table gives that no placed object carries).
struct RoomSettingsLog {
  std::function<void(const std::string&)> problem, note;
};
RoomSettingsLog& room_settings_log();

// The round-wide values of the room being made, applied to the game-wide state and to the
// controller's fields (`c` may be null). Called after the controller's per-round reset.
void apply_room_wide(const RoomSettings& s, eng::Instance* c);

// Installs the applier into the runtime's room-making hooks, with the game's own hooks.
void register_room_settings();
void register_room_settings_hooks();  // room_settings_hooks.cpp
