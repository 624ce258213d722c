#pragma once
// The palette swap at a constant cost a pixel. A palette frame (a column of source colours and, to
// its right, columns of their replacements, on a texture page) is read back from its page once and
// written into one small lookup texture: a row holding a two-choice hash of its source colours,
// then its rows of replacements. Sprites drawn with a palette carry the palette's place in their
// vertices, so they share batches with every other sprite and the shader does three fetches, not
// a walk down the palette.
#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Renderer;

// What the palette shader's uniforms and stage say, as the shader would read them (floats).
struct PaletteParams {
  unsigned page = 0;                 // GL name of the palette's page
  std::array<float, 2> texel{};      // texel_size
  std::array<float, 4> uvs{};        // palette_UVs: key column's texel centres, top to bottom
  float index = 0;                   // palette_index: the replacement column
  bool filter = false;               // the palette stage samples with filtering
};

class PaletteLookup {
 public:
  static constexpr int kWidth = 256;    // texels a row: hash slots, or replacement columns
  static constexpr int kHeight = 1024;  // rows
  static constexpr int kMaxRows = 64;   // longer palettes take the shader's walk

  PaletteLookup();
  ~PaletteLookup();
  PaletteLookup(const PaletteLookup&) = delete;
  PaletteLookup& operator=(const PaletteLookup&) = delete;
  void shutdown();
  // The vertex tag that draws with p: 0 draws unswapped. False when only the palette shader can
  // draw p (long palettes, a column off the readable page, filtering, a fractional column).
  bool resolve(const PaletteParams& p, Renderer& r, uint32_t* tag);
  unsigned texture() const { return tex_; }

  // The hash the shader uses: slot of a 0xRRGGBB colour in a table of 1 << bits slots.
  static uint32_t slot1(uint32_t key, int bits) { return (key * 2654435761u) >> (32 - bits); }
  static uint32_t slot2(uint32_t key, int bits) { return ((key ^ 0x5bd1e995u) * 2246822519u) >> (32 - bits); }

 private:
  struct Entry {
    PaletteParams key;  // index and filter unused
    bool fast = false;
    int row = 0, bits = 0, columns = 0, page_w = 0;
  };
  Entry build(const PaletteParams& p, Renderer& r);
  void reset(Renderer& r);
  static void forget_page(unsigned gl, void* self);

  std::vector<Entry> cache_;
  unsigned tex_ = 0, fbo_ = 0;
  int next_row_ = 1;  // row 0 stays empty: tag 0 means "no palette"
};

}  // namespace eng
