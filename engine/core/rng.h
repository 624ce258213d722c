#pragma once
// The one random generator of the game. A seed and an input script replay exactly.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { set_seed(seed); }
  void set_seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // A fresh seed from the clock, unless the seed is locked (the headless runner fixes it).
  void randomize();
  void lock_seed(bool locked) { locked_ = locked; }

  uint64_t next_u64();
  double random(double n);                    // [0, n)
  double random_range(double a, double b);    // [a, b)
  int64_t irandom(int64_t n);                 // 0..n inclusive (n may be negative)
  int64_t irandom_range(int64_t a, int64_t b);  // a..b inclusive
  template <class T>
  const T& choose(const std::vector<T>& v) { return v[static_cast<size_t>(irandom(static_cast<int64_t>(v.size()) - 1))]; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(irandom(static_cast<int64_t>(i) - 1));
      std::swap(v[i - 1], v[j]);
    }
  }

 private:
  uint64_t s_[4]{};
  uint64_t seed_ = 1;
  bool locked_ = false;
};

Rng& rng();

}  // namespace eng
