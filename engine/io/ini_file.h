#pragma once
// An INI file read and written key by key. Reading goes through inih; writing edits the text
// line by line, so unknown keys, other sections and comments stay as the player left them.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class IniFile {
 public:
  // Replaces the contents with `text`. Returns false when the text is not an INI file (the line
  // of the first fault goes to `bad_line`); what could be read is kept either way.
  bool parse(std::string_view text, int* bad_line = nullptr);
  std::string text() const;

  bool has(std::string_view section, std::string_view key) const;
  std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Numbers may be quoted ("0.5"); anything that is not a number reads as `fallback`.
  double get_number(std::string_view section, std::string_view key, double fallback) const;
  int get_int(std::string_view section, std::string_view key, int fallback) const;

  // Replaces the key's line in its section, or adds it at the end of the section (creating it).
  void set(std::string_view section, std::string_view key, std::string_view value);
  void set_number(std::string_view section, std::string_view key, double value);

 private:
  using Key = std::pair<std::string, std::string>;
  static Key key_of(std::string_view section, std::string_view key);
  std::vector<std::string> lines_;
  std::map<Key, std::string> values_;  // the first definition of a key wins, as for set()
};

}  // namespace eng
