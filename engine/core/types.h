#pragma once
// Small shared vocabulary of the engine: the "none" value and tracked fields.
#include <cstdint>

namespace eng {

// -4 stands for "none" in references to instances, assets and optional values.
inline constexpr int kNone = -4;

class Instance;
void notify_shape_changed(Instance* owner);  // defined in runtime.cpp

// A field whose changes the collision broad phase must see at once (position, scale, mask...).
// Reads like the plain value; every write tells the runtime that the owner's shape moved.
template <class T>
class Tracked {
 public:
  explicit Tracked(Instance* owner, T v = T{}) : v_(v), owner_(owner) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked& o) { return *this = o.v_; }

  operator T() const { return v_; }
  T get() const { return v_; }
  Tracked& operator=(T v) {
    if (v != v_) {
      v_ = v;
      notify_shape_changed(owner_);
    }
    return *this;
  }
  Tracked& operator+=(T d) { return *this = v_ + d; }
  Tracked& operator-=(T d) { return *this = v_ - d; }
  Tracked& operator*=(T d) { return *this = v_ * d; }
  Tracked& operator/=(T d) { return *this = v_ / d; }
  Tracked& operator++() { return *this = v_ + 1; }
  Tracked& operator--() { return *this = v_ - 1; }

 private:
  T v_;
  Instance* owner_;
};

}  // namespace eng
