#pragma once
// References to instances that know when their instance is gone.
#include "engine/core/types.h"

namespace eng {

class Instance;
Instance* find_instance(int id);  // nullptr when gone, destroyed or unknown (runtime.cpp)

class Handle {
 public:
  Handle() = default;
  explicit Handle(int id) : id_(id) {}
  Handle(const Instance* inst);  // NOLINT: a handle is made from an instance freely

  int id() const { return id_; }
  bool none() const { return id_ == kNone; }
  // The instance, or nullptr when it was destroyed (even earlier this frame) or never existed.
  Instance* get() const { return id_ == kNone ? nullptr : find_instance(id_); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  void reset() { id_ = kNone; }

 private:
  int id_ = kNone;
};

// A handle that also checks the kind of what it refers to.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* inst) : h_(inst) {}  // NOLINT
  explicit Ref(Handle h) : h_(h) {}
  T* get() const;  // instance.h
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return h_; }
  int id() const { return h_.id(); }
  void reset() { h_.reset(); }
  bool operator==(const Ref& o) const { return h_ == o.h_; }

 private:
  Handle h_;
};

}  // namespace eng
