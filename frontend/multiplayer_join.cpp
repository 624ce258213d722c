/*
 * Decides the join from plain press data, without touching a device. choose fills the record that
 * state points at and then advances state; keys and cancelled_by read those records to settle the
 * second slot's layout and whether a press backs out.
 */
#include "frontend/multiplayer_join.h"

bool join_state::choose(const join_presses& presses) {
  if (state >= 2) return false;
  join_record& r = player[static_cast<size_t>(state)];
  bool chosen = false;
  if (presses.keyboard) {
    r.keyboard_mouse = true;
    r.device_id = -1;
    r.device_name = "Keyboard";
    chosen = true;
  }
  for (const join_presses::pad& p : presses.pads) {
    // Player 1's id is -1 while he is unset or on the keyboard, which matches no pad, so this
    // excludes only a pad he holds.
    if (p.index == player[0].device_id) continue;
    r.keyboard_mouse = false;
    r.device_id = p.index;
    r.device_name = p.name;
    chosen = true;
    break;
  }
  if (chosen) ++state;
  return chosen;
}

join_keys join_state::keys() const {
  if (state < 2 || !player[1].keyboard_mouse) return join_keys::unchanged;
  return player[0].keyboard_mouse ? join_keys::second_players_shared : join_keys::first_players;
}

bool join_state::cancelled_by(bool cancel_pressed, bool keyboard_pressed) const {
  if (!cancel_pressed || state >= 2) return false;
  // On a shared keyboard the second player's key is his choice, not player 1 backing out.
  return !(state == 1 && player[0].keyboard_mouse && keyboard_pressed);
}

const char* hero_name(int character) { return character == 1 ? "DURODOD" : "RIVOLD"; }
int hero_colour(int character) { return character == 1 ? 13161501 : 1335295; }

