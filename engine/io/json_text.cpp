#include "engine/io/json_text.h"

namespace eng {

nlohmann::json parse_json(std::string_view text, std::string* why) {
  using json = nlohmann::json;
  bool too_deep = false;
  // The parser itself keeps its own stack; refusing to build the deep part keeps the value shallow.
  const json::parser_callback_t guard = [&too_deep](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= json_depth_limit)
      too_deep = true;
    return !too_deep;
  };
  json value = json::parse(text.begin(), text.end(), guard, false);
  if (!value.is_discarded() && !too_deep) return value;
  if (why) *why = too_deep ? "nested deeper than " + std::to_string(json_depth_limit) + " levels" : "not valid JSON";
  return json(json::value_t::discarded);
}

}  // namespace eng
