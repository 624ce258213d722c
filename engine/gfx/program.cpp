/*
 * Builds GL programs from one shared vertex stage and a fragment body per program, and looks up
 * their uniforms and samplers by name. build compiles, links, fixes each sampler's texture unit
 * and caches the uniform locations in the order of the names, so an index from uniform_index fits
 * uniform_location. Without GL it keeps just the names, with every location at -1.
 */
#include "engine/gfx/program.h"

#include <epoxy/gl.h>

#include "engine/gfx/renderer.h"

namespace eng {

namespace {

const char* kVertexStage = R"(#version 330 core
uniform mat4 u_proj;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_col;
layout(location = 3) in uint a_pal;
out vec2 v_uv;
out vec4 v_col;
out vec2 v_world;
flat out uint v_pal;
void main() {
  v_uv = a_uv;
  v_pal = a_pal;
  v_col = a_col;
  v_world = a_pos;
  gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
}
)";

// The version line must come first, so a body cannot bring its own. v_pal is not declared here; a
// body that reads it declares it.
const char* kFragmentHeader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
in vec2 v_world;
out vec4 frag_colour;
uniform sampler2D u_texture;
)";

GLuint compile(GLenum kind, const std::string& text, std::string* log) {
  GLuint s = glCreateShader(kind);
  const char* p = text.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    *log = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool Program::build(bool gl, const ProgramSource& src, std::string* error) {
  src_ = src;
  locations_.assign(src.uniforms.size(), -1);
  if (!gl) return true;
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexStage, &log);
  // Skipped when the vertex stage failed, so that log keeps the first error.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, std::string(kFragmentHeader) + src.fragment, &log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = "shader " + src.name + ": " + log;
    return false;
  }
  gl_ = glCreateProgram();
  glAttachShader(gl_, vs);
  glAttachShader(gl_, fs);
  glLinkProgram(gl_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(gl_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(gl_, sizeof buf, nullptr, buf);
    if (error) *error = "shader " + src.name + ": " + buf;
    glDeleteProgram(gl_);
    gl_ = 0;
    return false;
  }
  // Sends queued draws before the program binding changes, and moves the epoch on so that the
  // renderer binds its own state again.
  note_gl_state_changed();
  glUseProgram(gl_);
  proj_loc_ = glGetUniformLocation(gl_, "u_proj");
  glUniform1i(glGetUniformLocation(gl_, "u_texture"), 0);
  for (size_t i = 0; i < src.samplers.size(); ++i)
    glUniform1i(glGetUniformLocation(gl_, src.samplers[i].c_str()), static_cast<GLint>(i + 1));
  for (size_t i = 0; i < src.uniforms.size(); ++i)
    locations_[i] = glGetUniformLocation(gl_, src.uniforms[i].c_str());
  return true;
}

void Program::destroy() {
  if (gl_) {
    // Must come before the deletion: queued batches may still point at this program and read its
    // GL name when they are sent.
    note_gl_state_changed();
    glDeleteProgram(gl_);
  }
  gl_ = 0;
}

int Program::uniform_index(const std::string& name) const {
  for (size_t i = 0; i < src_.uniforms.size(); ++i)
    if (src_.uniforms[i] == name) return static_cast<int>(i);
  return -1;
}

int Program::sampler_stage(const std::string& name) const {
  for (size_t i = 0; i < src_.samplers.size(); ++i)
    if (src_.samplers[i] == name) return static_cast<int>(i + 1);
  return -1;
}

}  // namespace eng
