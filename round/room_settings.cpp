/*
 * Loads per-room settings from JSON and applies them while the runtime places a room.
 * register_room_settings installs three callbacks that run in turn: on_placing writes a label's
 * "before" values, on_placed writes the room-wide settings and the rest of the label, and
 * on_room_placed finishes the room and clears the record. The callbacks share that record, making,
 * which points at the room's row in the table from room_settings(). Bad data is reported through
 * the log and skipped, so a room still opens with whatever settings were usable.
 */
#include "round/room_settings.h"

#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/core/field_access.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/io/file_area.h"
#include "engine/io/json_text.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

using nlohmann::json;

std::string trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  // Text of nothing but spaces and tabs gives an empty name, which split_names then drops.
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

// "a, b,c" -> {"a", "b", "c"}; empty names are dropped.
std::vector<std::string> split_names(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  // After a trailing comma start equals the size; that last empty piece is read and dropped.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const size_t end = comma == std::string_view::npos ? list.size() : comma;
    std::string name = trimmed(list.substr(start, end - start));
    if (!name.empty()) out.push_back(std::move(name));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Merges one label's entry into `into`; false with a reason for a malformed entry.
bool merge_label(const json& j, LabelSettings* into, std::string* why) {
  // Here and below, the comma operator stores the reason in *why and then returns false.
  if (!j.is_object()) return *why = "is not an object", false;
  for (const auto& [key, v] : j.items()) {
    if (key == "before" || key == "after") {
      if (!v.is_object()) return *why = "'" + key + "' is not an object", false;
      (key == "before" ? into->before : into->after).update(v);
    } else if (key == "side") {
      if (v != "a" && v != "b") return *why = "'side' is not \"a\" or \"b\"", false;
      into->side = v.get<std::string>();
    } else if (key == "hidden") {
      if (!v.is_boolean()) return *why = "'hidden' is not true or false", false;
      into->hidden = v.get<bool>();
    } else if (key == "negate") {
      if (!v.is_array()) return *why = "'negate' is not a list of field names", false;
      for (const json& f : v) {
        if (!f.is_string()) return *why = "'negate' is not a list of field names", false;
        // Names are appended while the other settings overwrite, so a label built from two rows
        // turns around the fields of both.
        into->negate.push_back(f.get<std::string>());
      }
    } else if (key == "hook") {
      if (!v.is_string()) return *why = "'hook' is not a name", false;
      into->hook = v.get<std::string>();
    } else {
      return *why = "unknown setting '" + key + "'", false;
    }
  }
  return true;
}

bool merge_row(const json& row, RoomSettings* into, std::string* why) {
  if (!row.is_object()) return *why = "is not an object", false;
  for (const auto& [key, v] : row.items()) {
    if (key == "room") {
      if (!v.is_object()) return *why = "'room' is not an object", false;
      into->room.update(v);
    } else if (key == "labels") {
      if (!v.is_object()) return *why = "'labels' is not an object", false;
      for (const auto& [label, entry] : v.items()) {
        // Merged on a copy, so a malformed entry leaves the label's earlier settings as they were.
        LabelSettings merged = into->labels[label];
        std::string w;
        if (!merge_label(entry, &merged, &w)) return *why = "label '" + label + "' " + w, false;
        into->labels[label] = std::move(merged);
      }
    } else if (key == "create") {
      // value() gives null for an absent key, so one is_string test covers both a missing name and
      // one of the wrong type.
      if (!v.is_object() || !v.value("a", json()).is_string() || !v.value("b", json()).is_string())
        return *why = "'create' needs the kind names \"a\" and \"b\"", false;
      into->create_a = v["a"].get<std::string>();
      into->create_b = v["b"].get<std::string>();
      if (v.contains("layer")) {
        if (!v["layer"].is_string()) return *why = "'create' layer is not a name", false;
        into->create_layer = v["layer"].get<std::string>();
      }
    } else {
      return *why = "unknown setting '" + key + "'", false;
    }
  }
  return true;
}

void problem(const std::string& text) {
  RoomSettingsLog& log = room_settings_log();
  if (log.problem) log.problem(text);
}

void note(const std::string& text) {
  RoomSettingsLog& log = room_settings_log();
  if (log.note) log.note(text);
}

std::unordered_map<std::string, RoomSettingsHook>& hooks() {
  // Built on first use, so a hook can be registered at any time, even during static
  // initialisation.
  static std::unordered_map<std::string, RoomSettingsHook> h;
  return h;
}

const RoomSettingsTable* overridden = nullptr;

// A table value as the instance gets it: {"field": name} takes the instance's own field (a named
// constant such as a trigger's type), {"room_bottom_minus": n} the room's height less n.
json resolve(const eng::Instance& inst, const json& v) {
  // Plain values pass through. In a room 1080 high, {"room_bottom_minus": 64} becomes 1016. An
  // object with a second key or another shape is handed on unchanged.
  if (!v.is_object()) return v;
  if (v.size() == 1 && v.contains("field") && v["field"].is_string()) return eng::get_field(inst, v["field"].get<std::string>());
  if (v.size() == 1 && v.contains("room_bottom_minus") && v["room_bottom_minus"].is_number())
    return eng::rt().room_height() - v["room_bottom_minus"].get<double>();
  return v;
}

void set_values(eng::Instance& inst, const json& values, const std::string& room, const std::string& label) {
  for (const auto& [name, v] : values.items()) {
    std::string err;
    // A field that cannot be set is reported and the remaining ones are still tried.
    if (!eng::set_field(inst, name, resolve(inst, v), &err))
      problem("room settings of " + room + ": label '" + label + "' on a " + inst.kind_name() + ": " + err);
  }
}

// What the applier keeps while one room is made.
struct Making {
  std::string room;
  // Null when the room has no row. It points into the table, so it must not outlive a reload.
  const RoomSettings* row = nullptr;
  // Labels met on placed instances, compared at the end with those in the row to find the ones
  // nobody carries.
  std::set<std::string> seen;
  // Keeps the room-wide settings to one run, even if a second controller is placed.
  bool room_wide_done = false;
};
Making making;

void begin_if_new_room() {
  // The first placed instance of a room, or the room's end of placing, starts a fresh record.
  const std::string& room = eng::rt().room_name();
  // The row is compared as well as the name, so swapping the table starts a new record for the
  // same room.
  if (making.room == room && making.row == room_settings().find(room)) return;
  making = Making{};
  making.room = room;
  making.row = room_settings().find(room);
}

void on_placing(eng::Instance& inst, const eng::PlacedInstance& p) {
  begin_if_new_room();
  if (p.label.empty()) return;
  for (const std::string& label : split_names(p.label)) {
    making.seen.insert(label);
    const LabelSettings* s = nullptr;
    if (making.row) {
      const auto it = making.row->labels.find(label);
      if (it != making.row->labels.end()) s = &it->second;
    }
    // In a room without a row, each label met is reported here.
    if (!s) {
      problem("room settings of " + making.room + ": no label '" + label + "' for its " + inst.kind_name());
      continue;
    }
    set_values(inst, s->before, making.room, label);
  }
}

void on_placed(eng::Instance& inst, const eng::PlacedInstance& p) {
  // Room-wide settings go in as soon as the controller is placed and ahead of its own labels, so a
  // label's "after" values win over them on the same field.
  if (!making.room_wide_done && inst.is<controller>()) {
    making.room_wide_done = true;
    if (making.row) apply_room_wide(*making.row, &inst);
  }
  if (p.label.empty() || !making.row) return;
  for (const std::string& label : split_names(p.label)) {
    const auto it = making.row->labels.find(label);
    // on_placing has already reported this label, so it is passed over quietly.
    if (it == making.row->labels.end()) continue;
    const LabelSettings& s = it->second;
    // An empty side keeps the object on both sides. For side "a" with bside true, false != true
    // holds and the object goes; for side "b" it stays.
    if (!s.side.empty() && (s.side == "b") != global.bside) {
      // Absent on this side: gone before it ever acts, without the effects of a destroy.
      eng::rt().destroy(&inst, false);
      return;
    }
    set_values(inst, s.after, making.room, label);
    // Runs after the "after" values so that it turns around the result: an hspd just set to 4 ends
    // as -4.
    for (const std::string& f : s.negate) {
      const json v = eng::get_field(inst, f);
      if (v.is_number()) set_values(inst, json{{f, -v.get<double>()}}, making.room, label);
      else problem("room settings of " + making.room + ": label '" + label + "' turns around '" + f + "', which a " +
                   inst.kind_name() + " has no number for");
    }
    if (s.hidden) inst.visible = false;
    // The hook comes last among the label's settings, so it sees the instance with all of them
    // applied.
    if (!s.hook.empty()) {
      if (const RoomSettingsHook* h = room_settings_hook(s.hook)) (*h)(inst);
      else problem("room settings of " + making.room + ": no hook named '" + s.hook + "'");
    }
    // The fields written above, or the hook, may have moved or resized the instance, so its shape
    // is marked for renewal.
    eng::rt().mark_shape_dirty(&inst);
    // A hook may destroy the instance; its remaining labels are then left alone.
    if (!inst.alive()) return;
  }
}

void on_room_placed(const eng::RoomDef&) {
  begin_if_new_room();
  const RoomSettings* row = making.row;
  // No controller was placed. The global settings still apply, and those that are controller
  // fields are reported.
  if (row && !making.room_wide_done) apply_room_wide(*row, nullptr);
  if (row) {
    for (const auto& [label, s] : row->labels)
      if (!making.seen.count(label)) note("room settings of " + making.room + ": no placed object carries '" + label + "'");
    // Created once the placed objects are done. merge_row demands both names, so testing create_a
    // is enough for either side.
    if (!row->create_a.empty()) {
      const std::string& name = global.bside ? row->create_b : row->create_a;
      const eng::KindId kind = eng::KindRegistry::get().find(name);
      if (kind == eng::kNoKind) problem("room settings of " + making.room + ": no kind named '" + name + "' to create");
      else eng::rt().create_layer(kind, 0, 0, row->create_layer);
    }
  }
  // Cleared so that entering the same room again starts afresh instead of finding its labels seen
  // and its room-wide settings done.
  making = Making{};
}

}  // namespace

// Returns true only when every row was good. False may still leave a usable table, since good rows
// are kept. The old rows go first, so text that cannot be parsed leaves the table empty.
bool RoomSettingsTable::load_text(std::string_view text, const std::string& source, std::vector<std::string>* problems) {
  rows_.clear();
  auto say = [&](const std::string& s) {
    if (problems) problems->push_back(source + ": " + s);
  };
  std::string why;
  const json doc = eng::parse_json(text, &why);
  if (doc.is_discarded()) return say(why + "; every room keeps its defaults"), false;
  if (!doc.is_object() || !doc.contains("rooms") || !doc["rooms"].is_object())
    return say("no \"rooms\" object; every room keeps its defaults"), false;
  bool clean = true;
  for (const auto& [key, row] : doc["rooms"].items()) {
    // One key may name several rooms, as in "rm_a, rm_b", and its row is merged into each.
    const std::vector<std::string> names = split_names(key);
    if (names.empty()) {
      say("a row without a room name is skipped");
      clean = false;
      continue;
    }
    // Check the row once on its own, so that a bad row changes none of its rooms.
    RoomSettings probe;
    if (!merge_row(row, &probe, &why)) {
      say("row \"" + key + "\": " + why + "; the row is skipped");
      clean = false;
      continue;
    }
    // Rows for the same room add up, and the later one wins where both set a value. A json object
    // is walked in sorted key order, not file order: "rm_a" comes before "rm_a, rm_b", so the
    // shared row overrides rm_a's own.
    for (const std::string& name : names) merge_row(row, &rows_[name], &why);
  }
  return clean;
}

// The pointer leads into the table and goes stale when the table is loaded again or cleared.
const RoomSettings* RoomSettingsTable::find(std::string_view room) const {
  const auto it = rows_.find(room);
  return it == rows_.end() ? nullptr : &it->second;
}

const RoomSettingsTable& room_settings() {
  // An override bypasses the file altogether, so nothing is read while one is set.
  if (overridden) return *overridden;
  static RoomSettingsTable table;
  static std::string loaded_from;
  static bool loaded = false;
  const std::string dir = eng::data_files().dir();
  // Read on first use and again whenever the data folder changes. The folder is remembered
  // whatever the read gives, so a missing file is noted once and not on every lookup.
  if (!loaded || dir != loaded_from) {
    loaded = true;
    loaded_from = dir;
    // Without this, a folder lacking the file would go on using the previous folder's rows.
    table.clear();
    const eng::Loaded<std::string> text = eng::data_files().read_text("room_settings.json");
    if (text.status == eng::LoadStatus::Ok) {
      std::vector<std::string> problems;
      table.load_text(text.value, "room_settings.json", &problems);
      for (const std::string& p : problems) problem(p);
    } else if (text.status == eng::LoadStatus::Missing) {
      note("room_settings.json: not in the data folder; every room keeps its defaults");
    } else {
      problem("room_settings.json: " + text.message + "; every room keeps its defaults");
    }
  }
  return table;
}

// The table is not copied, so the caller must keep it alive until the override is replaced. Null
// goes back to the file.
void room_settings_override(const RoomSettingsTable* table) { overridden = table; }

// Registering a name again replaces its earlier hook.
void register_room_settings_hook(const std::string& name, RoomSettingsHook hook) { hooks()[name] = std::move(hook); }

const RoomSettingsHook* room_settings_hook(const std::string& name) {
  const auto h = hooks().find(name);
  return h == hooks().end() ? nullptr : &h->second;
}

// Returned by reference so that a caller can swap either output. By default problems go to stderr
// and notes to print.
RoomSettingsLog& room_settings_log() {
  static RoomSettingsLog log{[](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); },
                             [](const std::string& s) { print(s); }};
  return log;
}

// c is the room's controller, or null when it has none. A value of the wrong type is reported and
// skipped, and the others still apply.
void apply_room_wide(const RoomSettings& s, eng::Instance* c) {
  game_globals& g = global;
  for (const auto& [name, v] : s.room.items()) {
    // name is copied into n because a structured binding cannot be captured directly before C++20.
    auto bad = [&, n = name](const char* want) { problem("room settings: '" + n + "' expects " + want); };
    if (name == "room_top" || name == "onoff" || name == "onoff_min" || name == "onoff_max") {
      if (!v.is_number()) { bad("a number"); continue; }
      const int n = v.get<int>();
      (name == "room_top" ? g.room_top : name == "onoff" ? g.onoff : name == "onoff_min" ? g.onoff_min : g.onoff_max) = n;
    } else if (name == "throw_zoks" || name == "playground" || name == "bubble" || name == "auto_scroller") {
      if (!v.is_boolean()) { bad("true or false"); continue; }
      (name == "throw_zoks" ? g.throw_zoks : name == "playground" ? g.playground : name == "bubble" ? g.bubble
                                                                                                  : g.auto_scroller) = v.get<bool>();
      // The controller counted the round's ZOKs before this; thrown ones never count toward a win.
      if (name == "throw_zoks" && g.throw_zoks && c && c->is<controller>()) {
        auto& k = static_cast<controller&>(*c);
        // All three are cleared together: hud_counter_step starts the fuse and the shaking digits
        // when zoks_leftUI differs from zoks_left.
        k.zoks_total = k.zoks_left = k.zoks_leftUI = 0;
      }
    } else if (name == "combo_meter" || name == "combo_meter_short_of_full") {
      if (!v.is_number()) { bad("a number"); continue; }
      // With a maximum of 100, a combo_meter_short_of_full of 10 gives 90. When a row has both
      // names, this one sorts later and wins.
      g.combo_meter = name == "combo_meter" ? v.get<double>() : g.combo_meter_max - v.get<double>();
      g.combo_meter_start = g.combo_meter;
    } else if (name == "onoff_colors") {
      std::vector<int> cols;
      if (v.is_array())
        for (const json& e : v)
          if (e.is_number_integer()) cols.push_back(e.get<int>());
      // One bad entry rejects the whole list: [255, "x"] yields one colour for two entries, so the
      // current colours stay.
      if (cols.empty() || cols.size() != v.size()) { bad("a list of colour numbers"); continue; }
      g.onoff_colors = std::move(cols);
    } else {
      // Anything else is a field of the controller (the camera's free axes).
      std::string err;
      if (!c) problem("room settings: '" + name + "' needs a controller in the room");
      else if (!eng::set_field(*c, name, v, &err)) problem("room settings: " + err);
    }
  }
}

void register_room_settings() {
  eng::Runtime& r = eng::rt();
  // Assignment replaces whatever callbacks the runtime held before.
  r.placing = on_placing;
  r.placed = on_placed;
  r.room_placed = on_room_placed;
  register_room_settings_hooks();
}
