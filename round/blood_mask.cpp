#include "round/blood_mask.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "engine/gfx/shaders.h"
#include "round/make_named.h"
#include "shell/blood.h"
#include "shell/game_globals.h"

namespace {

constexpr const char* kSolidTiles[] = {"Tiles_Behind", "Tiles_Behind_1", "Tiles_1", "Tiles_2", "Tiles_Decor",
                                       "Tiles_3",      "Tiles_4",        "Tiles_5"};
constexpr const char* kSolidAssets[] = {"Assets_1", "Assets_2"};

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
  const int sprite = eng::sprite_create_from_surface(surf, 0, 0, w, h, 0, 0);
  eng::surface_free(surf);
  return sprite;
}

void free_blood_mask(int sprite) {
  if (sprite >= 0) eng::sprite_delete(sprite);
}

void restore_blood(int layer_id) {
  if (makeable_kind("blood_splatter") == eng::kNoKind) return;
  for (const blood_entry& b : global.blood) blood_place(b, layer_id);
}
