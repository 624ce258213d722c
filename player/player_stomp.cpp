// The player's side of a stomp: on each pixel of a fall, an enemy just below him is stomped.
#include "objects/enemy.h"
#include "player/par_player.h"

void par_player::event_check_enemy_stomp() {
  if (vspd < 0) return;
  stomp_test(*this);
}
