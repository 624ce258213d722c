/*
 * Turns a palette on a texture page into a vertex tag that sprites can carry. resolve looks the
 * palette up in cache_; on a miss, build reads its rows back through a framebuffer, hashes the
 * source colours and uploads a block of rows at next_row_. A palette that build turns down is
 * cached too, so it is not examined again for each sprite. When the texture is full, reset flushes
 * the renderer and starts over at row 1. The GL context must be current for resolve and shutdown.
 */
#include "engine/gfx/palette_lookup.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/gfx/renderer.h"
#include "engine/gfx/textures.h"

namespace eng {

namespace {

struct Slot {
  uint32_t key = 0;
  uint8_t row = 0;  // row of the palette + 1; 0: empty
};

// Two-choice hashing with eviction: every colour ends in one of its two slots, so a lookup reads
// exactly two. False when the table is too small for these colours.
bool fill_slots(const std::vector<Slot>& items, int bits, std::vector<Slot>* slots) {
  // Clears what a failed attempt with fewer bits left behind.
  slots->assign(size_t{1} << bits, Slot{});
  auto& s = *slots;
  for (Slot it : items) {
    uint32_t pos = PaletteLookup::slot1(it.key, bits);
    if (s[pos].row) pos = PaletteLookup::slot2(it.key, bits);
    bool placed = false;
    // Evictions can run in a circle, so 64 moves is the limit; the caller then tries a table twice
    // the size.
    for (int kick = 0; kick < 64 && !placed; ++kick) {
      if (!s[pos].row) {
        s[pos] = it;
        placed = true;
        break;
      }
      // The newcomer takes the slot, and the evicted colour moves on to the other of its own two
      // slots.
      std::swap(it, s[pos]);
      const uint32_t a = PaletteLookup::slot1(it.key, bits);
      pos = pos == a ? PaletteLookup::slot2(it.key, bits) : a;
    }
    if (!placed) return false;
  }
  return true;
}

// Leaves out index and filter, so sprites that use different replacement columns of one palette
// share an entry.
bool same_place(const PaletteParams& a, const PaletteParams& b) {
  return a.page == b.page && a.texel == b.texel && a.uvs == b.uvs;
}

}  // namespace

PaletteLookup::PaletteLookup() { set_texture_change_hook(&PaletteLookup::forget_page, this); }

// Takes back the hook that holds this object's address. GL objects are not freed here; that is
// shutdown's work.
PaletteLookup::~PaletteLookup() { set_texture_change_hook(nullptr, nullptr); }

// Drops the page's entries but not their rows: next_row_ stays, so queued sprites still find the
// old colours.
void PaletteLookup::forget_page(unsigned gl, void* self) {
  auto& cache = static_cast<PaletteLookup*>(self)->cache_;
  cache.erase(std::remove_if(cache.begin(), cache.end(), [gl](const Entry& e) { return e.key.page == gl; }),
              cache.end());
}

void PaletteLookup::shutdown() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (tex_) glDeleteTextures(1, &tex_);
  fbo_ = tex_ = 0;
  cache_.clear();
  next_row_ = 1;
}

void PaletteLookup::reset(Renderer& r) {
  r.flush();  // batched sprites still name the rows about to be written again
  cache_.clear();
  next_row_ = 1;
}

// Has three results: fast false leaves p to the palette shader, fast with row 0 means nothing to
// swap, and any other row is where the block starts.
PaletteLookup::Entry PaletteLookup::build(const PaletteParams& p, Renderer& r) {
  Entry e;
  e.key = p;
  note_gl_bindings_changed();  // writes only rows no queued sprite names yet
  glBindTexture(GL_TEXTURE_2D, p.page);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (w <= 0 || h <= 0) return e;
  // The rows the shader walks, computed in the shader's own float steps.
  std::vector<int> rows;
  // The cap ends the loop when the step is tiny, yet lies above kMaxRows so that a long palette is
  // still noticed. With h 8, a step of 0.125 and y from 0.0625 to 0.5, the rows are 0, 1, 2, 3.
  for (float y = p.uvs[1]; y < p.uvs[3] && rows.size() < 256; y += p.texel[1])
    rows.push_back(std::clamp(static_cast<int>(std::floor(y * static_cast<float>(h))), 0, h - 1));
  if (rows.empty()) {
    e.fast = true;  // nothing to match: every pixel stays as it is
    return e;
  }
  if (rows.size() > static_cast<size_t>(kMaxRows)) return e;
  const int x0 = std::clamp(static_cast<int>(std::floor(p.uvs[0] * static_cast<float>(w))), 0, w - 1);
  const int cols = std::min(kWidth, w - x0);
  const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
  const int y0 = *lo, rh = *hi - *lo + 1;
  // A step of more than one texel skips rows, so the rectangle to read can be much taller than the
  // row count.
  if (rh > 4 * kMaxRows) return e;
  std::vector<uint8_t> px(static_cast<size_t>(cols) * static_cast<size_t>(rh) * 4);
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.page, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, cols, rh, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return e;
  auto texel = [&](int row, int col) { return &px[(static_cast<size_t>(row - y0) * cols + col) * 4]; };

  // Source colours in walk order; the first row with a colour wins, as in the walk.
  std::vector<Slot> items;
  for (size_t k = 0; k < rows.size(); ++k) {
    const uint8_t* t = texel(rows[k], 0);
    // A transparent source is no key, but it still uses up its k, which keeps the later
    // replacement rows in line.
    if (t[3] == 0) continue;
    const uint32_t key = (uint32_t{t[0]} << 16) | (uint32_t{t[1]} << 8) | t[2];
    if (std::none_of(items.begin(), items.end(), [key](const Slot& s) { return s.key == key; }))
      items.push_back({key, static_cast<uint8_t>(k + 1)});
  }
  // Starts at 1 because the hash shifts by 32 - bits, and a shift by 32 is undefined. Five colours
  // ask for 10 slots, so bits becomes 4; 8 bits is the most that fits in kWidth.
  int bits = 1;
  while ((size_t{1} << bits) < 2 * items.size()) ++bits;
  std::vector<Slot> slots;
  while (bits <= 8 && !fill_slots(items, bits, &slots)) ++bits;
  if (bits > 8) return e;

  const int need = 1 + static_cast<int>(rows.size());
  // The largest block is 65 rows, so it fits after a reset. This must come before next_row_ is
  // used below.
  if (next_row_ + need > kHeight) reset(r);
  if (!tex_) {
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    const std::vector<uint8_t> zero(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    r.set_palette_texture(tex_);
  }
  std::vector<uint8_t> block(static_cast<size_t>(kWidth) * need * 4, 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].row) continue;
    uint8_t* d = &block[i * 4];
    d[0] = static_cast<uint8_t>(slots[i].key >> 16);
    d[1] = static_cast<uint8_t>(slots[i].key >> 8);
    d[2] = static_cast<uint8_t>(slots[i].key);
    // The stored number is an offset from the hash row. With the block at row 1, the colour of k =
    // 2 stores 3 and its replacements lie in row 4.
    d[3] = slots[i].row;
  }
  for (size_t k = 0; k < rows.size(); ++k)
    std::copy_n(texel(rows[k], 0), cols * 4, &block[((k + 1) * kWidth) * 4]);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, next_row_, kWidth, need, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  e.fast = true;
  e.row = next_row_;
  e.bits = bits;
  e.columns = cols;
  e.page_w = w;
  next_row_ += need;
  return e;
}

bool PaletteLookup::resolve(const PaletteParams& p, Renderer& r, uint32_t* tag) {
  *tag = 0;
  // Written as a negation so that NaN ends here too.
  if (!(p.texel[1] > 0)) return true;  // the shader swaps nothing
  if (p.filter || p.page == 0) return false;
  auto it = std::find_if(cache_.begin(), cache_.end(), [&p](const Entry& e) { return same_place(e.key, p); });
  if (it == cache_.end()) {
    cache_.push_back(build(p, r));
    // build may empty cache_ through reset and push_back may move it, so the iterator is taken
    // afresh.
    it = cache_.end() - 1;
  }
  const Entry& e = *it;
  if (!e.fast) return false;
  if (e.row == 0) return true;
  // The replacement column as the shader finds it.
  const float idx = p.index;
  // The negated test also turns away NaN, which makes the cast below well defined.
  if (!(idx >= 0) || idx != std::floor(idx) || idx >= static_cast<float>(e.columns)) return false;
  const int col = static_cast<int>(idx);
  const float u = p.uvs[0] + p.texel[0] * idx;
  // Float rounding could land on a neighbouring texel, so the column counts only if both ways
  // agree: with page_w 256, a key column at 10.5/256 and index 3, both give 13. Row 1, bits 4 and
  // column 3 then pack to 0x10403.
  if (static_cast<int>(std::floor(u * static_cast<float>(e.page_w))) !=
      static_cast<int>(std::floor(p.uvs[0] * static_cast<float>(e.page_w))) + col)
    return false;
  *tag = (static_cast<uint32_t>(e.row) << 16) | (static_cast<uint32_t>(e.bits) << 8) | static_cast<uint32_t>(col);
  return true;
}

}  // namespace eng
