/*
 * Turns a room's layers into draws: tile maps become one quad per cell in view, backgrounds a flat
 * fill or a stretched, tiled or single sprite, and asset layers one sprite per entry. Control
 * arrives through the hooks installed at the end, which hand a layer to draw_room_layer; it picks
 * the routine by layer type and then draws the particles tied to that layer's name. Background
 * scroll offsets live in file-wide state and advance as a side effect of drawing, so a layer drawn
 * twice in a frame scrolls twice.
 */
#include "engine/gfx/room_draw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include <SDL.h>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/particles.h"

namespace eng {

namespace {

// Scroll offsets of background layers in the current room, by layer id.
struct Scroll {
  int room = kNone;
  std::unordered_map<int, std::pair<double, double>> offset;
};
Scroll g_scroll;
// The frame services are added to the runtime once; this switches them on and off.
bool g_services_on = false;
bool g_services_added = false;

// The cells of the layer's map in view: [c0, c1] x [r0, r1].
void cells_in_view(const Layer& layer, int* c0, int* r0, int* c1, int* r1) {
  // Floor rather than truncation keeps positions left of or above the layer negative until
  // clamped. With layer.x 0, cells 16 wide and a view from 40 to 360, columns 2 to 22 result. A
  // view wholly off the map gives c1 < c0 or r1 < r0, so callers' loops run zero times. Callers
  // must have rejected cell sizes of zero, which are divisors here.
  const TileMap& m = layer.tiles;
  double vx, vy, vw, vh;
  gfx().visible_rect(&vx, &vy, &vw, &vh);
  *c0 = std::max(0, static_cast<int>(std::floor((vx - layer.x) / m.cell_w)));
  *r0 = std::max(0, static_cast<int>(std::floor((vy - layer.y) / m.cell_h)));
  *c1 = std::min(m.columns - 1, static_cast<int>(std::floor((vx + vw - layer.x) / m.cell_w)));
  *r1 = std::min(m.rows - 1, static_cast<int>(std::floor((vy + vh - layer.y) / m.cell_h)));
}

void draw_tiles(const Layer& layer) {
  const TileMap& m = layer.tiles;
  const AssetDB& db = AssetDB::get();
  if (m.tileset < 0 || m.tileset >= db.tileset_count() || m.cell_w <= 0 || m.cell_h <= 0) return;
  const TilesetInfo& ts = db.tileset(m.tileset);
  const Texture* page = gfx().textures().get(ts.page);
  if (!page || page->w <= 0 || page->h <= 0 || ts.columns <= 0) return;
  int c0, r0, c1, r1;
  cells_in_view(layer, &c0, &r0, &c1, &r1);
  const int border = (ts.stride - ts.cell) / 2;
  const uint32_t white = pack_rgba(c_white, 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const uint32_t cell = m.get(c, r);
      const int idx = static_cast<int>(cell & kTileIndexMask);
      // Index 0 is an empty cell, and an index past the tileset's count has no picture to take.
      if (idx <= 0 || idx >= ts.count) continue;
      // Each tile sits centred in a slot stride pixels wide. With stride 20, cell 16 and 4
      // columns, the border is 2 and tile 5 is in column 1, row 1, so it starts 22 pixels right of
      // and below the tileset's corner.
      const double px = ts.x + (idx % ts.columns) * ts.stride + border;
      const double py = ts.y + (idx / ts.columns) * ts.stride + border;
      const TileCorners tc = tile_corners(static_cast<float>(px / page->w), static_cast<float>(py / page->h),
                                          static_cast<float>((px + ts.cell) / page->w),
                                          static_cast<float>((py + ts.cell) / page->h), cell);
      const float x0 = static_cast<float>(layer.x + c * m.cell_w), y0 = static_cast<float>(layer.y + r * m.cell_h);
      const float x1 = x0 + static_cast<float>(m.cell_w), y1 = y0 + static_cast<float>(m.cell_h);
      Quad q{{x0, x1, x1, x0}, {y0, y0, y1, y1}, {}, {}, {white, white, white, white}};
      std::copy(tc.u, tc.u + 4, q.u);
      std::copy(tc.v, tc.v + 4, q.v);
      submit_quad(ts.page, q);
    }
}

void draw_background(const Layer& layer) {
  const Background& b = layer.background;
  const Runtime& r = Runtime::get();
  // Offsets belong to one room: another room id drops them all, and a layer seen for the first
  // time starts at (0, 0).
  if (g_scroll.room != r.room()) g_scroll = Scroll{r.room(), {}};
  auto& off = g_scroll.offset[layer.id];
  off.first += b.hspeed;
  off.second += b.vspeed;
  double vx, vy, vw, vh;
  gfx().visible_rect(&vx, &vy, &vw, &vh);
  // Without a sprite the whole view is filled, whatever the layer's offset. The drawing colour and
  // alpha are shared settings, hence saved and put back.
  if (!AssetDB::get().sprite_exists(b.sprite)) {
    const int keep = draw_get_colour();
    const double keep_a = draw_get_alpha();
    draw_set_colour(b.colour);
    draw_set_alpha(b.alpha);
    draw_rectangle(vx, vy, vx + vw, vy + vh, false);
    draw_set_colour(keep);
    draw_set_alpha(keep_a);
    return;
  }
  const SpriteInfo& s = AssetDB::get().sprite(b.sprite);
  const int col = b.colour == 0 ? c_white : b.colour;  // an unset colour leaves the picture as it is
  const double x = layer.x + off.first, y = layer.y + off.second;
  if (b.stretch) {
    draw_sprite_stretched_ext(b.sprite, 0, x, y, r.room_width(), r.room_height(), col, b.alpha);
  } else if (b.htiled && b.vtiled) {
    draw_sprite_tiled_ext(b.sprite, 0, x, y, 1, 1, col, b.alpha);
  } else if (b.htiled || b.vtiled) {
    const double step = b.htiled ? s.w : s.h;
    if (step < 1) return;
    // Steps back or forward by whole sprites to the last copy starting at or before the view's
    // edge, however far the layer has scrolled. With x 10, vx 100 and step 64, ceil(-90 / 64) is
    // -1, so start is 74 and the next copy begins at 138.
    const double start = b.htiled ? x - std::ceil((x - vx) / step) * step : y - std::ceil((y - vy) / step) * step;
    const double end = b.htiled ? vx + vw : vy + vh;
    for (double p = start; p < end; p += step)
      draw_sprite_ext(b.sprite, 0, b.htiled ? p + s.xorig : x + s.xorig, b.htiled ? y + s.yorig : p + s.yorig, 1, 1,
                      0, col, b.alpha);
  } else {
    draw_sprite_ext(b.sprite, 0, x + s.xorig, y + s.yorig, 1, 1, 0, col, b.alpha);
  }
}

}  // namespace

TileCorners tile_corners(float u0, float v0, float u1, float v1, uint32_t flags) {
  TileCorners t{{u0, u1, u1, u0}, {v0, v0, v1, v1}};
  auto swap = [&](int a, int b) {
    std::swap(t.u[a], t.u[b]);
    std::swap(t.v[a], t.v[b]);
  };
  // The turn must come before the mirror and flip. Rotate then mirror moves the picture's top left
  // to the top right, a clockwise quarter turn; the other order would turn it anticlockwise.
  if (flags & kTileRotate) swap(1, 3);  // TR <-> BL: the axes trade places
  if (flags & kTileMirror) {
    swap(0, 1);
    swap(3, 2);
  }
  if (flags & kTileFlip) {
    swap(0, 3);
    swap(1, 2);
  }
  return t;
}

// Calls f with whole-cell rectangles, which may stick out of the view, for visible tile layers of
// strictly smaller depth. Neighbouring opaque tiles in a row are merged into one rectangle.
void for_each_opaque_tile_after(double depth, const std::function<void(double, double, double, double)>& f) {
  const AssetDB& db = AssetDB::get();
  for (const Layer& layer : Runtime::get().layers()) {
    const TileMap& m = layer.tiles;
    if (!layer.visible || layer.type != LayerType::Tiles || !(layer.depth < depth)) continue;
    if (m.tileset < 0 || m.tileset >= db.tileset_count() || m.cell_w <= 0 || m.cell_h <= 0) continue;
    int c0, r0, c1, r1;
    cells_in_view(layer, &c0, &r0, &c1, &r1);
    for (int r = r0; r <= r1; ++r) {
      int run = -1;
      // Runs one column past c1, where the index counts as 0, so a run reaching the last column is
      // still reported. With c1 5 and columns 3 to 5 opaque, column 6 closes the run as [3, 6).
      for (int c = c0; c <= c1 + 1; ++c) {
        const int idx = c <= c1 ? static_cast<int>(m.get(c, r) & kTileIndexMask) : 0;
        const bool opaque = idx > 0 && frame_cells().tile_opaque(m.tileset, idx);
        if (opaque && run < 0) run = c;
        if (opaque || run < 0) continue;
        f(layer.x + run * m.cell_w, layer.y + r * m.cell_h, layer.x + c * m.cell_w, layer.y + (r + 1) * m.cell_h);
        run = -1;
      }
    }
  }
}

void draw_room_layer(const Layer& layer) {
  if (!layer.visible) return;
  switch (layer.type) {
    case LayerType::Tiles: draw_tiles(layer); break;
    case LayerType::Background: draw_background(layer); break;
    case LayerType::Assets:
      for (const AssetSprite& a : layer.assets)
        draw_sprite_ext(a.sprite, a.frame, layer.x + a.x, layer.y + a.y, a.xscale, a.yscale, a.angle, a.blend,
                        a.alpha);
      break;
    case LayerType::Instances: break;
  }
  // Reached for instance layers too, which draw nothing else here; a hidden layer hides its
  // particles with it.
  particles().draw_layer(layer.name);
}

void install_render_hooks(Runtime& rt) {
  rt.render.draw_self = [](Instance& i) {
    draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle,
                    i.image_blend, i.image_alpha);
  };
  rt.render.draw_layer = [](const Layer& l) { draw_room_layer(l); };
  rt.render.begin_draw = [] { gfx().begin_draw(); };
  rt.render.end_draw = [] {
    backdrop_flush();
    particles().draw_layer("");  // systems on no layer come last
    gfx().end_draw();
  };
  rt.render.begin_gui = [] {
    backdrop_flush();
    gfx().begin_gui();
  };
  rt.render.end_gui = [] { gfx().end_gui(); };
  g_services_on = true;
  // The callbacks below are appended, so adding them again would update particles and present
  // twice a frame.
  if (g_services_added) return;
  g_services_added = true;
  // Window events are watched as SDL queues them; pumping leaves them queued for input.
  rt.pre_frame.push_back([] {
    if (g_services_on && gfx().window().is_open()) SDL_PumpEvents();
  });
  rt.post_frame.push_back([] {
    if (!g_services_on) return;
    particles().update_automatic();
    gfx().present();
  });
}

void remove_render_hooks(Runtime& rt) {
  // The frame callbacks stay in the runtime's lists and do nothing while the flag is off; a later
  // install turns them on again.
  rt.render = RenderHooks{};
  g_services_on = false;
}

}  // namespace eng
