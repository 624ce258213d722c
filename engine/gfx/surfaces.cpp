/*
 * Keeps render targets in a list of slots whose index is the surface id, each with a texture and a
 * framebuffer, and records which area was drawn into since a clear to transparent black. A part
 * shares the texture and framebuffer of its owner. A placed surface has its picture on a screen
 * surface instead: place_on_screen comes first, guard_picture once the picture is drawn, and then
 * take_picture or the renderer's watch copies it back. Without GL the records are still kept and
 * the GL calls are left out.
 */
#include "engine/gfx/surfaces.h"

#include <algorithm>
#include <cstdio>

#include <epoxy/gl.h>

#include "engine/gfx/colour.h"

namespace eng {

namespace {
constexpr int kMaxSurfaceSide = 8192;
}

// The texture must exist already, as it becomes the colour attachment. An incomplete framebuffer
// is reported but kept.
void Surfaces::make_fbo(Surface& s) {
  if (!textures_->gl()) return;
  note_gl_state_changed();
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_->get(s.tex)->gl, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    std::fprintf(stderr, "gfx: a %dx%d surface is not complete\n", s.w, s.h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int Surfaces::create(int w, int h, bool window_order) {
  if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
    std::fprintf(stderr, "gfx: surface size %dx%d refused\n", w, h);
    return -1;
  }
  if (!textures_) return -1;  // graphics never started (tests, tools): no surface, no crash
  Surface s;
  s.w = w;
  s.h = h;
  s.tex = textures_->add_target(w, h, window_order);
  s.alive = true;
  make_fbo(s);
  // The lowest dead slot is used again: with ids 0, 1 and 2 and 1 freed, the next surface is 1. An
  // id held after free may therefore name another surface later.
  auto slot = std::find_if(list_.begin(), list_.end(), [](const Surface& x) { return !x.alive; });
  int id;
  if (slot != list_.end()) {
    *slot = s;
    id = static_cast<int>(slot - list_.begin());
  } else {
    list_.push_back(s);
    id = static_cast<int>(list_.size() - 1);
  }
  // The slot must be filled by now, because clear looks the id up and sizes the cell record from
  // it.
  clear(id, 0, 0);
  return id;
}

bool Surfaces::exists(int id) const { return get(id) != nullptr; }

const Surface* Surfaces::get(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= list_.size() || !list_[static_cast<size_t>(id)].alive) return nullptr;
  return &list_[static_cast<size_t>(id)];
}

int Surfaces::top_left(int id, int w, int h) {
  const Surface* of = get(id);
  if (!of || w <= 0 || h <= 0 || w > of->w || h > of->h) return -1;
  if (w == of->w && h == of->h) return id;
  // There is one part at a time, so asking for a part of another surface frees the earlier one.
  if (part_of_ != id || !exists(part_)) {
    if (exists(part_)) free(part_);
    auto slot = std::find_if(list_.begin(), list_.end(), [](const Surface& x) { return !x.alive; });
    if (slot == list_.end()) slot = list_.insert(list_.end(), Surface{});
    part_ = static_cast<int>(slot - list_.begin());
    part_of_ = id;
    // The insert above may have moved the list, which leaves the old pointer dangling.
    of = get(id);
  }
  Surface& p = list_[static_cast<size_t>(part_)];
  // Copied on every call, so the part follows its owner's present texture and framebuffer. It is
  // never blank, since its drawn area is not tracked.
  p = *of;
  p.w = w;
  p.h = h;
  p.part = true;
  p.blank = false;
  return part_;
}

// A picture still only on the screen is dropped, not copied. The part goes before its owner, whose
// texture it uses, and queued draws are sent before anything is deleted.
void Surfaces::free(int id) {
  if (!exists(id)) return;
  if (id == placed_ || id == placed_screen_) end_on_screen();
  if (id == part_of_ && exists(part_)) free(part_);
  renderer_->flush();
  Surface& s = list_[static_cast<size_t>(id)];
  // Only the slot is given back; the texture and framebuffer belong to the owner.
  if (s.part) {
    s = Surface{};
    part_ = part_of_ = -1;
    return;
  }
  if (s.fbo && textures_->gl()) {
    note_gl_state_changed();
    glDeleteFramebuffers(1, &s.fbo);
  }
  textures_->free(s.tex);
  s = Surface{};
}

// A new size loses the contents, while the same size keeps them. A part is not resized here:
// top_left sets its size.
void Surfaces::resize(int id, int w, int h) {
  if (!exists(id) || w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return;
  Surface& s = list_[static_cast<size_t>(id)];
  if ((s.w == w && s.h == h) || s.part) return;
  if (id == placed_ || id == placed_screen_) end_on_screen();
  renderer_->flush();
  s.w = w;
  s.h = h;
  textures_->resize_target(s.tex, w, h);
  clear(id, 0, 0);
}

void Surfaces::note_drawn(int id, int x0, int y0, int x1, int y1) {
  if (!exists(id)) return;
  Surface& s = list_[static_cast<size_t>(id)];
  if (!s.blank) return;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, s.w), y1 = std::min(y1, s.h);
  if (x1 <= x0 || y1 <= y0) return;
  if (!s.touched.empty() && s.touched_cols > 0) {
    const int rows = static_cast<int>(s.touched.size()) / s.touched_cols;
    // The far edges are exclusive, hence the - 1: x from 30 to 64 touches cells 0 and 1, and x1 =
    // 65 would add cell 2.
    for (int r = y0 / kSurfaceCell; r <= (y1 - 1) / kSurfaceCell && r < rows; ++r)
      for (int c = x0 / kSurfaceCell; c <= (x1 - 1) / kSurfaceCell && c < s.touched_cols; ++c)
        s.touched[static_cast<size_t>(r) * static_cast<size_t>(s.touched_cols) + static_cast<size_t>(c)] = 1;
  }
  // The first draw replaces the empty rectangle; a union with its zeros would stretch the area to
  // the top-left corner.
  if (s.drawn_x1 <= s.drawn_x0 || s.drawn_y1 <= s.drawn_y0) {
    s.drawn_x0 = x0, s.drawn_y0 = y0, s.drawn_x1 = x1, s.drawn_y1 = y1;
    return;
  }
  s.drawn_x0 = std::min(s.drawn_x0, x0), s.drawn_y0 = std::min(s.drawn_y0, y0);
  s.drawn_x1 = std::max(s.drawn_x1, x1), s.drawn_y1 = std::max(s.drawn_y1, y1);
}

void Surfaces::clear(int id, int colour, double alpha) {
  if (!exists(id)) return;
  Surface& m = list_[static_cast<size_t>(id)];
  if (m.part) {  // a held clear would take the whole framebuffer
    clear_rect(part_of_, 0, 0, m.w, m.h, colour, alpha);
    return;
  }
  m.blank = (colour & 0xFFFFFF) == 0 && alpha <= 0;
  m.drawn_x0 = m.drawn_y0 = m.drawn_x1 = m.drawn_y1 = 0;
  // Rounded up so that a partial cell counts: a width of 100 gives (100 + 31) / 32 = 4 columns,
  // the last 4 pixels wide.
  m.touched_cols = m.blank ? (m.w + kSurfaceCell - 1) / kSurfaceCell : 0;
  m.touched.assign(m.blank ? static_cast<size_t>(m.touched_cols) * static_cast<size_t>((m.h + kSurfaceCell - 1) / kSurfaceCell) : 0, 0);
  const Surface* s = &m;
  if (!textures_->gl()) return;
  renderer_->clear_target(s->fbo, textures_->get(s->tex)->gl, s->w, s->h,
                          {colour_get_red(colour) / 255.f, colour_get_green(colour) / 255.f,
                           colour_get_blue(colour) / 255.f, static_cast<float>(alpha)});
}

void Surfaces::clear_rect(int id, int x0, int y0, int x1, int y1, int colour, double alpha) {
  const Surface* s = get(id);
  if (!s) return;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, s->w), y1 = std::min(y1, s->h);
  if (x1 <= x0 || y1 <= y0) return;
  // A clear of the whole surface goes through clear, which can make it blank again. A smaller one
  // ends blank, whatever its colour.
  if (x0 == 0 && y0 == 0 && x1 == s->w && y1 == s->h) {
    clear(id, colour, alpha);
    return;
  }
  list_[static_cast<size_t>(id)].blank = false;
  if (!textures_->gl()) return;
  note_gl_state_changed();
  glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
  glEnable(GL_SCISSOR_TEST);
  // The top row is stored first, so y0 needs no flip. The scissor keeps glClear inside the
  // rectangle and is switched off afterwards.
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glClearColor(colour_get_red(colour) / 255.f, colour_get_green(colour) / 255.f, colour_get_blue(colour) / 255.f,
               static_cast<float>(alpha));
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void Surfaces::place_on_screen(int id, int screen, bool keep) {
  end_on_screen();
  const Surface* s = get(id);
  const Surface* scr = get(screen);
  if (!s || !scr || id == screen) return;
  placed_ = id;
  placed_screen_ = screen;
  // The record of drawn areas no longer describes the picture, so pastes must not leave anything
  // out because of it.
  list_[static_cast<size_t>(id)].blank = false;
  picture_pending_ = keep;
}

// Called after the picture is drawn, as its own drawing over the watched area would otherwise set
// off the copy.
void Surfaces::guard_picture() {
  const Surface* s = get(placed_);
  const Surface* scr = get(placed_screen_);
  if (picture_pending_ && s && scr && textures_->gl())
    renderer_->watch_target(scr->fbo, 0, 0, s->w, s->h, &Surfaces::picture_overdrawn, this);
}

// Ends the placement without copying; a picture not yet taken back is given up.
void Surfaces::end_on_screen() {
  if (picture_pending_) renderer_->unwatch_target();
  placed_ = placed_screen_ = -1;
  picture_pending_ = false;
}

void Surfaces::picture_overdrawn(void* self) { static_cast<Surfaces*>(self)->copy_picture(); }

// GL work only: called from inside the renderer's sending too.
void Surfaces::copy_picture() {
  if (!picture_pending_) return;
  // Cleared before the work, so a call that comes back here meanwhile returns at once.
  picture_pending_ = false;
  const Surface* s = get(placed_);
  const Surface* scr = get(placed_screen_);
  if (!s || !scr || !textures_->gl()) return;
  renderer_->run_held_clears();  // a clear held for the surface would land on the copy
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scr->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s->fbo);
  glBlitFramebuffer(0, 0, s->w, s->h, 0, 0, s->w, s->h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Surfaces::take_picture(int id) {
  if (!picture_pending_ || id != placed_) return;
  renderer_->flush();  // what is queued goes first: it may draw over the picture (the copy is then made)
  if (!picture_pending_) return;
  renderer_->unwatch_target();
  copy_picture();
  // copy_picture changes the framebuffer bindings without reporting it, so that is done here.
  note_gl_bindings_changed();
}

Image Surfaces::read(int id, int x, int y, int w, int h) {
  take_picture(id);
  const Surface* s = get(id);
  if (!s) return Image();
  x = std::clamp(x, 0, s->w);
  y = std::clamp(y, 0, s->h);
  // The size is cut to what is left: on a surface 100 wide, x = 90 and w = 20 read 10 columns.
  w = std::clamp(w, 0, s->w - x);
  h = std::clamp(h, 0, s->h - y);
  Image img(w, h, 0);
  if (!textures_->gl() || img.empty()) return img;
  renderer_->flush();
  note_gl_state_changed();
  glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Surfaces keep their top row first, so rows come back in picture order.
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  return img;
}

// Freed slots stay in the list, so the kept ids do not shift.
void Surfaces::lose_all(const std::vector<int>& keep) {
  for (size_t i = 0; i < list_.size(); ++i)
    if (std::find(keep.begin(), keep.end(), static_cast<int>(i)) == keep.end()) free(static_cast<int>(i));
}

void Surfaces::free_all() {
  for (size_t i = 0; i < list_.size(); ++i) free(static_cast<int>(i));
  list_.clear();
}

}  // namespace eng
