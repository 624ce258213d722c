/*
 * Shows a still picture over a host menu until the first player presses back or spin. The host
 * draws it through user event 1, and closing it turns the host's input on again.
 */
#include "frontend/howtoplay.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "frontend/front_draw.h"
#include "frontend/menu.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"

void howtoplay::on_create() {
  sprite_index = sprite_named("spr_howtoplay");
  image_speed = 0;
}

void howtoplay::on_step() {
  eng::Verbs& verbs = eng::input().verbs();
  if (!verbs.pressed("back", 0) && !verbs.pressed("spin", 0)) return;
  // Both verbs are used up so that the host does not take the same press as its own.
  verbs.consume("back", 0);
  verbs.consume("spin", 0);
  // The picture does not remember its opener, so it tries both hosts; a missing one gives a null
  // cast and is skipped.
  for (const char* host : {"options", "title_extras"})
    if (auto* m = dynamic_cast<menu*>(first_of(host))) m->deac = false;
  eng::rt().destroy(this);
}

void howtoplay::event_menu_draw() {
  if (kind_exists("title_extras")) fill_box(0, 0, 1920, 1080, eng::c_black, 0.8);
  const bool whole = global.playground || eng::rt().room_name() == "rm_title";
  eng::draw_sprite(sprite_index, image_index, whole ? 960 : 704, 540);
}

void howtoplay::on_user(int n) {
  if (n == 1) event_menu_draw();
}

howtoplay* howtoplay_open(double depth) { return eng::rt().create_depth<howtoplay>(0, 0, depth); }

void register_howtoplay_kinds() { eng::KindRegistry::get().add<howtoplay, eng::Instance>("howtoplay"); }
