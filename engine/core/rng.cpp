/*
 * Expands one 64-bit seed into a repeatable stream of numbers. set_seed fills the four state words
 * from the seed, next_u64 advances them, and both the fractional and the whole-number draws take
 * their bits from it. Equal seeds therefore give equal results only while the calls come in the
 * same order.
 */
#include "engine/core/rng.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Rng& rng() {
  static Rng r;
  return r;
}

void Rng::set_seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : s_) s = splitmix64(x);
}

void Rng::randomize() {
  if (locked_) return;
  set_seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// xoshiro256**: small, fast and the same on every platform.
uint64_t Rng::next_u64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Rng::random(double n) { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53 * n; }

double Rng::random_range(double a, double b) { return a + random(b - a); }

int64_t Rng::irandom(int64_t n) {
  // Returns without drawing, so the stream does not advance.
  if (n == 0) return 0;
  const bool neg = n < 0;
  // The extra 1 makes the range inclusive: n = 5 gives a span of 6, values 0 to 5.
  const uint64_t span = static_cast<uint64_t>(neg ? -n : n) + 1;
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next_u64();
  while (r >= limit);
  const int64_t v = static_cast<int64_t>(r % span);
  return neg ? -v : v;
}

int64_t Rng::irandom_range(int64_t a, int64_t b) {
  if (a > b) std::swap(a, b);
  return a + irandom(b - a);
}

}  // namespace eng
