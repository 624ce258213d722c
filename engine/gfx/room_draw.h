#pragma once
// Plugs the renderer into the runtime's frame: instances' sprites, the room's layers, the draw
// and GUI phases, automatic particles, and showing the finished frame.
#include <cstdint>

namespace eng {

class Runtime;
struct Layer;

void install_render_hooks(Runtime& rt);
void remove_render_hooks(Runtime& rt);
// Draws one layer of the current room (tiles, placed sprites, background) and its particles.
void draw_room_layer(const Layer& layer);

// Corner texture coordinates (TL, TR, BR, BL) of a tile after its mirror, flip and rotate flags;
// rotate swaps the tile's axes (applied first), as the room editor shows it.
struct TileCorners {
  float u[4], v[4];
};
TileCorners tile_corners(float u0, float v0, float u1, float v1, uint32_t flags);

}  // namespace eng
