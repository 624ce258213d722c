#include "shell/backgrounds.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/explosion.h"
#include "round/round_objects.h"
#include "shell/bg_city.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// The editor's grid over the room, inside a 64-px margin.
void draw_editor_grid(const editor& e) {
  const double gx = number_field(e, "grid_x", 0), gy = number_field(e, "grid_y", 0);
  const double alpha = number_field(e, "grid_alpha", 0);
  if (gx < 1 || gy < 1 || alpha <= 0) return;
  const double w = eng::rt().room_width(), h = eng::rt().room_height();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_alpha(alpha);
  const int columns = static_cast<int>(w - 96) / static_cast<int>(gx);
  for (int i = 0; i < columns; ++i) eng::draw_line(64 + i * gx, 64, 64 + i * gx, h - 64);
  const int rows = static_cast<int>(h - 64) / static_cast<int>(gy);
  for (int i = 0; i < rows; ++i) eng::draw_line(64, 64 + i * gy, w - 64, 64 + i * gy);
  eng::draw_set_alpha(old_alpha);
}

}  // namespace


void par_bg::draw_bg_overlay(int colour, double alpha) const {
  const int old_colour = eng::draw_get_colour();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_colour(colour);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(0, 0, eng::rt().room_width(), eng::rt().room_height(), false);
  eng::draw_set_colour(old_colour);
  eng::draw_set_alpha(old_alpha);
}

void draw_bg(int sprite, double frame, double x, double y) {
  if (sprite != eng::kNone) eng::draw_sprite(sprite, frame, x, y);
}

void draw_bg_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double rot, int colour,
                 double alpha, bool tile) {
  if (sprite == eng::kNone) return;
  const int copies = tile ? 3 : 1;
  const double w = eng::sprite_get_width(sprite);
  for (int k = 0; k < copies; ++k)
    eng::draw_sprite_ext(sprite, frame, x + w * k, y, xscale, yscale, rot, colour, alpha);
}

void bg_draw_tower(int haze) {
  (void)haze;  // tinted with it once the tower stands in the distance
  // What is lobbed at the tower: falling shots and the explosions meant for the backdrop, small.
  const double s = 0.55;
  const eng::KindId shot = eng::KindRegistry::get().find("zok_shoot");
  if (shot != eng::kNoKind)
    eng::rt().each(shot, [&](eng::Instance* i) {
      if (number_field(*i, "vspd", 0) > 0)
        eng::draw_sprite_ext(i->sprite_index, i->image_index, i->x, i->y, s, s, i->image_angle, eng::c_white, 1);
    });
  eng::rt().each<fx_explosion>([&](fx_explosion* e) {
    if (e->bg && e->anim_sprite != eng::kNone)
      eng::draw_sprite_ext(e->anim_sprite, e->anim_index, e->x, e->y, s, s, 0, eng::c_white, 1);
  });
}

void bg::expose(eng::FieldTable<bg>& f) {
  f.add("pattern_offset", &bg::pattern_offset).add("pattern_alpha", &bg::pattern_alpha);
}

void bg::on_step() {
  if (!stage_editor_open()) return;
  pattern_offset += 1;
  pattern_alpha = approach(pattern_alpha, 1, 0.125);
}

void bg::on_draw() {
  eng::rt().each<par_bg>([](par_bg* w) {
    if (w->bg_script) w->bg_script();
  });
  if (!stage_editor_open()) return;
  const int pattern = sprite_named("spr_pattern");
  if (pattern != eng::kNone)
    eng::draw_sprite_tiled_ext(pattern, 0, pattern_offset * 0.5, pattern_offset * 0.25, 1.5, 1.5, eng::c_white,
                               pattern_alpha * 0.8);
  if (const editor* e = eng::rt().first<editor>()) draw_editor_grid(*e);
}

void register_background_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<bg, eng::Instance>("bg");
  r.add<par_bg, eng::Instance>("par_bg");
  r.add<bg_city, par_bg>("bg_city");
  r.add<bg_sunset, par_bg>("bg_sunset");
  r.add<bg_sunset_tint, eng::Instance>("bg_sunset_tint");
  r.add<fog, eng::Instance>("fog");
}
