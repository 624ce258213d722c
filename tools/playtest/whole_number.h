#pragma once
// Whole numbers in input scripts and on the command line: the whole text must be the number.
#include <cstdint>
#include <string_view>

#include "engine/io/checked_number.h"

namespace playtest {

inline bool whole_number(std::string_view s, int64_t* out) {
  const std::optional<int64_t> v = eng::checked_int<int64_t>(s);
  if (v) *out = *v;
  return v.has_value();
}

}  // namespace playtest
