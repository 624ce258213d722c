#pragma once
// Shader programs by id, their named uniforms and extra samplers, and the current program.
#include <array>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/palette_lookup.h"
#include "engine/gfx/program.h"
#include "engine/gfx/textures.h"

namespace eng {

class Renderer;

// The game's own programs, always present.
inline constexpr int sha_palswap = 0;  // palette swap from a palette sprite's columns
inline constexpr int sha_clip = 1;     // rectangle clip and mask clip, together or apart
inline constexpr int sha_flash = 2;    // flat silhouette in the blend colour

// The sources of the programs above, in id order, and of the default sprite program.
const std::vector<ProgramSource>& builtin_programs();
const ProgramSource& default_program_source();
const ProgramSource& default_palette_program_source();  // the default one with the palette lookup
// The default one for untinted draws: the texel as it is, no colour to multiply by.
const ProgramSource& plain_program_source();

class Shaders {
 public:
  bool init(bool gl, Renderer* r, std::string* error);
  void shutdown();
  int add(const ProgramSource& src, std::string* error);  // -1 when it does not build
  int find(std::string_view name) const;
  bool exists(int id) const;
  const Program* program(int id) const;

  void set(int id);
  void reset() { set(-1); }
  int current() const { return current_; }

  int uniform(int shader, const std::string& name) const;  // handle, -1 when missing
  void set_uniform(int handle, const float* v, int n);
  int sampler(int shader, const std::string& name) const;  // stage, -1 when missing
  void set_stage(int stage, unsigned tex);  // a GL name
  void set_stage_filter(int stage, bool on);

  // On (the default with GL), the palette shader is drawn through the palette lookup: palette
  // swapped sprites batch with the rest. Off, always through the shader's walk (tests compare).
  void set_palette_lookup(bool on);
  // On (the default), the clip program's rectangle without its mask is drawn by cutting each draw to
  // it: such draws batch with every other sprite. Off, always through the program (tests compare).
  void set_clip_cutting(bool on);

 private:
  bool lookup_enabled() const { return gl_ && lookup_on_ && default_palette_ && default_palette_->gl(); }
  void record_clip(int handle, const float* v, int n);
  void apply_clip();
  void send_uniform(int handle, const float* v, int n);
  bool record_palette(int handle, const float* v, int n);
  static void resolve_palette(void* self);

  bool gl_ = false;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<Program> default_;
  std::unique_ptr<Program> default_palette_;
  std::unique_ptr<Program> plain_;
  PaletteLookup lookup_;
  PaletteParams pal_;       // the palette shader's uniforms and stage as last set
  bool lookup_on_ = true;
  bool pal_mode_ = false;   // the palette shader is current and drawn through the lookup
  int pal_stage_ = -1, h_texel_ = -1, h_uvs_ = -1, h_index_ = -1;
  // The clip program's switches and rectangle as last set: its rectangle alone is drawn by cutting
  // the draws (Renderer::set_clip_rect), so that they batch with the rest.
  struct ClipParams {
    float rect = 0, rect_alphafix = 0, mask = 0;
    std::array<float, 4> bounds{};
  };
  ClipParams clip_;
  bool cutting_on_ = true;
  int h_rect_ = -1, h_bounds_ = -1, h_rect_alphafix_ = -1, h_mask_ = -1;
  std::vector<std::unique_ptr<Program>> list_;
  int current_ = -1;
  // The value each uniform handle last received: setting it again changes nothing, so the sprites
  // drawn since need not be sent first (sprites sharing a palette stay in one batch).
  struct Sent {
    int n;
    std::array<float, 4> v;
  };
  std::unordered_map<int, Sent> sent_;
};

// ---- the calls the game makes
void shader_set(int shader);
void shader_reset();
int shader_current();
int shader_find(std::string_view name);
int shader_get_uniform(int shader, const std::string& name);
void shader_set_uniform_f(int handle, float x);
void shader_set_uniform_f(int handle, float x, float y);
void shader_set_uniform_f(int handle, float x, float y, float z);
void shader_set_uniform_f(int handle, float x, float y, float z, float w);
int shader_get_sampler_index(int shader, const std::string& name);
void texture_set_stage(int stage, TexId texture);
void gpu_set_tex_filter_ext(int stage, bool on);

}  // namespace eng
