#include "engine/gfx/shaders.h"

#include <cstdio>

#include <epoxy/gl.h>

#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"

namespace eng {

namespace {
constexpr int kUniformsPerShader = 1024;  // handle = shader * this + uniform index
}

bool Shaders::init(bool gl, Renderer* r, std::string* error) {
  gl_ = gl;
  renderer_ = r;
  default_ = std::make_unique<Program>();
  if (!default_->build(gl, default_program_source(), error)) return false;
  renderer_->set_default_program(default_.get());
  for (const ProgramSource& src : builtin_programs())
    if (add(src, error) < 0) return false;
  return true;
}

void Shaders::shutdown() {
  if (renderer_) {
    renderer_->set_program(nullptr);
    renderer_->set_default_program(nullptr);
  }
  for (auto& p : list_) p->destroy();
  list_.clear();
  sent_.clear();
  if (default_) default_->destroy();
  default_.reset();
  current_ = -1;
}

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

void Shaders::set(int id) {
  current_ = exists(id) ? id : -1;
  renderer_->set_program(program(current_));
}

int Shaders::uniform(int shader, const std::string& name) const {
  const Program* p = program(shader);
  const int i = p ? p->uniform_index(name) : -1;
  return i < 0 ? -1 : shader * kUniformsPerShader + i;
}

void Shaders::set_uniform(int handle, const float* v, int n) {
  if (handle < 0) return;
  const Program* p = program(handle / kUniformsPerShader);
  const int i = handle % kUniformsPerShader;
  if (!p || i >= p->uniform_count() || !gl_) return;
  const int loc = p->uniform_location(i);
  if (loc < 0) return;
  Sent now{n, {v[0], n > 1 ? v[1] : 0.f, n > 2 ? v[2] : 0.f, n > 3 ? v[3] : 0.f}};
  auto [it, fresh] = sent_.try_emplace(handle, now);
  if (!fresh) {
    if (it->second.n == now.n && it->second.v == now.v) return;
    it->second = now;
  }
  renderer_->flush();  // draws already batched keep the old value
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
  gfx().renderer().set_stage(stage, gfx().textures().bind_name(texture));
}
void gpu_set_tex_filter_ext(int stage, bool on) { gfx().renderer().set_stage_filter(stage, on); }

}  // namespace eng
