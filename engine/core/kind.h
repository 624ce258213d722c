#pragma once
// The kind tree: every object kind is a C++ class whose base is its parent kind, registered once
// by name. Queries against a kind also find its sub-kinds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/name_map.h"

namespace eng {

class Instance;
using KindId = int;
inline constexpr KindId kNoKind = -1;

// One named field a kind exposes to room files, tests and traces.
struct FieldDesc {
  std::string name;
  std::function<nlohmann::json(const Instance&)> get;
  std::function<bool(Instance&, const nlohmann::json&)> set;  // false: wrong type
};

template <class T>
class FieldTable;

struct KindInfo {
  std::string name;
  KindId id = kNoKind;
  KindId parent = kNoKind;
  std::vector<KindId> children;
  std::function<std::unique_ptr<Instance>()> make;  // empty for abstract kinds
  std::vector<FieldDesc> fields;                    // own fields; lookups walk up to the parents
  int order_in = 0, order_out = 0;                  // pre/post order numbers: subtree test in O(1)
};

class KindRegistry {
 public:
  static KindRegistry& get() {
    static KindRegistry r;
    return r;
  }

  // Registers T (whose base class is the kind `Parent`, or eng::Instance for a root) as `name`.
  // Defined in engine/core/fields.h, which registering code includes.
  template <class T, class Parent>
  KindId add(std::string name);

  // Computes the subtree numbering; called once after every kind is added (add calls it lazily).
  // Queries call it all the time, so the common case (nothing new) is inline.
  void finalize() {
    if (dirty_) renumber();
  }

  KindId find(std::string_view name) const;  // kNoKind when unknown
  const KindInfo& info(KindId k) const { return kinds_[static_cast<size_t>(k)]; }
  const std::string& name(KindId k) const { return info(k).name; }
  size_t size() const { return kinds_.size(); }

  // True when `k` is `ancestor` or one of its sub-kinds.
  bool is_a(KindId k, KindId ancestor) const;
  // Every kind in the subtree of k, k first.
  const std::vector<KindId>& subtree(KindId k) const {
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return no_kinds();
    const_cast<KindRegistry*>(this)->finalize();
    return subtrees_[static_cast<size_t>(k)];
  }

  const FieldDesc* field(KindId k, std::string_view name) const;
  // Every exposed field of k and its parents, the root's first.
  std::vector<const FieldDesc*> all_fields(KindId k) const;

  // Tests use a clean registry of their own kinds.
  void clear();

 private:
  KindId add_impl(std::string name, KindId parent, std::function<std::unique_ptr<Instance>()> make,
                  std::vector<FieldDesc> fields, KindId* slot);
  void renumber();
  static const std::vector<KindId>& no_kinds();
  const FieldDesc* find_field(KindId k, std::string_view name) const;
  std::vector<KindInfo> kinds_;
  NameMap<KindId> by_name_;
  std::vector<std::vector<KindId>> subtrees_;
  std::vector<KindId*> slots_;
  bool dirty_ = true;
  uint64_t numbering_ = 0;

 public:
  // Changes whenever the subtree numbering does (kinds added or cleared): caches of order_in check it.
  uint64_t numbering() const {
    const_cast<KindRegistry*>(this)->finalize();
    return numbering_;
  }
};

// The id a C++ kind got at registration.
template <class T>
struct KindSlot {
  static inline KindId id = kNoKind;
};
template <class T>
KindId kind_id() {
  return KindSlot<T>::id;
}

}  // namespace eng
