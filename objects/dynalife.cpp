/*
 * A floating pick-up that gives the shared shield on a player's touch and is then gone. If the
 * shield is already up, it hops into the air instead, and a timer ends it with a ring effect.
 */
#include "objects/dynalife.h"

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"

namespace {

constexpr int kLaughDelay = 35;
constexpr int kCashSteps = 21;

}  // namespace

void dynalife::on_create() {
  // Touch is all it needs: a plain box about the size of the bubble's core.
  mask_index = sprite_named("spr_undefined");
  // The slot stays idle until event_cash arms it, so an untouched pick-up does not time out.
  timer_payout = timer_add([this] {
    eng::part_particles_create(global.part_over, x, y - 30, global.particles.ring, 1);
    eng::rt().destroy(this);
  });
}

void dynalife::on_step() {
  if (exit_freeze(*this)) return;
  if (cash) {
    // Starting at -12 and gaining 0.95 a step, the hop peaks about 82 px up after 13 moves and is
    // falling again when the timer ends it.
    y = y + vspd;
    vspd += grav;
  }
  if (!collected) {
    const eng::KindId players = eng::KindRegistry::get().find("par_player");
    if (players != eng::kNoKind)
      if (eng::Instance* p = eng::instance_place(*this, x, y, players)) {
        // Set before the event, so the steps of the hop cannot collect it a second time.
        collected = true;
        myPlayer = eng::Handle(p);
        event_item_collect();
        // Taking the shield destroys this object, so the timers must not run after it.
        if (!alive()) return;
      }
  }
  timer_logic(timer_payout);
}

void dynalife::event_item_collect() {
  if (global.bubble) {
    event_cash();
    return;
  }
  play_named("snd_shield");
  if (global.voice_clips) {
    const char* laugh = global.player_character[0] == 1 ? "voice_durodod_heheyay" : "voice_rivold_laugh";
    const int s = sound_named(laugh);
    if (s != eng::kNone) audio_queue(s, kLaughDelay, true);
  }
  global.bubble = true;
  eng::rt().destroy(this);
}

void dynalife::event_cash() {
  cash = true;
  play_named("snd_shield");
  vspd = -12;
  grav = 0.95;
  timer[static_cast<size_t>(timer_payout)] = kCashSteps;
}

void dynalife::expose(eng::FieldTable<dynalife>& f) {
  f.add("collected", &dynalife::collected).add("cash", &dynalife::cash).add("vspd", &dynalife::vspd);
}
