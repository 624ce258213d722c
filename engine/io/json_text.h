#pragma once
// Every JSON the game reads from a file goes through here: the parse never throws, and nesting
// deeper than any file of ours needs is refused like a syntax error, so that code walking the
// value (copies, comparisons, loaders) cannot run out of stack.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

inline constexpr int json_depth_limit = 64;

// The parsed value, or a discarded one with the reason in `why` ("not valid JSON", ...).
nlohmann::json parse_json(std::string_view text, std::string* why = nullptr);

}  // namespace eng
