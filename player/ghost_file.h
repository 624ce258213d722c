#pragma once
// Recorded poses of a player, one per step: what the debug recorder writes and the tutorial's
// demonstrator plays back. A ghost file is a JSON array of these records, keys by name.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct ghost_frame {
  double x = 0, y = 0;
  std::string spr;  // the sprite's name ("spr_rivold_walk")
  double ind = 0;   // its frame, fractions kept
  int facing = 1;
  double xscale_squish = 1, yscale_squish = 1;
};

// A finite number under `key` of a record, else `fallback`: ghost readers take a damaged value
// for its default rather than refusing the whole record.
double ghost_number(const nlohmann::json& record, const char* key, double fallback);

nlohmann::json ghost_to_json(const std::vector<ghost_frame>& frames);

// The usable records of a parsed ghost file, in order. A file that is not an array reads as no
// frames; a record that is not an object or names no sprite is left out. Each problem is added
// to `problems` (one line each, naming `file` and the record's index).
std::vector<ghost_frame> ghost_from_json(const nlohmann::json& j, std::string_view file,
                                         std::vector<std::string>* problems);
