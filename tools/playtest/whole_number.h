#pragma once
// Whole numbers in input scripts and on the command line: the whole text must be the number.
#include <charconv>
#include <cstdint>
#include <string_view>

namespace playtest {

inline bool whole_number(std::string_view s, int64_t* out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, *out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace playtest
