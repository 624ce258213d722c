// The old pit zone: whoever touches it falls out of the round; a survivor comes back at the zone's
// respawn point, which is where the first player started unless the room says otherwise.
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "player/par_player.h"
#include "player/player_world.h"

void pit_old::on_create() {
  sprite_index = sprite_named("spr_pit_zone");
  visible = false;
  timer_add([this] { take_respawn(); });
  timer[0] = 1;
}

void pit_old::take_respawn() {
  if (respawn_x != -4 && respawn_y != -4) return;
  if (eng::Instance* p = eng::rt().first(eng::kind_id<player>())) {
    respawn_x = p->x;
    respawn_y = p->y;
  } else {
    timer[0] = 1;  // again next step, until the first player is there
  }
}

void pit_old::on_step() {
  timer_logic(0);
  if (kind_exists("player_death") || round_won()) return;
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    if (p->dead || p->state == p->state_deac || !eng::place_meeting(*this, x, y, *p)) return;
    p->pit = true;
    p->timer[static_cast<size_t>(p->timer_pit)] = 100;
    p->event_hurt();
    if (!p->alive()) return;
    p->state = p->state_deac;
    const bool set = respawn_x != -4 && respawn_y != -4;
    p->pit_respawn_x = set ? respawn_x : p->xstart;
    p->pit_respawn_y = set ? respawn_y : p->ystart;
  });
}

void pit_old::expose(eng::FieldTable<pit_old>& f) {
  f.add("respawn_x", &pit_old::respawn_x).add("respawn_y", &pit_old::respawn_y);
}
