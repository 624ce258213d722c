#pragma once
// Checks on names that come from outside (data files, the save area): nothing may reach
// outside the folder it is meant for.
#include <string_view>

namespace eng {

// A single file name: not empty, not "." or "..", no path separator, no control character.
bool is_plain_file_name(std::string_view name);

// One or more plain file names joined by '/': "stages/campaign/1.json".
bool is_safe_relative_path(std::string_view path);

}  // namespace eng
