#pragma once
// One GL program of the sprite pipeline: every program shares the vertex layout and vertex stage
// (position in drawing coordinates, texture coordinate, colour) and brings its own fragment stage.
#include <string>
#include <vector>

namespace eng {

struct ProgramSource {
  std::string name;
  std::string fragment;               // GLSL 330 core body; gets v_uv, v_col, v_world, u_texture
  std::vector<std::string> uniforms;  // the names callers may look up
  std::vector<std::string> samplers;  // extra textures, bound to stages 1, 2, ...
};

class Program {
 public:
  // Compiles and links (GL) or only records the names (null renderer). False with a message.
  bool build(bool gl, const ProgramSource& src, std::string* error);
  void destroy();

  const std::string& name() const { return src_.name; }
  unsigned gl() const { return gl_; }
  int uniform_count() const { return static_cast<int>(src_.uniforms.size()); }
  int uniform_index(const std::string& name) const;  // -1 when the program has none by that name
  int uniform_location(int index) const { return locations_[static_cast<size_t>(index)]; }
  int sampler_stage(const std::string& name) const;  // 1.. or -1
  int proj_location() const { return proj_loc_; }

 private:
  ProgramSource src_;
  unsigned gl_ = 0;
  std::vector<int> locations_;
  int proj_loc_ = -1;
};

}  // namespace eng
