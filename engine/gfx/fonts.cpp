/*
 * Builds fonts and keeps them in one list, where a font's id is its index. Glyphs come either from
 * the frames of a sprite, which stay in that sprite's texture page, or from a font file rasterised
 * into an atlas the font owns. Freeing a font marks its slot dead and leaves it in place, so the
 * other ids keep their meaning until the whole list is cleared. The free functions at the end pass
 * on to the shared Graphics object's fonts and draw state.
 */
#include "engine/gfx/text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/assets.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/utf8.h"
#include "engine/io/file_read.h"

namespace eng {

namespace {

// An empty file counts as a failure, so stb_truetype gets at least one byte to look at.
bool read_font(const std::string& path, std::vector<unsigned char>* out) {
  return read_file(path, out, nullptr) == ReadStatus::Ok && !out->empty();
}

}  // namespace

std::string find_font_file(const std::string& file) {
  namespace fs = std::filesystem;
  // With ec, the calls that take it report a missing or unreadable path as false or an empty
  // listing rather than throwing.
  std::error_code ec;
  if (fs::path(file).is_absolute()) return fs::exists(file, ec) ? file : std::string();
  const std::string base = AssetDB::get().base_dir();
  // The data directory is searched before the system ones, so a font shipped there wins over an
  // installed one of the same file name. Under the system directories only the direct
  // subdirectories are searched.
  std::vector<std::string> dirs = {base.empty() ? "data/fonts" : base + "/fonts"};
  for (const char* d : {"/usr/share/fonts/opentype", "/usr/share/fonts/truetype"}) {
    if (!fs::is_directory(d, ec)) continue;
    for (const auto& e : fs::directory_iterator(d, ec))
      if (e.is_directory(ec)) dirs.push_back(e.path().string());
  }
  for (const auto& d : dirs) {
    fs::path p = fs::path(d) / file;
    if (fs::exists(p, ec)) return p.string();
  }
  return {};
}

// Pairs the characters of map with the sprite's frames in order and stops at the shorter of the
// two: "AB" with three frames leaves the third unused. A character repeated in map ends up with
// its last frame.
int Fonts::add_sprite(int sprite, std::string_view map, bool proportional, int sep) {
  const AssetDB& db = AssetDB::get();
  if (!db.sprite_exists(sprite)) {
    std::fprintf(stderr, "gfx: a sprite font needs a sprite; id %d does not exist\n", sprite);
    return -1;
  }
  const SpriteInfo& info = db.sprite(sprite);
  Font f;
  f.name = info.name;
  f.alive = true;
  f.separation = static_cast<float>(sep);
  f.line_height = static_cast<float>(info.h);
  size_t i = 0;
  int frame = 0;
  float widest = 0;
  while (i < map.size() && frame < info.frame_count()) {
    const uint32_t cp = next_code_point(map, &i);
    const SpriteFrame& fr = info.frames[static_cast<size_t>(frame++)];
    Glyph g;
    g.tex = fr.page;
    g.u = fr.x;
    g.v = fr.y;
    g.w = fr.w;
    g.h = fr.h;
    // The trimmed-off top is kept in both modes, or short glyphs would jump up to the top of the
    // line.
    g.yoff = static_cast<float>(fr.oy);
    // Built frames are trimmed to their opaque pixels, so the trimmed box is the glyph's ink.
    g.xoff = proportional ? 0.f : static_cast<float>(fr.ox);
    // For a sprite 16 wide with a frame trimmed to 7 and sep 2, the advance is 9 when proportional
    // and 18 otherwise.
    g.advance = static_cast<float>(proportional ? fr.w : info.w) + f.separation;
    widest = std::max(widest, g.advance);
    f.glyphs[cp] = g;
  }
  // A space gets half the sprite's width when proportional: width 16 and sep 2 give 10. The floor
  // of 1 keeps a large negative sep from moving the pen backwards.
  f.space = proportional ? std::max(1.f, static_cast<float>(info.w) / 2 + f.separation) : static_cast<float>(info.w) + f.separation;
  list_.push_back(std::move(f));
  return static_cast<int>(list_.size() - 1);
}

// Nothing is added to the list or the textures until the glyphs have been packed, so each failure
// returns -1 and leaves both as they were.
int Fonts::add_file(const std::string& name, const std::string& file, double size, std::string* error) {
  const std::string path = find_font_file(file);
  std::vector<unsigned char> data;
  if (path.empty() || !read_font(path, &data)) {
    if (error) *error = "font " + name + ": " + file + " not found";
    return -1;
  }
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    if (error) *error = "font " + name + ": " + path + " is not a font stb_truetype can read";
    return -1;
  }
  // Points become pixels at 96 to the inch, so size 12 gives 16 pixels.
  const float px = static_cast<float>(std::clamp(size, 1.0, 400.0) * 4.0 / 3.0);
  // Scaling by the em square matches STBTT_POINT_SIZE below; the line metrics and the glyphs would
  // disagree in size if only one of them used it.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, px);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

  // Printable ASCII is 32 to 126 and the upper Latin-1 half is 160 to 255, hence 95 and 96
  // entries.
  std::vector<stbtt_packedchar> ascii(95), latin(96);
  Image atlas;
  std::vector<unsigned char> alpha;
  // Tries square atlases of 256, 512, 1024, 2048 and 4096 and keeps the first that holds both
  // ranges. The buffer is zeroed each time because a failed try may have drawn some glyphs.
  for (int side = 256; side <= 4096; side *= 2) {
    alpha.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 1, nullptr)) break;
    stbtt_pack_range ranges[2] = {};
    ranges[0] = {px, 32, nullptr, 95, ascii.data(), 0, 0};
    ranges[1] = {px, 160, nullptr, 96, latin.data(), 0, 0};
    // The macro negates the size, which is how stb_truetype is told to measure by the em. It
    // replaces the plain px set just above.
    ranges[0].font_size = STBTT_POINT_SIZE(px);
    ranges[1].font_size = STBTT_POINT_SIZE(px);
    const int ok = stbtt_PackFontRanges(&pc, data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pc);
    if (ok) {
      // Only as many rows as the glyphs use, halving while they fit: a halved height keeps every
      // texture coordinate exact, so text draws the same from the shorter atlas.
      int used = 1;
      for (const auto* set : {&ascii, &latin})
        for (const stbtt_packedchar& c : *set) used = std::max(used, static_cast<int>(c.y1) + 1);
      // With side 512 and used 120, rows goes 512, 256, 128 and stops there, since 64 would cut
      // glyphs off.
      int rows = side;
      while (rows / 2 >= used) rows /= 2;
      // Each texel is white and only its alpha carries the glyph's coverage, so the text can take
      // its colour when drawn.
      atlas = Image(side, rows, 0x00FFFFFF);
      for (size_t p = 0; p < static_cast<size_t>(side) * static_cast<size_t>(rows); ++p) atlas.rgba[p * 4 + 3] = alpha[p];
      break;
    }
  }
  if (atlas.empty()) {
    if (error) *error = "font " + name + ": too large to rasterise";
    return -1;
  }
  Font f;
  f.name = name;
  f.alive = true;
  // stb_truetype gives descent as a negative number below the baseline, so subtracting it adds to
  // the height.
  f.line_height = static_cast<float>(ascent - descent + gap) * scale;
  const TexId tex = gfx().textures().add_image(atlas, "fonts");
  // Marks the atlas as this font's own, which is what lets free() release it.
  f.own_page = tex;
  const float top = static_cast<float>(ascent) * scale;  // baseline from the line's top
  auto take = [&](const std::vector<stbtt_packedchar>& chars, uint32_t first) {
    for (size_t k = 0; k < chars.size(); ++k) {
      const stbtt_packedchar& c = chars[k];
      Glyph g;
      g.tex = tex;
      g.u = c.x0;
      g.v = c.y0;
      g.w = c.x1 - c.x0;
      g.h = c.y1 - c.y0;
      g.xoff = c.xoff;
      // stb_truetype measures yoff from the baseline, negative upwards; adding top measures it
      // from the top of the line. With top 15, a yoff of -12 becomes 3.
      g.yoff = c.yoff + top;
      g.advance = c.xadvance;
      f.glyphs[first + static_cast<uint32_t>(k)] = g;
    }
  };
  take(ascii, 32);
  take(latin, 160);
  f.space = f.glyphs[32].advance;
  list_.push_back(std::move(f));
  return static_cast<int>(list_.size() - 1);
}

int Fonts::find(std::string_view name) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i].alive && list_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Null for -1, an id out of range or a freed font, so callers can use it as the validity test too.
const Font* Fonts::get(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= list_.size() || !list_[static_cast<size_t>(id)].alive) return nullptr;
  return &list_[static_cast<size_t>(id)];
}

void Fonts::free(int id) {
  if (!get(id)) return;
  Font& f = list_[static_cast<size_t>(id)];
  if (f.own_page != kNoTexture) gfx().textures().free(f.own_page);
  f.own_page = kNoTexture;
  f.alive = false;
  f.glyphs.clear();
}

// Atlas pages are not freed here; Graphics::shutdown clears all textures a few steps after calling
// this.
void Fonts::clear() {
  list_.clear();
  fallback_ = -2;
}

int Fonts::fallback() {
  // -2 means not tried yet and -1 means tried and failed, so a missing font is searched for and
  // reported once, not at each call.
  if (fallback_ == -2) {
    std::string err;
    fallback_ = add_file("fnt_default", "DejaVuSans.ttf", 12, &err);
    if (fallback_ < 0) std::fprintf(stderr, "gfx: no fallback font (%s)\n", err.c_str());
  }
  return fallback_;
}

int font_add_sprite_ext(int sprite, std::string_view map, bool proportional, int sep) {
  return gfx().fonts().add_sprite(sprite, map, proportional, sep);
}

int font_add(const std::string& name, const std::string& file, double size) {
  std::string err;
  const int id = gfx().fonts().add_file(name, file, size, &err);
  if (id < 0) std::fprintf(stderr, "gfx: %s\n", err.c_str());
  return id;
}

int font_find(std::string_view name) { return gfx().fonts().find(name); }
void font_delete(int font) { gfx().fonts().free(font); }
bool font_exists(int font) { return gfx().fonts().get(font) != nullptr; }
void draw_set_font(int font) { gfx().state().font = font; }
int draw_get_font() { return gfx().state().font; }
void draw_set_halign(int a) { gfx().state().halign = a; }
void draw_set_valign(int a) { gfx().state().valign = a; }
int draw_get_halign() { return gfx().state().halign; }
int draw_get_valign() { return gfx().state().valign; }

}  // namespace eng
