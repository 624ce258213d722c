#include <algorithm>
#include <cstdlib>
#include "engine/gfx/textures.h"

#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/core/assets.h"
#include "engine/gfx/png_rows.h"
#include "engine/gfx/renderer.h"

namespace eng {

namespace {
constexpr int kBandRows = 64;
// Atlas pages, in stored texels: the most a page may grow to (wider than the widest backdrop
// picture baked at run time), and the step its texture grows by.
constexpr int kAtlasMaxWidth = 1024;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kAtlasStep = 16;
int atlas_round(int v) { return (v + kAtlasStep - 1) / kAtlasStep * kAtlasStep; }
void (*g_change_hook)(unsigned, void*) = nullptr;
void* g_change_user = nullptr;
void changed(unsigned gl) {
  if (g_change_hook && gl) g_change_hook(gl, g_change_user);
}

// A picture whose every pixel is grey with its alpha for its value (r = g = b = a: a mask drawn in
// white over transparent black) is held in one channel, read back out on all four: a quarter of
// the memory, sampled to the same values under any filter.
bool is_one_channel(const Image& img) {
  if (img.rgba.empty()) return false;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    const uint8_t v = img.rgba[i];
    if (img.rgba[i + 1] != v || img.rgba[i + 2] != v || img.rgba[i + 3] != v) return false;
  }
  return true;
}

// With the batch listing on, names each texture made at run time so the listing can be read by texture.
void list_runtime(const Texture& t) {
  if (const char* e = std::getenv("RENDER_BATCH_TALLY"); e && std::strcmp(e, "2") == 0 && t.gl)
    std::fprintf(stderr, "runtime-texture tex=%u group=%s %dx%d\n", t.gl, t.group.c_str(), t.w, t.h);
}

void set_swizzle(bool one_channel) {
  const GLint one[] = {GL_RED, GL_RED, GL_RED, GL_RED};
  const GLint all[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, one_channel ? one : all);
}
}  // namespace

void set_texture_change_hook(void (*hook)(unsigned gl, void* user), void* user) {
  g_change_hook = hook;
  g_change_user = user;
}

void Textures::clear() {
  for (auto& t : pages_) unload(t);
  for (auto& t : runtime_) unload(t);
  pages_.clear();
  runtime_.clear();
  free_runtime_.clear();
  atlas_.clear();
}

void Textures::load_pages() {
  for (auto& t : pages_) unload(t);
  pages_.clear();
  const AssetDB& db = AssetDB::get();
  for (const PageInfo& p : db.pages()) {
    Texture t;
    t.w = p.w;
    t.h = p.h;
    t.scale = p.scale;
    t.group = p.group;
    t.file = db.base_dir().empty() ? p.file : db.base_dir() + "/" + p.file;
    t.alive = true;
    t.on_demand = t.group == "default";
    t.nudged = true;
    pages_.push_back(t);
  }
  // Without GL there is nothing to decode: the default group counts as loaded at once.
  if (!gl_) prefetch_group("default");
}

Texture* Textures::mut(TexId id) {
  if (id >= kRuntimeTextureBase) {
    size_t i = static_cast<size_t>(id - kRuntimeTextureBase);
    return i < runtime_.size() && runtime_[i].alive ? &runtime_[i] : nullptr;
  }
  if (id < 0 || static_cast<size_t>(id) >= pages_.size()) return nullptr;
  return &pages_[static_cast<size_t>(id)];
}

const Texture* Textures::get(TexId id) const { return const_cast<Textures*>(this)->mut(id); }

unsigned Textures::upload(int w, int h, const uint8_t* rgba) {
  if (!gl_) return 0;
  note_gl_state_changed();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One level and no mipmap filter, told before the storage is made: a driver that sees the default
  // mipmapped filter may keep room for a whole mipmap chain (a third more memory).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return name;
}

unsigned Textures::upload_one_channel(int w, int h, const uint8_t* values) {
  const unsigned name = upload(1, 1, nullptr);
  if (!name) return 0;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, values);
  set_swizzle(true);
  return name;
}

void Textures::load(Texture& t) {
  if (t.resident) return;
  t.resident = true;
  if (!gl_) return;
  // The page goes to GL a band of rows at a time: its decoded copy is never whole in memory.
  std::string err;
  int w = 0, h = 0;
  unsigned name = 0;
  PngRowSink sink;
  sink.begin = [&](int pw, int ph) {
    w = pw;
    h = ph;
    name = upload(pw, ph, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
  };
  sink.band = [&](int y, int rows, const uint8_t* rgba) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  };
  const bool ok = !t.file.empty() && read_png_rows(t.file, kBandRows, sink, &err);
  if (!ok) {
    // A broken page draws as transparent rather than stopping the game.
    std::fprintf(stderr, "gfx: texture page %s could not be loaded (%s); drawing it blank\n",
                 t.file.empty() ? "(no file)" : t.file.c_str(), err.c_str());
    if (name) glDeleteTextures(1, &name);
    Image blank(1, 1, 0);
    t.gl = upload(1, 1, blank.rgba.data());
    return;
  }
  if (w * t.scale != t.w || h * t.scale != t.h)
    std::fprintf(stderr, "gfx: texture page %s is %dx%d, sprites.json says %dx%d at 1/%d\n", t.file.c_str(), w, h,
                 t.w, t.h, t.scale);
  t.gl = name;
  ++loads_;
  // With the batch listing on, name each page's GL texture so the listing can be read by page.
  static const bool list = [] {
    const char* e = std::getenv("RENDER_BATCH_TALLY");
    return e && std::strcmp(e, "2") == 0;
  }();
  if (list) std::fprintf(stderr, "page-load tex=%u file=%s\n", name, t.file.c_str());
}

void Textures::unload(Texture& t) {
  if (t.gl && gl_) {
    note_gl_state_changed();  // a deleted name may come back for another texture
    changed(t.gl);
    glDeleteTextures(1, &t.gl);
  }
  t.gl = 0;
  t.resident = false;
}

TexId Textures::add_image(const Image& img, std::string group, int scale) {
  Texture t;
  t.scale = std::max(1, scale);
  t.w = img.w * t.scale;
  t.h = img.h * t.scale;
  t.group = std::move(group);
  t.one_channel = gl_ && is_one_channel(img);
  if (t.one_channel) {
    std::vector<uint8_t> values(img.rgba.size() / 4);
    for (size_t i = 0; i < values.size(); ++i) values[i] = img.rgba[i * 4];
    t.gl = upload_one_channel(img.w, img.h, values.data());
  } else {
    t.gl = upload(img.w, img.h, img.rgba.empty() ? nullptr : img.rgba.data());
  }
  return add_runtime(std::move(t));
}

TexId Textures::add_one_channel(int w, int h, const uint8_t* values, std::string group) {
  Texture t;
  t.w = w;
  t.h = h;
  t.group = std::move(group);
  t.one_channel = true;
  t.gl = gl_ ? upload_one_channel(w, h, values) : 0;
  return add_runtime(std::move(t));
}

TexId Textures::add_runtime(Texture t) {
  list_runtime(t);
  t.alive = true;
  t.resident = true;
  if (!free_runtime_.empty()) {
    TexId id = free_runtime_.back();
    free_runtime_.pop_back();
    runtime_[static_cast<size_t>(id - kRuntimeTextureBase)] = std::move(t);
    return id;
  }
  runtime_.push_back(std::move(t));
  return kRuntimeTextureBase + static_cast<TexId>(runtime_.size() - 1);
}

TexId Textures::add_target(int w, int h, bool window_order) {
  Image none;
  none.w = w;
  none.h = h;
  const TexId id = add_image(none, "surface");
  Texture* t = mut(id);
  if (window_order && gl_ && t && t->gl) {
    // Stored in the window's byte order (an unsized format lets the driver match the one given),
    // a software rasteriser copies the frame to the window as plain rows instead of shading it.
    note_gl_state_changed();
    glBindTexture(GL_TEXTURE_2D, t->gl);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  }
  return id;
}

void Textures::resize_target(TexId id, int w, int h) {
  Texture* t = mut(id);
  if (!t) return;
  t->w = w;
  t->h = h;
  if (gl_ && t->gl) {
    note_gl_state_changed();
    changed(t->gl);
    glBindTexture(GL_TEXTURE_2D, t->gl);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
}

void Textures::update(TexId id, const Image& img) {
  Texture* t = mut(id);
  if (!t || !gl_ || !t->gl || img.w != t->w || img.h != t->h) return;
  note_gl_state_changed();
  changed(t->gl);
  glBindTexture(GL_TEXTURE_2D, t->gl);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t->one_channel) {  // the new picture may need all four channels
    t->one_channel = false;
    set_swizzle(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    return;
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
}

bool Textures::update_region(TexId id, int x, int y, const Image& img) {
  Texture* t = mut(id);
  if (!t || id < kRuntimeTextureBase || t->one_channel || img.empty() || x < 0 || y < 0 ||
      (x + img.w) * t->scale > t->w || (y + img.h) * t->scale > t->h)
    return false;
  if (!gl_ || !t->gl) return true;
  note_gl_state_changed();
  changed(t->gl);
  glBindTexture(GL_TEXTURE_2D, t->gl);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  return true;
}

// A new texture of stored_w x stored_h texels in t's place, holding t's texels in its top-left corner.
bool Textures::grow(Texture& t, int stored_w, int stored_h) {
  const int old_w = t.w / t.scale, old_h = t.h / t.scale;
  if (stored_w <= old_w && stored_h <= old_h) return true;
  stored_w = std::max(stored_w, old_w);
  stored_h = std::max(stored_h, old_h);
  note_gl_state_changed();  // draws queued with the old size and name go first
  const unsigned name = upload(stored_w, stored_h, nullptr);
  if (!name) return false;
  if (t.gl && old_w > 0 && old_h > 0) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gl, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, old_w, old_h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
  }
  unload(t);
  t.gl = name;
  t.resident = true;
  t.w = stored_w * t.scale;
  t.h = stored_h * t.scale;
  list_runtime(t);
  return true;
}

TexId Textures::add_to_atlas(const Image& img, int scale, int* x, int* y) {
  scale = std::max(1, scale);
  if (!gl_ || img.empty() || img.w > kAtlasMaxWidth || img.h > kAtlasMaxHeight) return kNoTexture;
  int sx = 0, sy = 0;
  AtlasPage* page = nullptr;
  for (AtlasPage& p : atlas_)
    if (p.scale == scale && p.packer.place(img.w, img.h, &sx, &sy)) {
      page = &p;
      break;
    }
  if (!page) {
    Texture t;
    t.scale = scale;
    t.group = "atlas";
    t.nudged = true;
    const TexId id = add_runtime(std::move(t));
    atlas_.push_back({id, scale, AtlasPacker(kAtlasMaxWidth, kAtlasMaxHeight)});
    page = &atlas_.back();
    page->packer.place(img.w, img.h, &sx, &sy);
  }
  Texture* t = mut(page->id);
  const int w = std::min(atlas_round(page->packer.used_width()), kAtlasMaxWidth);
  const int h = std::min(atlas_round(page->packer.used_height()), kAtlasMaxHeight);
  if (!t || !grow(*t, w, h) || !update_region(page->id, sx, sy, img)) return kNoTexture;
  *x = sx * scale;
  *y = sy * scale;
  return page->id;
}

void Textures::free(TexId id) {
  if (id < kRuntimeTextureBase) return;  // built pages stay; flush_group lets them go
  Texture* t = mut(id);
  if (!t) return;
  unload(*t);
  t->alive = false;
  std::erase_if(atlas_, [&](const AtlasPage& p) { return p.id == id; });
  free_runtime_.push_back(id);
}

unsigned Textures::bind_name(TexId id) {
  Texture* t = mut(id);
  if (!t) return 0;
  load(*t);
  t->used = true;
  return t->gl;
}

bool Textures::is_ready(TexId id) const {
  Texture* t = const_cast<Textures*>(this)->mut(id);
  // An on-demand page is as good as loaded: load it now, and keep it as one the room needs.
  if (t && t->on_demand) {
    const_cast<Textures*>(this)->load(*t);
    t->used = true;
  }
  return t && t->resident;
}

void Textures::begin_frame(bool new_room) {
  if (new_room || second_look_) release_unused();
  second_look_ = new_room;
}

void Textures::release_unused() {
  for (auto& t : pages_) {
    if (t.on_demand && t.resident && !t.used) unload(t);
    t.used = false;
  }
}

int Textures::resident_pages() const {
  int n = 0;
  for (const auto& t : pages_) n += t.resident ? 1 : 0;
  return n;
}

void Textures::prefetch(TexId id) {
  if (Texture* t = mut(id)) load(*t);
}

void Textures::prefetch_group(std::string_view group) {
  for (auto& t : pages_)
    if (t.group == group) load(t);
}

void Textures::flush_group(std::string_view group) {
  for (auto& t : pages_)
    if (t.group == group) {
      unload(t);
      t.on_demand = false;
    }
}

bool Textures::group_ready(std::string_view group) const {
  bool any = false;
  for (auto& t : const_cast<Textures*>(this)->pages_) {
    if (t.group != group) continue;
    any = true;
    if (t.on_demand) const_cast<Textures*>(this)->load(t);
    if (!t.resident) return false;
  }
  return any;
}

}  // namespace eng
