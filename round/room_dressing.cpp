/*
 * Reads and changes a room's list of layers. footstep_marks only reads it and returns the cells
 * that need a marker, asking the caller's surface function about each tile. The other functions
 * edit the layers in place, finding them by layer name or by tile set name, so renaming either in
 * a room silently switches that treatment off.
 */
#include "round/room_dressing.h"

#include <algorithm>

#include "engine/core/assets.h"

namespace {

constexpr int kCell = 64;
const char* const kSideBGrass = "Tiles_Grass_B";

bool has_tiles(const eng::Layer& l) { return l.type == eng::LayerType::Tiles && !l.tiles.cells.empty(); }

// Which tile sits in the room's 64-pixel cell (cx, cy) of a layer, whatever the map's own cell size.
uint32_t tile_at(const eng::TileMap& map, int cx, int cy) {
  // Takes the tile under the cell's top-left corner. With 32-pixel map cells, cell (3, 2) reads
  // map cell (6, 4); with 128-pixel ones it reads (1, 1).
  const int w = map.cell_w > 0 ? map.cell_w : kCell, h = map.cell_h > 0 ? map.cell_h : kCell;
  return map.get(cx * kCell / w, cy * kCell / h) & eng::kTileIndexMask;
}

}  // namespace

std::vector<FootstepMark> footstep_marks(const std::vector<eng::Layer>& layers, int room_width, int room_height,
                                         bool bside, const FootstepSurface& surface) {
  std::vector<FootstepMark> out;
  // Calling an empty std::function throws, so no surface function means no marks.
  if (!surface) return out;
  // Rounded up so a partly covered edge still counts: a width of 1000 gives 1063 / 64 = 16
  // columns.
  const int columns = (room_width + kCell - 1) / kCell, rows = (room_height + kCell - 1) / kCell;
  for (const eng::Layer& l : layers) {
    if (!bside && l.name == kSideBGrass) continue;
    if (!has_tiles(l)) continue;
    for (int cy = 0; cy < rows; ++cy)
      for (int cx = 0; cx < columns; ++cx) {
        const uint32_t tile = tile_at(l.tiles, cx, cy);
        // Index 0, once the flag bits are masked off, is an empty cell.
        if (tile == 0) continue;
        const int s = surface(l.tiles.tileset_name, tile);
        // One cell can give several marks, one for each layer with a surface there.
        if (s == 0 || s == 1) out.push_back({static_cast<double>(cx * kCell), static_cast<double>(cy * kCell), s});
      }
  }
  return out;
}

const std::vector<TilesetPair>& side_b_tilesets() {
  // The outskirts' last tower part and the rainy final scroll keep the day look of the city.
  static const std::vector<TilesetPair> pairs = {
      {"tst_city", "tst_city_b", {"rm_final_scroll_b", "rm_outskirts_b3"}},
      {"tst_mall", "tst_mall_b", {}},
      {"tst_mall_deco", "tst_mall_deco_b", {}},
      {"tst_factory_deco", "tst_factory_deco_b", {}},
      {"tst_factory", "tst_factory_b", {}},
      {"tst_outskirts", "tst_outskirts_b", {"rm_outskirts_b3"}},
      {"tst_outskirts_deco", "tst_outskirts_deco_b", {}},
  };
  return pairs;
}

void swap_side_b_tilesets(std::vector<eng::Layer>& layers, const std::string& room) {
  for (eng::Layer& l : layers) {
    if (l.type != eng::LayerType::Tiles) continue;
    for (const TilesetPair& p : side_b_tilesets()) {
      if (l.tiles.tileset_name != p.side_a) continue;
      if (std::find(p.kept_in.begin(), p.kept_in.end(), room) != p.kept_in.end()) continue;
      l.tiles.tileset_name = p.side_b;
      const int id = eng::AssetDB::get().tileset_find(p.side_b);
      // An unknown set becomes -1, though the layer keeps the new name.
      l.tiles.tileset = id >= 0 ? id : -1;
      // The layer has its new look, so the remaining pairs are not tried against it.
      break;
    }
  }
}

void hide_side_b_grass(std::vector<eng::Layer>& layers) {
  for (eng::Layer& l : layers)
    if (l.name == kSideBGrass) l.visible = false;
}

void show_round_layers(std::vector<eng::Layer>& layers) {
  static const char* const kShown[] = {"Pipes", "Terrain", "Instances", "Instances_Behind", "Instances_Over", "Player"};
  // Layers named in neither place keep the visibility they came with.
  for (eng::Layer& l : layers) {
    if (l.name == "Collision") l.visible = false;
    for (const char* name : kShown)
      if (l.name == name) l.visible = true;
  }
}
