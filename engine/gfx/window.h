#pragma once
// The SDL window and its OpenGL 3.3 core context; shows the finished 1920x1080 frame letterboxed
// with crisp scaling. Under the offscreen video driver it is a plain hidden 1920x1080 window.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng {

struct DisplaySettings {
  int width = 1920, height = 1080;  // windowed size
  bool fullscreen = false;          // desktop fullscreen
  bool vsync = true;
  std::string title = "Rivold";
};

class Window {
 public:
  bool open(const DisplaySettings& s, std::string* error);
  void close();
  bool is_open() const { return window_ != nullptr; }
  bool headless() const { return headless_; }

  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void set_size(int w, int h);
  void centre();
  void set_vsync(bool on);
  bool vsync() const { return vsync_; }
  int width() const;
  int height() const;
  void drawable_size(int* w, int* h) const;
  bool focused() const { return focused_; }
  int display_width() const;
  int display_height() const;

  // Scales the frame held by framebuffer fbo (fw x fh, top row first) into the window and swaps.
  void present(unsigned fbo, int fw, int fh);

 private:
  static int on_event(void* self, SDL_Event* e);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false, fullscreen_ = false, vsync_ = true, focused_ = true;
};

// Where the frame lands in a window of the given size: the largest box of the frame's shape.
struct Letterbox {
  int x, y, w, h;
};
Letterbox letterbox(int window_w, int window_h, int frame_w, int frame_h);

}  // namespace eng
