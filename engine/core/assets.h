#pragma once
// What the engine knows about built sprites and tile sets (docs/asset-formats.md): sizes, origins,
// frames on texture pages, collision masks. Loaded once from data/sprites.json; the renderer adds
// the pages themselves, the collision module reads the masks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/name_map.h"

namespace eng {

enum class MaskKind { Box, Precise, PreciseFrames, None };

struct SpriteFrame {
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // trimmed image on the page
  int ox = 0, oy = 0;              // where it sits inside the untrimmed frame
  bool opaque = false;             // every pixel fully opaque: may be drawn without blending
};

// One bit per pixel, row-major over the untrimmed frame.
struct MaskBits {
  int w = 0, h = 0;
  std::vector<uint8_t> bits;
  bool at(int px, int py) const {
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    size_t i = static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px);
    return (bits[i >> 3] >> (i & 7)) & 1;
  }
};

struct SpriteInfo {
  std::string name;
  int w = 0, h = 0;
  int xorig = 0, yorig = 0;  // changeable at run time (sprite_set_offset)
  double fps = 0;
  std::string group = "default";
  MaskKind mask = MaskKind::Box;
  int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;  // inclusive
  std::vector<MaskBits> masks;  // 1 (Precise) or one per frame (PreciseFrames)
  std::vector<SpriteFrame> frames;
  int frame_count() const { return static_cast<int>(frames.size()); }
};

struct TilesetInfo {
  std::string name;
  int page = 0, x = 0, y = 0;
  int columns = 1, count = 1;
  int cell = 64, stride = 68;
};

struct PageInfo {
  std::string file;
  int w = 0, h = 0;  // as drawn: sprite rects and texture coordinates are in these pixels
  std::string group = "default";
  int scale = 1;     // the file holds one pixel for every scale x scale block (a power of two)
};

class AssetDB {
 public:
  static AssetDB& get() {
    static AssetDB db;
    return db;
  }

  // Reads data/sprites.json; returns false with a message naming the file and the reason.
  bool load_sprites(const std::string& path, std::string* error);
  // Adds a sprite made at run time (tests, surfaces turned into sprites); returns its id.
  int add_sprite(SpriteInfo info);
  void clear();

  int sprite_find(std::string_view name) const;  // kNone (-4) when missing
  bool sprite_exists(int id) const { return id >= 0 && id < static_cast<int>(sprites_.size()); }
  const SpriteInfo& sprite(int id) const { return sprites_[static_cast<size_t>(id)]; }
  SpriteInfo& sprite_mut(int id) { return sprites_[static_cast<size_t>(id)]; }
  const std::vector<SpriteInfo>& sprites() const { return sprites_; }

  int tileset_find(std::string_view name) const;
  const TilesetInfo& tileset(int id) const { return tilesets_[static_cast<size_t>(id)]; }
  int tileset_count() const { return static_cast<int>(tilesets_.size()); }
  int add_tileset(TilesetInfo info);

  const std::vector<PageInfo>& pages() const { return pages_; }
  const std::string& base_dir() const { return base_dir_; }  // folder of sprites.json

 private:
  std::vector<SpriteInfo> sprites_;
  NameMap<int> sprite_ids_;
  std::vector<TilesetInfo> tilesets_;
  NameMap<int> tileset_ids_;
  std::vector<PageInfo> pages_;
  std::string base_dir_;
};

}  // namespace eng
