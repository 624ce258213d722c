/*
 * Keeps the built shader programs in a list whose positions are their ids, and decides how sprites
 * are drawn under the current one: with the program itself, or by a route that batches with other
 * sprites. The palette shader may go through a lookup and the clip shader through cut rectangles.
 * Both choices rest on the last uniform values set, so the setters record those as well as sending
 * them to GL. init comes before other use, because it hands the renderer its built-in programs and
 * finds the handles that recording compares against.
 */
#include "engine/gfx/shaders.h"

#include <cstdio>

#include <epoxy/gl.h>

#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"

namespace eng {

namespace {
// Uniform 3 of shader 1 has handle 1 * 1024 + 3 = 1027; division gives back the 1 and the
// remainder the 3. A program may have at most 1024 uniforms, or handles would run into the next
// shader's.
constexpr int kUniformsPerShader = 1024;  // handle = shader * this + uniform index
}

// On failure the programs built so far stay in place; shutdown tests each of these pointers before
// destroying it.
bool Shaders::init(bool gl, Renderer* r, std::string* error) {
  gl_ = gl;
  renderer_ = r;
  default_ = std::make_unique<Program>();
  if (!default_->build(gl, default_program_source(), error)) return false;
  renderer_->set_default_program(default_.get());
  plain_ = std::make_unique<Program>();
  if (!plain_->build(gl, plain_program_source(), error)) return false;
  renderer_->set_plain_program(plain_.get());
  // Ids come from the order of adding, so the list must be empty here and the sources must follow
  // the sha_ constants.
  for (const ProgramSource& src : builtin_programs())
    if (add(src, error) < 0) return false;
  h_texel_ = uniform(sha_palswap, "texel_size");
  h_uvs_ = uniform(sha_palswap, "palette_UVs");
  h_index_ = uniform(sha_palswap, "palette_index");
  pal_stage_ = sampler(sha_palswap, "palette_texture");
  h_rect_ = uniform(sha_clip, "u_dorectclip");
  h_bounds_ = uniform(sha_clip, "u_clip_bounds");
  h_rect_alphafix_ = uniform(sha_clip, "u_rect_alphafix");
  h_mask_ = uniform(sha_clip, "u_domaskclip");
  // The records start at zero, as the uniforms of a freshly linked GL program do unless the shader
  // gives them a value.
  clip_ = ClipParams{};
  cutting_on_ = true;
  pal_ = PaletteParams{};
  pal_mode_ = false;
  default_palette_ = std::make_unique<Program>();
  if (!default_palette_->build(gl, default_palette_program_source(), error)) return false;
  if (gl) {
    // glUniform1i writes to the program in use. The sampler's unit then stays with the program, so
    // once is enough.
    glUseProgram(default_palette_->gl());
    glUniform1i(glGetUniformLocation(default_palette_->gl(), "u_palettes"), kPaletteUnit);
  }
  renderer_->set_palette_program(default_palette_.get());
  // The renderer keeps a bare pointer to this object, which must stay where it is until shutdown
  // takes the resolver back.
  renderer_->set_palette_resolver(&Shaders::resolve_palette, this);
  return true;
}

// Setting the current palette shader again makes set choose its route anew; under another shader
// the switch waits for the next set.
void Shaders::set_palette_lookup(bool on) {
  lookup_on_ = on;
  if (current_ == sha_palswap) set(sha_palswap);
}

void Shaders::set_clip_cutting(bool on) {
  cutting_on_ = on;
  if (current_ == sha_clip) apply_clip();
}

// Settles the palette state in one of three ways: no tag outside palette mode, the lookup's tag
// with the default program, or the palette shader itself when the lookup cannot resolve the
// parameters.
void Shaders::resolve_palette(void* self) {
  auto& s = *static_cast<Shaders*>(self);
  Renderer& r = *s.renderer_;
  uint32_t tag = 0;
  if (!s.pal_mode_) {
    r.set_palette_tag(0);
  } else if (s.lookup_.resolve(s.pal_, r, &tag)) {
    r.set_palette_tag(tag);
    r.set_program(nullptr);
  } else {
    // The walk: the palette shader itself with its uniforms and stage.
    r.set_palette_tag(0);
    r.set_program(s.program(sha_palswap));
    r.set_stage(s.pal_stage_, s.pal_.page);
    r.set_stage_filter(s.pal_stage_, s.pal_.filter);
    // Sent directly, because set_uniform would only record the values again and return while the
    // lookup is enabled.
    s.send_uniform(s.h_texel_, s.pal_.texel.data(), 2);
    s.send_uniform(s.h_uvs_, s.pal_.uvs.data(), 4);
    s.send_uniform(s.h_index_, &s.pal_.index, 1);
  }
}

// The renderer lets go of its program pointers first, since the programs they point to are
// destroyed below.
void Shaders::shutdown() {
  if (renderer_) {
    renderer_->set_program(nullptr);
    renderer_->set_palette_tag(0);
    renderer_->set_default_program(nullptr);
    renderer_->set_plain_program(nullptr);
    renderer_->set_palette_program(nullptr);
    renderer_->set_palette_resolver(nullptr, nullptr);
    renderer_->clear_clip_rect();
  }
  lookup_.shutdown();
  if (default_palette_) default_palette_->destroy();
  default_palette_.reset();
  pal_mode_ = false;
  for (auto& p : list_) p->destroy();
  list_.clear();
  // Handles repeat after another init. A value left here would make send_uniform skip the first
  // send to a new program.
  sent_.clear();
  if (default_) default_->destroy();
  default_.reset();
  if (plain_) plain_->destroy();
  plain_.reset();
  current_ = -1;
}

// A program that fails to build takes no id. The list holds pointers, so a Program stays at its
// address when the vector grows.
int Shaders::add(const ProgramSource& src, std::string* error) {
  auto p = std::make_unique<Program>();
  if (!p->build(gl_, src, error)) return -1;
  list_.push_back(std::move(p));
  return static_cast<int>(list_.size() - 1);
}

int Shaders::find(std::string_view name) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->name() == name) return static_cast<int>(i);
  return -1;
}

bool Shaders::exists(int id) const { return id >= 0 && static_cast<size_t>(id) < list_.size(); }

const Program* Shaders::program(int id) const { return exists(id) ? list_[static_cast<size_t>(id)].get() : nullptr; }

// An unknown id becomes -1, for which program gives null and the renderer goes back to its default
// program.
void Shaders::set(int id) {
  const bool was_clip = current_ == sha_clip;
  current_ = exists(id) ? id : -1;
  // The cut belongs to the clip shader alone; left on, it would also cut the sprites of the next
  // shader.
  if (was_clip && current_ != sha_clip) renderer_->clear_clip_rect();
  if (current_ == sha_palswap && lookup_enabled()) {
    pal_mode_ = true;
    renderer_->mark_palette_dirty();  // the tag or the walk is chosen at the next sprite
    return;
  }
  if (pal_mode_) {
    pal_mode_ = false;
    renderer_->set_palette_tag(0);
  }
  if (current_ == sha_clip) {
    apply_clip();
    return;
  }
  renderer_->set_program(program(current_));
}

// With the mask off, the clip program draws a texel times its colour, as the default one does, inside
// its rectangle when that is on: such draws are cut to the rectangle and drawn with the built-in
// programs. The mask, and the rectangle's alpha fix, need the program itself.
void Shaders::apply_clip() {
  // A switch counts as on above 0.5. With GL and cutting on, rect 1 and the others 0 takes the
  // cut; rect_alphafix 1 as well needs the program, but with rect 0 it has no effect.
  const bool own =
      !gl_ || !cutting_on_ || clip_.mask > 0.5f || (clip_.rect > 0.5f && clip_.rect_alphafix > 0.5f);
  if (own) {
    renderer_->clear_clip_rect();
    renderer_->set_program(program(sha_clip));
    return;
  }
  renderer_->set_program(nullptr);
  if (clip_.rect > 0.5f)
    renderer_->set_clip_rect(clip_.bounds, program(sha_clip));
  else
    renderer_->clear_clip_rect();
}

// Values not given count as 0. A change while the clip shader is current picks the route again at
// once.
void Shaders::record_clip(int handle, const float* v, int n) {
  if (handle == h_rect_) clip_.rect = v[0];
  else if (handle == h_rect_alphafix_) clip_.rect_alphafix = v[0];
  else if (handle == h_mask_) clip_.mask = v[0];
  else if (handle == h_bounds_)
    for (int i = 0; i < 4; ++i) clip_.bounds[static_cast<size_t>(i)] = i < n ? v[i] : 0.f;
  else return;
  if (current_ == sha_clip) apply_clip();
}

// True means the value is held for resolve_palette and must not be sent now. With the lookup off
// it is still recorded, so that switching it on later finds current values, but false lets
// set_uniform send it.
bool Shaders::record_palette(int handle, const float* v, int n) {
  auto take = [v, n](float* dst, int m) {
    for (int i = 0; i < m; ++i) dst[i] = i < n ? v[i] : 0.f;
  };
  if (handle == h_texel_) take(pal_.texel.data(), 2);
  else if (handle == h_uvs_) take(pal_.uvs.data(), 4);
  else if (handle == h_index_) take(&pal_.index, 1);
  else return false;
  if (!lookup_enabled()) return false;
  if (pal_mode_) renderer_->mark_palette_dirty();
  return true;
}

void Shaders::set_stage(int stage, unsigned tex) {
  if (stage == pal_stage_) {
    pal_.page = tex;
    // In palette mode the stage is left alone; resolve_palette binds the recorded page if it falls
    // back to the shader.
    if (pal_mode_) {
      renderer_->mark_palette_dirty();
      return;
    }
  }
  renderer_->set_stage(stage, tex);
}

void Shaders::set_stage_filter(int stage, bool on) {
  if (stage == pal_stage_) {
    pal_.filter = on;
    if (pal_mode_) {
      renderer_->mark_palette_dirty();
      return;
    }
  }
  renderer_->set_stage_filter(stage, on);
}

int Shaders::uniform(int shader, const std::string& name) const {
  const Program* p = program(shader);
  const int i = p ? p->uniform_index(name) : -1;
  return i < 0 ? -1 : shader * kUniformsPerShader + i;
}

void Shaders::set_uniform(int handle, const float* v, int n) {
  if (handle < 0 || n < 1 || record_palette(handle, v, n)) return;
  send_uniform(handle, v, n);
  record_clip(handle, v, n);
}

void Shaders::send_uniform(int handle, const float* v, int n) {
  if (handle < 0) return;
  const Program* p = program(handle / kUniformsPerShader);
  const int i = handle % kUniformsPerShader;
  if (!p || i >= p->uniform_count() || !gl_) return;
  const int loc = p->uniform_location(i);
  if (loc < 0) return;
  // Unused places are filled with 0 so that all four can be compared. The count is compared too:
  // (1) and (1, 0) are different values.
  Sent now{n, {v[0], n > 1 ? v[1] : 0.f, n > 2 ? v[2] : 0.f, n > 3 ? v[3] : 0.f}};
  auto [it, fresh] = sent_.try_emplace(handle, now);
  if (!fresh) {
    if (it->second.n == now.n && it->second.v == now.v) return;
    it->second = now;
  }
  if (renderer_->queued_with(p)) renderer_->flush();  // draws already batched keep the old value
  // glUniform writes to the program in use, so it is bound first, and only after the flush has
  // drawn the older sprites.
  renderer_->bind_program(p);
  switch (n) {
    case 1: glUniform1f(loc, v[0]); break;
    case 2: glUniform2f(loc, v[0], v[1]); break;
    case 3: glUniform3f(loc, v[0], v[1], v[2]); break;
    default: glUniform4f(loc, v[0], v[1], v[2], v[3]); break;
  }
}

int Shaders::sampler(int shader, const std::string& name) const {
  const Program* p = program(shader);
  return p ? p->sampler_stage(name) : -1;
}

void shader_set(int shader) { gfx().shaders().set(shader); }
void shader_reset() { gfx().shaders().reset(); }
int shader_current() { return gfx().shaders().current(); }
int shader_find(std::string_view name) { return gfx().shaders().find(name); }
int shader_get_uniform(int shader, const std::string& name) { return gfx().shaders().uniform(shader, name); }
void shader_set_uniform_f(int h, float x) { gfx().shaders().set_uniform(h, &x, 1); }
void shader_set_uniform_f(int h, float x, float y) {
  const float v[2] = {x, y};
  gfx().shaders().set_uniform(h, v, 2);
}
void shader_set_uniform_f(int h, float x, float y, float z) {
  const float v[3] = {x, y, z};
  gfx().shaders().set_uniform(h, v, 3);
}
void shader_set_uniform_f(int h, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  gfx().shaders().set_uniform(h, v, 4);
}
int shader_get_sampler_index(int shader, const std::string& name) { return gfx().shaders().sampler(shader, name); }
void texture_set_stage(int stage, TexId texture) {
  gfx().shaders().set_stage(stage, gfx().textures().bind_name(texture));
}
void gpu_set_tex_filter_ext(int stage, bool on) { gfx().shaders().set_stage_filter(stage, on); }

}  // namespace eng
