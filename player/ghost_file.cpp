/*
 * Converts recorded poses to JSON and back. Writing is direct, while reading repairs or drops what
 * it cannot use, so one bad record does not cost the rest of the take. Both directions spell out
 * the same keys, which must be changed together.
 */
#include "player/ghost_file.h"

#include <cmath>

// Integers are accepted and converted. A NaN that was dumped comes back as null, which is not a
// number, so it too ends as the fallback.
double ghost_number(const nlohmann::json& record, const char* key, double fallback) {
  if (!record.is_object()) return fallback;
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : fallback;
}

nlohmann::json ghost_to_json(const std::vector<ghost_frame>& frames) {
  // Made an array explicitly: a default json is null, and an empty take written as null would be
  // refused by ghost_from_json.
  nlohmann::json out = nlohmann::json::array();
  for (const ghost_frame& f : frames)
    out.push_back({{"x", f.x},
                   {"y", f.y},
                   {"spr", f.spr},
                   {"ind", f.ind},
                   {"facing", f.facing},
                   {"xscale_squish", f.xscale_squish},
                   {"yscale_squish", f.yscale_squish}});
  return out;
}

// A repaired number is not reported; only a bad file or a dropped step adds a problem, and
// `problems` may be null. With step 1 of three nameless, two frames return and the message says
// step 1, the index in the file.
std::vector<ghost_frame> ghost_from_json(const nlohmann::json& j, std::string_view file,
                                         std::vector<std::string>* problems) {
  std::vector<ghost_frame> frames;
  auto problem = [&](const std::string& why) {
    if (problems) problems->push_back(std::string(file) + ": " + why);
  };
  if (!j.is_array()) {
    problem("not a list of recorded steps");
    return frames;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& r = j[i];
    const auto spr = r.is_object() ? r.find("spr") : r.end();
    if (!r.is_object() || spr == r.end() || !spr->is_string() || spr->get<std::string>().empty()) {
      problem("step " + std::to_string(i) + " names no sprite; left out");
      continue;
    }
    ghost_frame f;
    f.x = ghost_number(r, "x", 0);
    f.y = ghost_number(r, "y", 0);
    f.spr = spr->get<std::string>();
    // Out-of-range values are pulled in: ind -2 becomes 0, and facing 0 becomes 1 while -0.5
    // becomes -1.
    f.ind = std::max(0.0, ghost_number(r, "ind", 0));
    f.facing = ghost_number(r, "facing", 1) < 0 ? -1 : 1;
    f.xscale_squish = ghost_number(r, "xscale_squish", 1);
    f.yscale_squish = ghost_number(r, "yscale_squish", 1);
    frames.push_back(std::move(f));
  }
  return frames;
}
