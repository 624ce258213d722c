/*
 * Drives the two-player join screen. While state is below 2, on_step gathers the step's device
 * presses and passes them to join_state, which decides who gets which device; assign_source then
 * applies that choice to the engine. Once both have joined, fade counts up for a second and finish
 * resumes the game and creates the second player. Sources stay in fixed mode from on_create
 * onwards, and only cancel returns them to hotswap.
 */
#include "frontend/multiplayer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "frontend/front_draw.h"
#include "frontend/paused.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"
#include "shell/key_defaults.h"
#include "shell/text_shake.h"

void multiplayer::on_create() {
  // Assigning through the base resets the players, state and fade together, and leaves the
  // instance's own fields alone.
  static_cast<join_state&>(*this) = join_state{};
  opened_frame = eng::rt().frame();
  eng::input().sources().set_mode(eng::SourceMode::fixed);
}

void multiplayer::assign_source(int slot) {
  eng::Sources& sources = eng::input().sources();
  const join_record& r = player[static_cast<size_t>(slot)];
  if (!r.keyboard_mouse) {
    // Sharing applies only when the second slot picks the keyboard the first already holds;
    // otherwise a keyboard choice is assigned to that slot alone.
    sources.assign_pad(slot, r.device_id);
  } else if (slot == 1 && player[0].keyboard_mouse) {
    sources.share_keyboard();
  } else {
    sources.assign_keyboard(slot);
  }
}

// Only the bindings in use change; options.ini keeps each player's own layout.
void multiplayer::bind_second_keys() {
  const join_keys k = keys();
  if (k == join_keys::unchanged) return;
  // Picks whose stored layout is copied into slot 1: the first player's when he is on a pad, the
  // second's when both share the keyboard.
  const int from = k == join_keys::first_players ? 0 : 1;
  eng::Verbs& verbs = eng::input().verbs();
  for (int v = 0; v < keyboard_verb_count; ++v) {
    const std::string_view verb = keyboard_verbs[static_cast<size_t>(v)];
    // Crouch sits on the down key.
    const int code = verb == "crouch" ? global.key(keyboard_verb_index("down"), from) : global.key(v, from);
    verbs.set_key(verb, 1, code);
  }
}

void multiplayer::cancel() {
  eng::input().sources().set_mode(eng::SourceMode::hotswap);
  // Gives the pause its input back, if there is one.
  if (paused* p = the_pause()) p->deac = false;
  eng::rt().destroy(this);
}

void multiplayer::on_step() {
  const eng::Input& in = eng::input();
  if (state < 2) {
    // The press that opened the screen is nobody's choice.
    if (eng::rt().frame() == opened_frame) return;
    join_presses presses;
    presses.keyboard = in.keyboard().any_pressed();
    for (int i = 0; i < in.pads().count(); ++i)
      if (in.pads().connected(i) && in.pads().any_pressed(i)) presses.pads.push_back({i, std::string(in.pads().name(i))});
    const bool back = in.verbs().pressed("spin", 0) || in.verbs().pressed("back", 0);
    // Tested before choose, because the button that backs out also counts as a device press and
    // would otherwise join a player.
    if (cancelled_by(back, presses.keyboard)) {
      cancel();
      return;
    }
    // Read before choose, which moves state on to the next slot.
    const int slot = state;
    if (choose(presses)) {
      assign_source(slot);
      play_named("snd_bell");
      // State reaches 2 only on the second choice, so the keys are bound once.
      if (state == 2) {
        play_named("snd_coin");
        bind_second_keys();
      }
    }
    return;
  }
  fade += static_cast<double>(eng::clock().delta_time_us()) / 1e6;
  // Microseconds become seconds, so the wait lasts at least one second. finish uses the pause
  // without a null check, so this test has to come first.
  if (fade >= 1 && the_pause()) finish();
}

void multiplayer::finish() {
  paused* pause = the_pause();
  pause->row_resume();
  // The second player is always the other hero; his sprites follow from it.
  global.player_character[1] = global.player_character[0] == 1 ? 0 : 1;
  global.players = 2;
  eng::input().verbs().set_players(2);
  eng::Instance* p1 = eng::rt().first<::player>();
  if (p1) {
    const std::string& room = eng::rt().room_name();
    const bool here = is_final_room(room) || is_final_scroll_room(room);
    // In the final rooms the newcomer appears where player 1 stands; elsewhere he appears 64 left
    // of player 1's starting point, so a start at 200 gives 136.
    const double x = here ? p1->x.get() : p1->xstart - 64, y = here ? p1->y.get() : p1->ystart;
    auto* p2 = static_cast<player2*>(eng::rt().create(eng::kind_id<player2>(), x, y, p1->layer));
    p2->invulnerable = true;
    p2->invulnerable_flash = true;
    p2->timer[static_cast<size_t>(p2->timer_invulnerable_flash)] = 5;
    p2->timer[static_cast<size_t>(p2->timer_become_vulnerable)] = 120;
  }
  eng::rt().destroy(this);
}

void multiplayer::on_draw_gui() {
  // Half of the 1408 game view while the pause is up, half of the full 1920 otherwise.
  const double x = the_pause() ? 704 : 960;
  // Follows the same rule as finish, so the names shown match the heroes that will be set.
  const int c1 = global.player_character[0] == 1 ? 1 : 0, c2 = 1 - c1;
  auto upper = [](std::string s) {
    // The unsigned cast is needed because toupper is undefined for negative char values.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  };
  eng::draw_set_font(outline_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  const struct {
    double y;
    std::string text;
    int colour;
  } lines[] = {
      {375, std::string(hero_name(c1)) + " (PLAYER 1):   ", hero_colour(c1)},
      {450, upper(player[0].device_name), state >= 1 ? 65280 : eng::c_white},
      {630, std::string(hero_name(c2)) + " (PLAYER 2):   ", hero_colour(c2)},
      {705, upper(player[1].device_name) + "  ", state >= 2 ? 65280 : eng::c_white},
  };
  for (const auto& l : lines) {
    eng::draw_set_colour(l.colour);
    draw_text_shake(x, l.y, l.text, 0, 3, 3);
  }
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_halign(eng::fa_left);
}

void multiplayer::expose(eng::FieldTable<multiplayer>& f) {
  // The members belong to join_state, so their pointers are cast to the type the field table
  // expects for this class.
  f.add("state", static_cast<int multiplayer::*>(&multiplayer::state));
  f.add("fade", static_cast<double multiplayer::*>(&multiplayer::fade));
}

void register_multiplayer_kinds() { eng::KindRegistry::get().add<multiplayer, eng::Instance>("multiplayer"); }
