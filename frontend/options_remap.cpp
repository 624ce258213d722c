#include "frontend/options_remap.h"

#include <algorithm>

#include "frontend/options_model.h"

remap_capture::outcome remap_capture::step(game_options& o, int verb, int player, bool fkey_held, int pressed_key) {
  outcome result = outcome::waiting;
  // The first five steps belong to the press that started the capture.
  if (button_time > 0 && button_time <= button_wait - 5 && !fkey_held && pressed_key > 0) {
    if (options_remap(o, verb, player, pressed_key, &invalid_str)) {
      result = outcome::taken;
    } else {
      invalid_time = invalid_wait;
      result = outcome::refused;
    }
    button_time = -1;
  }
  button_time = std::max(-1, button_time - 1);
  if (button_time == 0) button_time = -1;  // ran out: the old key stays
  invalid_time = std::max(-1.0, invalid_time - 1.5);
  return result;
}

double remap_capture::message_alpha() const {
  if (invalid_time < 0) return 0;
  return invalid_time > 60 ? 1 : invalid_time / 60;
}
