#pragma once
// The key capture of the remap page: after the confirming press it waits for one keyboard key,
// refuses keys other verbs hold, and gives up after five seconds.
#include <string>

#include "shell/options.h"

struct remap_capture {
  int button_wait = 300;
  int button_time = -1;  // steps left of the capture, -1 when none
  double invalid_wait = 180;
  double invalid_time = -1;  // the refusal message's life, -1 hidden
  std::string invalid_str;

  enum class outcome { waiting, taken, refused };

  void start() { button_time = button_wait; }
  bool capturing() const { return button_time > 0; }
  // One step of the capture for keyboard verb `verb` of `player` (0 or 1): `fkey_held` when any
  // of F1..F12 is down (those stay the window's), `pressed_key` the key that went down this step
  // or 0. The counters run down after the step whether or not a capture runs.
  outcome step(game_options& o, int verb, int player, bool fkey_held, int pressed_key);
  // The refusal message's alpha: whole while more than 60 is left, then fading out.
  double message_alpha() const;
};
