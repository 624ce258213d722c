/*
 * A carried object that pays through pipe entry and hurts the players when it explodes. The carry
 * base does the moving; this code adds lava, the one-time explosion and the payout display, and
 * sends the harm through a replaceable function.
 */
#include "objects/dud.h"

#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/gem.h"
#include "objects/item.h"
#include "objects/zok_colours.h"
#include "player/par_player.h"
#include "round/freeze.h"
#include "shell/achievements.h"

std::function<void(eng::Instance& player, eng::Instance& by)>& dud_hurt() {
  static std::function<void(eng::Instance&, eng::Instance&)> hurt = [](eng::Instance& player, eng::Instance& by) {
    if (auto* p = dynamic_cast<par_player*>(&player)) {
      // The culprit is stored first, so it is already known when the hurt event runs.
      p->hurt_by = eng::Handle(&by);
      p->event_hurt();
    }
  };
  return hurt;
}

void dud::expose(eng::FieldTable<dud>& f) { f.add("exploded", &dud::exploded); }

void dud::on_create() {
  par_carry::on_create();
  if (sprite_index == -4) sprite_index = sprite_named("spr_dud");
  anim_init(*this);
  col = col_lime;
  worth = 7;
  pipe_add_zok = false;
  timer_sparkle = timer_add([] {});
}

void dud::on_step() {
  par_carry::on_step();
  if (!alive()) return;
  // Tested before the freeze, so a dud outside the room goes even while play stands still.
  if (carry_left_room(*this)) {
    eng::rt().destroy(this);
    return;
  }
  if (exit_freeze(*this)) return;
  if (meets_named(*this, x, y, "lava")) event_explode();
}

void dud::event_explode() {
  // The dud is not destroyed here and may touch lava for many steps; the flag keeps the harm to
  // one time.
  if (exploded) return;
  exploded = true;
  get_achievement("DUD");
  for (eng::Instance* p : item_players()())
    if (p && p->alive()) dud_hurt()(*p, *this);
}

void dud::event_enter_pipe() {
  par_carry::event_enter_pipe();
  pipe_pay_show(col);
}
