#pragma once
// A value that moves linearly to a target over a number of output frames (gain fades).
#include <algorithm>
#include <cstdint>

namespace eng {

struct Ramp {
  float from = 1.0f, to = 1.0f;
  int64_t total = 0, done = 0;

  // The value `i` frames from now.
  float at(int64_t i) const {
    const int64_t t = done + i;
    if (t >= total) return to;
    return from + (to - from) * static_cast<float>(static_cast<double>(t) / static_cast<double>(total));
  }
  float value() const { return at(0); }
  bool moving() const { return done < total; }

  // Starts from wherever the value is now; 0 frames sets it at once.
  void start(float target, int64_t frames) {
    from = value();
    to = target;
    total = std::max<int64_t>(frames, 0);
    done = 0;
    if (total == 0) from = target;
  }
  void advance(int64_t frames) { done = std::min(total, done + frames); }
};

}  // namespace eng
