/*
 * Each step, every living mover with collision that overlaps the pad is given the spring's height
 * and told to bounce, then the picture advances unless the game is frozen. A landing restarts the
 * bounce picture, whose end handler returns it to the resting one. The shown sprite also becomes
 * the collision sprite, so the next step's overlap test follows it.
 */
#include "player/springs.h"

#include "engine/collide/collide.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "player/physics.h"
#include "round/freeze.h"

namespace {
int spr_spring() {
  static const int s = terrain_sprite("spr_spring");
  return s;
}
int spr_spring_bounce() {
  static const int s = terrain_sprite("spr_spring_bounce");
  return s;
}
}  // namespace

void spring::expose(eng::FieldTable<spring>& f) { f.add("bounce_height", &spring::bounce_height); }

void spring::on_create() {
  if (spr_spring() != eng::kNone) sprite_index = spr_spring();
  else sprite_index = terrain_box_mask();
  anim_init(*this);
  event_animend = [this] {
    if (anim_sprite == spr_spring_bounce()) anim_play(spr_spring());
  };
}

void spring::touch() {
  for (eng::Instance* i : instance_place_array(*this, x, y, eng::kind_id<par_physics>())) {
    auto* m = static_cast<par_physics*>(i);
    if (!m->alive() || !m->has_collision) continue;
    if (m->vspd >= 0) {
      // Landed on: the pad gives. One rising through it is sent on without a sound.
      anim_sprite = spr_spring_bounce();
      anim_index = 0;
      play_named("snd_spring");
    }
    // Both heights must be in place before the handler runs; a mover without a handler only keeps
    // the numbers.
    m->bounce_blocks = m->bounce_blocks_hold = bounce_height;
    if (m->event_bounce) m->event_bounce();
  }
}

void spring::animate() {
  anim_logic();
  // The collision follows the picture.
  if (anim_sprite != eng::kNone) sprite_index = anim_sprite;
  image_index = anim_index;
}

void spring::on_step() {
  touch();
  if (!exit_freeze(*this)) animate();
}

void spring::on_draw() { eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha); }
