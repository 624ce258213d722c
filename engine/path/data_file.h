#pragma once
// What the path and curve loaders share: reading the file, finite numbers out of JSON, and the
// list of problems found, each line naming the file.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::data_file {

// The whole file, or nothing with a message naming it.
std::optional<std::string> read(const std::string& file, std::string* error);

// The problems found in one file; every line names it.
class Notes {
 public:
  explicit Notes(std::string_view source) : source_(source) {}
  void add(const std::string& problem) { problems_.push_back(source_ + ": " + problem); }
  bool ok() const { return problems_.empty(); }
  // Every problem, one a line.
  std::string text() const;

 private:
  std::string source_;
  std::vector<std::string> problems_;
};

// A parsed document, or a discarded value with the parser's complaint in `notes`.
nlohmann::json parse(std::string_view text, Notes& notes);

// A finite number, or nothing.
std::optional<double> number(const nlohmann::json& j);

// Calls read(entry, name, who) for each object of the document's `list` array that has a string
// "name"; `who` names the entry for notes, e.g. "path 2 (loop)". What does not fit is noted.
template <class Read>
void each_named(const nlohmann::json& doc, const std::string& list, const std::string& entry, Notes& notes,
                Read&& read) {
  if (doc.is_discarded()) return;
  if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) {
    notes.add("expected an object with a \"" + list + "\" list");
    return;
  }
  int index = 0;
  for (const nlohmann::json& e : doc[list]) {
    const std::string where = entry + " " + std::to_string(index++);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      notes.add(where + " has no name; skipped");
      continue;
    }
    const std::string name = e["name"].get<std::string>();
    read(e, name, where + " (" + name + ")");
  }
}

}  // namespace eng::data_file
