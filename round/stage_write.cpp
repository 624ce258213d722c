/*
 * Builds the JSON form of a round and the file name it is saved under. stage_file_json wraps the
 * header fields and calls stage_element_json for each element. Many options are left out when
 * their row has no use for them or when they are off, so read_element's defaults must stay in step
 * with what is omitted here.
 */
#include "round/stage_write.h"

#include <cctype>

using nlohmann::json;

json stage_element_json(const stage_element& e) {
  json j = {{"x", e.x}, {"y", e.y}, {"cx", e.cx}, {"timestamp", e.timestamp}, {"row", e.row}, {"ind", e.ind}};
  if (e.row == 0 || e.row == 7) j["spd"] = e.spd;
  if (e.row == 3) j["facing"] = e.facing;
  if (e.row == 4 && e.ind == 0) {
    j["channel"] = e.channel;
    j["wait"] = e.wait;
  }
  if (e.has_spr_change) j["spr_change"] = e.spr_change;
  if (e.row == 5 && e.ind == 1) j["length"] = e.length;
  if (e.row == 5 && e.ind == 2) j["hspd"] = e.hspd;
  if (e.row == 6 && e.ind == 0) j["snd"] = e.snd;
  if (e.wings) j["wings"] = true;
  if (e.fat) j["fat"] = true;
  if (e.toggle_pause) j["toggle_pause"] = true;
  if (e.chute) j["chute"] = true;
  // path_pos means nothing without a path, so both keys go out together or not at all.
  if (!e.mypath.empty()) {
    j["mypath"] = e.mypath;
    j["path_pos"] = e.path_pos;
  }
  if (e.land_id >= 0) j["land_id"] = e.land_id;
  if (e.has_col) j["col"] = e.col;
  return j;
}

json stage_file_json(const std::string& bgm, const std::string& name, bool bossfight, const std::string& stage_event,
                     const json& paths, const std::vector<stage_element>& elements) {
  json doc = {{"bgm", bgm}, {"name", name}, {"bossfight", bossfight}};
  doc["stage_event"] = stage_event.empty() ? json(-4) : json(stage_event);
  doc["paths"] = paths.is_array() ? paths : json::array();
  json list = json::array();
  for (const stage_element& e : elements) list.push_back(stage_element_json(e));
  doc["elements"] = std::move(list);
  return doc;
}

std::string stage_save_name(const std::string& typed) {
  std::string stem = typed;
  // The suffix goes before the filter, which would otherwise drop just the dot: "my act.json"
  // becomes "myact.json", not "myactjson.json".
  if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".json") == 0) stem.resize(stem.size() - 5);
  std::string out;
  // isalnum needs the unsigned cast, as passing it a negative char is undefined behaviour.
  for (char c : stem)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') out += c;
  return out.empty() ? std::string() : out + ".json";
}
