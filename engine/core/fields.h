/*
 * Turns member pointers into name-based JSON accessors and registers kinds with them.
 * KindRegistry::add runs the kind's expose on a fresh FieldTable, takes the finished list and
 * hands it to add_impl with the parent id and a factory.
 */
#pragma once
// Declaring the fields a kind exposes by name:
//   static void expose(eng::FieldTable<zok>& f) { f.add("fuse", &zok::fuse); }
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/kind.h"

namespace eng {

template <class T>
class FieldTable {
 public:
  // The lambdas capture the member pointer, not an object, so one FieldDesc serves all instances
  // of T. Their casts are unchecked: pass only an instance whose type is T or derives from it.
  template <class M>
  FieldTable& add(std::string name, M T::*member) {
    FieldDesc d;
    d.name = std::move(name);
    d.get = [member](const Instance& i) -> nlohmann::json {
      return static_cast<const T&>(i).*member;
    };
    d.set = [member](Instance& i, const nlohmann::json& v) -> bool {
      T& self = static_cast<T&>(i);
      // bool is also arithmetic, so it must be tested first: the next branch would turn 0.4 into
      // true, where this one gives false.
      if constexpr (std::is_same_v<M, bool>) {
        if (v.is_boolean()) self.*member = v.get<bool>();
        else if (v.is_number()) self.*member = v.get<double>() >= 0.5;
        else return false;
      } else if constexpr (std::is_arithmetic_v<M>) {
        if (v.is_number()) self.*member = static_cast<M>(v.get<double>());
        else if (v.is_boolean()) self.*member = static_cast<M>(v.get<bool>());
        else return false;
      } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) return false;
        self.*member = v.get<std::string>();
      } else {
        // get<M> throws when the JSON doesn't fit M; returning false instead lets set_field report
        // it.
        try {
          self.*member = v.get<M>();
        } catch (const nlohmann::json::exception&) {
          return false;
        }
      }
      return true;
    };
    fields_.push_back(std::move(d));
    return *this;
  }
  // Moves the list out, so call it once, after the last add.
  std::vector<FieldDesc> take() { return std::move(fields_); }

 private:
  std::vector<FieldDesc> fields_;
};

namespace detail {
template <class T>
concept HasExpose = requires(FieldTable<T>& f) { T::expose(f); };
}

template <class T, class Parent>
KindId KindRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Instance, T>);
  KindId parent = kNoKind;
  // Instance is not a kind itself, so a kind directly under it becomes a root with kNoKind as
  // parent.
  if constexpr (!std::is_same_v<Parent, Instance>) {
    static_assert(std::is_base_of_v<Parent, T>, "a kind's C++ base must be its parent kind");
    parent = kind_id<Parent>();
  }
  std::vector<FieldDesc> fields;
  // Only a kind's own expose(FieldTable<T>&) matches; an inherited one takes the parent's table.
  if constexpr (detail::HasExpose<T>) {
    FieldTable<T> t;
    T::expose(t);
    fields = t.take();
  }
  // Stays empty for an abstract or not default-constructible T, which can still serve as a parent
  // kind.
  std::function<std::unique_ptr<Instance>()> make;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    make = [] { return std::unique_ptr<Instance>(new T()); };
  }
  return add_impl(std::move(name), parent, std::move(make), std::move(fields), &KindSlot<T>::id);
}

}  // namespace eng
