#pragma once
// A table keyed by name that answers a string_view lookup without building a string first:
// assets, kinds and rooms are looked up by name from game code, some of it every frame.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}  // namespace eng
