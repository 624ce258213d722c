/*
 * Runs each gate's trapdoor as a small state machine whose whole state is anim_sprite. The step
 * starts an opening or closing animation depending on whether a par_physics overlaps the gate, and
 * the animation-end callback moves a finished one on to its resting picture. Plain and fun
 * pictures are separate paths, so a gate closes in the style it opened in.
 */
#include "player/gates.h"

#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/gfx/draw.h"
#include "player/physics.h"
#include "round/freeze.h"

namespace {

struct TrapdoorSprites {
  int closed, open, opened, close, open_fun, opened_fun, close_fun;
};

const TrapdoorSprites& trapdoor_sprites() {
  static const TrapdoorSprites s{terrain_sprite("spr_trapdoor"),          terrain_sprite("spr_trapdoor_open"),
                                 terrain_sprite("spr_trapdoor_opened"),   terrain_sprite("spr_trapdoor_close"),
                                 terrain_sprite("spr_trapdoor_open_fun"), terrain_sprite("spr_trapdoor_opened_fun"),
                                 terrain_sprite("spr_trapdoor_close_fun")};
  return s;
}

}  // namespace

void oneway_gate::trapdoor_create() {
  sprite_index = terrain_box_mask();
  anim_init(*this);
  const TrapdoorSprites& s = trapdoor_sprites();
  anim_sprite = s.closed;
  // The closed and opened pictures are not listed, so they stay until trapdoor_step changes them.
  event_animend = [this] {
    const TrapdoorSprites& t = trapdoor_sprites();
    if (anim_sprite == t.open) anim_play(t.opened);
    else if (anim_sprite == t.open_fun) anim_play(t.opened_fun);
    else if (anim_sprite == t.close || anim_sprite == t.close_fun) anim_play(t.closed);
  };
}

void oneway_gate::trapdoor_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  const TrapdoorSprites& s = trapdoor_sprites();
  // A mover that comes back during the closing animation has to wait: only the closed picture can
  // start an opening. A gate left while still opening turns to closing at once.
  if (eng::place_meeting<par_physics>(*this, x, y)) {
    // One opening in 501 is the other animation.
    if (anim_sprite == s.closed) anim_play(eng::rng().irandom(500) == 0 ? s.open_fun : s.open);
  } else if (anim_sprite == s.open || anim_sprite == s.opened) {
    anim_play(s.close);
  } else if (anim_sprite == s.open_fun || anim_sprite == s.opened_fun) {
    anim_play(s.close_fun);
  }
}

void oneway_gate::trapdoor_draw() {
  // The art is drawn for onewayL; the others turn or mirror it within their cells.
  double dx = 0, dy = 0, xs = 1, rot = 0;
  // Turning or mirroring about a top-left origin swings the picture out of its 64-pixel cell, and
  // the offset brings it back: with xs = -1 it spans cx - 64 to cx, so dx = 64 returns it to cx to
  // cx + 64.
  if (is<onewayU>()) rot = -90, dx = 64;
  else if (is<onewayR>()) xs = -1, dx = 64;
  else if (is<onewayD>()) rot = 90, dy = 64;
  each_cell(*this, [&](double cx, double cy) {
    eng::draw_sprite_ext(anim_sprite, anim_index, cx + dx, cy + dy, xs, 1, rot, image_blend, image_alpha);
  });
}
