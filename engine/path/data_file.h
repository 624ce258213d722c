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

}  // namespace eng::data_file
