/*
 * Owns the start and end of the graphics system and steers each frame through it. Drawing goes to
 * the top of a stack of targets, or to a base target when the stack is empty. A frame runs
 * begin_draw, end_draw, begin_gui, end_gui, present: the room goes to a view's surface and the GUI
 * to the screen surface, which is then shown. When the GUI has claimed the room's surface
 * beforehand, the room may be drawn straight onto the screen, and GUI drawing is held back until
 * begin_gui_frame.
 */
#include "engine/gfx/graphics.h"

#include <cstdio>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/particles.h"

namespace eng {

Graphics& gfx() {
  static Graphics g;
  return g;
}

// The window opens first because the GL work of the later steps needs its context, and the
// renderer must be up before surfaces are created and a target applied. A second call shuts the
// old state down first.
bool Graphics::init(GfxMode mode, const DisplaySettings& s, std::string* error) {
  if (ready_) shutdown();
  mode_ = mode;
  if (mode == GfxMode::Gl && !window_.open(s, error)) {
    // Back in null mode, has_gl() does not promise a context that was never made.
    mode_ = GfxMode::Null;
    return false;
  }
  const bool gl = mode_ == GfxMode::Gl;
  textures_.set_gl(gl);
  surfaces_.attach(&textures_, &renderer_);
  if (!renderer_.init(gl, error) || !shaders_.init(gl, &renderer_, error)) {
    window_.close();
    return false;
  }
  textures_.load_pages();
  screen_ = surfaces_.create(kGuiWidth, kGuiHeight, true);
  app_surface_ = surfaces_.create(kGuiWidth, kGuiHeight);
  base_ = {screen_, 0, 0, kGuiWidth, kGuiHeight, 0};
  stack_.clear();
  apply(base_);
  state_ = DrawState{};
  cameras_.reset();
  ready_ = true;
  return true;
}

// Waiting batches are flushed while the textures and surfaces they use still exist, and the window
// closes last because deleting GL objects needs its context.
void Graphics::shutdown() {
  if (!ready_) return;
  renderer_.flush();
  if (frame_fence_) glDeleteSync(static_cast<GLsync>(frame_fence_));
  frame_fence_ = nullptr;
  particles().clear();
  fonts_.clear();
  surfaces_.free_all();
  shaders_.shutdown();
  textures_.clear();
  renderer_.shutdown();
  window_.close();
  screen_ = app_surface_ = -1;
  drawn_room_ = claim_ = sink_ = -1;
  world_on_screen_ = gui_held_ = false;
  logged_.clear();
  ready_ = false;
}

bool Graphics::load_sprites(const std::string& path, std::string* error) {
  if (!AssetDB::get().load_sprites(path, error)) return false;
  // The cells are matched against the sprites now in the AssetDB, so this has to follow the sprite
  // load.
  load_frame_cells(path);
  textures_.load_pages();
  return true;
}

int Graphics::add_sprite_image(const std::string& name, const Image& strip, int frames, int xorig, int yorig) {
  // The strip must divide evenly: 64 pixels in 4 frames gives frames 16 wide at x 0, 16, 32 and
  // 48.
  if (strip.empty() || frames <= 0 || strip.w % frames != 0) {
    std::fprintf(stderr, "gfx: sprite %s: a %dx%d strip does not split into %d frames\n", name.c_str(), strip.w,
                 strip.h, frames);
    return kNone;
  }
  const TexId tex = textures_.add_image(strip);
  SpriteInfo info;
  info.name = name;
  info.w = strip.w / frames;
  info.h = strip.h;
  info.xorig = xorig;
  info.yorig = yorig;
  info.bbox_left = 0;
  info.bbox_top = 0;
  // The box's edges are inclusive, so a frame 16 wide ends at 15.
  info.bbox_right = info.w - 1;
  info.bbox_bottom = info.h - 1;
  for (int i = 0; i < frames; ++i) info.frames.push_back({tex, i * info.w, 0, info.w, info.h, 0, 0});
  return AssetDB::get().add_sprite(std::move(info));
}

// ---- targets

void Graphics::apply(const Target& t) {
  const Surface* s = surfaces_.get(t.surface);
  // A surface that no longer exists leaves the renderer on its previous target.
  if (!s) return;
  renderer_.set_target(s->fbo, s->w, s->h);
  renderer_.set_projection(Projection::view(t.x, t.y, t.w, t.h, t.angle));
}

// Also drops every pushed target, so a later pop_target returns false until something is pushed
// again.
void Graphics::set_base_target(int surface, double x, double y, double w, double h, double angle) {
  if (!surfaces_.exists(surface)) surface = screen_;
  base_ = {surface, x, y, w, h, angle};
  stack_.clear();
  apply(base_);
}

// Draws one unit per pixel over the whole surface. On false nothing was pushed, so the caller must
// not pop.
bool Graphics::push_target(int surface) {
  const Surface* s = surfaces_.get(surface);
  if (!s) return false;
  stack_.push_back({surface, 0, 0, static_cast<double>(s->w), static_cast<double>(s->h), 0});
  apply(stack_.back());
  return true;
}

bool Graphics::pop_target() {
  if (stack_.empty()) return false;
  stack_.pop_back();
  apply(stack_.empty() ? base_ : stack_.back());
  return true;
}

int Graphics::current_target() const { return stack_.empty() ? base_.surface : stack_.back().surface; }

void Graphics::visible_rect(double* x, double* y, double* w, double* h) const {
  // The view's angle is left out: for a turned view this is the rectangle before turning.
  const Target& t = stack_.empty() ? base_ : stack_.back();
  *x = t.x;
  *y = t.y;
  *w = t.w;
  *h = t.h;
}

// ---- the frame

void Graphics::begin_draw() {
  if (!ready_) return;
  renderer_.reset_draw_calls();
  View& v = cameras_.view(0);
  // A view whose surface is gone falls back to the application surface, so the lookup below has
  // something to find.
  const int surface = surfaces_.exists(v.surface) ? v.surface : app_surface_;
  const Surface* s = surfaces_.get(surface);
  Target t{surface, 0, 0, static_cast<double>(s->w), static_cast<double>(s->h), 0};
  // With cameras on, the view's rectangle is stretched over the surface; otherwise one unit is one
  // surface pixel.
  if (cameras_.enabled && v.visible) t = {surface, v.x, v.y, v.w, v.h, v.angle};
  const Runtime& r = Runtime::get();
  // The comparison must come before drawn_room_ is updated, or a room change would never be seen.
  textures_.begin_frame(r.room() != drawn_room_);
  drawn_room_ = r.room();
  int bg = 0;
  if (RoomTable::get().exists(r.room())) bg = RoomTable::get().def(r.room()).background_colour;
  begin_world_target(surface, t, bg);
}

void Graphics::draw_view_on_screen(int surface, bool keep) {
  claim_ = surface;
  claim_keep_ = keep;
}

void Graphics::begin_world_target(int surface, Target t, int bg) {
  surfaces_.end_on_screen();
  const int w = surfaces_.get(surface)->w, h = surfaces_.get(surface)->h;
  // The claim counts only if it names the very surface the room is about to use, and that is not
  // the screen itself. A negative spot, from a refused claim or from top_left, leads to ordinary
  // drawing into the surface.
  const int spot = claim_ == surface && surface != screen_ ? surfaces_.top_left(screen_, w, h) : -1;
  // A claim lasts for one frame, so it is dropped whether or not it was used.
  claim_ = -1;
  world_on_screen_ = spot >= 0;
  if (!world_on_screen_) {
    set_base_target(surface, t.x, t.y, t.w, t.h, t.angle);
    surfaces_.clear(surface, bg, 1);
    return;
  }
  // Where the GUI would paste the picture, on a screen it would have cleared black.
  surfaces_.clear(screen_, c_black, 1);
  // Black is already there from the full clear, so only another background needs the rectangle.
  // The mask compares the colour bits alone.
  if ((bg & 0xFFFFFF) != c_black) surfaces_.clear_rect(screen_, 0, 0, w, h, bg, 1);
  // Only the surface changes; the view rectangle stays, so the room is projected as it would have
  // been on its own surface.
  set_base_target(spot, t.x, t.y, t.w, t.h, t.angle);
  surfaces_.place_on_screen(surface, screen_, claim_keep_);
}

void Graphics::end_draw() { renderer_.flush(); }

void Graphics::begin_gui() {
  if (!ready_) return;
  gui_held_ = world_on_screen_;
  // The screen is cleared only when the room is not already on it.
  if (!gui_held_) {
    set_base_target(screen_, 0, 0, kGuiWidth, kGuiHeight);
    surfaces_.clear(screen_, 0, 1);
    return;
  }
  // What the GUI draws before its frame begins would lie under the frame's black: it goes to a
  // one-pixel sink instead of over the room.
  if (!surfaces_.exists(sink_)) sink_ = surfaces_.create(1, 1);
  // The sink is one pixel, but the drawing rectangle stays at GUI size, so visible_rect answers as
  // usual while GUI drawing is held.
  set_base_target(sink_, 0, 0, kGuiWidth, kGuiHeight);  // the room's batches go out first
  surfaces_.guard_picture();
}

bool Graphics::begin_gui_frame(int surface) {
  if (gui_held_) {
    gui_held_ = false;
    // base_ is set directly because set_base_target would empty the stack: a target pushed by the
    // GUI before its frame began stays current, and the screen is reached when it is popped.
    base_ = {screen_, 0, 0, kGuiWidth, kGuiHeight, 0};
    apply(stack_.empty() ? base_ : stack_.back());
  }
  return world_on_screen_ && surfaces_.on_screen() == surface;
}

void Graphics::end_gui() {
  // Still being held here means begin_gui_frame was not called, so the GUI's drawing on the base
  // target went to the sink.
  if (gui_held_) log_once("gui frame", "gfx: the room was drawn straight onto the screen, but no GUI began its frame");
  gui_held_ = false;
  renderer_.flush();
  stack_.clear();
}

void Graphics::present() {
  if (!ready_) return;
  renderer_.flush();
  // Nobody sees an offscreen window; skip the scaling and the swap, but hold the frames in flight
  // to the one before, as a swap would (else they pile up in the rasteriser, with their memory).
  if (has_gl() && window_.headless()) {
    if (frame_fence_) {
      // Waits for the previous frame's fence for at most one second (the timeout is in
      // nanoseconds). The flag flushes pending commands, so the fence can be reached at all.
      glClientWaitSync(static_cast<GLsync>(frame_fence_), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1000000000});
      glDeleteSync(static_cast<GLsync>(frame_fence_));
    }
    frame_fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Pushes this frame's commands and its fence to the driver, as no swap will do it.
    glFlush();
  }
  if (has_gl() && !window_.headless()) window_.present(surfaces_.get(screen_)->fbo, kGuiWidth, kGuiHeight);
}

Image Graphics::read_frame() { return surfaces_.read(screen_, 0, 0, kGuiWidth, kGuiHeight); }

bool Graphics::save_screenshot(const std::string& path) {
  if (!ready_) return false;
  Image img = read_frame();
  // Starts at byte 3, the first pixel's alpha, and steps one pixel at a time.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the screen has no transparency
  std::string err;
  if (!save_png(path, img, &err)) {
    std::fprintf(stderr, "gfx: %s\n", err.c_str());
    return false;
  }
  return true;
}

void Graphics::lose_surfaces() {
  stack_.clear();
  surfaces_.lose_all({screen_, app_surface_});
  sink_ = -1;  // its number may go to a surface the game makes
  base_ = {screen_, 0, 0, kGuiWidth, kGuiHeight, 0};
  apply(base_);
}

void Graphics::log_once(const std::string& key, const std::string& message) {
  // insert reports true only for a key not seen before. shutdown() empties the set, after which
  // messages can appear again.
  if (logged_.insert(key).second) std::fprintf(stderr, "%s\n", message.c_str());
}

// ---- display
void window_set_fullscreen(bool on) { gfx().window().set_fullscreen(on); }
bool window_get_fullscreen() { return gfx().window().fullscreen(); }
void window_set_size(int w, int h) { gfx().window().set_size(w, h); }
void window_center() { gfx().window().centre(); }
// Without an open window the size queries answer with the GUI size, 1920 by 1080, so layout code
// gets usable numbers in null mode.
int window_get_width() { return gfx().window().is_open() ? gfx().window().width() : kGuiWidth; }
int window_get_height() { return gfx().window().is_open() ? gfx().window().height() : kGuiHeight; }
int display_get_width() { return gfx().window().is_open() ? gfx().window().display_width() : kGuiWidth; }
int display_get_height() { return gfx().window().is_open() ? gfx().window().display_height() : kGuiHeight; }
void display_set_vsync(bool on) { gfx().window().set_vsync(on); }
// No window counts as focused.
bool window_has_focus() { return !gfx().window().is_open() || gfx().window().focused(); }
bool save_screenshot(const std::string& path) { return gfx().save_screenshot(path); }

}  // namespace eng
