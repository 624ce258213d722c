#pragma once
// What a round does to its room's layers when it starts: footstep markers under grass and metal
// tiles, the night tile sets of side B, and which layers show.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/room.h"

// Footstep surface of a tile of a tile set: 0 grass, 1 metal, -1 none (concrete).
using FootstepSurface = std::function<int(const std::string& tileset, uint32_t tile)>;

struct FootstepMark {
  double x = 0, y = 0;  // top-left corner of the 64 x 64 cell
  int surface = 0;
};

// Every cell of the room whose tile has a surface, layer by layer in the room's order. On side A
// the side-B grass layer is left out.
std::vector<FootstepMark> footstep_marks(const std::vector<eng::Layer>& layers, int room_width, int room_height,
                                         bool bside, const FootstepSurface& surface);

// A side-A tile set and its side-B look; the listed rooms keep the side-A look on side B too.
struct TilesetPair {
  std::string side_a, side_b;
  std::vector<std::string> kept_in;
};
const std::vector<TilesetPair>& side_b_tilesets();

// Side B: every tile layer's side-A tile set becomes its side-B look (unless the room keeps it).
void swap_side_b_tilesets(std::vector<eng::Layer>& layers, const std::string& room);

// The grass drawn over side B's terrain, hidden on side A.
void hide_side_b_grass(std::vector<eng::Layer>& layers);
// Play shows the terrain and instance layers and hides the collision layer.
void show_round_layers(std::vector<eng::Layer>& layers);
