/*
 * Gives strips and footstep markers their collision shape, one shared 64 x 64 box mask that is
 * registered in the asset database on first request and found by name afterwards. Strips are also
 * made invisible.
 */
#include "round/round_objects.h"

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"

int cell_mask_sprite() {
  static const char* kName = "mask_round_cell";
  eng::AssetDB& db = eng::AssetDB::get();
  int id = db.sprite_find(kName);
  if (id != eng::kNone) return id;
  eng::SpriteInfo s;
  s.name = kName;
  s.w = s.h = 64;
  s.mask = eng::MaskKind::Box;
  s.bbox_left = s.bbox_top = 0;
  // Edges are inclusive: 0 to 63 covers 64 pixels.
  s.bbox_right = s.bbox_bottom = 63;
  return db.add_sprite(std::move(s));
}

void room_strip::on_create() {
  mask_index = cell_mask_sprite();
  visible = false;
}

void footstep_marker::on_create() { mask_index = cell_mask_sprite(); }
