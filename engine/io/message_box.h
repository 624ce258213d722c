#pragma once
// Fatal errors: a blocking message box when a display exists, stderr always. Headless runs
// (offscreen or dummy video, or boxes switched off) never block.
#include <string>

namespace eng {

void show_fatal_message(const std::string& title, const std::string& text);

// The headless runner and tests switch boxes off; the game leaves them on.
void set_message_boxes_enabled(bool enabled);

}  // namespace eng
