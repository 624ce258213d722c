#pragma once
// Held / pressed / released for a fixed set of digital buttons, fed by down/up
// events between frames. A tap that goes down and up inside one frame still
// reads as held for that frame, so it is never lost.
#include <bitset>
#include <cstddef>

namespace eng {

template <std::size_t N>
class ButtonBank {
 public:
  void down(std::size_t i) {
    if (i < N) { live_[i] = true; seen_[i] = true; }
  }
  void up(std::size_t i) {
    if (i < N) live_[i] = false;
  }
  void release_all() { live_.reset(); }
  bool live(std::size_t i) const { return i < N && live_[i]; }

  void begin_frame() {
    prev_ = now_;
    now_ = live_ | seen_;
    seen_.reset();
  }

  bool held(std::size_t i) const { return i < N && now_[i]; }
  bool pressed(std::size_t i) const { return i < N && now_[i] && !prev_[i]; }
  bool released(std::size_t i) const { return i < N && !now_[i] && prev_[i]; }
  bool any_pressed() const { return (now_ & ~prev_).any(); }

 private:
  std::bitset<N> live_, seen_, now_, prev_;
};

}  // namespace eng
