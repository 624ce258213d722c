/*
 * Turns a JSON stage document into a stage_file, then judges whether the round it describes can be
 * played. parse_stage_file uses small typed readers that throw Bad, and catches that separately
 * for the header, each path record and each element, so a bad record or element costs only itself
 * while a bad header refuses the document. check_authoring_rules works on the parsed result
 * together with facts about the room. Both report through StageProblem, which describe turns into
 * text. Row and entry numbers refer to asset_obj_table, and the reader checks them against it.
 */
#include "round/stage_file.h"

#include <algorithm>
#include <cmath>

#include "engine/io/checked_number.h"
#include "round/camera.h"

namespace {

using json = nlohmann::json;

struct Bad {
  std::string why;
};

double number(const json& e, const char* key, double def) {
  if (!e.contains(key)) return def;
  const json& v = e[key];
  if (!v.is_number()) throw Bad{"'" + std::string(key) + "' must be a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad{"'" + std::string(key) + "' is not a finite number"};
  return d;
}

// The value passes through a double, so 3.0 is accepted and 3.5 is refused. The default takes the
// same route and must itself lie between lo and hi, or a missing key would be reported as out of
// range.
int64_t whole(const json& e, const char* key, int64_t def, int64_t lo, int64_t hi) {
  const double d = number(e, key, static_cast<double>(def));
  if (d != std::floor(d)) throw Bad{"'" + std::string(key) + "' must be a whole number"};
  const std::optional<int64_t> v = eng::checked_int<int64_t>(d, lo, hi);
  if (!v) throw Bad{"'" + std::string(key) + "' is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
  return *v;
}

bool flag(const json& e, const char* key) {
  if (!e.contains(key)) return false;
  const json& v = e[key];
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  throw Bad{"'" + std::string(key) + "' must be true or false"};
}

std::string text(const json& e, const char* key) {
  if (!e.contains(key)) return {};
  if (!e[key].is_string()) throw Bad{"'" + std::string(key) + "' must be text"};
  return e[key].get<std::string>();
}

void need(const std::function<bool(const std::string&)>& known, const std::string& name, const char* what) {
  if (known && !known(name)) throw Bad{"no " + std::string(what) + " named '" + name + "'"};
}

stage_element read_element(const json& e, const StageNames& names) {
  if (!e.is_object()) throw Bad{"not an object"};
  stage_element el;
  el.x = number(e, "x", 0);
  el.y = number(e, "y", 0);
  el.cx = number(e, "cx", 0);
  // Timestamp and row have no default to fall back on, so their absence refuses the element; a
  // missing ind means entry 0.
  if (!e.contains("timestamp")) throw Bad{"no 'timestamp'"};
  el.timestamp = whole(e, "timestamp", 0, -1000000000, 1000000000);
  const auto& table = asset_obj_table();
  if (!e.contains("row")) throw Bad{"no 'row'"};
  el.row = static_cast<int>(whole(e, "row", 0, 0, 1000000));
  if (el.row >= static_cast<int>(table.size())) throw Bad{"unknown row " + std::to_string(el.row)};
  el.ind = static_cast<int>(whole(e, "ind", 0, 0, 1000000));
  if (el.ind >= static_cast<int>(table[static_cast<size_t>(el.row)].size()))
    throw Bad{"row " + std::to_string(el.row) + " has no entry " + std::to_string(el.ind)};
  el.spd = static_cast<int>(whole(e, "spd", 1, 0, 2));
  // No 0 survives: -1 stays -1, while 0 and 1 both become 1.
  el.facing = whole(e, "facing", 1, -1, 1) < 0 ? -1 : 1;
  el.channel = number(e, "channel", 0);
  el.wait = number(e, "wait", 30);
  // Presence is remembered apart from the value, so that an empty text can be told from a missing
  // key when the element is written back.
  el.has_spr_change = e.contains("spr_change");
  el.spr_change = text(e, "spr_change");
  el.length = number(e, "length", 2);
  el.hspd = number(e, "hspd", 9);
  el.snd = text(e, "snd");
  el.wings = flag(e, "wings");
  el.fat = flag(e, "fat");
  el.toggle_pause = flag(e, "toggle_pause");
  el.chute = flag(e, "chute");
  // The number -4 stands for no path and leaves mypath empty; another non-text value is refused by
  // text().
  if (e.contains("mypath") && !(e["mypath"].is_number() && e["mypath"].get<double>() == -4)) el.mypath = text(e, "mypath");
  el.path_pos = number(e, "path_pos", 0);
  if (el.path_pos < 0 || el.path_pos > 1) throw Bad{"'path_pos' must lie between 0 and 1"};
  el.land_id = e.contains("land_id") ? static_cast<int>(whole(e, "land_id", -4, -4, 1000)) : -4;
  // Values from -3 to -1 pass the range check and fold into -4, which check_authoring_rules treats
  // as no landing id.
  if (el.land_id < 0) el.land_id = -4;
  el.has_col = e.contains("col");
  el.col = static_cast<int>(whole(e, "col", 0, 0, 4));

  // The names it refers to must exist: a sprite the TV shows, a sound, a path.
  if (el.row == 4 && (el.ind == 1 || el.ind == 2) && !el.spr_change.empty()) need(names.sprite, el.spr_change, "sprite");
  // The sound name is checked even when empty, whereas an empty spr_change or mypath counts as not
  // given.
  if (el.row == 6 && el.ind == 0) need(names.sound, el.snd, "sound");
  if (!el.mypath.empty()) need(names.path, el.mypath, "path");
  return el;
}

}  // namespace

// Stage files store positions in this table, so inserting or reordering entries changes what
// existing files mean; new ones belong at the end of a row or of the table. Several rows are also
// tested by number here and in the writer.
const std::vector<std::vector<std::string>>& asset_obj_table() {
  static const std::vector<std::vector<std::string>> t = {
      {"zok", "zok", "zok", "zok", "zok", "zok", "zok"},
      {"dynalife", "barrel"},
      {"coin", "food", "crate", "crate_64", "crate_128", "itemcrate", "gem", "key"},
      {"lip", "ball", "goblinjr", "rodger", "ritz", "hissy", "hamster", "ball_fly", "pinky", "scarab"},
      {"tv event", "durodod event", "wizard event"},
      {"lightning", "lightsout", "fireball", "knife_indicator"},
      {"play sound", "pause"},
      {"zok_rainbow", "zok_swap", "zok_anxious"},
  };
  return t;
}

// Works on a local f and moves it into *out at the end, so a refused document leaves *out
// untouched. problems may be null, in which case the messages are dropped.
bool parse_stage_file(const json& doc, const StageNames& names, stage_file* out, std::vector<StageProblem>* problems) {
  auto report = [&](int element, const std::string& why) {
    if (problems) problems->push_back({element, why});
  };
  if (!doc.is_object()) {
    report(-1, "not a stage file (a JSON object is expected)");
    return false;
  }
  stage_file f;
  try {
    f.bgm = text(doc, "bgm");
    f.name = text(doc, "name");
    f.bossfight = flag(doc, "bossfight");
    if (doc.contains("stage_event") && doc["stage_event"].is_string()) {
      f.stage_event = doc["stage_event"].get<std::string>();
      if (f.stage_event != "wizard" && f.stage_event != "bossfight")
        throw Bad{"'stage_event' must be \"wizard\", \"bossfight\" or -4"};
    } else if (doc.contains("stage_event") && !(doc["stage_event"].is_number() && doc["stage_event"].get<double>() == -4)) {
      throw Bad{"'stage_event' must be \"wizard\", \"bossfight\" or -4"};
    }
  } catch (const Bad& b) {
    report(-1, b.why);
    return false;
  }
  // An unknown song is reported without throwing: the round still loads, with the name kept as
  // written.
  if (!f.bgm.empty() && names.sound && !names.sound(f.bgm)) report(-1, "no song named '" + f.bgm + "'");

  if (doc.contains("paths")) {
    if (!doc["paths"].is_array()) {
      report(-1, "'paths' must be a list");
    } else {
      // Keeps refused records too, in contrast to path_records below, which takes just the ones
      // that pass.
      f.paths = doc["paths"];
      for (const json& p : f.paths) {
        try {
          if (!p.is_object()) throw Bad{"a path record is not an object"};
          path_data d;
          d.name = text(p, "name");
          need(names.path, d.name, "path");
          d.has_spd = p.contains("spd");
          d.has_ease = p.contains("ease");
          d.has_pause = p.contains("pause");
          d.spd = number(p, "spd", 0);
          d.ease = number(p, "ease", -4);
          d.pause = number(p, "pause", 1);
          // A path crossed in under one frame would have its followers jump end to end.
          if (d.spd > 1 || d.spd < -1)
            throw Bad{"path '" + d.name + "': speed " + json(d.spd).dump() +
                      " would cross the whole path in under one frame (speeds are fractions of the path per frame)"};
          f.path_records.push_back(d);
        } catch (const Bad& b) {
          report(-1, "paths: " + b.why);
        }
      }
    }
  }
  if (doc.contains("elements") && !doc["elements"].is_array()) {
    report(-1, "'elements' must be a list");
  } else if (doc.contains("elements")) {
    int index = 0;
    for (const json& e : doc["elements"]) {
      try {
        f.elements.push_back(read_element(e, names));
        // The index is the position in the file, counted even past refused elements: if the second
        // of three is bad, the kept ones carry 0 and 2, and later problems still name the right
        // entry.
        f.elements.back().index = index;
      } catch (const Bad& b) {
        report(index, b.why);
      }
      ++index;
    }
  }
  *out = std::move(f);
  return true;
}

// Element 3 of a.json gives "a.json: element 3: ..."; a problem of the file itself has no element
// part.
std::string describe(const std::string& file, const StageProblem& p) {
  return file + (p.element >= 0 ? ": element " + std::to_string(p.element) : std::string()) + ": " + p.message;
}

int count_zoks_total(const stage_file& f, bool throw_zoks) {
  if (throw_zoks) return 0;
  int n = 0;
  for (const stage_element& e : f.elements) n += e.row == 0 || e.row == 7;
  return n;
}

// Starts from 0, so an empty timeline, or one with only negative times, gives 0.
int64_t last_timestamp_of(const stage_file& f) {
  int64_t last = 0;
  for (const stage_element& e : f.elements) last = std::max(last, e.timestamp);
  return last;
}

int toss_delay(int speed_class) { return speed_class == 2 ? 0 : speed_class == 0 ? 138 : 78; }

namespace {

// Steps from a toss element firing until the partner's hands are free for the next.
int64_t prev_ready_frames(const stage_element& prev, const StageRoomFacts& room) {
  // With pull_steps 20 and speed class 1 this is 20 + 78 + 1 = 99, so a toss element at 100 frees
  // the hands at 199.
  return room.pull_steps + toss_delay(prev.spd) + 1;
}

// The final climb's clock: 60 for every 64 px the view rises, at most this much a step.
constexpr int kFinalClockPerRow = 60;
// The clock's fastest gain in one step; a top speed of 4 px, for example, would give 4 * 60 / 64 =
// 3.75.
constexpr double kFinalClockPerStep = cam_final_top_speed * kFinalClockPerRow / 64;

}  // namespace

std::vector<StageProblem> check_authoring_rules(const stage_file& f, const StageRoomFacts& room) {
  std::vector<StageProblem> out;
  const int zoks = count_zoks_total(f, false);
  if (zoks >= 100) out.push_back({-1, std::to_string(zoks) + " ZOKs: a round holds fewer than 100"});
  if (room.tower_event && f.stage_event != "wizard") out.push_back({-1, "a tower-event room needs \"stage_event\": \"wizard\""});
  if (!room.throw_zoks && !room.final_room && !room.wins_without_zoks && zoks == 0) out.push_back({-1, "the round delivers no ZOK, so it can never be won"});

  for (const stage_element& e : f.elements) {
    if (e.timestamp < 0) out.push_back({e.index, "a timestamp below 0 never fires"});
    if (e.land_id != -4 && !room.land_ids.count(e.land_id))
      out.push_back({e.index, "no platform of the room registers land id " + std::to_string(e.land_id)});
    if (room.final_room && e.timestamp % kFinalClockPerRow != 0)
      out.push_back({e.index, "height " + std::to_string(e.timestamp) + " is not a whole number of 64-px rises (a multiple of " +
                                  std::to_string(kFinalClockPerRow) + ")"});
    if (room.throw_zoks && (e.row == 0 || e.row == 7))
      out.push_back({e.index, "the players throw the ZOKs in this room: a ZOK from the timeline is never counted"});
    if (e.chute && e.row != 0)
      out.push_back({e.index, "'chute' on a row-" + std::to_string(e.row) +
                                  " element: only the partner's ZOKs (row 0) come down on parachutes"});
    // The parachute warning goes into the same list as the errors, so a caller that fails on a
    // non-empty list fails on it as well.
    if (e.chute && e.row == 0 && !room.has_pipe)
      out.push_back({e.index, "warning: a parachute in a room without a pipe drifts down to the kill line"});
  }

  // The partner holds one ZOK at a time: the next must not come before the last is tossed. The
  // clock decides, not the file's order (equal times fire in file order).
  std::vector<const stage_element*> tosses;
  for (const stage_element& e : f.elements)
    if (e.row == 0) tosses.push_back(&e);
  std::stable_sort(tosses.begin(), tosses.end(),
                   [](const stage_element* a, const stage_element* b) { return a->timestamp < b->timestamp; });
  // Comparing neighbours is enough: if each toss waits for the one before it, it also comes after
  // the earlier ones are done.
  for (size_t i = 1; i < tosses.size(); ++i) {
    const stage_element& prev = *tosses[i - 1];
    const stage_element& e = *tosses[i];
    const int64_t frames = prev_ready_frames(prev, room);
    // A final room's clock is a height, climbed at most this fast.
    const int64_t ready = room.final_room ? prev.timestamp + static_cast<int64_t>(std::ceil(frames * kFinalClockPerStep))
                                          : prev.timestamp + frames;
    if (e.timestamp < ready)
      out.push_back({e.index, "comes at " + std::to_string(e.timestamp) + ", before the partner has tossed element " +
                                  std::to_string(prev.index) + " (ready at " + std::to_string(ready) + "): that ZOK would be lost"});
  }
  // A paused clock runs again only when a ZOK the partner tossed with toggle_pause enters its pipe:
  // the other rows do not carry the toggle onto what they drop.
  for (const stage_element& e : f.elements) {
    if (e.row != 6 || e.ind != 1) continue;
    bool resumed = false;
    // The ZOK may be tossed at the very time of the pause but not later, because a stopped clock
    // would never reach its element.
    for (const stage_element& o : f.elements)
      if (o.toggle_pause && o.timestamp <= e.timestamp && o.row == 0) resumed = true;
    if (!resumed)
      out.push_back({e.index, "a pause with no toggle_pause ZOK tossed at or before it: the clock never runs again"});
  }
  return out;
}
