#include "round/blood_mask.h"

#include <algorithm>
#include <vector>

#include "engine/core/assets.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/surfaces.h"
#include "round/make_named.h"
#include "shell/blood.h"
#include "shell/game_globals.h"

namespace {

constexpr const char* kSolidTiles[] = {"Tiles_Behind", "Tiles_Behind_1", "Tiles_1", "Tiles_2", "Tiles_Decor",
                                       "Tiles_3",      "Tiles_4",        "Tiles_5"};
constexpr const char* kSolidAssets[] = {"Assets_1", "Assets_2"};

// Most of a room is open air: the mask's empty cells are left out where it is drawn.
eng::FrameCells mask_cells(const std::vector<uint8_t>& values, int w, int h) {
  const int n = eng::frame_cells().cell();
  eng::FrameCells fc;
  fc.cols = (w + n - 1) / n;
  fc.rows = (h + n - 1) / n;
  fc.kinds.reserve(static_cast<size_t>(fc.cols) * static_cast<size_t>(fc.rows));
  for (int r = 0; r < fc.rows; ++r)
    for (int c = 0; c < fc.cols; ++c) {
      bool any = false, all = true;
      for (int y = r * n; y < std::min(h, (r + 1) * n); ++y)
        for (int x = c * n; x < std::min(w, (c + 1) * n); ++x) {
          const uint8_t v = values[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
          any |= v != 0;
          all &= v == 255;
        }
      fc.kinds.push_back(all ? eng::CellKind::Opaque : any ? eng::CellKind::Mixed : eng::CellKind::Empty);
    }
  return fc;
}

// The mask is white drawn over transparent black, so each pixel is r = g = b = a: it is read back
// a band of rows at a time into one value a pixel (never a whole four-channel copy of the room)
// and kept in one channel. A pixel that is not so (never seen) takes the four-channel way.
int mask_sprite(int surf, int w, int h) {
  constexpr int kBandRows = 64;
  std::vector<uint8_t> values(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; y += kBandRows) {
    const int rows = std::min(kBandRows, h - y);
    const eng::Image band = eng::gfx().surfaces().read(surf, 0, y, w, rows);
    if (band.w != w || band.h != rows) return eng::sprite_create_from_surface(surf, 0, 0, w, h, 0, 0);
    uint8_t* out = values.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(rows); ++i) {
      const uint8_t* p = &band.rgba[i * 4];
      if (p[1] != p[0] || p[2] != p[0] || p[3] != p[0]) return eng::sprite_create_from_surface(surf, 0, 0, w, h, 0, 0);
      out[i] = p[0];
    }
  }
  eng::SpriteInfo info;
  info.name = "blood_mask";
  info.w = w;
  info.h = h;
  info.bbox_right = w - 1;
  info.bbox_bottom = h - 1;
  info.frames.push_back({eng::gfx().textures().add_one_channel(w, h, values.data()), 0, 0, w, h, 0, 0});
  const int sprite = eng::AssetDB::get().add_sprite(std::move(info));
  eng::frame_cells().set(sprite, {mask_cells(values, w, h)});
  return sprite;
}

}  // namespace

int make_blood_mask() {
  if (!eng::gfx().ready()) return -4;
  const int w = eng::rt().room_width(), h = eng::rt().room_height();
  const int surf = eng::surface_create(w, h);
  if (!eng::surface_exists(surf)) return -4;
  eng::surface_set_target(surf);
  eng::draw_clear_alpha(0, 0);
  eng::shader_set(eng::sha_flash);
  for (const char* name : kSolidTiles)
    if (const eng::Layer* l = eng::rt().layer(name)) eng::draw_room_layer(*l);
  for (const char* name : kSolidAssets)
    if (const eng::Layer* l = eng::rt().layer(name))
      for (const eng::AssetSprite& a : l->assets)
        eng::draw_sprite_ext(a.sprite, a.frame, a.x, a.y, a.xscale, a.yscale, a.angle, 0xFFFFFF, 1);
  eng::shader_reset();
  eng::surface_reset_target();
  const int sprite = mask_sprite(surf, w, h);
  eng::surface_free(surf);
  return sprite;
}

void free_blood_mask(int sprite) {
  if (sprite < 0) return;
  eng::frame_cells().set(sprite, {});
  eng::sprite_delete(sprite);
}

void restore_blood(int layer_id) {
  if (makeable_kind("blood_splatter") == eng::kNoKind) return;
  for (const blood_entry& b : global.blood) blood_place(b, layer_id);
}
