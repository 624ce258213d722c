#include "engine/path/data_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace eng::data_file {

std::optional<std::string> read(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot be opened";
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Notes::text() const {
  std::string out;
  for (const std::string& p : problems_) out += (out.empty() ? "" : "\n") + p;
  return out;
}

nlohmann::json parse(std::string_view text, Notes& notes) {
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) notes.add("not valid JSON");
  return j;
}

std::optional<double> number(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace eng::data_file
