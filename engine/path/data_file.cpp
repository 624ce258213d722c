/*
 * Reads and parses text for the path and curve loaders, turning failures into messages or empty
 * results that they can test.
 */
#include "engine/path/data_file.h"

#include <cmath>

#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

namespace eng::data_file {

std::optional<std::string> read(const std::string& file, std::string* error) {
  std::string text, why;
  if (read_file(file, &text, &why) != ReadStatus::Ok) {
    if (error) *error = why.empty() ? file + ": cannot be opened" : why;
    return std::nullopt;
  }
  return text;
}

std::string Notes::text() const {
  std::string out;
  // The newline goes only between problems, so a list without problems gives an empty string.
  for (const std::string& p : problems_) out += (out.empty() ? "" : "\n") + p;
  return out;
}

nlohmann::json parse(std::string_view text, Notes& notes) {
  std::string why;
  nlohmann::json j = parse_json(text, &why);
  if (j.is_discarded()) notes.add(why);
  return j;
}

std::optional<double> number(const nlohmann::json& j) {
  // The type is tested first because get<double>() throws on a string or a list.
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace eng::data_file
