/*
 * Sprites and surfaces are drawn by working out which pixels of a texture are wanted and where
 * they fall relative to a pivot, then passing both to draw_image_rect, which builds the quad for
 * submit_quad. Short forms fill in white, the current alpha and a scale of one and call the _ext
 * forms. Two shortcuts save fill work without changing the picture: opaque frames are drawn
 * unblended, and blank surfaces are drawn only where something was put. The rest answers questions
 * about sprites, textures and surfaces, mostly with zero or an empty value for an unknown id.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/graphics.h"

namespace eng {

namespace {

const SpriteInfo* sprite_or_log(int spr) {
  const AssetDB& db = AssetDB::get();
  if (db.sprite_exists(spr) && db.sprite(spr).frame_count() > 0) return &db.sprite(spr);
  // The first string is a key for each sprite id, so a draw repeated each frame does not fill the
  // log.
  gfx().log_once("sprite " + std::to_string(spr), "gfx: drawing sprite id " + std::to_string(spr) +
                                                       ", which does not exist or has no frames");
  return nullptr;
}

// The frame count must not be zero; callers check that first.
int wrap_frame(const SpriteInfo& s, double sub) {
  const int n = s.frame_count();
  const long long i = static_cast<long long>(std::floor(sub));
  // The remainder of a negative number is negative, hence the second wrap: with 4 frames, sub -0.5
  // floors to -1 and gives frame 3, while 5.7 gives frame 1.
  return static_cast<int>(((i % n) + n) % n);
}

// The trimmed image of a frame as a rectangle of the untrimmed frame, intersected with a part.
struct Piece {
  double fx0, fy0, fx1, fy1;  // in frame pixels
  double u0, v0, u1, v1;      // in page pixels
};

// Returns false when the part falls wholly in the trimmed margin, leaving out unset. For a frame
// at page x 100, trimmed by 4 and 10 wide, the part 0..8 keeps frame pixels 4..8, which are page
// pixels 100..104.
bool frame_piece(const SpriteFrame& f, double l, double t, double r, double b, Piece* out) {
  const double x0 = std::max<double>(l, f.ox), y0 = std::max<double>(t, f.oy);
  const double x1 = std::min<double>(r, f.ox + f.w), y1 = std::min<double>(b, f.oy + f.h);
  if (x1 <= x0 || y1 <= y0) return false;
  *out = {x0, y0, x1, y1, f.x + x0 - f.ox, f.y + y0 - f.oy, f.x + x1 - f.ox, f.y + y1 - f.oy};
  return true;
}

// Only the cells of a blank surface drawn into since its clear, a run of them a piece: cut at whole
// pixels from a spot away from a half pixel, the pieces give the one quad's pixels.
void draw_touched_cells(const Surface& s, double x0, double y0, double x1, double y1, double l, double t, double x,
                        double y, uint32_t rgba) {
  // The caller makes sure that touched is not empty and that the rectangle lies within the
  // surface, so the column count can be divided by and the indices start at 0 or above.
  const int n = kSurfaceCell, cols = s.touched_cols, rows = static_cast<int>(s.touched.size()) / cols;
  // The far edge is exclusive, so one is taken off before dividing: with cells of 16, an edge at
  // 32 ends in row 1 and not in row 2.
  const int r0 = static_cast<int>(y0) / n, r1 = std::min(rows - 1, static_cast<int>(std::ceil(y1) - 1) / n);
  const int c0 = static_cast<int>(x0) / n, c1 = std::min(cols - 1, static_cast<int>(std::ceil(x1) - 1) / n);
  for (int r = r0; r <= r1; ++r) {
    const double py0 = std::max(y0, static_cast<double>(r * n)), py1 = std::min(y1, static_cast<double>((r + 1) * n));
    for (int c = c0; c <= c1; ++c) {
      if (!s.touched[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]) continue;
      int end = c;
      // Touched neighbours in a row are joined into one piece, which means fewer quads.
      while (end + 1 <= c1 && s.touched[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(end + 1)])
        ++end;
      const double px0 = std::max(x0, static_cast<double>(c * n)), px1 = std::min(x1, static_cast<double>((end + 1) * n));
      // Both the source and the offset from the pivot come from the same clipped edges, so each
      // piece lands where the whole quad would have put it. This holds at scale one without
      // rotation, which the caller has checked.
      draw_image_rect(s.tex, px0, py0, px1, py1, px0 - l, py0 - t, px1 - l, py1 - t, x, y, 1, 1, 0, rgba);
      c = end;
    }
  }
}

void draw_surface_region(int surf, double l, double t, double w, double h, double x, double y, double xs,
                         double ys, double rot, int col, double alpha) {
  // Comes before the lookup, because the size, bounds and cells used below must describe the
  // surface after it has its picture back.
  gfx().surfaces().take_picture(surf);
  const Surface* s = gfx().surfaces().get(surf);
  if (!s) return;
  // Cutting the part to the surface keeps the rest in place: with left -5 and x 100, pixel 0 has
  // the offset 5 and lands at 105.
  double x0 = std::max(0.0, l), y0 = std::max(0.0, t);
  double x1 = std::min<double>(s->w, l + w), y1 = std::min<double>(s->h, t + h);
  if (x1 <= x0 || y1 <= y0) return;
  // What lies outside the drawn part of a blank surface is clear: blended, it changes nothing.
  const Renderer& r = gfx().renderer();
  // Each condition rules out a way for clear pixels to matter or for cut edges to show. A program
  // or palette could give clear pixels a colour, unblended drawing would overwrite the target with
  // them, and filtering, scaling, turning or fractional positions could sample differently at the
  // cuts.
  if (s->blank && r.blend_enabled() && !r.program() && !r.palette_active() && !r.filter() && xs == 1 && ys == 1 &&
      rot == 0 && l == std::floor(l) && t == std::floor(t) && exact_pixel_spot(x, y)) {
    x0 = std::max<double>(x0, s->drawn_x0), y0 = std::max<double>(y0, s->drawn_y0);
    x1 = std::min<double>(x1, s->drawn_x1), y1 = std::min<double>(y1, s->drawn_y1);
    if (x1 <= x0 || y1 <= y0) return;
    // Without cell records the drawn rectangle is the best bound known, and it goes out as one
    // quad below.
    if (!s->touched.empty()) {
      draw_touched_cells(*s, x0, y0, x1, y1, l, t, x, y, pack_rgba(col, alpha));
      return;
    }
  }
  draw_image_rect(s->tex, x0, y0, x1, y1, x0 - l, y0 - t, x1 - l, y1 - t, x, y, xs, ys, rot, pack_rgba(col, alpha));
}

// An opaque frame drawn at full alpha with the plain blend covers what is under it exactly as
// blending would; drawn without blending, a software rasteriser need not read the target.
class OpaqueDraw {
 public:
  // Keep the object alive until the quad has been submitted, since its destructor turns blending
  // back on.
  OpaqueDraw(const SpriteFrame& f, double alpha) {
    Renderer& r = gfx().renderer();
    // Blending that was already off leaves on_ false, so the destructor does not switch on what
    // the game had switched off.
    on_ = f.opaque && alpha >= 1 && r.blend_enabled() && r.blend_mode() == BlendMode::Normal && !r.program() &&
          !r.palette_active();
    if (on_) r.set_blend_enabled(false);
  }
  ~OpaqueDraw() {
    if (on_) gfx().renderer().set_blend_enabled(true);
  }
  OpaqueDraw(const OpaqueDraw&) = delete;
  OpaqueDraw& operator=(const OpaqueDraw&) = delete;

 private:
  bool on_ = false;
};

}  // namespace

void draw_image_rect(TexId tex, double u0, double v0, double u1, double v1, double lx0, double ly0, double lx1,
                     double ly1, double x, double y, double xs, double ys, double rot, uint32_t rgba) {
  const Texture* t = gfx().textures().get(tex);
  // Also guards the divisions by the texture's size.
  if (!t || t->w <= 0 || t->h <= 0) return;
  const double iw = 1.0 / t->w, ih = 1.0 / t->h;
  const double a = rot * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  const double lx[4] = {lx0, lx1, lx1, lx0}, ly[4] = {ly0, ly0, ly1, ly1};
  Quad q;
  for (int i = 0; i < 4; ++i) {
    // Scaling comes before turning, so a stretched sprite keeps its shape as it rotates. A
    // negative scale mirrors it about the pivot.
    const double px = lx[i] * xs, py = ly[i] * ys;
    // Counter-clockwise on screen with y pointing down.
    q.x[i] = static_cast<float>(x + px * c + py * s);
    // At 90 degrees the local point (10, 0) goes to (x, y - 10), which is up on the screen.
    q.y[i] = static_cast<float>(y - px * s + py * c);
    q.rgba[i] = rgba;
  }
  // The nudge is in page pixels and is the same on all edges, so the sampled area shifts without
  // changing size.
  const double n = gfx().textures().edge_nudge(tex, gfx().renderer().filter());  // same picture wherever packed
  q.u[0] = q.u[3] = static_cast<float>((u0 + n) * iw);
  q.u[1] = q.u[2] = static_cast<float>((u1 + n) * iw);
  q.v[0] = q.v[1] = static_cast<float>((v0 + n) * ih);
  q.v[2] = q.v[3] = static_cast<float>((v1 + n) * ih);
  submit_quad(tex, q);
}

void draw_sprite(int spr, double sub, double x, double y) {
  draw_sprite_ext(spr, sub, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_sprite_ext(int spr, double sub, double x, double y, double xs, double ys, double rot, int col,
                     double alpha) {
  const SpriteInfo* s = sprite_or_log(spr);
  if (!s) return;
  const int frame = wrap_frame(*s, sub);
  const SpriteFrame& f = s->frames[static_cast<size_t>(frame)];
  // A frame trimmed down to nothing has no pixels to draw, which is not an error and is not
  // logged.
  if (f.w <= 0 || f.h <= 0) return;
  // True means the frame has been dealt with there, and drawing it again here would double it.
  if (draw_frame_cells(spr, *s, frame, x, y, xs, ys, rot, pack_rgba(col, alpha), alpha)) return;
  const OpaqueDraw opaque(f, alpha);
  // Offsets are measured from the sprite's origin: with 4 pixels trimmed at the left and an origin
  // of 16, the image starts 12 pixels left of x.
  draw_image_rect(f.page, f.x, f.y, f.x + f.w, f.y + f.h, f.ox - s->xorig, f.oy - s->yorig, f.ox + f.w - s->xorig,
                  f.oy + f.h - s->yorig, x, y, xs, ys, rot, pack_rgba(col, alpha));
}

void draw_sprite_part(int spr, double sub, double l, double t, double w, double h, double x, double y) {
  draw_sprite_part_ext(spr, sub, l, t, w, h, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_sprite_part_ext(int spr, double sub, double l, double t, double w, double h, double x, double y,
                          double xs, double ys, int col, double alpha) {
  const SpriteInfo* s = sprite_or_log(spr);
  if (!s) return;
  const SpriteFrame& f = s->frames[static_cast<size_t>(wrap_frame(*s, sub))];
  Piece p;
  if (!frame_piece(f, l, t, l + w, t + h, &p)) return;
  const OpaqueDraw opaque(f, alpha);
  // The pivot is the part's own corner and not the sprite's origin, so scaling grows right and
  // down from (x, y).
  draw_image_rect(f.page, p.u0, p.v0, p.u1, p.v1, p.fx0 - l, p.fy0 - t, p.fx1 - l, p.fy1 - t, x, y, xs, ys, 0,
                  pack_rgba(col, alpha));
}

void draw_sprite_stretched(int spr, double sub, double x, double y, double w, double h) {
  draw_sprite_stretched_ext(spr, sub, x, y, w, h, c_white, draw_get_alpha());
}

void draw_sprite_stretched_ext(int spr, double sub, double x, double y, double w, double h, int col, double alpha) {
  const SpriteInfo* s = sprite_or_log(spr);
  if (!s || s->w <= 0 || s->h <= 0) return;
  const SpriteFrame& f = s->frames[static_cast<size_t>(wrap_frame(*s, sub))];
  if (f.w <= 0 || f.h <= 0) return;
  const OpaqueDraw opaque(f, alpha);
  // The scale comes from the untrimmed size, so trimmed margins stretch too: a sprite 32 wide
  // drawn 64 wide has scale 2, and 4 trimmed pixels become a gap of 8.
  draw_image_rect(f.page, f.x, f.y, f.x + f.w, f.y + f.h, f.ox, f.oy, f.ox + f.w, f.oy + f.h, x, y, w / s->w,
                  h / s->h, 0, pack_rgba(col, alpha));
}

void draw_sprite_tiled(int spr, double sub, double x, double y) {
  draw_sprite_tiled_ext(spr, sub, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_sprite_tiled_ext(int spr, double sub, double x, double y, double xs, double ys, int col, double alpha) {
  const SpriteInfo* s = sprite_or_log(spr);
  if (!s) return;
  const double tw = std::fabs(s->w * xs), th = std::fabs(s->h * ys);
  // Steps under a pixel would mean a huge number of copies, and a step of zero would never end the
  // loops below.
  if (tw < 1 || th < 1) return;
  double vx, vy, vw, vh;
  gfx().visible_rect(&vx, &vy, &vw, &vh);
  // The copy through (x, y) fixes the grid; cover the visible area with it.
  const double left = x - s->xorig * xs, top = y - s->yorig * ys;
  // Steps back to the grid line at or before the visible edge: with left 10, a width of 32 and the
  // view at 100, the first copy starts at 74. The origin added in the loop cancels the one that
  // draw_sprite_ext takes off.
  const double sx = left + std::floor((vx - left) / tw) * tw, sy = top + std::floor((vy - top) / th) * th;
  for (double ty = sy; ty < vy + vh; ty += th)
    for (double tx = sx; tx < vx + vw; tx += tw)
      draw_sprite_ext(spr, sub, tx + s->xorig * xs, ty + s->yorig * ys, xs, ys, 0, col, alpha);
}

// ---- sprite facts
bool sprite_exists(int spr) { return AssetDB::get().sprite_exists(spr); }

int sprite_require(std::string_view name, std::string* error) {
  const int id = AssetDB::get().sprite_find(name);
  // A null error is allowed; the caller then has just the kNone result to go by.
  if (id == kNone && error) *error = "sprite " + std::string(name) + " is missing from the built art";
  return id;
}
int sprite_get_number(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).frame_count() : 0; }
int sprite_get_width(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).w : 0; }
int sprite_get_height(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).h : 0; }
int sprite_get_xoffset(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).xorig : 0; }
int sprite_get_yoffset(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).yorig : 0; }
double sprite_get_speed(int spr) { return sprite_exists(spr) ? AssetDB::get().sprite(spr).fps : 0; }

void sprite_set_offset(int spr, int xo, int yo) {
  if (!sprite_exists(spr)) return;
  // The record is shared, so the new origin applies to all later draws of this sprite, whoever
  // makes them.
  SpriteInfo& s = AssetDB::get().sprite_mut(spr);
  s.xorig = xo;
  s.yorig = yo;
}

TexId sprite_get_texture(int spr, double sub) {
  // A sprite without frames has to stop here, since wrap_frame would divide by zero.
  if (sprite_get_number(spr) <= 0) return kNoTexture;
  const SpriteInfo& s = AssetDB::get().sprite(spr);
  return s.frames[static_cast<size_t>(wrap_frame(s, sub))].page;
}

std::array<double, 8> sprite_get_uvs(int spr, double sub) {
  std::array<double, 8> r{};
  if (sprite_get_number(spr) <= 0) return r;
  const SpriteInfo& s = AssetDB::get().sprite(spr);
  const SpriteFrame& f = s.frames[static_cast<size_t>(wrap_frame(s, sub))];
  const Texture* t = gfx().textures().get(f.page);
  if (!t || t->w <= 0 || t->h <= 0) return r;
  // A frame at x 64 and 32 wide on a page of 256 gives 0.25 and 0.375. The trim offsets stay in
  // pixels.
  r = {static_cast<double>(f.x) / t->w,
       static_cast<double>(f.y) / t->h,
       static_cast<double>(f.x + f.w) / t->w,
       static_cast<double>(f.y + f.h) / t->h,
       static_cast<double>(f.ox),
       static_cast<double>(f.oy),
       s.w > 0 ? static_cast<double>(f.w) / s.w : 1.0,
       s.h > 0 ? static_cast<double>(f.h) / s.h : 1.0};
  return r;
}

double texture_get_texel_width(TexId t) {
  const Texture* x = gfx().textures().get(t);
  return x && x->w > 0 ? 1.0 / x->w : 0;
}

double texture_get_texel_height(TexId t) {
  const Texture* x = gfx().textures().get(t);
  return x && x->h > 0 ? 1.0 / x->h : 0;
}

bool texture_is_ready(TexId t) { return gfx().textures().is_ready(t); }
void texture_prefetch(TexId t) { gfx().textures().prefetch(t); }
void texturegroup_prefetch(std::string_view group) { gfx().textures().prefetch_group(group); }
void texturegroup_flush(std::string_view group) { gfx().textures().flush_group(group); }
bool texturegroup_is_loaded(std::string_view group) { return gfx().textures().group_ready(group); }

int sprite_add_image(const std::string& name, const Image& img, int frames, int xorig, int yorig) {
  return gfx().add_sprite_image(name, img, frames, xorig, yorig);
}

int sprite_create_from_surface(int surf, int x, int y, int w, int h, int xorig, int yorig) {
  const Surface* s = gfx().surfaces().get(surf);
  if (!s || w <= 0 || h <= 0) return kNone;
  Image img = gfx().surfaces().read(surf, x, y, w, h);
  if (img.empty()) return kNone;
  // The counter gives each captured sprite its own name.
  static int serial = 0;
  return gfx().add_sprite_image("surface_sprite_" + std::to_string(serial++), img, 1, xorig, yorig);
}

void sprite_delete(int spr) {
  if (!sprite_exists(spr)) return;
  SpriteInfo& s = AssetDB::get().sprite_mut(spr);
  // Pages below the run-time base are left alone, as other sprites may have frames on them.
  for (const SpriteFrame& f : s.frames)
    if (f.page >= kRuntimeTextureBase) gfx().textures().free(f.page);
  // The frames name textures that may just have been freed, so they must not stay in the record.
  s.frames.clear();
}

// ---- surfaces
int surface_create(int w, int h) { return gfx().surfaces().create(w, h); }
bool surface_exists(int surf) { return gfx().surfaces().exists(surf); }
void surface_free(int surf) {
  // The application and screen surfaces are needed by the graphics object itself, so a request to
  // free either is ignored.
  if (surf != gfx().application_surface() && surf != gfx().screen_surface()) gfx().surfaces().free(surf);
}
void surface_resize(int surf, int w, int h) { gfx().surfaces().resize(surf, w, h); }
int surface_get_width(int surf) {
  const Surface* s = gfx().surfaces().get(surf);
  return s ? s->w : 0;
}
int surface_get_height(int surf) {
  const Surface* s = gfx().surfaces().get(surf);
  return s ? s->h : 0;
}
TexId surface_get_texture(int surf) {
  const Surface* s = gfx().surfaces().get(surf);
  return s ? s->tex : kNoTexture;
}
bool surface_set_target(int surf) {
  // Waiting frames belong to the target that was current when they were issued, so they are drawn
  // before it changes, here and when it is reset.
  backdrop_flush();
  return gfx().push_target(surf);
}
bool surface_reset_target() {
  backdrop_flush();
  return gfx().pop_target();
}
int surface_get_target() { return gfx().current_target(); }
int application_surface() { return gfx().application_surface(); }

Image surface_read(int surf) {
  const Surface* s = gfx().surfaces().get(surf);
  return s ? gfx().surfaces().read(surf, 0, 0, s->w, s->h) : Image();
}

uint32_t surface_getpixel_ext(int surf, int x, int y) {
  const Image img = gfx().surfaces().read(surf, x, y, 1, 1);
  // A failed read gives 0, which cannot be told from a fully transparent black pixel.
  return img.empty() ? 0 : img.at(0, 0);
}

int surface_getpixel(int surf, int x, int y) { return static_cast<int>(surface_getpixel_ext(surf, x, y) & 0xFFFFFF); }

void draw_clear(int col) { draw_clear_alpha(col, 1); }
void draw_clear_alpha(int col, double alpha) {
  // Frames still waiting would otherwise be drawn after the clear and show on top of it.
  backdrop_flush();
  gfx().surfaces().clear(gfx().current_target(), col, alpha);
}

void draw_surface(int surf, double x, double y) { draw_surface_ext(surf, x, y, 1, 1, 0, c_white, draw_get_alpha()); }

void draw_surface_ext(int surf, double x, double y, double xs, double ys, double rot, int col, double alpha) {
  const Surface* s = gfx().surfaces().get(surf);
  if (s) draw_surface_region(surf, 0, 0, s->w, s->h, x, y, xs, ys, rot, col, alpha);
}

void draw_surface_part(int surf, double l, double t, double w, double h, double x, double y) {
  draw_surface_region(surf, l, t, w, h, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_part_ext(int surf, double l, double t, double w, double h, double x, double y, double xs,
                           double ys, int col, double alpha) {
  draw_surface_region(surf, l, t, w, h, x, y, xs, ys, 0, col, alpha);
}

void draw_surface_stretched(int surf, double x, double y, double w, double h) {
  draw_surface_stretched_ext(surf, x, y, w, h, c_white, draw_get_alpha());
}

void draw_surface_stretched_ext(int surf, double x, double y, double w, double h, int col, double alpha) {
  const Surface* s = gfx().surfaces().get(surf);
  // The size becomes a scale: a surface 320 wide drawn 640 wide has scale 2. Any scale but one
  // rules out the blank-surface shortcut.
  if (s) draw_surface_region(surf, 0, 0, s->w, s->h, x, y, w / s->w, h / s->h, 0, col, alpha);
}

}  // namespace eng
