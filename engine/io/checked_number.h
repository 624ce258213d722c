#pragma once
// Numbers read from data files become integers only through here. A value that is not a finite
// number, or that does not fit the field's range once its fraction is dropped, is refused, so
// the caller can name the file and field instead of converting it (undefined for a double out of
// range of the integer).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

namespace eng {

template <class Int>
std::optional<Int> checked_int(double v, Int lo = std::numeric_limits<Int>::lowest(),
                               Int hi = std::numeric_limits<Int>::max()) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  // hi + 1 rounds to a power of two for the widest types, which is exactly the first value past them.
  if (!(t >= static_cast<double>(lo) && t < static_cast<double>(hi) + 1.0)) return std::nullopt;
  return static_cast<Int>(t);
}

template <class Int>
std::optional<Int> checked_int(const nlohmann::json& j, Int lo = std::numeric_limits<Int>::lowest(),
                               Int hi = std::numeric_limits<Int>::max()) {
  auto fits = [&](auto v) -> std::optional<Int> {
    if (std::cmp_less(v, lo) || std::cmp_greater(v, hi)) return std::nullopt;
    return static_cast<Int>(v);
  };
  if (j.is_number_unsigned()) return fits(j.get<uint64_t>());
  if (j.is_number_integer()) return fits(j.get<int64_t>());
  if (j.is_number_float()) return checked_int<Int>(j.get<double>(), lo, hi);
  return std::nullopt;
}

// Text that must be a whole number and nothing else ("12", "-3"; not "12x", " 12" or "1e3").
template <class Int>
std::optional<Int> checked_int(std::string_view text, Int lo = std::numeric_limits<Int>::lowest(),
                               Int hi = std::numeric_limits<Int>::max()) {
  Int v{};
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace eng
