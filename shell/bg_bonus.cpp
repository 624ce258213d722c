/*
 * Draws two backdrops: a night sky with drop shadows, and a brick shaft that scrolls as the camera
 * climbs. The sky is run by the master drawer through bg_script, and its last act is to redraw the
 * casters into a room-sized surface and lay that down as one dark picture. The shaft draws itself,
 * using the camera height stored at the begin step to measure how far the view has moved by the
 * time it draws.
 */
#include "shell/bg_bonus.h"

#include <cmath>
#include <string_view>

#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/controller.h"

namespace {

// What casts a shadow on the bonus rooms' sky.
constexpr std::string_view shadow_casters[] = {"par_player", "coin",      "crate", "buzzsaw",   "onoff_block",
                                               "wings_away", "spike",     "block_stone", "cannon"};
constexpr double shadow_offset = 9;

}  // namespace

void bg_bonus::expose(eng::FieldTable<bg_bonus>& f) { f.add("surf_shadows", &bg_bonus::surf_shadows); }

void bg_bonus::on_create() {
  // The value -4 marks that no surface is held; draw_shadows makes one on the first draw.
  surf_shadows = -4;
  bg_script = [this] { draw_bonus(); };
}

void bg_bonus::on_cleanup() {
  if (surf_shadows != -4 && eng::surface_exists(surf_shadows)) eng::surface_free(surf_shadows);
  surf_shadows = -4;
}

void bg_bonus::draw_bonus() {
  get_cams(*this);
  const int sky = sprite_named("spr_bg_bonus");
  draw_bg(sky, 1, camx * 0.4 + 16, camy * 0.4);
  draw_bg(sky, 0, camx * 0.4 + 16, camy * 0.4);
  draw_bg(sprite_named("spr_bg_bonus_stars"), 0, camx * 0.3, camy * 0.3);
  draw_bg(sprite_named("spr_bg_bonus_clouds_0"), 0, camx * 0.2 - 5, camy * 0.2);
  draw_bg(sprite_named("spr_bg_bonus_clouds_1"), 0, camx * 0.2 - 5, camy * 0.2);

  const int old_colour = eng::draw_get_colour();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_colour(8661081);  // (89, 40, 132)
  eng::draw_set_alpha(0.2);
  eng::draw_rectangle(camx, camy, camx + 1920, camy + 1080, false);
  eng::draw_set_colour(old_colour);
  eng::draw_set_alpha(old_alpha);

  // The shadows come after the tint, so they darken the finished sky.
  draw_shadows();
}

void bg_bonus::draw_shadows() {
  const int w = eng::rt().room_width(), h = eng::rt().room_height();
  // The surface is made again whenever it no longer exists, so its contents must not be relied on
  // between frames.
  if (surf_shadows == -4 || !eng::surface_exists(surf_shadows)) surf_shadows = eng::surface_create(w, h);
  if (!eng::surface_set_target(surf_shadows)) return;
  // Cleared to transparent each time, or the shadows of moving casters would leave trails.
  eng::draw_clear_alpha(0, 0);
  for (std::string_view name : shadow_casters) {
    const eng::KindId kind = eng::KindRegistry::get().find(name);
    if (kind == eng::kNoKind) continue;
    eng::rt().each(kind, [](eng::Instance* i) {
      // Each caster draws itself, nudged down and to the right for the call.
      i->x += shadow_offset;
      i->y += shadow_offset;
      // Because the caster's own on_draw runs here as well, anything that method changes besides
      // drawing happens an extra time each frame.
      i->on_draw();
      i->x -= shadow_offset;
      i->y -= shadow_offset;
    });
  }
  if (const controller* c = eng::rt().first<controller>(); c && c->blood_mask != -4)
    eng::draw_sprite(c->blood_mask, 0, shadow_offset, shadow_offset);
  eng::surface_reset_target();
  // Colour 0 turns everything in the surface black, and the alpha of 0.5 is applied once to the
  // whole, so overlapping casters do not make a darker patch.
  eng::draw_surface_ext(surf_shadows, 0, 0, 1, 1, 0, 0, 0.5);
}

// ---- the tower shaft

void bg_tower::expose(eng::FieldTable<bg_tower>& f) {
  f.add("ymove", &bg_tower::ymove).add("ymove_last", &bg_tower::ymove_last).add("ready", &bg_tower::ready);
}

void bg_tower::on_create() {
  ymove = ymove_last = 0;
  ready = false;
  age = 0;
}

void bg_tower::on_begin_step() {
  // Becomes true on the second begin step, so camera movement before then adds nothing to ymove.
  if (!ready && ++age >= 2) ready = true;
  ymove_last = get_cams().camy;
}

void bg_tower::on_draw() {
  const cam_rect v = get_cams();
  const int s = sprite_named("spr_bg_tower_shaft");
  const double w = eng::sprite_get_width(s), h = eng::sprite_get_height(s);
  if (w <= 0 || h <= 0) return;
  if (ready) {
    // A camera climbing from 500 to 490 adds 10, which the draw below halves to 5 px. Taking off 2
    // * h therefore shifts the bricks by exactly one tile height, and the wrap does not show.
    ymove += ymove_last - v.camy;
    while (ymove > 2 * h) ymove -= 2 * h;
  }
  const int columns = static_cast<int>(std::ceil(v.camw / w)), rows = static_cast<int>(std::ceil((v.camh + h) / h));
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      eng::draw_sprite(s, 0, v.camx + i * w - 32, v.camy - h + j * h + ymove * 0.5);
}
