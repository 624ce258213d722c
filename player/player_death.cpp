// Dying: what the death looks like by what killed the player, the spill, gore and blood, the
// voice, and the body that restarts the room.
#include "player/par_player.h"

void par_player::die() {}

void par_player::event_blood_burst() {}
