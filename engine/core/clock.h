#pragma once
// Clocks: milliseconds since start and the real duration of the last frame. Headless runs use a
// simulated clock that advances exactly one sixtieth of a second per frame, so replays match.
#include <cstdint>

namespace eng {

class Clock {
 public:
  void reset();
  void set_simulated(bool on) { simulated_ = on; }
  bool simulated() const { return simulated_; }
  void frame_tick();  // called once per frame by the runtime
  double current_time_ms() const { return now_us_ / 1000.0; }
  int64_t delta_time_us() const { return delta_us_; }

 private:
  bool simulated_ = false;
  int64_t start_real_us_ = 0;
  int64_t last_us_ = 0;
  int64_t now_us_ = 0;
  int64_t delta_us_ = 16667;
};

Clock& clock();

}  // namespace eng
