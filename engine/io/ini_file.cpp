#include "engine/io/ini_file.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// What a line of the file is, read the way inih reads it.
struct LineInfo {
  enum Kind { Other, Section, Key } kind = Other;
  std::string_view name;  // section or key name
};

LineInfo classify(std::string_view raw, bool after_key) {
  const std::string_view s = trim(raw);
  if (s.empty() || s.front() == ';' || s.front() == '#') return {};
  // Once a section has a key, an indented line continues a value (even one that looks like a header).
  if (after_key && (raw.front() == ' ' || raw.front() == '\t')) return {};
  if (s.front() == '[') {
    const auto close = s.find(']');
    if (close == std::string_view::npos) return {};
    return {LineInfo::Section, s.substr(1, close - 1)};  // inih keeps the spaces inside brackets
  }
  const auto sep = s.find_first_of("=:");
  if (sep == std::string_view::npos) return {};
  return {LineInfo::Key, trim(s.substr(0, sep))};
}

std::string clean(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

IniFile::Key IniFile::key_of(std::string_view section, std::string_view key) {
  return {std::string(section), std::string(key)};
}

bool IniFile::parse(std::string_view text, int* bad_line) {
  lines_.clear();
  values_.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = nl + 1;
  }
  // A text file has no NUL bytes; inih would stop reading at the first one.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (bad_line) *bad_line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
    return false;
  }
  // inih cuts a line at its buffer and reads the rest as a line of its own: a line that long is
  // refused whole instead (blanked for inih, so the line numbers stay), and its key keeps its default.
  constexpr size_t longest_line = INI_MAX_LINE - 2;
  int first_long = 0;
  std::string buffer;
  buffer.reserve(text.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i) buffer += '\n';
    if (lines_[i].size() > longest_line) {
      if (!first_long) first_long = static_cast<int>(i) + 1;
      continue;
    }
    buffer += lines_[i];
  }
  auto handler = [](void* user, const char* section, const char* name, const char* value) -> int {
    auto* values = static_cast<std::map<Key, std::string>*>(user);
    values->emplace(key_of(section, name), value);
    return 1;
  };
  int rc = ini_parse_string(buffer.c_str(), handler, &values_);
  if (first_long && (rc == 0 || first_long < rc)) rc = first_long;
  if (bad_line) *bad_line = rc;
  return rc == 0;
}

std::string IniFile::text() const {
  std::string out;
  for (const std::string& l : lines_) {
    out += l;
    out += '\n';
  }
  return out;
}

bool IniFile::has(std::string_view section, std::string_view key) const {
  return values_.count(key_of(section, key)) != 0;
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key_of(section, key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

double IniFile::get_number(std::string_view section, std::string_view key, double fallback) const {
  auto it = values_.find(key_of(section, key));
  if (it == values_.end()) return fallback;
  std::string_view v = trim(it->second);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = trim(v.substr(1, v.size() - 2));
  if (v.empty()) return fallback;
  const std::string s(v);
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return fallback;
  return d;
}

int IniFile::get_int(std::string_view section, std::string_view key, int fallback) const {
  const double d = get_number(section, key, fallback);
  if (d < -2147483648.0 || d > 2147483647.0) return fallback;
  return static_cast<int>(std::lround(d));
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string k = clean(trim(key));
  std::string line = k;
  line.append("=").append(clean(value));
  values_.insert_or_assign(key_of(section, k), clean(value));

  // Keys before the first header belong to the section "".
  bool in_section = section.empty();
  bool found_section = in_section;
  bool after_key = false;
  size_t insert_at = 0;  // after the last non-empty line of the first block of the section
  bool have_insert = in_section;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LineInfo info = classify(lines_[i], after_key);
    if (info.kind == LineInfo::Section) {
      if (in_section && have_insert) break;  // the section's first block has ended
      in_section = info.name == section;
      if (in_section) {
        found_section = true;
        have_insert = true;
        insert_at = i + 1;
      }
      after_key = false;
      continue;
    }
    if (info.kind == LineInfo::Key) after_key = true;
    if (!in_section) continue;
    if (info.kind == LineInfo::Key && info.name == k) {
      lines_[i] = line;
      return;
    }
    if (!trim(lines_[i]).empty()) insert_at = i + 1;
  }
  if (found_section) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), line);
    return;
  }
  if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
  std::string header = "[";
  header.append(clean(section)).append("]");
  lines_.push_back(std::move(header));
  lines_.push_back(line);
}

void IniFile::set_number(std::string_view section, std::string_view key, double value) {
  char buf[64];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    set(section, key, buf);
    return;
  }
  const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0);
  set(section, key, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

}  // namespace eng
