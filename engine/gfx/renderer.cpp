#include "engine/gfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <epoxy/gl.h>

#include "engine/gfx/program.h"

namespace eng {

namespace {
constexpr size_t kBatchVertices = 4 * 16384;
constexpr size_t kBatchIndices = 6 * 16384;
// The streamed GL buffers hold several batches before they wrap.
constexpr size_t kStreamVertices = 4 * kBatchVertices;
constexpr size_t kStreamIndices = 4 * kBatchIndices;
uint64_t g_gl_epoch = 0;
Renderer* g_holder = nullptr;  // the renderer holding clears (the one started last)
}  // namespace

void note_gl_state_changed() {
  if (g_holder) g_holder->run_held_clears();
  ++g_gl_epoch;
}
uint64_t gl_state_epoch() { return g_gl_epoch; }

Projection Projection::view(double x, double y, double w, double h, double angle) {
  // Translate the view centre to the origin, turn, then scale so that the view spans -1..1.
  const double cx = x + w / 2, cy = y + h / 2;
  const double a = angle * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double sx = 2.0 / w, sy = 2.0 / h;
  Projection p;
  auto& m = p.m;
  m[0] = static_cast<float>(c * sx);
  m[1] = static_cast<float>(-s * sy);
  m[4] = static_cast<float>(s * sx);
  m[5] = static_cast<float>(c * sy);
  m[10] = 1;
  m[12] = static_cast<float>((-c * cx - s * cy) * sx);
  m[13] = static_cast<float>((s * cx - c * cy) * sy);
  m[15] = 1;
  return p;
}

bool Renderer::init(bool gl, std::string* error) {
  gl_ = gl;
  verts_.resize(kBatchVertices);
  indices_.resize(kBatchIndices);
  used_ = used_indices_ = 0;
  proj_ = Projection::view(0, 0, 1920, 1080);
  held_.clear();
  if (!gl_) return true;
  g_holder = this;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // part of the vertex array's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamIndices * sizeof(uint32_t)), nullptr,
               GL_STREAM_DRAW);
  stream_vert_ = stream_index_ = 0;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(Vertex), reinterpret_cast<void*>(20));
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const GLint f = i ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, f);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  forget_applied();
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "the renderer's buffers could not be made";
    return false;
  }
  return true;
}

void Renderer::shutdown() {
  if (g_holder == this) g_holder = nullptr;
  held_.clear();
  if (gl_) {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
    glDeleteSamplers(2, samplers_);
  }
  vao_ = vbo_ = ibo_ = white_ = 0;
  used_ = used_indices_ = stamped_ = 0;
  batch_pal_ = palette_dirty_ = false;
  pal_tag_ = 0;
  palette_tex_ = 0;
  forget_applied();
}

void Renderer::forget_applied() {
  applied_ = Applied{};
  sent_proj_.clear();
}

Vertex* Renderer::room_for(size_t verts, size_t indices, unsigned tex) {
  // Drawing before init (tests and tools that never start graphics) draws into the void.
  if (verts_.empty()) {
    verts_.resize(kBatchVertices);
    indices_.resize(kBatchIndices);
  }
  if (palette_dirty_) {
    palette_dirty_ = false;
    resolver_(resolver_user_);
  }
  if (tex != batch_tex_ || used_ + verts > kBatchVertices || used_indices_ + indices > kBatchIndices) {
    flush();
    batch_tex_ = tex;
  }
  Vertex* v = &verts_[used_];
  used_ += verts;
  return v;
}

Vertex* Renderer::reserve(int n, unsigned tex) {
  const size_t count = std::min(static_cast<size_t>(n), kBatchVertices);
  Vertex* v = room_for(count, count, tex);
  const uint32_t first = static_cast<uint32_t>(v - verts_.data());
  for (size_t i = 0; i < count; ++i) indices_[used_indices_++] = first + static_cast<uint32_t>(i);
  return v;
}

Vertex* Renderer::reserve_quad(unsigned tex) {
  Vertex* v = room_for(4, 6, tex);
  const uint32_t b = static_cast<uint32_t>(v - verts_.data());
  const uint32_t q[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
  std::copy(q, q + 6, &indices_[used_indices_]);
  used_indices_ += 6;
  return v;
}

void Renderer::bind_program(const Program* p) {
  const unsigned name = p ? p->gl() : 0;
  if (applied_.epoch != g_gl_epoch || applied_.program != name) {
    glUseProgram(name);
    applied_.program = name;
  }
}

void Renderer::stamp_palette() {
  for (size_t i = stamped_; i < used_; ++i) verts_[i].pal = pal_tag_;
  if (pal_tag_ && used_ > stamped_) batch_pal_ = true;
  stamped_ = used_;
}

void Renderer::set_palette_tag(uint32_t tag) {
  if (tag == pal_tag_) return;
  stamp_palette();
  pal_tag_ = tag;
}

const Program* Renderer::batch_program() const {
  if (program_) return program_;
  if (batch_pal_ && palette_program_) return palette_program_;
  return batch_white_ && plain_ ? plain_ : default_;
}

bool Renderer::batch_is_white() const {
  for (size_t i = 0; i < used_; ++i)
    if (verts_[i].rgba != 0xFFFFFFFFu) return false;
  return true;
}

void Renderer::apply_state() {
  Applied& a = applied_;
  const bool all = a.epoch != g_gl_epoch;
  if (all) {
    const uint64_t keep = g_gl_epoch;
    a = Applied{};
    a.epoch = keep;
    sent_proj_.clear();
  }
  const Program* p = batch_program();
  const unsigned prog = p ? p->gl() : 0;
  if (all || a.program != prog) {
    glUseProgram(prog);
    a.program = prog;
  }
  if (p && p->proj_location() >= 0) {
    auto sent = std::find_if(sent_proj_.begin(), sent_proj_.end(), [p](const SentProjection& s) { return s.program == p; });
    if (sent == sent_proj_.end() || sent->m != proj_.m) {
      glUniformMatrix4fv(p->proj_location(), 1, GL_FALSE, proj_.m.data());
      if (sent == sent_proj_.end())
        sent_proj_.push_back({p, proj_.m});
      else
        sent->m = proj_.m;
    }
  }
  if (batch_pal_ && (all || a.palette_tex != palette_tex_)) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kPaletteUnit));
    glBindTexture(GL_TEXTURE_2D, palette_tex_);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + a.active_stage));
    a.palette_tex = palette_tex_;
  }
  // Stage 0 last, so that it is the active unit between draws.
  for (int s = kMaxStages - 1; s >= 0; --s) {
    const auto i = static_cast<size_t>(s);
    const unsigned t = s == 0 ? (batch_tex_ ? batch_tex_ : white_) : stage_tex_[i];
    const bool f = s == 0 ? filter_ : stage_filter_[i];
    const unsigned smp = samplers_[f ? 1 : 0];
    if (all || a.tex[i] != t) {
      if (all || a.active_stage != s) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + s));
        a.active_stage = s;
      }
      glBindTexture(GL_TEXTURE_2D, t);
      a.tex[i] = t;
    }
    if (all || a.sampler[i] != smp) {
      glBindSampler(static_cast<GLuint>(s), smp);
      a.sampler[i] = smp;
    }
  }
  const int blend = blend_on_ ? static_cast<int>(blend_) : -1;
  if (all || a.blend != blend) {
    if (blend < 0) {
      glDisable(GL_BLEND);
    } else {
      if (all || a.blend < 0) glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      switch (blend_) {
        case BlendMode::Normal:
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        case BlendMode::Add: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Subtract: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR); break;
      }
    }
    a.blend = blend;
  }
  if (all || a.fbo != fbo_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    a.fbo = fbo_;
  }
  if (all || a.vw != target_w_ || a.vh != target_h_) {
    glViewport(0, 0, target_w_, target_h_);
    a.vw = target_w_;
    a.vh = target_h_;
  }
  if (all) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
}

void Renderer::clear_target(unsigned fbo, unsigned tex, int w, int h, const std::array<float, 4>& rgba) {
  if (!gl_) return;
  flush();
  for (HeldClear& c : held_)
    if (c.fbo == fbo) {
      c = {fbo, tex, w, h, rgba};
      return;
    }
  held_.push_back({fbo, tex, w, h, rgba});
}

void Renderer::run_clear(const HeldClear& c, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  applied_.fbo = c.fbo;
  const bool part = x0 > 0 || y0 > 0 || x1 < c.w || y1 < c.h;
  if (part) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
  }
  glClearColor(c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  if (part) glDisable(GL_SCISSOR_TEST);
}

void Renderer::run_held_clears() {
  // Moved out first: GL work below must not find them held again.
  std::vector<HeldClear> list;
  list.swap(held_);
  for (const HeldClear& c : list) run_clear(c, 0, 0, c.w, c.h);
}

// The target pixels of the batch's first quad when it is one upright rectangle.
bool Renderer::first_quad_rect(double* x0, double* y0, double* x1, double* y1) const {
  if (used_ < 4 || used_indices_ < 6) return false;
  const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
  if (!std::equal(quad, quad + 6, indices_.begin())) return false;
  double px[4], py[4];
  const auto& m = proj_.m;
  for (int k = 0; k < 4; ++k) {
    const Vertex& q = verts_[static_cast<size_t>(k)];
    px[k] = (m[0] * q.x + m[4] * q.y + m[12] + 1) * 0.5 * target_w_;
    py[k] = (m[1] * q.x + m[5] * q.y + m[13] + 1) * 0.5 * target_h_;
  }
  if (px[0] != px[3] || px[1] != px[2] || py[0] != py[1] || py[2] != py[3]) return false;
  *x0 = std::min(px[0], px[1]);
  *x1 = std::max(px[0], px[1]);
  *y0 = std::min(py[0], py[2]);
  *y1 = std::max(py[0], py[2]);
  return true;
}

// Runs the held clears this batch depends on: of the textures it samples, and of its target, less
// what its first quad overwrites (blending off, a program that writes every pixel it covers).
void Renderer::clears_before_batch() {
  for (size_t i = 0; i < held_.size();) {
    const HeldClear c = held_[i];
    bool sampled = c.tex == batch_tex_;
    for (int s = 1; s < kMaxStages; ++s) sampled = sampled || stage_tex_[static_cast<size_t>(s)] == c.tex;
    if (!sampled && c.fbo != fbo_) {
      ++i;
      continue;
    }
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    const Program* p = batch_program();
    double x0, y0, x1, y1;
    const bool builtin = p == default_ || p == plain_ || p == palette_program_;
    const bool cover = !sampled && !blend_on_ && builtin && c.w == target_w_ && c.h == target_h_ &&
                       first_quad_rect(&x0, &y0, &x1, &y1) && x0 <= 0 && y0 <= 0;
    if (!cover) {
      run_clear(c, 0, 0, c.w, c.h);
    } else if (x1 >= c.w && y1 >= c.h) {
      // all overwritten
    } else if (y1 >= c.h) {
      run_clear(c, static_cast<int>(std::floor(x1)), 0, c.w, c.h);  // the band right of the quad
    } else if (x1 >= c.w) {
      run_clear(c, 0, static_cast<int>(std::floor(y1)), c.w, c.h);  // the band past the quad's far edge
    } else {
      run_clear(c, 0, 0, c.w, c.h);
    }
  }
}

// Copies the batch into the streamed buffers without waiting for earlier draws that read them.
void Renderer::upload_batch() {
  if (stream_vert_ + used_ > kStreamVertices || stream_index_ + used_indices_ > kStreamIndices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamIndices * sizeof(uint32_t)), nullptr,
                 GL_STREAM_DRAW);
    stream_vert_ = stream_index_ = 0;
  }
  constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  const auto vbytes = static_cast<GLsizeiptr>(used_ * sizeof(Vertex));
  if (void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(stream_vert_ * sizeof(Vertex)), vbytes, kAccess)) {
    std::memcpy(dst, verts_.data(), static_cast<size_t>(vbytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  const auto ibytes = static_cast<GLsizeiptr>(used_indices_ * sizeof(uint32_t));
  if (void* dst = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(stream_index_ * sizeof(uint32_t)), ibytes,
                                   kAccess)) {
    std::memcpy(dst, indices_.data(), static_cast<size_t>(ibytes));
    glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  }
}

void Renderer::flush() {
  if (used_ == 0) return;
  stamp_palette();
  if (gl_) {
    batch_white_ = !program_ && !batch_pal_ && plain_ && batch_is_white();
    if (!held_.empty()) clears_before_batch();
    apply_state();
    upload_batch();
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(used_indices_), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(stream_index_ * sizeof(uint32_t)),
                             static_cast<GLint>(stream_vert_));
    stream_vert_ += used_;
    stream_index_ += used_indices_;
    ++draw_calls_;
  }
  used_ = used_indices_ = stamped_ = 0;
  batch_pal_ = batch_white_ = false;
}

void Renderer::set_filter(bool on) {
  if (on != filter_) flush();
  filter_ = on;
}

void Renderer::set_blend_mode(BlendMode b) {
  if (b != blend_) flush();
  blend_ = b;
}

void Renderer::set_blend_enabled(bool on) {
  if (on != blend_on_) flush();
  blend_on_ = on;
}

void Renderer::set_program(const Program* p) {
  if (p != program_) flush();
  program_ = p;
}

void Renderer::set_target(unsigned fbo, int w, int h) {
  if (fbo != fbo_ || w != target_w_ || h != target_h_) flush();
  fbo_ = fbo;
  target_w_ = w > 0 ? w : 1;
  target_h_ = h > 0 ? h : 1;
}

void Renderer::set_projection(const Projection& p) {
  if (p.m != proj_.m) flush();
  proj_ = p;
}

void Renderer::set_stage(int stage, unsigned tex) {
  if (stage <= 0 || stage >= kMaxStages) return;
  if (stage_tex_[static_cast<size_t>(stage)] != tex) flush();
  stage_tex_[static_cast<size_t>(stage)] = tex;
}

void Renderer::set_stage_filter(int stage, bool on) {
  if (stage <= 0 || stage >= kMaxStages) return;
  if (stage_filter_[static_cast<size_t>(stage)] != on) flush();
  stage_filter_[static_cast<size_t>(stage)] = on;
}

}  // namespace eng
