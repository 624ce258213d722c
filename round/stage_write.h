#pragma once
// A stage file written back out: what the editor saves, read again by the stage loader.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "round/stage_file.h"

// One element as the stage file stores it: its place, time and table entry, and each option the
// element carries (row options, flags that are on, a path, a landing id, a colour).
nlohmann::json stage_element_json(const stage_element& e);

// The whole file: song, name, boss fight, event kind ("wizard", "bossfight" or -4), paths, elements.
nlohmann::json stage_file_json(const std::string& bgm, const std::string& name, bool bossfight,
                               const std::string& stage_event, const nlohmann::json& paths,
                               const std::vector<stage_element>& elements);

// The file name a typed answer saves to: letters, digits, '-' and '_' only, ".json" added;
// empty when nothing usable is left.
std::string stage_save_name(const std::string& typed);
