/*
 * Gives enemies their shared life: walking or riding a path, turning at walls and ledges, hurting
 * players and being defeated. The step handles hazards, stomps and movement; the end step then
 * handles animation, blasts and body contact on the settled positions. Stomps enter through
 * stomp_test, spins and blasts through event_spun, and both end in event_after_hit, with a kill
 * leaving a coin. Any of these may destroy the enemy, so the steps check alive() between stages.
 * Two per-player countdowns keep a touching body from hurting without pause.
 */
#include "objects/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/enemy_corpses.h"
#include "objects/explosion.h"
#include "objects/score.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "round/make_named.h"
#include "shell/game_globals.h"

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

constexpr int kContactRearm = 10;  // frames apart before a body may hurt the same player again

}  // namespace

// ---------------------------------------------------------------- creation

void par_enemy::on_create() {
  stompable = spinnable = can_die_stomp = can_die_spin = dies_on_spikes = true;
  ledge_turn = facing_lock = bonus_freeze = false;
  facing = 1;
  walkspd = 2;
  vspd_max = 16;
  hspd_bounce = angle = 0;
  path_init(false);  // a room may have given the path before the creation
  path_lock_timer = -1;
  // The walking sprite and the normal mask are taken from what is set now, so a derived enemy has
  // to choose its sprite before calling this.
  sprite_move = sprite_index;
  sprite_turn = sprite_stomp = sprite_spun = -4;
  mask_normal = mask_index != eng::kNone ? static_cast<int>(mask_index) : static_cast<int>(sprite_index);
  mask_hurt = -4;
  hurt_delays = {0, 0};
  hurt_delay = 0;
  hurt_player.reset();
  inside_hurt = false;
  hitBy.reset();
  stomped = spun = false;
  anim_init(*this);
  event_animend = [this] { default_animend(); };
  init_eyetrack(*this, *this, [this] { return static_cast<double>(facing); });
  physics_init();
  event_wall = [this] {
    // The speed is reversed only with a solid one pixel ahead, so a wall event without one leaves
    // the walk alone.
    const int dir = sign(hspd);
    if (dir != 0 && solid_meeting(x + dir, y, eng::kind_id<solid>())) hspd = -hspd;
  };
  event_ymove = [this] {
    // An enemy rising into a player's feet is stomped by him.
    if (vspd < 0) {
      for (eng::Instance* i : eng::instance_place_list(*this, x, y - 1, eng::kind_id<par_player>(), false)) {
        // The first player in the list may already have killed this enemy.
        if (!alive()) break;
        stomp_test(*static_cast<par_player*>(i));
      }
    }
    return true;
  };
  // Timers added before this call are lost, so a derived enemy adds its own afterwards.
  timer.clear();
  timer_func.clear();
  alarm[0] = 1;  // the walk starts once the creator has had its say on the facing
}

void par_enemy::on_alarm(int k) {
  if (k == 0) hspd = walkspd * facing;
}

void par_enemy::on_cleanup() {
  par_physics::on_cleanup();
}

void par_enemy::default_animend() {
  // The turn plays once and hands back to the walk. The -4 test keeps an enemy without a turn
  // sprite out of this.
  if (anim_sprite == sprite_turn && sprite_turn != -4) anim_play(sprite_move);
  event_animend_extra();
}

// Player number 1 has the second countdown, any other number the first. It returns a reference so
// that callers can set it in place.
int& par_enemy::delay_for(const par_player& p) { return p.player == 1 ? hurt_delays[1] : hurt_delays[0]; }

// ---------------------------------------------------------------- step

double par_enemy::room_fall_line() const { return eng::rt().room_height() + 250; }

void par_enemy::on_step() {
  if (path_lock_frozen(exit_freeze(*this))) return;
  // A hazard death ends the step, as the enemy is already destroyed.
  if (hazard_death_step()) return;
  resting_stomp();
  if (!alive()) return;
  path_step();
  ledge_test();
  move_and_cap();
}

bool par_enemy::hazard_death_step() {
  // While a player's death is playing, hazards leave enemies alone.
  if (kind_exists("player_death")) return false;
  // Spikes are tested one pixel down, so standing on them counts. The saw is tested in place and
  // ignores dies_on_spikes.
  const bool spiked = dies_on_spikes && meets_named(*this, x, y + 1, "spike");
  if (!spiked && !meets_named(*this, x, y, "buzzsaw")) return false;
  event_hazard_death();
  return true;
}

void par_enemy::resting_stomp() {
  // Covers the case event_ymove leaves out: neither body is moving vertically, yet a player is
  // standing on the enemy.
  if (vspd != 0) return;
  for (eng::Instance* i : eng::instance_place_list(*this, x, y - 1, eng::kind_id<par_player>(), false)) {
    auto* p = static_cast<par_player*>(i);
    if (!alive()) return;
    if (p->vspd == 0) stomp_test(*p);
  }
}

// Enemies given a path ride it without collision; the follower moves them through the mover.
void par_enemy::path_step() {
  if (mypath == -4) return;
  on_path = true;
  has_collision = false;
  // The follower gets the collision flag by address, so it can change the value set just above.
  path_follow(*this, hspd, vspd, &has_collision);
}

// At a ledge, an enemy that minds ledges treats the drop as a wall and turns.
void par_enemy::ledge_test() {
  // Only a walking enemy on the ground is tested; in the air each step would look like a ledge.
  if (!ledge_turn || !has_collision || hspd == 0 || !on_ground()) return;
  const double ax = x + hspd;
  // Looking 4 px down at the next position lets the enemy follow ground that drops slightly
  // without turning.
  if (eng::place_meeting(*this, ax, y + 4, eng::kind_id<par_ground>())) return;
  if (eng::place_meeting(*this, ax, y + 4, eng::kind_id<movingsemi>())) return;
  // On a conveyor the ledge is ignored and the enemy goes over the edge.
  if (eng::place_meeting(*this, x, y + 1, eng::kind_id<conveyor_semi>())) return;
  if (eng::place_meeting(*this, x, y + 1, eng::kind_id<conveyor>())) return;
  hspd = -hspd;
}

void par_enemy::move_and_cap() {
  physics_apply();
  if (!alive()) return;
  // The cap follows the move, so it limits the speed carried into the next step.
  vspd = std::min(vspd, vspd_max);
  // In a room 1080 high the line is at 1330. An enemy lost this way leaves no corpse and no coin.
  if (y > room_fall_line()) eng::rt().destroy(this);
}

// ---------------------------------------------------------------- end step

void par_enemy::on_end_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  turn_step();
  // This has to come before the body contact, which reads inside_hurt to refuse a kill.
  hurt_mask_step();
  blast_step();
  if (!alive()) return;
  body_contact_step();
  if (!alive()) return;
  rearm_step();
}

void par_enemy::turn_step() {
  if (hspd == 0 || facing_lock || facing == sign(hspd)) return;
  // Facing follows the actual speed, so a reversal by a wall, a ledge or a path turns the sprite
  // as well.
  facing = sign(hspd);
  if (sprite_turn != -4) {
    anim_play(sprite_turn);
    anim_index = 0;
  }
}

void par_enemy::hurt_mask_step() {
  inside_hurt = false;
  if (mask_hurt == -4) return;
  // The hurt area is tested by wearing its mask for one query, mirrored to the facing. Mask and
  // scale are restored before any player is hurt, so the code run by event_hurt sees the normal
  // body.
  mask_index = mask_hurt;
  image_xscale = facing;
  const auto touched = eng::instance_place_list(*this, x, y, eng::kind_id<par_player>(), false);
  mask_index = mask_normal;
  image_xscale = 1;
  for (eng::Instance* i : touched) {
    auto* p = static_cast<par_player*>(i);
    if (!p->alive()) continue;
    inside_hurt = true;
    p->hurt_by = eng::Handle(this);
    p->event_hurt();
  }
}

void par_enemy::blast_step() {
  eng::Instance* blast = eng::instance_place(*this, x, y, eng::kind_id<explosion_radius>());
  if (!blast) return;
  hitBy = eng::Handle(blast);
  // A blast counts as a spin hit whatever spinnable says. Nothing limits it to once, so a survivor
  // is hit again each step it stays inside.
  event_spun();
}

// Both players meet enemy bodies alike: a spin or a slide kills a spinnable body once per move,
// anything else hurts, and a body hurts the same player again only after 10 frames apart.
void par_enemy::body_contact_step() {
  for (eng::Instance* i : eng::instance_place_list(*this, x, y, eng::kind_id<par_player>(), false)) {
    auto* p = static_cast<par_player*>(i);
    if (!p->alive()) continue;
    // With a player facing right at x 120 and the enemy at 100, he has slid past, so the slide no
    // longer counts as an attack.
    const bool behind = (p->facing == 1 && p->x > x) || (p->facing == -1 && p->x < x);
    const bool slide = p->coyote_slide > 0 && !behind;
    if (spinnable && (slide || p->coyote_spin > 0) && !inside_hurt) {
      auto& list = p->list_spinwait;
      // The list belongs to the player and holds the enemies his current move has hit. One found
      // in it is neither hit again nor hurts him.
      const bool hit_already =
          std::any_of(list.begin(), list.end(), [this](const eng::Handle& h) { return h.id() == id(); });
      if (!hit_already) {
        list.emplace_back(this);
        hitBy = eng::Handle(p);
        event_spun();
      }
    } else if (delay_for(*p) == 0) {
      p->hurt_by = eng::Handle(this);
      p->event_hurt();
    }
    // Set on each step of contact, not just when it hurts, so staying inside the body keeps the
    // countdown full.
    delay_for(*p) = kContactRearm;
    hurt_player = eng::Handle(p);
    hurt_delay = hurt_delays[0];
    if (!alive()) return;
  }
}

void par_enemy::rearm_step() {
  const eng::KindId players = eng::kind_id<par_player>();
  eng::rt().each(players, [this](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    int& d = delay_for(*p);
    if (d <= 0) return;
    // A touching player goes from 10 to 9 and straight back to 10. Only steps apart count: after
    // ten of them the value is 0 and the body can hurt him again.
    d -= 1;
    if (eng::place_meeting(*this, x, y, *p)) d = kContactRearm;
  });
  hurt_delay = hurt_delays[0];
}

// ---------------------------------------------------------------- defeat

void par_enemy::on_user(int n) {
  // Lets other code trigger these events by number.
  if (n == 0) event_stomped();
  else if (n == 1) event_spun();
  else if (n == 2) event_after_hit();
  else if (n == 3) event_hazard_death();
}

void par_enemy::event_stomped() {
  play_named("snd_splat");
  screen_shake(3, 3);
  if (const eng::Instance* h = hitBy.get())
    eng::part_particles_create(global.part_over, h->x, h->y, global.particles.smack, 1);
  // The sound, shake and effect above come with every stomp; only an enemy that can die this way
  // leaves a corpse and a coin.
  if (can_die_stomp && alive()) {
    if (sprite_stomp != -4) make_stomped_corpse(*this, sprite_stomp);
    pay_kill_coin(x, y - 104);
    eng::rt().destroy(this);
  }
  stomped = true;
  // Reached after a kill too, so code in that event cannot assume the enemy is still alive.
  event_after_hit();
}

void par_enemy::event_spun() {
  play_impact();
  screen_shake(8, 8);
  const eng::Instance* h = hitBy.get();
  const double hx = h ? h->x : x;
  // The enemy is thrown away from the hitter: hit from x 120 while at 100, dir is -1 and the
  // marker appears at 90. Without a hitter its own x is used, which also gives -1.
  const int dir = hx >= x ? -1 : 1;
  const double half = (eng::bbox_bottom(*this) - eng::bbox_top(*this) + 1) / 2.0;
  eng::part_particles_create(global.part_over, hx + 30 * dir, y - half, global.particles.hitmarker, 1);
  if (can_die_spin && alive()) {
    pay_kill_coin(x - 32, y - 104);
    make_spun_corpse(*this, sprite_spun, -facing, dir);
    eng::rt().destroy(this);
  }
  spun = true;
  event_after_hit();
}

void par_enemy::event_after_hit() { stomped = spun = false; }

void par_enemy::event_hazard_death() {
  play_impact();
  screen_shake(4, 4);
  // The corpse flies backwards from the facing, as there is no hitter to judge by. Hazard deaths
  // pay no coin.
  make_spun_corpse(*this, sprite_spun, -facing, -facing);
  eng::rt().destroy(this);
}

// ---------------------------------------------------------------- drawing

void par_enemy::draw_body(int sprite, double frame) const {
  if (sprite == -4) return;
  // Facing is the horizontal scale here, so the mask's own scale does not affect the picture.
  eng::draw_sprite_ext(sprite, frame, x, y, facing, 1, angle, image_blend, image_alpha);
}

void par_enemy::on_draw() {
  draw_body(anim_sprite, anim_index);
  eyetrack(*this, *this, anim_sprite, anim_index, facing);
}

// ---------------------------------------------------------------- the player's side

bool stomp_test(par_player& p) {
  auto* e = static_cast<par_enemy*>(eng::instance_place(p, p.x, p.y + 1, eng::kind_id<par_enemy>()));
  // With the enemy's top at 200, a player at y 204 still stomps and one at 205 does not, which
  // tells a landing from a touch at the side.
  if (!e || !e->stompable || p.y > eng::bbox_top(*e) + 4) return false;
  e->hitBy = eng::Handle(&p);
  // The countdown is filled before the hit, so a survivor's body does not hurt the player while he
  // is still bouncing off it.
  e->delay_for(p) = kContactRearm;
  e->hurt_delay = e->hurt_delays[0];
  // The enemy may be destroyed here, hence the alive() test in the loop below. The bounce comes
  // last, after the player has been lifted.
  e->event_stomped();
  // Lift him clear of a survivor, but never into a ceiling. A killed enemy is gone already.
  for (int guard = 0; guard < 64 && e->alive() && eng::place_meeting(p, p.x, p.y + 10, *e); ++guard) {
    if (eng::place_meeting(p, p.x, p.y - 1, eng::kind_id<solid>())) break;
    p.y -= 1;
  }
  if (p.alive()) p.event_bounce_enemy();
  return true;
}

void pay_kill_coin(double x, double y) {
  if (eng::Instance* c = make_named("coin", x, y, "Instances_Over")) {
    std::string ignored;
    // The coin's own sound is turned off because this function plays it at the end, with or
    // without a coin.
    eng::set_field(*c, "kaching", false, &ignored);
    eng::set_field(*c, "worth", 1.0, &ignored);
    c->event_user(0);
  } else {
    // Without the coin kind in this build the kill still pays, through the coin's own popup.
    score_spawn(x, y, 1, -4, true);
  }
  play_named("snd_kaching");
}

void hamsters_jump() {
  const eng::KindId k = kind_named("hamster");
  if (k == eng::kNoKind) return;
  // The cast needs the hamster kind to derive from par_enemy; what user event 4 does is left to
  // that kind.
  eng::rt().each(k, [](eng::Instance* i) { static_cast<par_enemy*>(i)->event_user(4); });
}

void par_enemy::expose(eng::FieldTable<par_enemy>& f) {
  expose_mover_fields(f);
  f.add("stompable", &par_enemy::stompable).add("spinnable", &par_enemy::spinnable);
  f.add("can_die_stomp", &par_enemy::can_die_stomp).add("can_die_spin", &par_enemy::can_die_spin);
  f.add("dies_on_spikes", &par_enemy::dies_on_spikes).add("ledge_turn", &par_enemy::ledge_turn);
  f.add("facing_lock", &par_enemy::facing_lock).add("bonus_freeze", &par_enemy::bonus_freeze);
  f.add("facing", &par_enemy::facing).add("walkspd", &par_enemy::walkspd).add("vspd_max", &par_enemy::vspd_max);
  f.add("hspd_bounce", &par_enemy::hspd_bounce).add("angle", &par_enemy::angle);
  path_follower::expose_path_fields(f);
  f.add("hurt_delay", &par_enemy::hurt_delay).add("inside_hurt", &par_enemy::inside_hurt);
  f.add("stomped", &par_enemy::stomped).add("spun", &par_enemy::spun);
  f.add<int>("anim_sprite", &par_enemy::anim_sprite).add<double>("anim_index", &par_enemy::anim_index);
  expose_eyes(f);
}
