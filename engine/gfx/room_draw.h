#pragma once
// Plugs the renderer into the runtime's frame: instances' sprites, the room's layers, the draw
// and GUI phases, automatic particles, and showing the finished frame.
#include <cstdint>
#include <functional>

namespace eng {

class Runtime;
struct Layer;

void install_render_hooks(Runtime& rt);
void remove_render_hooks(Runtime& rt);
// Draws one layer of the current room (tiles, placed sprites, background) and its particles.
void draw_room_layer(const Layer& layer);
// Calls f with the drawing-space rectangle (x0, y0, x1, y1) of each run of opaque tiles in view on
// the visible tile layers of the room nearer than depth (drawn after what stands at depth).
void for_each_opaque_tile_after(double depth, const std::function<void(double, double, double, double)>& f);

// Corner texture coordinates (TL, TR, BR, BL) of a tile after its mirror, flip and rotate flags;
// rotate swaps the tile's axes (applied first), as the room editor shows it.
struct TileCorners {
  float u[4], v[4];
};
TileCorners tile_corners(float u0, float v0, float u1, float v1, uint32_t flags);

}  // namespace eng
