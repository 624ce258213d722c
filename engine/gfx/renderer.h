#pragma once
// The sprite batcher: every draw becomes triangles in one vertex buffer. Draws wait in a list of
// batches, one per state (texture, filtering, blending, program, stages); a draw joins an earlier
// batch of its state when nothing queued after that batch covers any pixel it covers, so
// interleaved pages cost one draw each while what lies on top of what stays as drawn. The list
// goes to GL when the target or projection changes, the buffer fills, or on flush().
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
  // Some queued draw is made with program p (its uniforms cannot change before it is drawn).
  bool queued_with(const Program* p) const;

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
  // Also ends the frame's batch tally (printed when RENDER_BATCH_TALLY is set).
  void reset_draw_calls();

  // Why batches begin: what differed from the batch before, or why the list went to GL.
  enum Break { kPage, kFilter, kBlend, kProgram, kStage, kShade, kOverlap, kTarget, kView, kFull, kFlush, kBreaks };
  struct Tally {
    std::array<uint32_t, kBreaks> breaks{};
    uint32_t draws = 0, joined = 0, program_switches = 0;
  };
  const Tally& tally() const { return tally_; }
  static const char* break_name(int b);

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

  // Draws with a built-in program are cut to bounds (x0, y0, x1, y1 of drawing space), as the clip
  // program `exact` discards what lies outside them; a draw that cannot be cut exactly (not an upright
  // rectangle of one colour, or an edge of the bounds on a row or column of pixel centres) is drawn
  // with `exact` itself.
  void set_clip_rect(const std::array<float, 4>& bounds, const Program* exact);
  void clear_clip_rect();

  // Makes p the GL program now (for setting its uniforms), remembering it so the next draw need not
  // switch again.
  void bind_program(const Program* p);

  // fn runs once, just before the first batch or clear that may change target fbo's pixels inside
  // [x0, x1) x [y0, y1) reaches GL (what is there can be saved first); it may only do GL work.
  void watch_target(unsigned fbo, int x0, int y0, int x1, int y1, void (*fn)(void*), void* user);
  void unwatch_target() { watch_fn_ = nullptr; }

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
  // The state a draw is made with; draws of one key may share a batch.
  struct Key {
    unsigned tex = 0;
    const Program* program = nullptr;  // nullptr: a built-in program, chosen at the draw call
    std::array<unsigned, kMaxStages> stage{};
    std::array<bool, kMaxStages> stage_filter{};
    bool filter = false;
    int blend = 0;  // -1 off, else the BlendMode
    bool operator==(const Key& o) const {
      return tex == o.tex && program == o.program && filter == o.filter && blend == o.blend && stage == o.stage &&
             stage_filter == o.stage_filter;
    }
  };
  // Target pixel centres a draw or batch can touch: their bounds (inclusive; empty when x0 > x1)
  // and, as a batch's draws are seldom one block, which cells of a kGrid x kGrid grid over the
  // target (a row of cells is kGrid bits of a word).
  struct PixelRect {
    static constexpr int kGrid = 32;
    int x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    std::array<uint64_t, kGrid * kGrid / 64> cells{};
    bool empty() const { return x0 > x1 || y0 > y1; }
    bool meets(const PixelRect& o) const {
      if (empty() || o.empty() || x0 > o.x1 || o.x0 > x1 || y0 > o.y1 || o.y0 > y1) return false;
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] & o.cells[i]) return true;
      return false;
    }
    void add(const PixelRect& o);
    double area() const { return empty() ? 0.0 : (x1 - x0 + 1.0) * (y1 - y0 + 1.0); }
  };
  struct Draw {
    uint32_t i0, in;  // its indices
    int next;         // the batch's next draw, -1 last
    int x0, y0, x1, y1;  // its pixel-centre bounds (PixelRect's)
  };
  // The built-in programs by cost a pixel: a batch is drawn with the costliest its draws need.
  enum Shade { kShadePlain, kShadeDefault, kShadePalette, kShades };
  struct Batch {
    Key key;
    PixelRect rect;
    int first, last;          // draws
    uint32_t indices = 0;
    std::array<double, kShades> area{};  // pixels of its draws by the cheapest program that draws them
    bool all_plain = true;    // every draw opaque white, no palette
    bool pal = false;         // some draw has a palette tag
  };

  struct HeldClear {
    unsigned fbo, tex;
    int w, h;
    std::array<float, 4> rgba;
  };
  Key current_key(unsigned tex) const;
  void place_open();
  void cut_open();
  bool clip_clear_of_centres() const;
  PixelRect rect_of(size_t v0, size_t v1) const;
  bool can_join(const Batch& b, Shade shade, double area) const;
  bool covers_any(const Batch& b, const PixelRect& r) const;
  Shade shade_of(bool plain, bool pal) const;
  void send_list(Break why);
  void apply_state(const Batch& b);
  void clears_before_batch(const Batch& b);
  void run_clear(const HeldClear& c, int x0, int y0, int x1, int y1);
  bool first_quad_rect(double* x0, double* y0, double* x1, double* y1) const;
  void stamp_palette();
  const Program* batch_program(const Batch& b) const;
  void upload_list(uint32_t* index_offsets);
  void forget_applied();
  Vertex* room_for(size_t verts, size_t indices, unsigned tex);

  bool gl_ = false;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  unsigned samplers_[2] = {0, 0};  // nearest, linear
  std::vector<Vertex> verts_;
  std::vector<uint32_t> indices_;
  size_t used_ = 0, used_indices_ = 0;
  std::vector<Draw> draws_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> index_offsets_;
  // The draw last reserved: placed in a batch once its caller has written its corners.
  bool open_ = false;
  Key open_key_;
  size_t open_v0_ = 0, open_i0_ = 0;
  bool filter_ = false;
  BlendMode blend_ = BlendMode::Normal;
  bool blend_on_ = true;
  const Program* program_ = nullptr;
  const Program* default_ = nullptr;
  const Program* plain_ = nullptr;
  unsigned fbo_ = 0;
  int target_w_ = 1, target_h_ = 1;
  Projection proj_;
  std::array<unsigned, kMaxStages> stage_tex_{};
  std::array<bool, kMaxStages> stage_filter_{};
  uint64_t draw_calls_ = 0;
  uint32_t pal_tag_ = 0;
  size_t stamped_ = 0;  // vertices of the list that carry their palette tag
  bool palette_dirty_ = false;
  const Program* palette_program_ = nullptr;
  unsigned palette_tex_ = 0;
  void (*resolver_)(void*) = nullptr;
  void* resolver_user_ = nullptr;
  Applied applied_;
  std::vector<HeldClear> held_;
  std::vector<SentProjection> sent_proj_;  // the projection each program last received
  // Where the next list goes in the streamed GL buffers; at the end they are orphaned once and
  // filled again from the start, so a draw never waits for the rasteriser nor for a fresh buffer.
  size_t stream_vert_ = 0, stream_index_ = 0;
  size_t stream_verts_cap_ = 0, stream_indices_cap_ = 0;  // their sizes
  bool clip_on_ = false;
  std::array<float, 4> clip_{};
  const Program* clip_exact_ = nullptr;
  unsigned watch_fbo_ = 0;
  PixelRect watch_rect_;
  void (*watch_fn_)(void*) = nullptr;
  void* watch_user_ = nullptr;
  void run_watch();
  Tally tally_;
  int tally_out_ = -1;  // -1 not asked yet, 0 off, 1 on
  uint64_t tally_frame_ = 0;
};

// Code that changes GL bindings behind the renderer's back (uploads, clears, read-backs, the
// window's blit) calls this; the renderer then applies its whole state again before its next draw.
// Queued batches are drawn first, as they may name what is about to change.
void note_gl_state_changed();
// For GL work that leaves every texture queued batches read as it was (it writes only what no
// queued draw names): the bindings are applied again, the queue stays.
void note_gl_bindings_changed();
uint64_t gl_state_epoch();

}  // namespace eng
