#include "engine/gfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <epoxy/gl.h>

#include "engine/gfx/program.h"
#include "engine/gfx/renderer_clip.h"

namespace eng {

namespace {
// The most a queue holds before it goes to GL; its arrays start small and grow to what a frame
// queues (a round's frame: a few thousand vertices).
constexpr size_t kBatchVertices = 4 * 16384;
constexpr size_t kBatchIndices = 6 * 16384;
constexpr size_t kFirstVertices = 4 * 1024;
constexpr size_t kFirstIndices = 6 * 1024;
// The streamed GL buffers start at a few frames' worth and grow when one queue needs more.
constexpr size_t kFirstStreamVertices = 4 * kFirstVertices;
constexpr size_t kFirstStreamIndices = 4 * kFirstIndices;
uint64_t g_gl_epoch = 0;
Renderer* g_holder = nullptr;  // the renderer holding clears (the one started last)
}  // namespace

void note_gl_state_changed() {
  if (g_holder) g_holder->flush();
  note_gl_bindings_changed();
}
void note_gl_bindings_changed() {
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
  verts_.assign(kFirstVertices, Vertex{});
  indices_.assign(kFirstIndices, 0);
  used_ = used_indices_ = 0;
  proj_ = Projection::view(0, 0, 1920, 1080);
  held_.clear();
  if (!gl_) return true;
  g_holder = this;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  stream_verts_cap_ = kFirstStreamVertices;
  stream_indices_cap_ = kFirstStreamIndices;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_verts_cap_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // part of the vertex array's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_indices_cap_ * sizeof(uint32_t)), nullptr,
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
  open_ = false;
  draws_.clear();
  batches_.clear();
  palette_dirty_ = false;
  pal_tag_ = 0;
  palette_tex_ = 0;
  clip_on_ = false;
  forget_applied();
}

void Renderer::forget_applied() {
  applied_ = Applied{};
  sent_proj_.clear();
}

Vertex* Renderer::room_for(size_t verts, size_t indices, unsigned tex) {
  // Drawing before init (tests and tools that never start graphics) draws into the void.
  if (verts_.empty()) {
    verts_.assign(kFirstVertices, Vertex{});
    indices_.assign(kFirstIndices, 0);
  }
  place_open();  // before the resolver changes state
  if (palette_dirty_) {
    palette_dirty_ = false;
    resolver_(resolver_user_);
  }
  place_open();
  if (used_ + verts > kBatchVertices || used_indices_ + indices > kBatchIndices) send_list(kFull);
  // Grown by doubling: nothing points into the arrays between draws.
  while (used_ + verts > verts_.size()) verts_.resize(std::min(kBatchVertices, verts_.size() * 2));
  while (used_indices_ + indices > indices_.size()) indices_.resize(std::min(kBatchIndices, indices_.size() * 2));
  open_ = true;
  open_key_ = current_key(tex);
  open_v0_ = used_;
  open_i0_ = used_indices_;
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
  stamped_ = used_;
}

void Renderer::set_palette_tag(uint32_t tag) {
  if (tag == pal_tag_) return;
  place_open();
  stamp_palette();
  pal_tag_ = tag;
}

const Program* Renderer::batch_program(const Batch& b) const {
  if (b.key.program) return b.key.program;
  if (b.pal && palette_program_) return palette_program_;
  return b.all_plain && plain_ ? plain_ : default_;
}

Renderer::Key Renderer::current_key(unsigned tex) const {
  Key k;
  k.tex = tex;
  k.program = program_;
  if (program_) {  // the built-in programs sample no extra stage: one left set splits nothing
    k.stage = stage_tex_;
    k.stage_filter = stage_filter_;
  }
  k.filter = filter_;
  k.blend = blend_on_ ? static_cast<int>(blend_) : -1;
  return k;
}

void Renderer::PixelRect::add(const PixelRect& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
  for (size_t i = 0; i < cells.size(); ++i) cells[i] |= o.cells[i];
}

namespace {
constexpr double kHair = 1.0 / 64;  // beyond any rounding between these bounds and the rasteriser's
constexpr double kFar = 1e8;
}  // namespace

// The pixel centres within a hair of the vertices' bounds: a triangle covers no centre outside
// them, whatever the rasteriser's rounding.
Renderer::PixelRect Renderer::rect_of(size_t v0, size_t v1) const {
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  const auto& m = proj_.m;
  for (size_t i = v0; i < v1; ++i) {
    const Vertex& q = verts_[i];
    const double px = (m[0] * q.x + m[4] * q.y + m[12] + 1) * 0.5 * target_w_;
    const double py = (m[1] * q.x + m[5] * q.y + m[13] + 1) * 0.5 * target_h_;
    lx = std::min(lx, px);
    hx = std::max(hx, px);
    ly = std::min(ly, py);
    hy = std::max(hy, py);
  }
  PixelRect r;
  if (v1 <= v0) return r;
  if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy)) {
    r = {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2, {}};  // unknown: meets all
    r.cells.fill(~0ull);
    return r;
  }
  auto lo = [](double v) { return static_cast<int>(std::ceil(std::max(-kFar, std::min(kFar, v - kHair - 0.5)))); };
  auto hi = [](double v) { return static_cast<int>(std::floor(std::max(-kFar, std::min(kFar, v + kHair - 0.5)))); };
  r.x0 = std::max(lo(lx), -1);
  r.y0 = std::max(lo(ly), -1);
  r.x1 = std::min(hi(hx), target_w_);
  r.y1 = std::min(hi(hy), target_h_);
  if (r.empty()) return r;
  // Grid cells: kGrid columns and rows over the target, clamped at its edges.
  constexpr int n = PixelRect::kGrid, per_word = 64 / n;
  auto cell = [](int v, int size) { return std::clamp(static_cast<int>(static_cast<int64_t>(v) * n / size), 0, n - 1); };
  const int c0 = cell(r.x0, target_w_), c1 = cell(r.x1, target_w_);
  const int r0 = cell(r.y0, target_h_), r1 = cell(r.y1, target_h_);
  const uint64_t row = ((uint64_t{2} << c1) - 1) & ~((uint64_t{1} << c0) - 1);
  for (int y = r0; y <= r1; ++y) r.cells[static_cast<size_t>(y / per_word)] |= row << ((y % per_word) * n);
  return r;
}

namespace {
// Pixels that need only the plain program a batch may shade with the default one, for fewer draw
// calls (the default program costs about 15 % more a pixel on llvmpipe; a backdrop's picture and its
// tinted haze, cell by cell on one page, are then a few batches rather than two a layer). A
// megapixel lets the night factory's scaled skylines and their hazes share a batch: about 2 % more
// CPU a frame there, for four draw calls.
constexpr double kShadeSparePixels = 1024 * 1024;
// Pixels without a palette a batch may shade with the palette program: it costs more than twice the
// plain program a pixel, palette or not (bench/gfx BM_TileFieldProgram), so tiles and backdrops keep
// out of the players' batches.
constexpr double kPaletteSparePixels = 64 * 128;
constexpr size_t kJoinSearch = 48;  // batches looked back through
// RENDER_BATCH_LOOKBACK=N (a debug knob): look back through N batches; 1 joins only the last one.
size_t join_search() {
  static const size_t n = [] {
    const char* e = std::getenv("RENDER_BATCH_LOOKBACK");
    const long v = e ? std::strtol(e, nullptr, 10) : 0;
    return v > 0 ? static_cast<size_t>(v) : kJoinSearch;
  }();
  return n;
}
int blend_group(int blend) { return blend < 0 ? 0 : blend; }  // off and normal blending: one group
}  // namespace

Renderer::Shade Renderer::shade_of(bool plain, bool pal) const {
  if (pal) return palette_program_ ? kShadePalette : kShadeDefault;
  return plain && plain_ ? kShadePlain : kShadeDefault;
}

// A draw joins a batch of its key unless that would shade many pixels with a costlier program than
// they need: the palette program, or the default one instead of the plain one.
bool Renderer::can_join(const Batch& b, Shade shade, double area) const {
  if (b.key.program) return true;
  const double unpal = b.area[kShadePlain] + b.area[kShadeDefault];
  if (shade == kShadePalette && b.area[kShadePalette] == 0 && unpal > kPaletteSparePixels) return false;
  if (shade != kShadePalette && b.area[kShadePalette] > 0 && unpal + area > kPaletteSparePixels) return false;
  if (!plain_) return true;
  const bool all_plain = b.area[kShadeDefault] == 0 && b.area[kShadePalette] == 0;
  if (shade == kShadePlain && !all_plain) return b.area[kShadePlain] + area <= kShadeSparePixels;
  if (shade != kShadePlain && all_plain) return b.area[kShadePlain] <= kShadeSparePixels;
  return true;
}

namespace {
// Draws of a batch whose bounds are compared one by one when its cells meet a draw's: beyond, the
// cells decide.
constexpr int kExactDraws = 256;
}  // namespace

// Some draw of b may cover a pixel of r. The grid's cells are coarse (a 44-pixel square at
// 1408x1080): draws side by side, as a backdrop's strips are, share cells without sharing a pixel.
bool Renderer::covers_any(const Batch& b, const PixelRect& r) const {
  if (!b.rect.meets(r)) return false;
  int n = 0;
  for (int d = b.first; d >= 0; d = draws_[static_cast<size_t>(d)].next) {
    if (++n > kExactDraws) return true;
    const Draw& w = draws_[static_cast<size_t>(d)];
    if (w.x0 <= r.x1 && r.x0 <= w.x1 && w.y0 <= r.y1 && r.y0 <= w.y1 && w.x0 <= w.x1 && w.y0 <= w.y1) return true;
  }
  return false;
}

// The open draw cut to the clip rectangle: left out when nothing of it is inside, given the clip
// program when it cannot be cut exactly.
void Renderer::cut_open() {
  const bool quad = used_ - open_v0_ == 4 && used_indices_ - open_i0_ == 6 && indices_[open_i0_] == open_v0_;
  const QuadCut cut = quad && clip_clear_of_centres() ? cut_quad(&verts_[open_v0_], clip_) : QuadCut::Cannot;
  if (cut == QuadCut::Outside) {
    used_ = open_v0_;
    used_indices_ = open_i0_;
  } else if (cut == QuadCut::Cannot) {
    open_key_.program = clip_exact_;
  }
}

// Whether the clip rectangle's edges lie clear of the target's pixel centres. A centre on an edge is
// kept or discarded by the clip program as its interpolated position rounds; elsewhere a cut draw
// covers exactly the pixels the program keeps.
bool Renderer::clip_clear_of_centres() const {
  const auto& m = proj_.m;
  if (m[1] != 0 || m[4] != 0) return false;  // a turned view
  auto clear = [](double p) {
    const double f = p - std::floor(p);
    return std::abs(f - 0.5) > 1.0 / 64;
  };
  for (int i = 0; i < 2; ++i) {
    const double x = clip_[static_cast<size_t>(2 * i)], y = clip_[static_cast<size_t>(2 * i + 1)];
    if (!clear((m[0] * x + m[12] + 1) * 0.5 * target_w_) || !clear((m[5] * y + m[13] + 1) * 0.5 * target_h_))
      return false;
  }
  return true;
}

void Renderer::set_clip_rect(const std::array<float, 4>& bounds, const Program* exact) {
  place_open();
  clip_on_ = true;
  clip_ = bounds;
  clip_exact_ = exact;
}

void Renderer::clear_clip_rect() {
  place_open();
  clip_on_ = false;
}

void Renderer::place_open() {
  if (!open_) return;
  open_ = false;
  if (clip_on_ && !open_key_.program) cut_open();
  const auto i0 = static_cast<uint32_t>(open_i0_);
  const auto in = static_cast<uint32_t>(used_indices_ - open_i0_);
  if (in == 0) return;
  ++tally_.draws;
  const PixelRect rect = rect_of(open_v0_, used_);
  bool white = true;
  for (size_t i = open_v0_; i < used_ && white; ++i) white = verts_[i].rgba == 0xFFFFFFFFu;
  const bool pal = pal_tag_ != 0 && !open_key_.program;
  const bool plain = white && !pal && !open_key_.program;
  const Shade shade = shade_of(plain, pal);
  const double area = rect.area();
  const int group = blend_group(open_key_.blend);
  int join = -1;
  bool blocked_same = false;
  const size_t look = join_search();
  const size_t stop = batches_.size() > look ? batches_.size() - look : 0;
  for (size_t k = batches_.size(); k-- > stop;) {
    const Batch& b = batches_[k];
    if (b.key == open_key_) {
      if (can_join(b, shade, area)) {
        join = static_cast<int>(k);
        break;
      }
      blocked_same = true;
    }
    if (blend_group(b.key.blend) != group || covers_any(b, rect)) {
      if (b.key == open_key_) blocked_same = true;
      break;
    }
  }
  const int d = static_cast<int>(draws_.size());
  draws_.push_back({i0, in, -1, rect.x0, rect.y0, rect.x1, rect.y1});
  if (join >= 0) {
    Batch& b = batches_[static_cast<size_t>(join)];
    draws_[static_cast<size_t>(b.last)].next = d;
    b.last = d;
    ++tally_.joined;
  } else {
    if (!batches_.empty()) {
      const Key& was = batches_.back().key;
      Break why = kOverlap;
      if (was.tex != open_key_.tex) why = kPage;
      else if (was.filter != open_key_.filter) why = kFilter;
      else if (was.blend != open_key_.blend) why = kBlend;
      else if (was.program != open_key_.program) why = kProgram;
      else if (!(was == open_key_)) why = kStage;
      else if (blocked_same) why = kShade;
      ++tally_.breaks[static_cast<size_t>(why)];
    }
    batches_.push_back({open_key_, {}, d, d});
    join = static_cast<int>(batches_.size() - 1);
  }
  Batch& b = batches_[static_cast<size_t>(join)];
  b.rect.add(rect);
  b.indices += in;
  b.area[static_cast<size_t>(shade)] += std::max(area, 1.0);
  b.all_plain = b.all_plain && plain;
  b.pal = b.pal || pal;
}

// The held clears a batch depends on: of the textures it samples, and of its target, less what the
// list's first quad overwrites (blending off, a program that writes every pixel it covers).
void Renderer::clears_before_batch(const Batch& b) {
  const bool first = &b == &batches_.front();
  for (size_t i = 0; i < held_.size();) {
    const HeldClear c = held_[i];
    bool sampled = c.tex == b.key.tex;
    for (int s = 1; s < kMaxStages; ++s) sampled = sampled || b.key.stage[static_cast<size_t>(s)] == c.tex;
    if (!sampled && c.fbo != fbo_) {
      ++i;
      continue;
    }
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    const Program* p = batch_program(b);
    double x0, y0, x1, y1;
    const bool builtin = p == default_ || p == plain_ || p == palette_program_;
    const bool cover = first && !sampled && b.key.blend < 0 && builtin && c.w == target_w_ && c.h == target_h_ &&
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

void Renderer::apply_state(const Batch& b) {
  Applied& a = applied_;
  const bool all = a.epoch != g_gl_epoch;
  if (all) {
    const uint64_t keep = g_gl_epoch;
    a = Applied{};
    a.epoch = keep;
    sent_proj_.clear();
  }
  const Program* p = batch_program(b);
  const unsigned prog = p ? p->gl() : 0;
  if (all || a.program != prog) {
    glUseProgram(prog);
    a.program = prog;
    ++tally_.program_switches;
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
  if (b.pal && (all || a.palette_tex != palette_tex_)) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kPaletteUnit));
    glBindTexture(GL_TEXTURE_2D, palette_tex_);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + a.active_stage));
    a.palette_tex = palette_tex_;
  }
  // Stage 0 last, so that it is the active unit between draws.
  for (int s = kMaxStages - 1; s >= 0; --s) {
    const auto i = static_cast<size_t>(s);
    const unsigned t = s == 0 ? (b.key.tex ? b.key.tex : white_) : b.key.stage[i];
    const bool f = s == 0 ? b.key.filter : b.key.stage_filter[i];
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
  const int blend = b.key.blend;
  if (all || a.blend != blend) {
    if (blend < 0) {
      glDisable(GL_BLEND);
    } else {
      if (all || a.blend < 0) glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      switch (static_cast<BlendMode>(blend)) {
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

void Renderer::watch_target(unsigned fbo, int x0, int y0, int x1, int y1, void (*fn)(void*), void* user) {
  watch_fbo_ = fbo;
  watch_rect_ = {x0, y0, x1 - 1, y1 - 1, {}};
  watch_rect_.cells.fill(~0ull);  // every cell: the bounds alone decide
  watch_fn_ = fn;
  watch_user_ = user;
}

void Renderer::run_watch() {
  void (*fn)(void*) = watch_fn_;
  watch_fn_ = nullptr;
  fn(watch_user_);
  forget_applied();
}

void Renderer::clear_target(unsigned fbo, unsigned tex, int w, int h, const std::array<float, 4>& rgba) {
  if (!gl_) return;
  flush();
  if (watch_fn_ && fbo == watch_fbo_) run_watch();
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

// The target pixels of the list's first quad when it is one upright rectangle.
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

// Copies the list into the streamed buffers, each batch's indices together, without waiting for
// earlier draws that read them. index_offsets: where each batch's indices start.
void Renderer::upload_list(uint32_t* index_offsets) {
  if (stream_vert_ + used_ > stream_verts_cap_ || stream_index_ + used_indices_ > stream_indices_cap_) {
    // Orphaned (the rasteriser keeps the old storage while it reads it) and begun again, twice the
    // size when this queue alone would not fit.
    while (used_ > stream_verts_cap_ || used_indices_ > stream_indices_cap_) {
      stream_verts_cap_ *= 2;
      stream_indices_cap_ *= 2;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_verts_cap_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_indices_cap_ * sizeof(uint32_t)), nullptr,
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
  void* dst = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(stream_index_ * sizeof(uint32_t)), ibytes,
                               kAccess);
  auto* out = static_cast<uint32_t*>(dst);
  uint32_t at = 0;
  for (size_t k = 0; k < batches_.size(); ++k) {
    index_offsets[k] = at;
    for (int d = batches_[k].first; d >= 0; d = draws_[static_cast<size_t>(d)].next) {
      const Draw& w = draws_[static_cast<size_t>(d)];
      if (out) std::memcpy(out + at, &indices_[w.i0], w.in * sizeof(uint32_t));
      at += w.in;
    }
  }
  if (dst) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
}

void Renderer::send_list(Break why) {
  place_open();
  if (batches_.empty()) {
    used_ = used_indices_ = stamped_ = 0;
    draws_.clear();
    return;
  }
  ++tally_.breaks[static_cast<size_t>(why)];
  stamp_palette();
  if (gl_) {
    std::vector<uint32_t>& offsets = index_offsets_;
    offsets.resize(batches_.size());
    upload_list(offsets.data());
    for (size_t k = 0; k < batches_.size(); ++k) {
      const Batch& b = batches_[k];
      if (tally_out_ == 2) {
        int n = 0;
        for (int d = b.first; d >= 0; d = draws_[static_cast<size_t>(d)].next) ++n;
        std::fprintf(stderr,
                     "batch fbo=%u tex=%u filter=%d blend=%d prog=%s draws=%d rect=%d,%d..%d,%d px=%.0f/%.0f/%.0f why=%s\n",
                     fbo_, b.key.tex, b.key.filter, b.key.blend,
                     b.key.program ? "custom" : (b.pal ? "palette" : (b.all_plain ? "plain" : "default")), n,
                     b.rect.x0, b.rect.y0, b.rect.x1, b.rect.y1, b.area[0], b.area[1], b.area[2], k + 1 == batches_.size() ? break_name(why) : "");
      }
      if (watch_fn_ && fbo_ == watch_fbo_ && b.rect.meets(watch_rect_)) run_watch();
      if (!held_.empty()) clears_before_batch(b);
      apply_state(b);
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(b.indices), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>((stream_index_ + offsets[k]) * sizeof(uint32_t)),
                               static_cast<GLint>(stream_vert_));
      ++draw_calls_;
    }
    stream_vert_ += used_;
    stream_index_ += used_indices_;
  }
  used_ = used_indices_ = stamped_ = 0;
  draws_.clear();
  batches_.clear();
}

void Renderer::flush() { send_list(kFlush); }

bool Renderer::queued_with(const Program* p) const {
  if (open_ && open_key_.program == p) return true;
  return std::any_of(batches_.begin(), batches_.end(), [p](const Batch& b) { return b.key.program == p; });
}

const char* Renderer::break_name(int b) {
  static const char* const names[kBreaks] = {"page",   "filter", "blend", "program", "stage", "shade",
                                             "overlap", "target", "view",  "full",    "flush"};
  return b >= 0 && b < kBreaks ? names[b] : "?";
}

void Renderer::reset_draw_calls() {
  if (tally_out_ < 0) {
    const char* e = std::getenv("RENDER_BATCH_TALLY");
    tally_out_ = e && *e && std::strcmp(e, "0") != 0 ? (std::strcmp(e, "2") == 0 ? 2 : 1) : 0;
  }
  if (tally_out_ > 0 && tally_.draws > 0) {
    std::string line = "batch-tally frame=" + std::to_string(tally_frame_) + " calls=" + std::to_string(draw_calls_) +
                       " draws=" + std::to_string(tally_.draws) + " joined=" + std::to_string(tally_.joined) +
                       " programs=" + std::to_string(tally_.program_switches);
    for (int b = 0; b < kBreaks; ++b) line += std::string(" ") + break_name(b) + "=" + std::to_string(tally_.breaks[static_cast<size_t>(b)]);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  ++tally_frame_;
  tally_ = Tally{};
  draw_calls_ = 0;
}

void Renderer::set_filter(bool on) {
  place_open();
  filter_ = on;
}

void Renderer::set_blend_mode(BlendMode b) {
  place_open();
  blend_ = b;
}

void Renderer::set_blend_enabled(bool on) {
  place_open();
  blend_on_ = on;
}

void Renderer::set_program(const Program* p) {
  place_open();
  program_ = p;
}

void Renderer::set_target(unsigned fbo, int w, int h) {
  w = w > 0 ? w : 1;
  h = h > 0 ? h : 1;
  if (fbo != fbo_ || w != target_w_ || h != target_h_) send_list(kTarget);
  fbo_ = fbo;
  target_w_ = w;
  target_h_ = h;
}

void Renderer::set_projection(const Projection& p) {
  if (p.m != proj_.m) send_list(kView);
  proj_ = p;
}

void Renderer::set_stage(int stage, unsigned tex) {
  if (stage <= 0 || stage >= kMaxStages) return;
  place_open();
  stage_tex_[static_cast<size_t>(stage)] = tex;
}

void Renderer::set_stage_filter(int stage, bool on) {
  if (stage <= 0 || stage >= kMaxStages) return;
  place_open();
  stage_filter_[static_cast<size_t>(stage)] = on;
}

}  // namespace eng
