#pragma once
// Reading and writing an instance's fields by name: the built-in ones and those its kind exposes.
// Room files set them; traces and tests read them.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class Instance;

// False with a reason when the field is unknown or the value has the wrong type.
bool set_field(Instance& inst, std::string_view name, const nlohmann::json& value, std::string* error);
// Null when unknown.
nlohmann::json get_field(const Instance& inst, std::string_view name);
// The fields the kind exposes (not the built-ins), name -> value.
nlohmann::json exposed_fields(const Instance& inst);

}  // namespace eng
