#include "player/terrain.h"

#include <cstdint>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/fields.h"

namespace {

// A w x h ramp rising to the right by one pixel every `run` columns: column c is set from row
// h - 1 - c / run down to the bottom.
eng::MaskBits ramp_bits(int w, int h, int run) {
  eng::MaskBits m;
  m.w = w, m.h = h;
  m.bits.assign(static_cast<size_t>((w * h + 7) / 8), 0);
  for (int c = 0; c < w; ++c)
    for (int r = h - 1 - c / run; r < h; ++r) {
      if (r < 0) continue;
      const size_t i = static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c);
      m.bits[i >> 3] = static_cast<uint8_t>(m.bits[i >> 3] | (1u << (i & 7)));
    }
  return m;
}

void give_ramp(eng::SpriteInfo& s, int run) {
  s.mask = eng::MaskKind::Precise;
  s.masks.assign(1, ramp_bits(s.w, s.h, run));
  s.bbox_left = 0, s.bbox_top = 0, s.bbox_right = s.w - 1, s.bbox_bottom = s.h - 1;
}

// The ramp sprite by name; a built one without a per-pixel mask gets the ramp as its mask.
int ramp_mask(const char* name, int w, int h, int run) {
  eng::AssetDB& db = eng::AssetDB::get();
  int id = db.sprite_find(name);
  if (id == eng::kNone) {
    eng::SpriteInfo s;
    s.name = name;
    s.w = w, s.h = h;
    s.frames.resize(1);
    give_ramp(s, run);
    return db.add_sprite(std::move(s));
  }
  eng::SpriteInfo& s = db.sprite_mut(id);
  if (s.mask != eng::MaskKind::Precise && s.mask != eng::MaskKind::PreciseFrames) give_ramp(s, run);
  return id;
}

}  // namespace

namespace {

// The built mask of that name, or a plain one of w x h made here once.
int built_or_made_mask(const char* name, int w, int h, eng::MaskKind kind) {
  eng::AssetDB& db = eng::AssetDB::get();
  const int id = db.sprite_find(name);
  if (id != eng::kNone) return id;
  eng::SpriteInfo s;
  s.name = name;
  s.w = w, s.h = h;
  s.mask = kind;
  s.bbox_right = w - 1, s.bbox_bottom = h - 1;
  s.frames.resize(1);
  return db.add_sprite(std::move(s));
}

}  // namespace

int terrain_box_mask() { return built_or_made_mask("spr_solid", 64, 64, eng::MaskKind::Box); }
int terrain_nothing_mask() { return built_or_made_mask("spr_nothing", 1, 1, eng::MaskKind::None); }

int terrain_slope_mask() { return ramp_mask("spr_slope", 64, 64, 1); }
int terrain_slope_long_mask() { return ramp_mask("spr_slope_long", 128, 64, 2); }

void solid::on_create() {
  sprite_index = terrain_box_mask();
  visible = false;
}

void slope::on_create() {
  solid::on_create();
  sprite_index = terrain_slope_mask();
}

void slope_long::on_create() {
  solid::on_create();
  sprite_index = terrain_slope_long_mask();
}

int terrain_sprite(const char* name) { return eng::AssetDB::get().sprite_find(name); }
