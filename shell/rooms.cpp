#include "shell/rooms.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/core/types.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"

namespace {

constexpr const char* missing_file_code = "room_file_missing";

// Where the game looked for each room that has no file.
std::map<std::string, std::string>& missing_files() {
  static std::map<std::string, std::string> files;
  return files;
}

// A room of the campaign without its file plays empty; entering it says which file is missing.
void say_room_file_missing() {
  const std::string room = eng::rt().room_name();
  const auto it = missing_files().find(room);
  if (it == missing_files().end() || it->second.empty()) return;
  std::fprintf(stderr, "%s: the room file of %s is missing; the room is empty\n", it->second.c_str(), room.c_str());
  it->second.clear();  // once a run
}

eng::RoomDef empty_room(const std::string& name, const std::string& rooms_dir) {
  eng::RoomDef def;
  def.name = name;
  missing_files()[name] = rooms_dir + "/" + name + ".json";
  def.creation_code = missing_file_code;
  def.width = 1920;
  def.height = 1080;
  eng::LayerDef instances;
  instances.name = "Instances";
  instances.depth = 0;
  eng::LayerDef transition;
  transition.name = "Transition";
  transition.depth = -10000;
  def.layers = {transition, instances};
  return def;
}

std::set<std::string> named_rooms(const game_globals& g) {
  std::set<std::string> names(shell_room_names().begin(), shell_room_names().end());
  for (std::string& room : campaign_rooms(g)) names.insert(std::move(room));
  return names;
}

}  // namespace

int register_game_rooms(const std::string& rooms_dir, const game_globals& tables) {
  eng::RoomTable& t = eng::RoomTable::get();
  int from_files = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(rooms_dir, ec)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = e.path().stem().string();
    if (t.find(name) != eng::kNone) continue;
    t.add_file(name, e.path().string());
    ++from_files;
  }
  for (const std::string& name : named_rooms(tables))
    if (t.find(name) == eng::kNone) t.add(empty_room(name, rooms_dir));
  t.register_room_code(missing_file_code, say_room_file_missing);
  return from_files;
}
