/*
 * Places blood splatters and draws them together in one pass. The splatters are invisible
 * instances that hold a position and a look; blood_draw finds the controller's mask, and
 * draw_blood sets the clip once for the lot. blood_splat also stores the entry in global.blood,
 * while blood_place does not, so entries placed again from that list are not stored twice.
 */
#include "shell/blood.h"

#include "engine/core/field_access.h"
#include "engine/core/fields.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/io/checked_number.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"

namespace {

// The controller's mask of the room's scenery, or -4 without a controller or a mask.
int blood_mask_sprite() {
  const eng::KindId ctrl = eng::KindRegistry::get().find("controller");
  const eng::Instance* c = ctrl == eng::kNoKind ? nullptr : eng::rt().first(ctrl);
  if (!c) return eng::kNone;
  // The field is read by name as JSON, so a value that is no integer, or names no sprite, ends as
  // "no mask" and the blood is drawn unclipped.
  const nlohmann::json m = eng::get_field(*c, "blood_mask");
  const int sprite = eng::checked_int<int>(m).value_or(eng::kNone);
  return eng::sprite_exists(sprite) ? sprite : eng::kNone;
}

}  // namespace

void blood_splatter::on_create() {
  image_speed = 0;
  visible = false;
}

void blood_draw::on_draw() { draw_blood(blood_mask_sprite()); }

void draw_blood(int mask) {
  // The clip is reset below only if draw_set_mask reported success, so a failed mask leaves
  // nothing to undo.
  const bool clipped = mask != eng::kNone && draw_set_mask(0, 0, mask);
  eng::rt().each<blood_splatter>([](blood_splatter* s) {
    eng::draw_sprite_ext(s->sprite_index, s->image_index, s->x, s->y, s->image_xscale, s->image_yscale,
                         s->image_angle, s->image_blend, s->image_alpha);
  });
  if (clipped) draw_reset_clip();
}

blood_splatter* blood_place(const blood_entry& b, int layer_id) {
  auto* s = static_cast<blood_splatter*>(eng::rt().create(eng::kind_id<blood_splatter>(), b.x, b.y, layer_id));
  s->sprite_index = b.sprite_index;
  s->image_index = b.image_index;
  s->image_xscale = b.image_xscale;
  s->image_yscale = b.image_yscale;
  s->image_angle = b.image_angle;
  s->image_alpha = b.image_alpha;
  return s;
}

blood_splatter* blood_splat(const blood_entry& b, int layer_id) {
  blood_splatter* s = blood_place(b, layer_id);
  // Past 100 entries a splatter still appears, but it is not remembered.
  if (static_cast<int>(global.blood.size()) < blood_remembered_max) global.blood.push_back(b);
  return s;
}

void register_blood_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<blood_splatter, eng::Instance>("blood_splatter");
  r.add<blood_draw, eng::Instance>("blood_draw");
}
