#pragma once
// Reading text one code point at a time (fonts map code points, not bytes).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

// The code point that starts at s[*i]; *i moves past it. Malformed bytes read as themselves.
inline uint32_t next_code_point(std::string_view s, size_t* i) {
  const auto c = static_cast<unsigned char>(s[(*i)++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && *i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[(*i)++]) & 0x3F);
  return cp;
}

}  // namespace eng
