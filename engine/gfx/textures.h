#pragma once
// Every texture the renderer samples: the built texture pages, pages made at run time (tests,
// fonts, sprites taken from surfaces) and the colour buffers of surfaces. Pages belong to a texture
// group and are loaded when their group is prefetched or when something on them is first drawn.
// Pages of the "default" group are loaded on demand: decoded one at a time when first needed, the
// decoded copy dropped once GL has it, and let go again when a room starts that did not need them.
// A built page may be stored coarser than it is drawn (its scale): sampled with nearest filtering at
// the same texture coordinates, it gives the same pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/gfx/textures_packer.h"

namespace eng {

using TexId = int;
inline constexpr TexId kNoTexture = -1;
// Textures made at run time get ids from here up; below are the pages of sprites.json.
inline constexpr TexId kRuntimeTextureBase = 1 << 20;

// Nearest sampling takes the texel under each pixel centre. Where a centre falls exactly on a texel
// edge (art drawn at a fractional scale, turned, or placed on a half pixel), float rounding that
// depends on where the art sits on its page would take either side; coordinates moved this fraction
// of a texel always take the texel past the edge, wherever the art is packed.
inline constexpr double kPageEdgeNudge = 1.0 / 256;

struct Texture {
  unsigned gl = 0;  // 0 in the null renderer, or until loaded
  int w = 0, h = 0;  // as drawn (texture coordinates are over this size)
  int scale = 1;     // built pages: GL holds one texel for every scale x scale drawn pixels
  std::string group;
  std::string file;  // built pages: where the pixels are
  bool resident = false;
  bool alive = false;
  bool on_demand = false;  // loads itself when asked whether it is ready (not flushed by the game)
  bool used = false;       // drawn from since the last room change
  bool one_channel = false;  // held as one channel, read out on all four (see add_image)
  bool nudged = false;       // sampled nearest with kPageEdgeNudge (built pages, atlas pages)
};

// Told the GL name of every texture whose pixels are deleted or rewritten, so that what was read
// back from one (the palette lookup) is not taken for another texture that later gets its name.
void set_texture_change_hook(void (*hook)(unsigned gl, void* user), void* user);

class Textures {
 public:
  void set_gl(bool on) { gl_ = on; }
  bool gl() const { return gl_; }

  // Takes the page list of the AssetDB. Nothing is decoded until a page is needed.
  void load_pages();
  // Told at the start of every drawn frame. When a room starts, lets go of the on-demand pages the
  // last room did not draw, and one frame later of those the new room's first frame did not need
  // either, so the last room's art does not stay a whole room longer.
  void begin_frame(bool new_room);
  // Lets go of the on-demand pages nothing drew (or asked to be ready) since the last call.
  void release_unused();
  int resident_pages() const;
  // A picture made at run time. One whose pixels are all r = g = b = a (a mask) is held in one
  // channel, a quarter of the memory, and samples to the same values. scale > 1: the image holds
  // one texel for every scale x scale drawn pixels, as a built page may.
  TexId add_image(const Image& img, std::string group = "runtime", int scale = 1);
  // The same for a mask given as one value a pixel (w x h bytes, rows top first): drawn as
  // r = g = b = a = the value.
  TexId add_one_channel(int w, int h, const uint8_t* values, std::string group = "runtime");
  // Empty texture a surface renders into; window_order for the frame shown in the window.
  TexId add_target(int w, int h, bool window_order = false);
  void resize_target(TexId id, int w, int h);
  void update(TexId id, const Image& img);  // same size as before
  // Writes img over the runtime texture's stored texels from (x, y); false, writing nothing, where
  // it does not lie wholly inside.
  bool update_region(TexId id, int x, int y, const Image& img);
  // Puts img (stored texels, drawn at `scale`) on a page shared by the pictures of that scale,
  // sampled as a built page is (with the edge nudge). Gives the page and where img's corner lands
  // on it, in drawn pixels; kNoTexture without GL or when img is larger than a page. A page's
  // texture is only as large as the pictures on it need: it is made larger as they come (a new GL
  // name and size; what the renderer holds is sent first), and another page begun when it is full.
  TexId add_to_atlas(const Image& img, int scale, int* x, int* y);
  // Samples a runtime texture as a built page is (a test's stand-in for one).
  void set_edge_nudge(TexId id, bool on) {
    if (Texture* t = mut(id)) t->nudged = on;
  }
  int atlas_pages() const { return static_cast<int>(atlas_.size()); }
  void free(TexId id);
  void clear();

  const Texture* get(TexId id) const;
  // What to add to texel coordinates on this texture: kPageEdgeNudge on built and atlas pages
  // sampled nearest.
  double edge_nudge(TexId id, bool filtered) const {
    const Texture* t = filtered ? nullptr : get(id);
    return t && t->nudged ? kPageEdgeNudge : 0.0;
  }
  // The GL name to sample, loading the page first if it is not in memory (0 in the null renderer).
  unsigned bind_name(TexId id);
  bool is_ready(TexId id) const;
  void prefetch(TexId id);
  void prefetch_group(std::string_view group);
  void flush_group(std::string_view group);  // lets the group's pages go from memory
  bool group_ready(std::string_view group) const;

  int loads() const { return loads_; }  // pages read from disk so far

 private:
  Texture* mut(TexId id);
  void load(Texture& t);
  void unload(Texture& t);
  unsigned upload(int w, int h, const uint8_t* rgba);
  unsigned upload_one_channel(int w, int h, const uint8_t* values);
  TexId add_runtime(Texture t);
  bool grow(Texture& t, int stored_w, int stored_h);

  struct AtlasPage {
    TexId id;
    int scale;
    AtlasPacker packer;
  };
  std::vector<AtlasPage> atlas_;

  bool gl_ = false;
  std::vector<Texture> pages_;
  std::vector<Texture> runtime_;
  std::vector<TexId> free_runtime_;
  int loads_ = 0;
  bool second_look_ = false;
};

}  // namespace eng
