#pragma once
// Rooms: their static description (loaded from a room file or made in code) and the layers of
// the room being played.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/name_map.h"

namespace eng {

class Instance;

enum class LayerType { Instances, Tiles, Assets, Background };

// Tile cells hold the tile index within the layer's tile set (0 = empty) plus these flags.
inline constexpr uint32_t kTileMirror = 1u << 28;
inline constexpr uint32_t kTileFlip = 1u << 29;
inline constexpr uint32_t kTileRotate = 1u << 30;
inline constexpr uint32_t kTileIndexMask = 0x0007FFFF;

struct TileMap {
  std::string tileset_name;
  int tileset = -1;  // id in AssetDB, -1 when the tile set is not built
  int columns = 0, rows = 0;
  int cell_w = 64, cell_h = 64;
  std::vector<uint32_t> cells;
  uint32_t get(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= columns || cy >= rows) return 0;
    return cells[static_cast<size_t>(cy) * static_cast<size_t>(columns) + static_cast<size_t>(cx)];
  }
  void set(int cx, int cy, uint32_t v) {
    if (cx < 0 || cy < 0 || cx >= columns || cy >= rows) return;
    cells[static_cast<size_t>(cy) * static_cast<size_t>(columns) + static_cast<size_t>(cx)] = v;
  }
};

struct AssetSprite {
  int sprite = -4;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  double frame = 0, speed = 1;
  int blend = 0xFFFFFF;
  double alpha = 1;
};

struct Background {
  int sprite = -4;  // -4: colour only
  int colour = 0;
  bool htiled = false, vtiled = false, stretch = false;
  double hspeed = 0, vspeed = 0;
  double alpha = 1;
};

struct LayerDef {
  std::string name;
  int depth = 0;
  bool visible = true;
  LayerType type = LayerType::Instances;
  double x = 0, y = 0;  // offset
  TileMap tiles;
  std::vector<AssetSprite> assets;
  Background background;
};

struct Layer : LayerDef {
  int id = -1;
};

struct PlacedInstance {
  std::string kind;
  std::string layer;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  // Declared defaults: given before the instance's create event runs (it sees them).
  nlohmann::json defaults = nlohmann::json::object();
  // Settings applied right after its create event (they replace what it chose).
  nlohmann::json settings = nlohmann::json::object();
  std::string code;  // registered instance creation code, run after the settings
  // The names the game's own room settings know this instance by ("a,b": several), or empty.
  std::string label;
};

struct RoomDef {
  std::string name;
  std::string file;  // room file it came from, if any
  int width = 1920, height = 1080;
  bool persistent = false;
  int background_colour = 0;
  std::vector<LayerDef> layers;
  std::vector<PlacedInstance> instances;
  std::string creation_code;  // registered room creation code
};

// The game's room list: a table of rooms by index, each from a file or made in code.
class RoomTable {
 public:
  static RoomTable& get();

  int add(RoomDef def);                                   // returns the room's index
  int add_file(const std::string& name, const std::string& path);  // loaded on first entry
  int find(std::string_view name) const;                  // -4 when unknown
  // The room's index; throws std::runtime_error naming the room when it does not exist.
  int require(std::string_view name) const;
  const std::string& name(int room) const;
  bool exists(int room) const { return room >= 0 && room < static_cast<int>(rooms_.size()); }
  int count() const { return static_cast<int>(rooms_.size()); }
  // The description, loading its file if needed. A file that is missing or cannot be loaded gives
  // the fallback's room, the reason printed once; without a fallback it throws std::runtime_error
  // with the file and reason.
  const RoomDef& def(int room);
  using RoomMaker = std::function<RoomDef(const std::string& name)>;
  void set_fallback(RoomMaker make) { fallback_ = std::move(make); }
  void clear();

  using RoomCode = std::function<void()>;
  using InstanceCode = std::function<void(Instance&)>;
  void register_room_code(const std::string& name, RoomCode f) { room_code_[name] = std::move(f); }
  void register_instance_code(const std::string& name, InstanceCode f) { inst_code_[name] = std::move(f); }
  const RoomCode* room_code(const std::string& name) const;
  const InstanceCode* instance_code(const std::string& name) const;

 private:
  struct Entry {
    RoomDef def;
    bool loaded = true;
  };
  std::vector<Entry> rooms_;
  NameMap<int> ids_;
  std::unordered_map<std::string, RoomCode> room_code_;
  std::unordered_map<std::string, InstanceCode> inst_code_;
  RoomMaker fallback_;
};

// Parses a Tiled JSON map (docs/asset-formats.md). On failure returns false and an error that
// names the file and the reason; never throws.
bool load_room_file(const std::string& path, const std::string& room_name, RoomDef* out, std::string* error);
bool parse_room_json(std::string_view text, const std::string& source, const std::string& room_name,
                     RoomDef* out, std::string* error);

}  // namespace eng
