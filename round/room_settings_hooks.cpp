// The pieces of game code that room-settings labels name as their `hook`.
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/jello.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/room_settings.h"

namespace {

// The final room's jello: every bounce tells the controller (the camera's climb starts); a bounce
// by a player brings a second player along, both set on the jello side by side.
void final_jello(eng::Instance& inst) {
  auto* j = dynamic_cast<jello*>(&inst);
  if (!j) {
    room_settings_log().problem("room settings: the final_jello hook needs a jello, not a " + inst.kind_name());
    return;
  }
  const int self = j->id();
  j->event_bounce = [self](eng::Instance& who) {
    if (controller* c = eng::rt().first<controller>(); c && c->event_final_jello) c->event_final_jello();
    const eng::Instance* me = eng::rt().by_id(self);
    if (!me || !who.is<par_player>()) return;
    player* one = eng::rt().first<player>();
    player2* two = eng::rt().first<player2>();
    if (!one || !two) return;
    const double top = eng::bbox_top(*me) - 3;
    one->x = me->x - 64;
    two->x = me->x + 64;
    one->y = two->y = top;
    eng::rt().mark_shape_dirty(one);
    eng::rt().mark_shape_dirty(two);
  };
}

}  // namespace

void register_room_settings_hooks() { register_room_settings_hook("final_jello", final_jello); }
