/*
 * Turns the progress record into JSON and back, and guards the save file against being lost. One
 * table, with a row for each key, drives the key list, the writer and the reader, so these cannot
 * drift apart. Loading gives defaults for whatever it cannot use. Two process-wide objects link
 * loading to saving: the write tracker, which knows whether a write is still owed, and the note of
 * an unreadable file, which makes save_write refuse that path.
 */
#include "shell/save_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/write_tracker.h"

namespace {

using json = nlohmann::json;

constexpr int deaths_limit = 999999;
constexpr int palette_limit = 16;
// Room names are short identifiers; anything longer is not one.
constexpr size_t room_name_limit = 64;

// Refuses infinities and NaN as well as other types, so the clamping and rounding in the readers
// below always work on a real number.
std::optional<double> finite_number(const json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// Reads one kind of value; false when the JSON value cannot stand for it.
bool read_value(const json& j, bool& out) {
  if (j.is_boolean()) return out = j.get<bool>(), true;
  const auto d = finite_number(j);
  // Numbers stand for a flag only when they are exactly 0 or 1; 0.5 or the string "true" is
  // refused and the flag keeps its default.
  if (d && (*d == 0 || *d == 1)) return out = *d == 1, true;
  return false;
}

bool read_number(const json& j, double lo, double hi, double& out) {
  const auto d = finite_number(j);
  if (!d) return false;
  // A number out of range counts as read, so it is pulled to the limit without being reported:
  // 250000 dollars becomes 99999.99.
  out = std::clamp(*d, lo, hi);
  return true;
}

bool read_count(const json& j, int hi, int& out) {
  double d = 0;
  if (!read_number(j, 0, hi, d)) return false;
  // The clamp in read_number comes first, so the rounded value fits an int for any input. With a
  // limit of 16, 20 gives 16, 2.6 gives 3 and -5 gives 0.
  out = static_cast<int>(std::lround(d));
  return true;
}

// Three results are kept apart for save_continue_room: no value for -4, an empty string for an
// overlong name, and the name itself. Any other number, such as 7, is refused.
bool read_room(const json& j, std::optional<std::string>& out) {
  if (const auto d = finite_number(j); d && *d == -4) return out.reset(), true;
  if (!j.is_string()) return false;
  // A name that cannot be a room is kept as "a room we cannot find": continuing starts the side over.
  const std::string& s = j.get_ref<const std::string&>();
  out = s.size() <= room_name_limit ? s : std::string();
  return true;
}

// Keeps the strings of an array; other elements are dropped (and the key reported).
bool read_names(const json& j, std::vector<std::string>& out) {
  // Testing the type before clearing leaves the default in place for a value that is no array.
  // Order and duplicates are kept: ["a", 3, "b"] gives a and b, and returns false because of the
  // 3.
  if (!j.is_array()) return false;
  out.clear();
  bool clean = true;
  for (const json& e : j) {
    if (e.is_string()) out.push_back(e.get<std::string>());
    else clean = false;
  }
  return clean;
}

bool read_best(const json& j, std::map<std::string, double>& out) {
  if (!j.is_object()) return false;
  out.clear();
  bool clean = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    double d = 0;
    // Each entry stands alone: {"a": 120, "b": "x"} keeps a, drops b and returns false. The lower
    // bound is 0 here, while a side's dollars may be negative.
    if (read_number(it.value(), 0, dollars_limit, d)) out[it.key()] = d;
    else clean = false;
  }
  return clean;
}

json room_json(const std::optional<std::string>& room) { return room ? json(*room) : json(-4); }

// One key of the file: how it is written and read.
struct field {
  std::string_view key;
  json (*write)(const save_data&);
  bool (*read)(const json&, save_data&);
};

// The member's name is also its key in the file. Renaming a member in save_data therefore changes
// the key, and the value in existing saves would be reported as missing and reset.
#define FLAG(name) \
  {#name, [](const save_data& s) { return json(s.name); }, [](const json& j, save_data& s) { return read_value(j, s.name); }}
#define DOLLARS(name)                                            \
  {#name, [](const save_data& s) { return json(s.name); },       \
   [](const json& j, save_data& s) { return read_number(j, -dollars_limit, dollars_limit, s.name); }}
#define COUNT(name, hi) \
  {#name, [](const save_data& s) { return json(s.name); }, [](const json& j, save_data& s) { return read_count(j, hi, s.name); }}
#define ROOM(name) \
  {#name, [](const save_data& s) { return room_json(s.name); }, [](const json& j, save_data& s) { return read_room(j, s.name); }}
#define NAMES(name) \
  {#name, [](const save_data& s) { return json(s.name); }, [](const json& j, save_data& s) { return read_names(j, s.name); }}

// A new member of save_data needs a row here; without one it is neither written nor read and comes
// back as its default after a load.
const field fields[] = {
    FLAG(campaign_beat_A),
    FLAG(campaign_beat_B),
    DOLLARS(dollars_A),
    DOLLARS(dollars_B),
    ROOM(last_room_A),
    ROOM(last_room_B),
    COUNT(deaths_A, deaths_limit),
    COUNT(deaths_B, deaths_limit),
    COUNT(palette_rivold, palette_limit),
    COUNT(palette_durodod, palette_limit),
    NAMES(cutscenes_watched),
    NAMES(stages_beat),
    {"round_highscores", [](const save_data& s) { return json(s.round_highscores); },
     [](const json& j, save_data& s) { return read_best(j, s.round_highscores); }},
    NAMES(round_foods),
};

#undef FLAG
#undef DOLLARS
#undef COUNT
#undef ROOM
#undef NAMES

eng::WriteTracker& tracker() {
  static eng::WriteTracker t;
  return t;
}

// A save file that exists but could not be read holds the player's progress all the same: for
// the rest of the run it is never written over, and play goes on in memory.
struct unreadable {
  std::string path, why;
};
// Holds one path, and nothing in this file clears it, which is what makes the refusal in
// save_write last for the whole run.
unreadable& unreadable_save() {
  static unreadable u;
  return u;
}

}  // namespace

// Built during static initialisation. The table stands above it in the same file and so is ready
// first, but another file's static initialisers cannot rely on this list being filled.
const std::vector<std::string_view> save_keys = [] {
  std::vector<std::string_view> keys;
  for (const field& f : fields) keys.push_back(f.key);
  return keys;
}();

void event_reset_save(save_data& save) { save = save_data{}; }

json save_to_json(const save_data& save) {
  json j = json::object();
  for (const field& f : fields) j[std::string(f.key)] = f.write(save);
  return j;
}

save_data save_from_json(const json& j, std::vector<std::string>* problems) {
  save_data save;
  for (const field& f : fields) {
    const std::string key(f.key);
    // Anything but an object yields end() for every key, so the result is a default record with
    // each key named as missing.
    const auto it = j.is_object() ? j.find(key) : j.end();
    // Readers leave a value they cannot use at its default; an array keeps the elements it could read.
    if (it == j.end()) {
      if (problems) problems->push_back(key + " is missing");
    } else if (!f.read(*it, save)) {
      if (problems) problems->push_back(key + " has a value the game cannot use");
    }
  }
  return save;
}

save_data save_load(const eng::FileArea& area) {
  eng::Loaded<json> file = area.read_json(save_file_name);
  if (file.status == eng::LoadStatus::Missing) return save_data{};
  if (file.status == eng::LoadStatus::Error) {
    const std::string why = file.message + "; the game goes on without saving and leaves the file as it is";
    // The path must be compared before the next line stores it, otherwise the message would never
    // be printed. Later loads of the same unreadable file stay quiet.
    if (unreadable_save().path != area.path_of(save_file_name)) std::fprintf(stderr, "%s\n", why.c_str());
    unreadable_save() = {area.path_of(save_file_name), why};
    tracker().hold(why);
    return save_data{};
  }
  if (file.status != eng::LoadStatus::Ok) {
    std::fprintf(stderr, "%s; starting from a fresh save\n", file.message.c_str());
    return save_data{};
  }
  // Valid JSON can still be an array or a plain number, such as [1, 2]. It is moved out of the way
  // so that the next save does not replace it. An empty name from move_aside means the move
  // failed, and its error is printed instead.
  if (!file.value.is_object()) {
    std::string error;
    const std::string moved = eng::move_aside(area.path_of(save_file_name), &error);
    std::fprintf(stderr, "%s: not a save record; %s; starting from a fresh save\n",
                 area.path_of(save_file_name).c_str(), moved.empty() ? error.c_str() : ("kept as " + moved).c_str());
    return save_data{};
  }
  std::vector<std::string> problems;
  save_data save = save_from_json(file.value, &problems);
  for (const std::string& p : problems)
    std::fprintf(stderr, "%s: %s; using its default\n", area.path_of(save_file_name).c_str(), p.c_str());
  return save;
}

eng::IoResult save_write(const eng::FileArea& area, const save_data& save) {
  // The refusal hangs on the path, so a save area elsewhere can still be written. The stored
  // reason goes to the tracker and to the caller.
  if (const unreadable& u = unreadable_save(); !u.path.empty() && u.path == area.path_of(save_file_name)) {
    tracker().hold(u.why);
    return eng::IoResult::failure(u.why);
  }
  eng::IoResult r = area.write_json(save_file_name, save_to_json(save));
  tracker().note(r);
  return r;
}

bool save_write_pending() { return tracker().pending(); }

void save_reload(const eng::FileArea& area, save_data& save) {
  // Once the owed write lands the file holds exactly the record in memory.
  if (save_write_pending()) {
    // The result is not needed: whether or not the write lands, the record in memory is kept.
    save_write(area, save);
    return;
  }
  save = save_load(area);
}

// Only the side being played is touched: with bside true, last_room_B and dollars_B change and
// side A stays as it was. A null in_round writes the record unchanged. The new values stay in
// `save` even when the write fails.
eng::IoResult event_save(const eng::FileArea& area, save_data& save, const save_place* in_round) {
  if (in_round) {
    (in_round->bside ? save.last_room_B : save.last_room_A) = in_round->room;
    (in_round->bside ? save.dollars_B : save.dollars_A) = in_round->dollars_start;
  }
  return save_write(area, save);
}

std::string save_continue_room(const save_data& save, bool bside, const std::function<bool(const std::string&)>& is_room,
                               std::string_view first_round) {
  const std::optional<std::string>& room = bside ? save.last_room_B : save.last_room_A;
  if (!room) return "";
  // An empty name, a name is_room does not know and a missing is_room all lead to first_round;
  // only a side with no saved room gives "".
  if (!room->empty() && is_room && is_room(*room)) return *room;
  return std::string(first_round);
}
