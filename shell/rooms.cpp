#include "shell/rooms.h"

#include <filesystem>

#include "engine/core/room.h"
#include "engine/core/types.h"
#include "shell/campaign.h"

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

}  // namespace

bool room_is_built(std::string_view name) { return eng::RoomTable::get().find(name) != eng::kNone; }

int register_game_rooms(const std::string& rooms_dir) {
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
  // A campaign room with no file yet is left out, so a win, a continue or a story scene leads on
  // instead of into an empty room. A screen of the shell's own whose file is missing or broken
  // plays empty, and says why.
  for (const std::string& name : shell_room_names())
    if (t.find(name) == eng::kNone) t.add_file(name, rooms_dir + "/" + name + ".json");
  t.set_fallback(empty_room);
  return from_files;
}
