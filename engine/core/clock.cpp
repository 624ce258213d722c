/*
 * Keeps one process-wide clock that frame_tick moves forward, by a fixed step when simulated and
 * otherwise by measuring the steady clock from the last reset.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace eng {

namespace {
int64_t real_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Clock& clock() {
  static Clock c;
  return c;
}

void Clock::reset() {
  start_real_us_ = real_us();
  last_us_ = 0;
  now_us_ = 0;
  delta_us_ = 16667;
}

void Clock::frame_tick() {
  if (simulated_) {
    // Integer division makes every simulated step 16666 microseconds.
    delta_us_ = 1000000 / 60;
    now_us_ += delta_us_;
    return;
  }
  if (start_real_us_ == 0) reset();
  const int64_t now = real_us() - start_real_us_;
  delta_us_ = now - last_us_;
  last_us_ = now;
  now_us_ = now;
}

}  // namespace eng
