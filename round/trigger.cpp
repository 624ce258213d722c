#include "round/trigger.h"

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/round_objects.h"

namespace {

void hidden_zone(eng::Instance& zone) {
  zone.mask_index = cell_mask_sprite();
  zone.visible = false;
}

}  // namespace

void trigger::on_create() { hidden_zone(*this); }

bool trigger::touched() const {
  const double lift = type == type_ground ? 1 : 0;
  return eng::place_meeting(*this, x, y - lift, eng::kind_id<par_player>());
}

void trigger::on_step() {
  if (triggered || !touched()) return;
  triggered = true;
  // The callback may end the room or swap itself out: run a copy.
  if (const std::function<void()> fn = event_trigger) fn();
}

void winstage::on_create() { hidden_zone(*this); }

void winstage::on_step() {
  controller* c = eng::rt().first<controller>();
  if (c && eng::place_meeting(*this, x, y, eng::kind_id<par_player>())) c->event_round_won();
}

void register_trigger_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<trigger, eng::Instance>("trigger");
  r.add<winstage, eng::Instance>("winstage");
}
