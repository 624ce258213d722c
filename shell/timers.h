#pragma once
// Step timers and the object-owned frame counter. A kind mixes them in beside eng::Instance:
//   class sparkle : public eng::Instance, public timer_slots, public animated { ... };
#include <functional>
#include <vector>

namespace eng {
class Instance;
}

// timer[k] counts calls down; the call that takes it from above 0 to 0 or below runs
// timer_func[k]. -1 is idle; a slot armed with 0 never fires.
struct timer_slots {
  std::vector<double> timer;
  std::vector<std::function<void()>> timer_func;

  // Adds an idle slot with its function; returns its number (children take the next free one).
  int timer_add(std::function<void()> fn);
  void timer_logic(int slot);
  // Read as a truth value: still running, with more than half a step left.
  bool timer_running(int slot) const;
};

// The object's own frame counter; the object draws anim_sprite at anim_index itself.
struct animated {
  int anim_sprite = -4;
  double anim_index = 0;
  double anim_speed = 1;
  int override_sprite = -4;
  std::function<void()> event_animend;

  // Takes over the instance's current sprite and stops the engine animating it.
  void anim_init(eng::Instance& self);
  void anim_logic();
  void anim_play(int sprite);
  // Between the plain and the carrying form of one move the frame is kept.
  void anim_play_player(int plain_sprite, int carry_sprite, bool carrying);
  void override_play(int sprite);
  // What event_animend does unless replaced: ends a one-off animation.
  void anim_end_default();
};
