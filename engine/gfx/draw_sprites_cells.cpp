#include "engine/gfx/draw_sprites_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/types.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"

namespace eng {

namespace {

// Cells, and so the pieces drawn, share edges at whole pixels from the frame's corner; a corner
// this near a half pixel could fall on a pixel centre, where rounding inside the rasteriser decides
// coverage and texel, and a split might decide otherwise than one quad.
constexpr double kHalfPixelMargin = 0.02;
constexpr int kMaxTarget = 8192;

struct Waiting {
  const SpriteInfo* s;
  const SpriteFrame* f;
  const FrameCells* cells;
  double x, y;    // the drawing position
  double wx, wy;  // where the untrimmed frame's top-left corner lands, in target pixels
  double sx, sy;  // target pixels per frame pixel (negative where the target runs backwards)
  double xs, ys;  // the draw's own scale
  uint32_t rgba;
  bool occludes;  // its opaque cells hide what is under them
  bool no_blend;  // an opaque frame drawn whole before: drawn without blending as then
  int c0, r0, c1, r1;          // cells on the target (inclusive)
  std::vector<uint8_t> hidden;  // per cell of that range
};

struct Queue {
  std::vector<Waiting> items;
  int depth = 0;  // open backdrop scopes
  bool tiles = false;  // tile layers drawn later hide what lies under their opaque tiles
  double tiles_depth = 0;
  int w = 0, h = 0;
  std::array<float, 16> proj{};
};
Queue g_queue;
CellSavings g_savings;

// One bit per target pixel: covered by an opaque cell drawn later.
class Cover {
 public:
  void reset(int w, int h) {
    w_ = w;
    h_ = h;
    words_ = (w + 63) / 64;
    bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(h), 0);
  }
  void mark(int x0, int y0, int x1, int y1) { span(x0, y0, x1, y1, true); }
  bool covered(int x0, int y0, int x1, int y1) { return span(x0, y0, x1, y1, false); }

 private:
  bool span(int x0, int y0, int x1, int y1, bool set) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    if (x1 <= x0 || y1 <= y0) return true;
    const int a = x0 >> 6, b = (x1 - 1) >> 6;
    for (int y = y0; y < y1; ++y) {
      uint64_t* row = &bits_[static_cast<size_t>(y) * static_cast<size_t>(words_)];
      for (int k = a; k <= b; ++k) {
        const int lo = k == a ? x0 & 63 : 0, hi = k == b ? ((x1 - 1) & 63) + 1 : 64;
        const uint64_t m = (hi == 64 ? ~0ull : (1ull << hi) - 1) & ~((1ull << lo) - 1);
        if (set) row[k] |= m;
        else if ((row[k] & m) != m) return false;
      }
    }
    return true;
  }
  int w_ = 0, h_ = 0, words_ = 0;
  std::vector<uint64_t> bits_;
};
Cover g_cover;

bool near_half(double v) {
  const double f = v - std::floor(v);
  return std::fabs(f - 0.5) < kHalfPixelMargin;
}

// The pixels whose centres lie in [a, b): [first, last).
void pixel_span(double a, double b, int* first, int* last) {
  *first = static_cast<int>(std::ceil(a - 0.5));
  *last = static_cast<int>(std::ceil(b - 0.5));
}

// A cell's part of the trimmed frame, in untrimmed frame pixels.
bool cell_rect(const Waiting& e, int c, int r, int* l, int* t, int* rr, int* b) {
  const int n = frame_cells().cell();
  *l = std::max(c * n, e.f->ox);
  *t = std::max(r * n, e.f->oy);
  *rr = std::min((c + 1) * n, e.f->ox + e.f->w);
  *b = std::min((r + 1) * n, e.f->oy + e.f->h);
  return *rr > *l && *b > *t;
}

// Target pixels of untrimmed frame pixels [l, r) x [t, b).
void footprint(const Waiting& e, int l, int t, int r, int b, int* x0, int* y0, int* x1, int* y1) {
  const double ax = e.wx + e.sx * l, bx = e.wx + e.sx * r;
  const double ay = e.wy + e.sy * t, by = e.wy + e.sy * b;
  pixel_span(std::min(ax, bx), std::max(ax, bx), x0, x1);
  pixel_span(std::min(ay, by), std::max(ay, by), y0, y1);
}

void draw_piece(const Waiting& e, int l, int t, int r, int b) {
  const SpriteFrame& f = *e.f;
  draw_image_rect(f.page, f.x + l - f.ox, f.y + t - f.oy, f.x + r - f.ox, f.y + b - f.oy, l - e.s->xorig,
                  t - e.s->yorig, r - e.s->xorig, b - e.s->yorig, e.x, e.y, e.xs, e.ys, 0, e.rgba);
}

void draw_waiting(const Waiting& e) {
  const int cols = e.c1 - e.c0 + 1;
  Renderer& ren = gfx().renderer();
  const bool off = e.no_blend && ren.blend_enabled();
  if (off) ren.set_blend_enabled(false);
  for (int r = e.r0; r <= e.r1; ++r) {
    int run = -1;  // first column of the run being gathered
    for (int c = e.c0; c <= e.c1 + 1; ++c) {
      const bool keep = c <= e.c1 && e.cells->at(c, r) != CellKind::Empty &&
                        !e.hidden[static_cast<size_t>((r - e.r0) * cols + (c - e.c0))];
      if (keep && run < 0) run = c;
      if (keep || run < 0) continue;
      int l, t, rr, b, l2, t2, r2, b2;
      if (cell_rect(e, run, r, &l, &t, &rr, &b) && cell_rect(e, c - 1, r, &l2, &t2, &r2, &b2))
        draw_piece(e, l, t, r2, b);
      run = -1;
    }
  }
  if (off) ren.set_blend_enabled(true);
}

// Which cells of the waiting frames nothing will show, from the last drawn back to the first.
// Marks the opaque tiles of the tile layers drawn after the backdrop.
bool mark_later_tiles(int w, int h, const std::array<float, 16>& m) {
  bool any = false;
  for_each_opaque_tile_after(g_queue.tiles_depth, [&](double x0, double y0, double x1, double y1) {
    const double ax = (m[0] * x0 + m[12] + 1) * w / 2, bx = (m[0] * x1 + m[12] + 1) * w / 2;
    const double ay = (m[5] * y0 + m[13] + 1) * h / 2, by = (m[5] * y1 + m[13] + 1) * h / 2;
    if (near_half(ax) || near_half(bx) || near_half(ay) || near_half(by)) return;
    int px0, px1, py0, py1;
    pixel_span(std::min(ax, bx), std::max(ax, bx), &px0, &px1);
    pixel_span(std::min(ay, by), std::max(ay, by), &py0, &py1);
    g_cover.mark(px0, py0, px1, py1);
    any = true;
  });
  return any;
}

void find_hidden(std::vector<Waiting>& items, int w, int h) {
  bool use_cover = false;
  for (const Waiting& e : items) use_cover |= e.occludes;
  use_cover = use_cover && items.size() > 1;
  if (g_queue.tiles || use_cover) g_cover.reset(w, h);
  if (g_queue.tiles && mark_later_tiles(w, h, g_queue.proj)) use_cover = true;
  for (size_t i = items.size(); i-- > 0;) {
    Waiting& e = items[i];
    const int cols = e.c1 - e.c0 + 1;
    for (int r = e.r0; r <= e.r1; ++r)
      for (int c = e.c0; c <= e.c1; ++c) {
        int l, t, rr, b, x0, y0, x1, y1;
        const CellKind k = e.cells->at(c, r);
        if (!cell_rect(e, c, r, &l, &t, &rr, &b)) continue;
        const uint64_t area = static_cast<uint64_t>(rr - l) * static_cast<uint64_t>(b - t);
        if (k == CellKind::Empty) {
          g_savings.empty += area;
          continue;
        }
        footprint(e, l, t, rr, b, &x0, &y0, &x1, &y1);
        if (use_cover && g_cover.covered(x0, y0, x1, y1)) {
          e.hidden[static_cast<size_t>((r - e.r0) * cols + (c - e.c0))] = 1;
          g_savings.hidden += area;
          continue;
        }
        g_savings.drawn += area;
        if (use_cover && e.occludes && k == CellKind::Opaque && i > 0) g_cover.mark(x0, y0, x1, y1);
      }
  }
}

}  // namespace

// ---- the table

FrameCellTable& frame_cells() {
  static FrameCellTable t;
  return t;
}

bool FrameCellTable::tile_opaque(int tileset, int index) const {
  if (tileset < 0 || static_cast<size_t>(tileset) >= tile_opaque_.size()) return false;
  const auto& t = tile_opaque_[static_cast<size_t>(tileset)];
  return index >= 0 && static_cast<size_t>(index) < t.size() && t[static_cast<size_t>(index)];
}

void FrameCellTable::set(int sprite, std::vector<FrameCells> frames) {
  if (sprite < 0) return;
  if (by_sprite_.size() <= static_cast<size_t>(sprite)) by_sprite_.resize(static_cast<size_t>(sprite) + 1);
  by_sprite_[static_cast<size_t>(sprite)] = std::move(frames);
}

void FrameCellTable::clear() {
  by_sprite_.clear();
  tile_opaque_.clear();
  cell_ = 32;
}

const FrameCells* FrameCellTable::find(int sprite, int frame) const {
  if (sprite < 0 || static_cast<size_t>(sprite) >= by_sprite_.size()) return nullptr;
  const auto& frames = by_sprite_[static_cast<size_t>(sprite)];
  if (frame < 0 || static_cast<size_t>(frame) >= frames.size()) return nullptr;
  const FrameCells& c = frames[static_cast<size_t>(frame)];
  return c.cols > 0 ? &c : nullptr;
}

void load_frame_cells(const std::string& sprites_path) {
  const size_t slash = sprites_path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : sprites_path.substr(0, slash + 1);
  std::string why;
  if (!frame_cells().load(dir + "cells.json", &why)) std::fprintf(stderr, "gfx: %s\n", why.c_str());
}

bool decode_cell_runs(const std::string& runs, std::vector<CellKind>* out) {
  out->clear();
  size_t count = 0;
  bool digits = false;
  for (const char ch : runs) {
    if (ch >= '0' && ch <= '9') {
      count = count * 10 + static_cast<size_t>(ch - '0');
      if (count > (1u << 24)) return false;
      digits = true;
      continue;
    }
    CellKind k;
    if (ch == '.') k = CellKind::Empty;
    else if (ch == '#') k = CellKind::Opaque;
    else if (ch == '+') k = CellKind::Mixed;
    else return false;
    if (digits && count == 0) return false;
    out->insert(out->end(), digits ? count : 1, k);
    count = 0;
    digits = false;
  }
  return !digits;
}

bool FrameCellTable::load(const std::string& path, std::string* error) {
  clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // no cells: every frame is drawn whole
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), error);
}

bool FrameCellTable::parse(const std::string& text, std::string* error) {
  clear();
  auto fail = [&](const std::string& why) {
    clear();
    if (error) *error = "cells: " + why + " (frames are drawn whole)";
    return false;
  };
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  if (!j.contains("cell") || !j.at("cell").is_number_integer()) return fail("no cell size");
  const int n = j.at("cell").get<int>();
  if (n < 8 || n > 1024) return fail("cell size " + std::to_string(n) + " refused");
  if (!j.contains("sprites") || !j.at("sprites").is_object()) return fail("no sprites");
  const AssetDB& db = AssetDB::get();
  std::string skipped;
  for (const auto& [name, frames] : j.at("sprites").items()) {
    const int id = db.sprite_find(name);
    if (id < 0) continue;  // art not loaded here
    const SpriteInfo& s = db.sprite(id);
    const int cols = (s.w + n - 1) / n, rows = (s.h + n - 1) / n;
    std::vector<FrameCells> list;
    bool ok = frames.is_array() && frames.size() == s.frames.size();
    for (size_t k = 0; ok && k < frames.size(); ++k) {
      const auto& fr = frames[k];
      FrameCells fc;
      if (!fr.is_null()) {
        ok = fr.is_object() && fr.value("cols", -1) == cols && fr.value("rows", -1) == rows && fr.contains("cells") &&
             fr.at("cells").is_string() && decode_cell_runs(fr.at("cells").get<std::string>(), &fc.kinds) &&
             fc.kinds.size() == static_cast<size_t>(cols) * static_cast<size_t>(rows);
        fc.cols = cols;
        fc.rows = rows;
      }
      list.push_back(std::move(fc));
    }
    if (!ok) {
      skipped += (skipped.empty() ? "" : ", ") + name;
      continue;
    }
    if (by_sprite_.size() <= static_cast<size_t>(id)) by_sprite_.resize(static_cast<size_t>(id) + 1);
    by_sprite_[static_cast<size_t>(id)] = std::move(list);
  }
  if (j.contains("tilesets") && j.at("tilesets").is_object())
    for (const auto& [name, marks] : j.at("tilesets").items()) {
      const int id = db.tileset_find(name);
      if (id < 0) continue;
      if (!marks.is_string() || marks.get<std::string>().size() != static_cast<size_t>(db.tileset(id).count)) {
        skipped += (skipped.empty() ? "" : ", ") + name;
        continue;
      }
      std::vector<bool> opaque;
      for (const char ch : marks.get<std::string>()) opaque.push_back(ch == '#');
      if (tile_opaque_.size() <= static_cast<size_t>(id)) tile_opaque_.resize(static_cast<size_t>(id) + 1);
      tile_opaque_[static_cast<size_t>(id)] = std::move(opaque);
    }
  cell_ = n;
  if (!skipped.empty() && error) *error = "cells: data that does not fit its sprite left out: " + skipped;
  return skipped.empty();
}

// ---- drawing

namespace {

// The current target, when it is unturned.
const Surface* upright_target() {
  Graphics& g = gfx();
  const Surface* t = g.surfaces().get(g.current_target());
  if (!t || t->w <= 0 || t->h <= 0) return nullptr;
  const auto& m = g.renderer().projection().m;
  if (m[1] != 0 || m[4] != 0 || m[0] == 0 || m[5] == 0) return nullptr;
  return t;
}

// The current target, when it is drawn one unit per pixel, unturned.
const Surface* unit_target() {
  const Surface* t = upright_target();
  if (!t) return nullptr;
  const auto& m = gfx().renderer().projection().m;
  const double kx = m[0] * t->w / 2, ky = m[5] * t->h / 2;
  if (std::fabs(std::fabs(kx) - 1) > 1e-9 || std::fabs(std::fabs(ky) - 1) > 1e-9) return nullptr;
  return t;
}

// Scaled, the cells' shared edges land at fractions of a pixel: every one on the target must stay
// off the pixel centres, where a split could decide coverage otherwise than one quad. Sampling
// takes the texel 1/256 of a drawing unit past each edge (the page nudge), so a frame drawn
// larger needs the wider margin.
bool cell_edges_clear(double w0, double scale, int cell, int first, int last, int size) {
  const double margin = std::max(kHalfPixelMargin, std::fabs(scale) * kPageEdgeNudge + 0.01);
  for (int c = first; c <= last + 1; ++c) {
    const double at = w0 + scale * cell * c;
    if (at < -1 || at > size + 1) continue;
    if (std::fabs(at - std::floor(at) - 0.5) < margin) return false;
  }
  return true;
}

}  // namespace

bool exact_pixel_spot(double x, double y) {
  const Surface* t = unit_target();
  if (!t) return false;
  const auto& m = gfx().renderer().projection().m;
  return !near_half((m[0] * x + m[12] + 1) * t->w / 2) && !near_half((m[5] * y + m[13] + 1) * t->h / 2);
}

bool draw_frame_cells(int sprite, const SpriteInfo& s, int frame, double x, double y, double xs, double ys, double rot,
                      uint32_t rgba, double alpha) {
  if (rot != 0 || xs == 0 || ys == 0) return false;
  const FrameCells* cells = frame_cells().find(sprite, frame);
  if (!cells) return false;
  Graphics& g = gfx();
  Renderer& ren = g.renderer();
  // An empty texel leaves the target as it was only when blended; palettes and other programs may
  // treat texels their own way.
  if (!ren.blend_enabled() || ren.program() || ren.palette_active()) return false;
  const Surface* t = upright_target();
  if (!t || t->w > kMaxTarget || t->h > kMaxTarget) return false;
  const auto& m = ren.projection().m;
  const double kx = m[0] * t->w / 2, ky = m[5] * t->h / 2;
  const SpriteFrame& f = s.frames[static_cast<size_t>(frame)];
  const double left = x - s.xorig * xs, top = y - s.yorig * ys;
  const double sx = kx * xs, sy = ky * ys;
  // Cells narrower than a few pixels would cost more quads than the pixels they save.
  if (std::fabs(sx) * frame_cells().cell() < 8 || std::fabs(sy) * frame_cells().cell() < 8) return false;
  Waiting e{&s, &f, cells, x, y,
            (m[0] * left + m[12] + 1) * t->w / 2, (m[5] * top + m[13] + 1) * t->h / 2,
            sx, sy, xs, ys, rgba, false, false, 0, 0, -1, -1, {}};
  if (near_half(e.wx) || near_half(e.wy)) return false;
  const BlendMode mode = ren.blend_mode();
  e.occludes = alpha >= 1 && mode == BlendMode::Normal;
  e.no_blend = e.occludes && f.opaque;
  // The cells on the target.
  const int n = frame_cells().cell();
  auto range = [&](double w0, double k, int size, int count, int* lo, int* hi) {
    // target pixel p lies in frame pixel (p - w0) / k
    const double a = (0 - w0) / k, b = (size - w0) / k;
    *lo = std::max(0, static_cast<int>(std::floor(std::min(a, b) / n)) - 1);
    *hi = std::min(count - 1, static_cast<int>(std::floor(std::max(a, b) / n)) + 1);
  };
  range(e.wx, e.sx, t->w, cells->cols, &e.c0, &e.c1);
  range(e.wy, e.sy, t->h, cells->rows, &e.r0, &e.r1);
  if (e.c1 < e.c0 || e.r1 < e.r0) return true;  // wholly off the target
  const bool unit = std::fabs(std::fabs(sx) - 1) <= 1e-9 && std::fabs(std::fabs(sy) - 1) <= 1e-9;
  if (!unit && ren.filter()) return false;  // filtered, a skipped cell's edge would take its neighbour's bleed
  if (!unit && (!cell_edges_clear(e.wx, sx, n, e.c0, e.c1, t->w) || !cell_edges_clear(e.wy, sy, n, e.r0, e.r1, t->h)))
    return false;
  e.hidden.assign(static_cast<size_t>(e.c1 - e.c0 + 1) * static_cast<size_t>(e.r1 - e.r0 + 1), 0);
  if (!g_queue.items.empty() && (g_queue.w != t->w || g_queue.h != t->h || g_queue.proj != m)) backdrop_flush();
  g_queue.w = t->w;
  g_queue.h = t->h;
  g_queue.proj = m;
  g_queue.items.push_back(std::move(e));
  if (g_queue.depth == 0) backdrop_flush();
  return true;
}

void backdrop_begin() { ++g_queue.depth; }

void backdrop_end() {
  if (g_queue.depth > 0) --g_queue.depth;
  if (g_queue.depth > 0) return;
  backdrop_flush();
  g_queue.tiles = false;
}

void backdrop_hidden_by_tiles_above(double depth) {
  g_queue.tiles = true;
  g_queue.tiles_depth = depth;
}

void backdrop_flush() {
  if (g_queue.items.empty()) return;
  std::vector<Waiting> items;
  items.swap(g_queue.items);  // drawing them below must not come back here
  find_hidden(items, g_queue.w, g_queue.h);
  for (const Waiting& e : items) draw_waiting(e);
}

// ---- baked overlays

namespace {

struct BakeKey {
  int sprite, frame, over, over_frame, colour, alpha;
  bool operator<(const BakeKey& o) const {
    return std::tie(sprite, frame, over, over_frame, colour, alpha) <
           std::tie(o.sprite, o.frame, o.over, o.over_frame, o.colour, o.alpha);
  }
};
struct Baked {
  int id;            // kNone: tried, cannot be baked
  std::string from;  // the picture's name, and the baked sprite's: a cleared AssetDB reuses ids
  std::string name;
};
std::map<BakeKey, Baked> g_baked;
constexpr size_t kMaxBakes = 64;

bool still_there(const Baked& b, int sprite) {
  const AssetDB& db = AssetDB::get();
  return db.sprite(sprite).name == b.from && (b.id == kNone || (db.sprite_exists(b.id) && db.sprite(b.id).name == b.name));
}

bool clear_or_opaque(const Image& img) {
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    if (img.rgba[i] != 0 && img.rgba[i] != 255) return false;
  return true;
}

// Over a clear texel the overlay must be clear too, or the pair's pixel there would depend on
// what lies under it.
bool same_alpha(const Image& a, const Image& b) {
  if (a.rgba.size() != b.rgba.size()) return false;
  for (size_t i = 3; i < a.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i]) return false;
  return true;
}

// The page's stored scale k: the frame must sit on whole k x k blocks of it.
int stored_scale(const SpriteFrame& f) {
  const Texture* t = gfx().textures().get(f.page);
  const int k = t ? t->scale : 0;
  if (k < 1 || f.x % k || f.y % k || f.w % k || f.h % k) return 0;
  return k;
}

int bake(const SpriteInfo& s, const SpriteFrame& f, const SpriteFrame& g, uint32_t over_rgba) {
  Graphics& gr = gfx();
  Renderer& ren = gr.renderer();
  const int k = stored_scale(f);
  // The overlay lies inside the picture's trimmed image, on whole blocks of it.
  const int gx = g.ox - f.ox, gy = g.oy - f.oy;
  if (!gr.textures().gl() || k == 0 || stored_scale(g) != k || gx < 0 || gy < 0 || gx + g.w > f.w ||
      gy + g.h > f.h || gx % k || gy % k)
    return kNone;
  const int w = f.w / k, h = f.h / k;
  const int surf = gr.surfaces().create(w, h);
  if (surf < 0) return kNone;
  backdrop_flush();
  const bool blend = ren.blend_enabled(), filter = ren.filter();
  const BlendMode mode = ren.blend_mode();
  gr.push_target(surf);
  // One texel of the stored page per target pixel: the copy and the overlay's blend are made on
  // the very texels a drawing of the frame samples.
  ren.set_projection(Projection::view(0, 0, f.w, f.h));
  ren.set_filter(false);
  ren.set_blend_mode(BlendMode::Normal);
  ren.set_blend_enabled(false);
  const uint32_t white = pack_rgba(c_white, 1);
  draw_image_rect(f.page, f.x, f.y, f.x + f.w, f.y + f.h, 0, 0, f.w, f.h, 0, 0, 1, 1, 0, white);
  const Image base = gr.surfaces().read(surf, 0, 0, w, h);
  bool ok = clear_or_opaque(base);
  Image img;
  if (ok) {
    ren.set_blend_enabled(true);
    draw_image_rect(g.page, g.x, g.y, g.x + g.w, g.y + g.h, gx, gy, gx + g.w, gy + g.h, 0, 0, 1, 1, 0, over_rgba);
    img = gr.surfaces().read(surf, 0, 0, w, h);
    ok = same_alpha(base, img);
  }
  gr.pop_target();
  ren.set_blend_mode(mode);
  ren.set_blend_enabled(blend);
  ren.set_filter(filter);
  gr.surfaces().free(surf);
  if (!ok || img.empty()) return kNone;
  SpriteInfo b;
  b.name = s.name + "#baked" + std::to_string(g_baked.size());
  b.w = s.w;
  b.h = s.h;
  b.xorig = s.xorig;
  b.yorig = s.yorig;
  b.mask = MaskKind::None;
  // Baked frames share atlas pages, so that backdrop layers drawn one after another join in one
  // batch; one that finds no room there gets a texture of its own.
  int ax = 0, ay = 0;
  TexId page = gr.textures().add_to_atlas(img, k, &ax, &ay);
  if (page == kNoTexture) {
    page = gr.textures().add_image(img, "runtime", k);
    ax = ay = 0;
  }
  b.frames.push_back({page, ax, ay, f.w, f.h, f.ox, f.oy, f.opaque});
  return AssetDB::get().add_sprite(std::move(b));
}

}  // namespace

int bake_overlay(int sprite, int frame, int over, int over_frame, int colour, double alpha) {
  const AssetDB& db = AssetDB::get();
  if (!db.sprite_exists(sprite) || !db.sprite_exists(over)) return kNone;
  const SpriteInfo& s = db.sprite(sprite);
  const SpriteInfo& o = db.sprite(over);
  if (frame < 0 || frame >= s.frame_count() || over_frame < 0 || over_frame >= o.frame_count() || s.w != o.w ||
      s.h != o.h || s.xorig != o.xorig || s.yorig != o.yorig)
    return kNone;
  const uint32_t rgba = pack_rgba(colour, alpha);
  const BakeKey key{sprite, frame, over, over_frame, colour, static_cast<int>(rgba >> 24)};
  if (auto it = g_baked.find(key); it != g_baked.end() && still_there(it->second, sprite)) return it->second.id;
  const FrameCells* cells = frame_cells().find(sprite, frame);
  if (!cells) return kNone;  // drawn whole, the pair needs no baking
  const Renderer& ren = gfx().renderer();
  if (ren.program() || ren.palette_active()) return kNone;  // not now: another program is set
  if (g_baked.size() >= kMaxBakes) return kNone;  // a colour that changes every frame is drawn as a pair
  const int id = bake(s, s.frames[static_cast<size_t>(frame)], o.frames[static_cast<size_t>(over_frame)], rgba);
  // s is gone now: adding the baked sprite may have moved the sprite list.
  g_baked[key] = {id, db.sprite(sprite).name, id == kNone ? std::string() : db.sprite(id).name};
  if (id != kNone) {
    FrameCells copy = *cells;  // set() may move the table's rows
    frame_cells().set(id, {std::move(copy)});
  }
  return id;
}

namespace {

// How a baked frame may stand for its pair at a corner landing `v` target pixels along an axis.
// Away from a half pixel, cell by cell. Nearer, whole: one quad covers the pair's pixels, and a
// pixel takes the haze where the pair's haze quad covers it as long as the rasteriser's rounding
// of the haze's edges (to its sub-pixel step) and the edge nudge of the baked texels decide alike.
// They do on a half pixel, "exactly" allowing for the float projection's rounding (the fill rule
// and the nudge both take the pixel past an edge through its centre), and a few sub-pixel steps
// off it; in between, not at all.
constexpr double kOnHalf = 1e-3, kOffHalf = 0.01;
enum class Spot { Cells, Whole, Refused };
Spot spot_on_axis(double v) {
  if (!near_half(v)) return Spot::Cells;
  const double off = std::fabs(v - std::floor(v) - 0.5);
  return off < kOnHalf || off >= kOffHalf ? Spot::Whole : Spot::Refused;
}

}  // namespace

bool draw_baked(int baked, double x, double y) {
  const AssetDB& db = AssetDB::get();
  if (!db.sprite_exists(baked) || db.sprite(baked).frame_count() != 1) return false;
  const Renderer& ren = gfx().renderer();
  // Filtered, neighbouring texels (on an atlas page, other pictures) would bleed in.
  if (ren.filter() || !ren.blend_enabled() || ren.program() || ren.palette_active()) return false;
  const Surface* t = unit_target();
  if (!t) return false;
  const auto& m = ren.projection().m;
  const SpriteInfo& s = db.sprite(baked);
  const Spot sx = spot_on_axis((m[0] * (x - s.xorig) + m[12] + 1) * t->w / 2);
  const Spot sy = spot_on_axis((m[5] * (y - s.yorig) + m[13] + 1) * t->h / 2);
  if (sx == Spot::Refused || sy == Spot::Refused) return false;
  const uint32_t white = pack_rgba(c_white, 1);
  if (sx == Spot::Cells && sy == Spot::Cells) return draw_frame_cells(baked, s, 0, x, y, 1, 1, 0, white, 1);
  draw_sprite_ext(baked, 0, x, y, 1, 1, 0, c_white, 1);
  return true;
}

CellSavings take_cell_savings() {
  const CellSavings s = g_savings;
  g_savings = {};
  return s;
}

}  // namespace eng
