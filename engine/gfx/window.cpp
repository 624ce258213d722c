/*
 * Shows finished frames in an SDL window with an OpenGL 3.3 core context, scaled to fit with black
 * bars where the shapes differ. A non-null window_ is what marks the window as open, and open()
 * and close() set and clear it together with the context. For each frame, present() measures the
 * drawable, letterbox() picks the rectangle, and the frame is blitted there before the buffers
 * swap. Quit and focus events arrive through an SDL event watch registered for as long as the
 * window is open.
 */
#include "engine/gfx/window.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/runtime.h"
#include "engine/gfx/renderer.h"

namespace eng {

// Rounding can leave a bar on one side only: a 1920x1080 frame in a 1366x768 window gets s =
// 0.7111 and w = 1365, and the spare column halves to x = 0, so it falls on the right.
Letterbox letterbox(int ww, int wh, int fw, int fh) {
  if (ww <= 0 || wh <= 0 || fw <= 0 || fh <= 0) return {0, 0, std::max(ww, 0), std::max(wh, 0)};
  // Largest size of the frame's aspect that fits; whole multiples are not forced (1080p on 1440p).
  const double s = std::min(static_cast<double>(ww) / fw, static_cast<double>(wh) / fh);
  const int w = static_cast<int>(fw * s + 0.5), h = static_cast<int>(fh * s + 0.5);
  return {(ww - w) / 2, (wh - h) / 2, w, h};
}

bool Window::open(const DisplaySettings& s, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("video could not start: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Under SDL's offscreen driver the window is hidden and fixed at 1920x1080, whatever size or
  // fullscreen setting was asked for.
  headless_ = driver && std::strcmp(driver, "offscreen") == 0;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  int w = s.width, h = s.height;
  if (headless_) {
    flags |= SDL_WINDOW_HIDDEN;
    w = 1920;
    h = 1080;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    if (error) *error = std::string("the window could not be made: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  fullscreen_ = !headless_ && s.fullscreen;
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  set_vsync(s.vsync);
  // SDL keeps this pointer until close() removes the watch, so the object must stay at the same
  // address while open.
  SDL_AddEventWatch(&Window::on_event, this);
  return true;
}

void Window::close() {
  if (!window_) return;
  SDL_DelEventWatch(&Window::on_event, this);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  context_ = nullptr;
}

int Window::on_event(void* self, SDL_Event* e) {
  auto* w = static_cast<Window*>(self);
  if (e->type == SDL_QUIT) {
    // Closing the window ends the game through its game end events.
    Runtime::get().end_game();
  } else if (e->type == SDL_WINDOWEVENT) {
    if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) w->focused_ = false;
    if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) w->focused_ = true;
  }
  return 0;
}

void Window::set_fullscreen(bool on) {
  if (!window_ || headless_) return;
  // fullscreen_ changes only when SDL reports success, so a refused switch leaves it as it was.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::set_size(int w, int h) {
  if (window_ && !headless_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void Window::centre() {
  if (window_ && !headless_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::set_vsync(bool on) {
  vsync_ = on;
  if (!window_) return;
  // Adaptive vsync first where the driver has it, plain vsync otherwise.
  if (!on || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// Size in pixels, which on a high-DPI display can be larger than width() and height().
void Window::drawable_size(int* w, int* h) const {
  *w = *h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, w, h);
}

int Window::display_width() const {
  SDL_DisplayMode m;
  // SDL gives a negative index on failure; the first display is used then.
  const int d = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  return SDL_GetDesktopDisplayMode(d, &m) == 0 ? m.w : 1920;
}

int Window::display_height() const {
  SDL_DisplayMode m;
  const int d = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  return SDL_GetDesktopDisplayMode(d, &m) == 0 ? m.h : 1080;
}

void Window::present(unsigned fbo, int fw, int fh) {
  if (!window_) return;
  int dw, dh;
  drawable_size(&dw, &dh);
  const Letterbox box = letterbox(dw, dh, fw, fh);
  note_gl_state_changed();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  // A scissor left on would clip both the clear and the blit.
  glDisable(GL_SCISSOR_TEST);
  // The bars around a frame that does not fill the window; a frame that does covers every pixel.
  if (box.x > 0 || box.y > 0 || box.x + box.w < dw || box.y + box.h < dh) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // With a 1920x1080 frame in a 1920x1200 drawable, box.y is 60: the frame's top edge goes to GL
  // row 1140 and its bottom edge to row 60.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // The frame's first row is its top: the window's first row is its bottom, hence the flip.
  glBlitFramebuffer(0, 0, fw, fh, box.x, dh - box.y, box.x + box.w, dh - box.y - box.h, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

}  // namespace eng
