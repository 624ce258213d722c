// Getting hurt: the one entry every hazard calls, the shared shield bubble, the knock-back, the
// co-op hold and the pit wait.
#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/dynalife.h"
#include "objects/hurt_parents.h"
#include "player/par_player.h"
#include "player/player_world.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"

namespace {

constexpr int kHitStop = 25;           // one player: the world stops this long
constexpr int kCoopHold = 25;          // two players: the hurt one hangs this long
constexpr int kKnockBack = 15;         // frames of knock-back before the free state returns
constexpr int kBlinkPeriod = 5;        // the blink toggles this often
constexpr int kInvulnerable = 120;     // frames of blinking invulnerability
constexpr double kHurtGravity = 0.22;  // added to the mover's gravity while knocked back

void arm(par_player& p, int slot, double frames) { p.timer[static_cast<size_t>(slot)] = frames; }

}  // namespace

// ---------------------------------------------------------------- the hit

void par_player::event_hurt() {
  if (kind_exists("wizardevent_win")) return;
  is_coop = global.players > 1;
  // A pit always gets through: it takes the shield, or the life.
  if (!pit && (invulnerable || round_won())) return;
  if (!global.bubble) {
    if (death_probe) death_probe(*this);
    die();
    return;
  }
  global.bubble = false;
  play_impact();
  screen_shake(12, 12);
  shield_pop();
  play_named("snd_losepowerup");
}

void par_player::shield_pop() {
  global.combo_meter = 0;
  invulnerable = true;
  end_timed_move();
  coyote_spin = coyote_slide = 0;
  if (state != state_cannon) {
    hspd = -facing * 4;
    vspd = -12;
    state = state_hurt;
    arm(*this, timer_reset_state, kKnockBack);
    land_anim_delay = 5;
    const int who = global.player_character[player == 1 ? 1 : 0] == 1 ? 1 : 0;
    const std::string name = std::string("spr_") + (who == 1 ? "durodod" : "rivold") + "_pain" +
                             std::to_string(eng::rng().irandom(2));
    anim_play(sprite_named(name));
    anim_index = 0;
  }
  if (!is_coop) {
    global.hurt = id();
    global.freeze = pit ? 1 : kHitStop;
    // The player may be gone when the freeze ends (he died or left meanwhile): ask the handle.
    global.freeze_func = [hurt = eng::Ref<par_player>(this)] {
      if (par_player* p = hurt.get()) p->start_blinking();
      global.hurt = eng::kNone;
    };
  } else {
    state_before_hurt = state;
    arm(*this, timer_leave_hurt, pit ? 1 : kCoopHold);
    state = state_hurt_coop;
  }
  pit = false;
}

void par_player::start_blinking() {
  arm(*this, timer_invulnerable_flash, kBlinkPeriod);
  invulnerable_flash = true;
  arm(*this, timer_become_vulnerable, kInvulnerable);
}

// ---------------------------------------------------------------- the states

// The pain animation plays through the hit-stop; the flight waits for it.
void par_player::state_hurt_step() {
  anim_logic();
  if (exit_freeze(*this)) return;
  timer_logic(timer_invulnerable_flash);
  timer_logic(timer_become_vulnerable);
  physics_apply();
  if (!alive()) return;
  vspd = std::min(vspd + kHurtGravity, vspd_max_hurt);
  timer_logic(timer_reset_state);
}

// The co-op hold does not ask the freeze gate: the partner plays on, and so does the hold.
void par_player::state_hurt_coop_step() {
  anim_logic();
  timer_logic(timer_leave_hurt);
}

void par_player::leave_coop_hurt() {
  state = state_before_hurt;
  start_blinking();
}

void par_player::state_deac_step() {
  if (exit_freeze(*this)) return;
  timer_logic(timer_pit);
}

// ---------------------------------------------------------------- what the player senses

void par_player::hazards_step() {
  if (eng::Instance* h = eng::instance_place(*this, x, y, eng::kind_id<par_hurt>())) {
    hurt_by = eng::Handle(h);
    event_hurt();
    if (!alive()) return;
  }
  if (eng::Instance* h = eng::instance_place(*this, x, y, eng::kind_id<par_hurt_insta>())) {
    invulnerable = false;
    global.bubble = false;
    global.powerup = 0;
    hurt_by = eng::Handle(h);
    event_hurt();
  }
}

// A full meter and special: an invisible bubble at the feet, which the player takes at once.
void par_player::shield_raise() {
  if (global.combo_meter != global.combo_meter_max || !pressed("special")) return;
  auto* bubble = static_cast<dynalife*>(eng::rt().create(eng::kind_id<dynalife>(), x, y, layer));
  bubble->visible = false;
  global.combo_meter = 0;
  const eng::KindId tutorial = kind_named("tutorial_text");
  if (tutorial == eng::kNoKind) return;
  eng::rt().each(tutorial, [](eng::Instance* t) {
    if (auto* slots = dynamic_cast<timer_slots*>(t); slots && !slots->timer.empty()) slots->timer[0] = 60;
  });
}

// ---------------------------------------------------------------- the pit

// The wait is over: a fresh first player stands at the pit's respawn point, blinking.
void par_player::pit_respawn() {
  eng::part_particles_create(global.part_over, x, y - 70, global.particles.smoke, 1);
  const double rx = pit_respawn_x, ry = pit_respawn_y;
  const int on_layer = layer;
  const eng::KindId slot_kind = kind();
  eng::rt().destroy(this);
  respawning = true;
  // The same slot comes back: a second player who fell stays the second player.
  auto* fresh = static_cast<par_player*>(eng::rt().create(slot_kind, rx, ry, on_layer));
  respawning = false;
  if (eng::kind_id<controller>() != eng::kNoKind)
    if (controller* c = eng::rt().first<controller>()) c->relative_pos_ease = 0;
  fresh->invulnerable = true;
  fresh->start_blinking();
}
