// Getting hurt: the one entry every hazard calls, the shared shield bubble, the knock-back, the
// co-op hold and the pit wait.
#include "player/par_player.h"
#include "round/freeze.h"

void par_player::event_hurt() {}

void par_player::state_hurt_step() {}

void par_player::state_hurt_coop_step() {
  anim_logic();
  timer_logic(timer_leave_hurt);
}

void par_player::state_deac_step() {
  if (exit_freeze(*this)) return;
  timer_logic(timer_pit);
}

void par_player::hazards_step() {}
void par_player::shield_raise() {}
void par_player::pit_respawn() {}
void par_player::leave_coop_hurt() {}
