#include "shell/rooms.h"

#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/room.h"
#include "engine/core/types.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"

namespace {

eng::RoomDef empty_room(const std::string& name) {
  eng::RoomDef def;
  def.name = name;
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
  // A room the game names but whose file is missing or broken plays empty, and says why.
  for (const std::string& name : named_rooms(tables))
    if (t.find(name) == eng::kNone) t.add_file(name, rooms_dir + "/" + name + ".json");
  t.set_fallback(empty_room);
  return from_files;
}
