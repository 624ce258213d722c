/*
 * Judges names by their text alone, without touching the disk; a path passes when each part
 * between slashes is a plain name.
 */
#include "engine/io/file_names.h"

namespace eng {

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (char c : name) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool is_safe_relative_path(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // Also refuses "/a", "a//b" and "a/", whose empty part is no name.
    if (!is_plain_file_name(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace eng
