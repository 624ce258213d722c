#pragma once
// The sprite batcher: every draw becomes triangles in one vertex buffer, sent to GL only when the
// texture, filtering, blending, program, target or projection changes (or the buffer fills).
#include <array>
#include <cstddef>
#include <string>
#include <cstdint>
#include <vector>

namespace eng {

class Program;

struct Vertex {
  float x, y, u, v;
  uint32_t rgba;
  uint32_t pal;  // the palette lookup's tag (0: none); the renderer writes it at each palette change
};

enum class BlendMode { Normal, Add, Subtract };

// Column-major 4x4 matrix mapping drawing coordinates to clip space.
struct Projection {
  std::array<float, 16> m{};
  // The rectangle (x, y, w, h) of drawing space fills the target, top edge on the target's first
  // row; angle (degrees) turns the view about its centre.
  static Projection view(double x, double y, double w, double h, double angle = 0);
};

inline constexpr int kMaxStages = 4;
inline constexpr int kPaletteUnit = kMaxStages;  // the palette lookup's texture unit

class Renderer {
 public:
  bool init(bool gl, std::string* error);
  void shutdown();
  bool gl() const { return gl_; }

  // Room for n vertices (n / 3 triangles) drawn with texture tex (a GL name; 0 = white).
  Vertex* reserve(int n, unsigned tex);
  // Room for one quad's corners TL, TR, BR, BL (drawn as two triangles sharing two corners).
  Vertex* reserve_quad(unsigned tex);
  void flush();

  void set_filter(bool on);
  bool filter() const { return filter_; }
  void set_blend_mode(BlendMode b);
  BlendMode blend_mode() const { return blend_; }
  void set_blend_enabled(bool on);
  bool blend_enabled() const { return blend_on_; }
  void set_program(const Program* p);  // nullptr: the default program
  const Program* program() const { return program_; }
  void set_default_program(const Program* p) { default_ = p; }
  // Drawn instead of the default program by a batch whose every vertex is opaque white.
  void set_plain_program(const Program* p) { plain_ = p; }
  void set_target(unsigned fbo, int w, int h);
  void set_projection(const Projection& p);
  const Projection& projection() const { return proj_; }
  // Extra texture stages of the current program's samplers.
  void set_stage(int stage, unsigned tex);
  void set_stage_filter(int stage, bool on);

  uint64_t draw_calls() const { return draw_calls_; }
  void reset_draw_calls() { draw_calls_ = 0; }

  // Sprites drawn with the default program from here on carry this palette tag. A batch holding
  // any tagged sprite is drawn with the palette program (the default program plus the lookup).
  void set_palette_tag(uint32_t tag);
  // A palette swap is on, or may be once the resolver runs at the next sprite.
  bool palette_active() const { return pal_tag_ != 0 || palette_dirty_; }
  void set_palette_program(const Program* p) { palette_program_ = p; }
  void set_palette_texture(unsigned tex) { palette_tex_ = tex; }
  // Called before the next sprite is reserved once mark_palette_dirty() was: the palette's
  // settings changed and the tag (or the palette shader) is to be chosen again.
  void set_palette_resolver(void (*fn)(void*), void* user) {
    resolver_ = fn;
    resolver_user_ = user;
  }
  void mark_palette_dirty() { palette_dirty_ = resolver_ != nullptr; }

  // Clears target fbo (its colour texture: tex) to rgba, held until something draws into or reads
  // from it: a first draw that covers the whole target with blending off makes the clear
  // unneeded, one that covers a band from an edge leaves only the rest to clear. Any GL work
  // outside the renderer (note_gl_state_changed) runs the held clears first.
  void clear_target(unsigned fbo, unsigned tex, int w, int h, const std::array<float, 4>& rgba);
  void run_held_clears();

  // Makes p the GL program now (for setting its uniforms), remembering it so the next draw need not
  // switch again.
  void bind_program(const Program* p);

 private:
  // What GL holds now, so a draw changes only what differs.
  struct Applied {
    uint64_t epoch = ~0ull;  // gl_state_epoch() when this was last right; other: apply everything
    unsigned program = 0;
    std::array<unsigned, kMaxStages> tex{};
    std::array<unsigned, kMaxStages> sampler{};
    int active_stage = 0;
    int blend = -1;  // -1 off, else the BlendMode
    unsigned fbo = 0;
    int vw = 0, vh = 0;
    unsigned palette_tex = 0;
  };
  struct SentProjection {
    const Program* program;
    std::array<float, 16> m;
  };

  struct HeldClear {
    unsigned fbo, tex;
    int w, h;
    std::array<float, 4> rgba;
  };
  void apply_state();
  void clears_before_batch();
  void run_clear(const HeldClear& c, int x0, int y0, int x1, int y1);
  bool first_quad_rect(double* x0, double* y0, double* x1, double* y1) const;
  void stamp_palette();
  const Program* batch_program() const;
  bool batch_is_white() const;
  void upload_batch();
  void forget_applied();
  Vertex* room_for(size_t verts, size_t indices, unsigned tex);

  bool gl_ = false;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  unsigned samplers_[2] = {0, 0};  // nearest, linear
  std::vector<Vertex> verts_;
  std::vector<uint32_t> indices_;
  size_t used_ = 0, used_indices_ = 0;
  unsigned batch_tex_ = 0;
  bool filter_ = false;
  BlendMode blend_ = BlendMode::Normal;
  bool blend_on_ = true;
  const Program* program_ = nullptr;
  const Program* default_ = nullptr;
  const Program* plain_ = nullptr;
  bool batch_white_ = false;  // every vertex of the batch being sent is opaque white
  unsigned fbo_ = 0;
  int target_w_ = 1, target_h_ = 1;
  Projection proj_;
  std::array<unsigned, kMaxStages> stage_tex_{};
  std::array<bool, kMaxStages> stage_filter_{};
  uint64_t draw_calls_ = 0;
  uint32_t pal_tag_ = 0;
  size_t stamped_ = 0;      // vertices of the batch that carry their palette tag
  bool batch_pal_ = false;  // some vertex of the batch has a palette
  bool palette_dirty_ = false;
  const Program* palette_program_ = nullptr;
  unsigned palette_tex_ = 0;
  void (*resolver_)(void*) = nullptr;
  void* resolver_user_ = nullptr;
  Applied applied_;
  std::vector<HeldClear> held_;
  std::vector<SentProjection> sent_proj_;  // the projection each program last received
  // Where the next batch goes in the streamed GL buffers; at the end they are orphaned once and
  // filled again from the start, so a draw never waits for the rasteriser nor for a fresh buffer.
  size_t stream_vert_ = 0, stream_index_ = 0;
};

// Code that changes GL bindings behind the renderer's back (uploads, clears, read-backs, the
// window's blit) calls this; the renderer then applies its whole state again before its next draw.
void note_gl_state_changed();
uint64_t gl_state_epoch();

}  // namespace eng
