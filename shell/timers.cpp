/*
 * Keeps countdowns and sprite frame counters that move only when their owner calls timer_logic and
 * anim_logic. A timer slot is added once and armed by writing a count into timer[slot]. anim_init
 * sets up the frame counter and its end callback, the play methods choose the sprite, and
 * anim_logic advances the frame and reports the end through event_animend.
 */
#include "shell/timers.h"

#include "engine/core/assets.h"
#include "engine/core/instance.h"

int timer_slots::timer_add(std::function<void()> fn) {
  // Both vectors grow together, so one slot number serves for both.
  timer.push_back(-1);
  timer_func.push_back(std::move(fn));
  return static_cast<int>(timer.size()) - 1;
}

void timer_slots::timer_logic(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= timer.size()) return;
  const double old = timer[static_cast<size_t>(slot)];
  // A slot armed with 2 goes 2, 1, 0, firing as it reaches 0; one more call takes it to -1, where
  // it rests.
  if (old <= -1) return;
  timer[static_cast<size_t>(slot)] = old - 1;
  // The function may re-arm its own slot; the count it writes stands.
  if (old - 1 <= 0 && old > 0) {
    // This refers into timer_func, so the running function must not call timer_add, which may move
    // the elements.
    const auto& fn = timer_func[static_cast<size_t>(slot)];
    if (fn) fn();
  }
}

bool timer_slots::timer_running(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < timer.size() && timer[static_cast<size_t>(slot)] > 0.5;
}

void animated::anim_init(eng::Instance& self) {
  anim_sprite = self.sprite_index;
  anim_index = 0;
  anim_speed = 1;
  override_sprite = -4;
  // The callback holds this, so the object must not be copied or moved after anim_init.
  event_animend = [this] { anim_end_default(); };
  self.image_speed = 0;
}

void animated::anim_logic() {
  const eng::AssetDB& db = eng::AssetDB::get();
  const bool known = db.sprite_exists(anim_sprite);
  // An unknown sprite counts as one frame at 0 fps, so its index stands still.
  const double fps = known ? db.sprite(anim_sprite).fps : 0;
  const int frames = known ? db.sprite(anim_sprite).frame_count() : 1;
  // Assumes 60 calls a second: a 12 fps sprite at speed 1 gains 0.2 a call, five calls per frame.
  anim_index += anim_speed * fps / 60.0;
  if (anim_index >= frames) {
    anim_index = 0;
    if (event_animend) event_animend();
  }
  if (anim_speed > 0 && anim_index < 0) {
    anim_index = 0;
    if (event_animend) event_animend();
  }
}

void animated::anim_play(int sprite) {
  // Asking for the same sprite every step leaves the frame running instead of restarting it.
  if (anim_sprite == sprite) return;
  anim_sprite = sprite;
  anim_index = 0;
}

void animated::anim_play_player(int plain_sprite, int carry_sprite, bool carrying) {
  const int wanted = carrying ? carry_sprite : plain_sprite;
  const int other = carrying ? plain_sprite : carry_sprite;
  if (anim_sprite == other && wanted != other) {
    anim_sprite = wanted;
    return;
  }
  anim_play(wanted);
}

void animated::override_play(int sprite) {
  override_sprite = sprite;
  anim_play(sprite);
}

void animated::anim_end_default() {
  // Only the override mark is cleared; anim_sprite stays until the owner plays something else.
  if (override_sprite != -4) override_sprite = -4;
}
