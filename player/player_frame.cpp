// Creation, the order of each frame, input and the verb lock.
#include <algorithm>
#include <array>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "player/player_world.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/verbs.h"

namespace {

constexpr std::array<const char*, 10> kLockedVerbs = {"left", "right", "up",      "down",   "jump",
                                                      "spin", "dash",  "special", "crouch", "start"};

}  // namespace

// ---------------------------------------------------------------- input

bool par_player::held(std::string_view verb) const {
  // With one player both slots drive the same character, so the check is not tied to one of them;
  // with two, each player reads its own slot. driving_slots must follow the same split.
  if (global.players <= 1) return input_check_all(verb);
  return eng::input().verbs().held(verb, player);
}

bool par_player::pressed(std::string_view verb) const {
  if (global.players <= 1) return input_check_pressed_all(verb);
  return eng::input().verbs().pressed(verb, player);
}

std::vector<int> par_player::driving_slots() const {
  if (global.players <= 1) return {0, 1};
  return {player};
}

// A locked player must not move through either device that drives it, so the lock eats the
// verbs on every such slot, not only its own.
void par_player::verb_lock() {
  const bool locked = round_won() || state == state_deac || deac_controls;
  if (!locked) return;
  eng::Verbs& verbs = eng::input().verbs();
  for (const int slot : driving_slots())
    for (const char* verb : kLockedVerbs) {
      if (deac_allow_spin && std::string_view(verb) == "spin") continue;
      verbs.consume(verb, slot);
    }
}

bool par_player::carrying() const {
  // A handle in the list can give null once its object is gone, so the list's size would not
  // answer this.
  return std::any_of(list_carry.begin(), list_carry.end(), [](const eng::Handle& h) { return h.get() != nullptr; });
}

bool par_player::fat_zok_carried() const {
  const eng::KindId fat = kind_named("zok_fat");
  if (fat == eng::kNoKind) return false;
  return std::any_of(list_carry.begin(), list_carry.end(), [fat](const eng::Handle& h) {
    const eng::Instance* i = h.get();
    return i && i->is(fat);
  });
}

// ---------------------------------------------------------------- creation

void par_player::on_create() {
  dead = grounded = bonus_freeze = deac_controls = deac_allow_spin = false;
  squish = squish_land;
  // 1 is the end of the curve: a new player starts at normal scale, without a squash.
  squish_percent = 1;
  throw_fast = throw_next = false;
  recording = false;
  xAxis = yAxis = xAxisBefore = 0;
  crouch_input = false;
  physics_init();
  event_floor = [this] { event_floor_player(); };
  event_wall = [this] { event_wall_player(); };
  event_ceiling = [this] { event_ceiling_player(); };
  event_ymove = [this] {
    event_check_enemy_stomp();
    return true;
  };
  event_bounce = [this] { event_bounce_player(); };
  bounce = false;
  jumps = 0;
  state = state_to = state_before_hurt = state_free;
  action = action_free;
  my_cannon.reset();
  ignore_cannon.reset();
  cannon_shot = cannon_free = false;
  coyote_spin = coyote_slide = 0;
  invulnerable = invulnerable_flash = false;
  list_carry.clear();
  list_spinwait.clear();
  sprite_index = sprite_named("spr_rivold_idle");
  mask_index = sprite_named("spr_mask_player");
  anim_init(*this);
  event_animend = [this] { on_animend(); };
  facing = 1;
  aframe_delay = -1;
  land_anim_delay = 0;
  xscale_squish = yscale_squish = 1;
  skidding = false;
  pit = false;
  timer.clear();
  timer_func.clear();
  // The order of these calls fixes the slot numbers, which the timer_ constants must match;
  // clearing the lists first makes them start at 0. A timer inserted in the middle would shift the
  // ones after it.
  timer_add([this] { end_timed_move(); });
  timer_add([this] { run_dust_puff(); });
  timer_add([this] {
    state = state_to;
    state_to = state_free;
  });
  timer_add([this] {
    invulnerable_flash = !invulnerable_flash;
    // The blink re-arms its own slot and so runs on until the timer that ends invulnerability sets
    // that slot to -1.
    timer[static_cast<size_t>(timer_invulnerable_flash)] = 5;
  });
  timer_add([this] {
    invulnerable = false;
    hurt_by.reset();
    timer[static_cast<size_t>(timer_invulnerable_flash)] = -1;
  });
  timer_add([this] { pit_respawn(); });
  // An empty callback still takes a slot, so leave_coop_hurt keeps its number.
  timer_add({});
  timer_add([this] { leave_coop_hurt(); });
  player = 0;
  // A two-player round: the placed first player makes room for the second one at its left.
  // The pit's replacement player already has his partner and his spot.
  if (kind() == eng::kind_id<::player>() && global.players > 1 && !respawning) {
    // Placed at x = 200, the first player moves to 264 and the second appears at 136, both 64 from
    // the spot. The exact kind test above stops player2, which runs this same function, from
    // creating a further one.
    x = x + 64;
    eng::rt().create(eng::kind_id<player2>(), x - 128, y, layer);
  }
  char_ = 0;
  char_reload();
  // Character 0 is provisional: the first on_begin_step that gets past its gate with this flag
  // down loads the chosen one.
  set_char = false;
  hurt_by.reset();
  set_constants();
  grav = grav_normal;
}

void player2::on_create() {
  // The shared creation must run first, as it sets player and char_ to 0 and would undo the values
  // below.
  par_player::on_create();
  player = 1;
  char_ = 1;
  char_reload();
}

void par_player::on_cleanup() {
  list_carry.clear();
  list_spinwait.clear();
  par_physics::on_cleanup();
  skid_sound_stop();
}

// ---------------------------------------------------------------- the frame

void par_player::on_begin_step() {
  if (round_clear_select_open()) return;
  xAxisBefore = xAxis;
  xAxis = (held("right") ? 1 : 0) - (held("left") ? 1 : 0);
  yAxis = (held("down") ? 1 : 0) - (held("up") ? 1 : 0);
  if (!set_char) {
    char_ = global.player_character[player == 1 ? 1 : 0] == 1 ? 1 : 0;
    char_reload();
    set_char = true;
  }
}

void par_player::on_step() {
  if (round_clear_select_open()) return;
  // Cleared before the next test, so a skid broken off by an action or a state change goes silent
  // in the same frame.
  if (action != action_free || state != state_free) skidding = false;
  if (!skidding || exit_freeze(*this)) skid_sound_stop();
  set_palette();
  // Must run before the crouch read and the state handlers below, or they would still see the
  // locked verbs.
  verb_lock();
  record_frame();
  cannon_entry();
  if (!alive()) return;
  crouch_input = held("down") || held("crouch");

  if (state == state_free) player_state_free();
  else if (state == state_hurt) state_hurt_step();
  else if (state == state_deac) state_deac_step();
  else if (state == state_intro) anim_logic();
  else if (state == state_cannon) state_cannon_step();
  else if (state == state_hurt_coop) state_hurt_coop_step();
  // A handler can destroy this player, as pit_respawn does from inside a state's timer, so alive()
  // is asked again before more members are touched.
  if (!alive()) return;

  // The gate stands after the handlers because the states treat a freeze differently: the pain
  // animation, for one, plays on through it.
  if (exit_freeze(*this)) return;
  hazards_step();
  if (!alive()) return;
  // The state is tested afresh because a hit in hazards_step may have changed it, and a player
  // just knocked back must not pick things up in the same frame.
  if (state == state_free || state == state_cannon) {
    shield_raise();
    event_pickup();
  }
}

void par_player::on_end_step() {
  if (round_clear_select_open()) return;
  cannon_pin();
  auto_scroll_edges();
  // No freeze gate here: squashes keep settling while the world stands still.
  squish_update();
}

// ---------------------------------------------------------------- operations

void par_player::on_user(int n) {
  if (n == 0) event_hurt();
  else if (n == 2) event_blood_burst();
  else if (n == 3) event_pickup();
}

void par_player::reset_action() {
  hspd = vspd = 0;
  end_timed_move();
  jumps = 0;
  grav = grav_normal;
  aframe_delay = -1;
}

void par_player::ground_reset_actions() {
  // Landing ends a backflip but leaves other actions running. jumps must return to 0 as well, or
  // choose_sprite would show the double jump on the next fall.
  if (action == action_backflip) action = action_free;
  jumps = 0;
  coyote_jump = 0;
  dashed = false;
}

void par_player::expose(eng::FieldTable<par_player>& f) {
  // The strings are the names by which fields are looked up, so renaming a member is harmless
  // while changing its string is not. char is a C++ keyword, hence char_ for the member.
  f.add("player", &par_player::player).add("char", &par_player::char_).add("set_char", &par_player::set_char);
  f.add("dead", &par_player::dead).add("xAxis", &par_player::xAxis).add("yAxis", &par_player::yAxis);
  f.add("crouch_input", &par_player::crouch_input).add("deac_controls", &par_player::deac_controls);
  f.add("deac_allow_spin", &par_player::deac_allow_spin).add("bonus_freeze", &par_player::bonus_freeze);
  f.add("facing", &par_player::facing).add("grounded", &par_player::grounded).add("jumps", &par_player::jumps);
  f.add("coyote_jump", &par_player::coyote_jump).add("dashed", &par_player::dashed);
  f.add("slide_jump", &par_player::slide_jump).add("auto_slide", &par_player::auto_slide);
  f.add("skidding", &par_player::skidding).add("bounce", &par_player::bounce);
  f.add("state", &par_player::state).add("action", &par_player::action);
  f.add("coyote_spin", &par_player::coyote_spin).add("coyote_slide", &par_player::coyote_slide);
  f.add("invulnerable", &par_player::invulnerable).add("pit", &par_player::pit);
  f.add("land_anim_delay", &par_player::land_anim_delay).add("throw_fast", &par_player::throw_fast);
  f.add("myPal", &par_player::myPal).add("squish_percent", &par_player::squish_percent);
  expose_mover_fields(f);
}

void register_player_character_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  // The parent kind is registered before the two that name it.
  k.add<par_player, par_physics>("par_player");
  k.add<player, par_player>("player");
  k.add<player2, par_player>("player2");
}
