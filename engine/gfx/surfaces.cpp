#include "engine/gfx/surfaces.h"

#include <algorithm>
#include <cstdio>

#include <epoxy/gl.h>

#include "engine/gfx/colour.h"

namespace eng {

namespace {
constexpr int kMaxSurfaceSide = 8192;
}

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
  auto slot = std::find_if(list_.begin(), list_.end(), [](const Surface& x) { return !x.alive; });
  int id;
  if (slot != list_.end()) {
    *slot = s;
    id = static_cast<int>(slot - list_.begin());
  } else {
    list_.push_back(s);
    id = static_cast<int>(list_.size() - 1);
  }
  clear(id, 0, 0);
  return id;
}

bool Surfaces::exists(int id) const { return get(id) != nullptr; }

const Surface* Surfaces::get(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= list_.size() || !list_[static_cast<size_t>(id)].alive) return nullptr;
  return &list_[static_cast<size_t>(id)];
}

void Surfaces::free(int id) {
  if (!exists(id)) return;
  renderer_->flush();
  Surface& s = list_[static_cast<size_t>(id)];
  if (s.fbo && textures_->gl()) {
    note_gl_state_changed();
    glDeleteFramebuffers(1, &s.fbo);
  }
  textures_->free(s.tex);
  s = Surface{};
}

void Surfaces::resize(int id, int w, int h) {
  if (!exists(id) || w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return;
  Surface& s = list_[static_cast<size_t>(id)];
  if (s.w == w && s.h == h) return;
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
  m.blank = (colour & 0xFFFFFF) == 0 && alpha <= 0;
  m.drawn_x0 = m.drawn_y0 = m.drawn_x1 = m.drawn_y1 = 0;
  const Surface* s = &m;
  if (!textures_->gl()) return;
  renderer_->clear_target(s->fbo, textures_->get(s->tex)->gl, s->w, s->h,
                          {colour_get_red(colour) / 255.f, colour_get_green(colour) / 255.f,
                           colour_get_blue(colour) / 255.f, static_cast<float>(alpha)});
}

Image Surfaces::read(int id, int x, int y, int w, int h) const {
  const Surface* s = get(id);
  if (!s) return Image();
  x = std::clamp(x, 0, s->w);
  y = std::clamp(y, 0, s->h);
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

void Surfaces::lose_all(const std::vector<int>& keep) {
  for (size_t i = 0; i < list_.size(); ++i)
    if (std::find(keep.begin(), keep.end(), static_cast<int>(i)) == keep.end()) free(static_cast<int>(i));
}

void Surfaces::free_all() {
  for (size_t i = 0; i < list_.size(); ++i) free(static_cast<int>(i));
  list_.clear();
}

}  // namespace eng
