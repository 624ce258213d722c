#include "shell/rooms.h"

#include <filesystem>
#include <set>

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

std::set<std::string, std::less<>>& unbuilt() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

bool room_is_built(std::string_view name) {
  return eng::RoomTable::get().find(name) != eng::kNone && unbuilt().find(name) == unbuilt().end();
}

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
  // A campaign room with no file yet plays empty if reached directly, and says why; a win leads on
  // past it. The shell's own screens without a file are quiet empty rooms.
  unbuilt().clear();
  for (const std::string& name : shell_room_names())
    if (t.find(name) == eng::kNone) t.add(empty_room(name));
  for (const std::string& room : campaign_rooms(tables))
    if (t.find(room) == eng::kNone) {
      t.add_file(room, rooms_dir + "/" + room + ".json");
      unbuilt().insert(room);
    }
  t.set_fallback(empty_room);
  return from_files;
}
