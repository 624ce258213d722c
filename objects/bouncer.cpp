/*
 * A solid that hands its `bounce_height` to a mover when event_bounce is called, with a sound and
 * a one-off animation that on_step advances and `event_animend` ends.
 */
#include "objects/bouncer.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "round/freeze.h"

void bouncepounce::expose(eng::FieldTable<bouncepounce>& f) { f.add("bounce_height", &bouncepounce::bounce_height); }

void bouncepounce::on_create() {
  solid::on_create();
  visible = true;
  const int spr = sprite_named("spr_bouncepounce");
  if (spr != eng::kNone) sprite_index = spr;
  anim_init(*this);
  event_animend = [this] {
    // The check keeps the resting sprite from restarting itself whenever its own animation ends.
    if (anim_sprite == sprite_named("spr_bouncepounce_anim")) anim_play(sprite_named("spr_bouncepounce"));
  };
}

void bouncepounce::event_bounce(mover& who) {
  const int anim = sprite_named("spr_bouncepounce_anim");
  if (anim != eng::kNone) anim_play(anim);
  play_named("snd_bounce");
  // Both fields are set before the mover's optional hook runs, so the hook sees the new height.
  who.bounce_blocks = who.bounce_blocks_hold = bounce_height;
  if (who.event_bounce) who.event_bounce();
}

void bouncepounce::on_step() {
  if (!exit_freeze(*this)) anim_logic();
}

void bouncepounce::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void register_bouncer_kinds() { eng::KindRegistry::get().add<bouncepounce, solid>("bouncepounce"); }
