/*
 * Prints a fatal error to stderr first, then blocks on an SDL box only when boxes are switched on
 * and the video driver is not a headless one.
 */
#include "engine/io/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace eng {
namespace {

bool g_boxes_enabled = true;

bool headless_driver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool display_available() {
  if (!g_boxes_enabled) return false;
  // Before video starts only the hint can name a driver; no hint (null) counts as a display.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return !headless_driver(SDL_GetCurrentVideoDriver());
  return !headless_driver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

}  // namespace

void set_message_boxes_enabled(bool enabled) { g_boxes_enabled = enabled; }

void show_fatal_message(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  if (display_available()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace eng
