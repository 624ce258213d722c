/*
 * Gives two camera markers a hidden cell-sized mask; the second hands the camera to the follow
 * once player 1, in the cannon state, touches it.
 */
#include "round/camera_markers.h"

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/round_objects.h"

void nocam::on_create() {
  mask_index = cell_mask_sprite();
  visible = false;
}

void cam_final_maxY::on_create() {
  mask_index = cell_mask_sprite();
  visible = false;
}

void cam_final_maxY::on_step() {
  if (touched) return;
  player* p1 = eng::rt().first<player>();
  controller* c = eng::rt().first<controller>();
  if (!p1 || !c || p1->state != p1->state_cannon || !eng::place_meeting(*p1, p1->x, p1->y, *this)) return;
  c->cam_go = false;
  c->cam_final = true;
  c->cam_final_yoff = c->y - p1->y;  // the follow starts where the camera stands
  // Set last, so a step without a player or controller tries again.
  touched = true;
}
