/*
 * Shapes are turned into untextured quads and triangles and written into the renderer's vertex
 * buffer. Quads, textured ones from other code included, go through submit_quad; filled triangles
 * take their own path with the same steps. Both first flush waiting backdrop frames, then record
 * the area covered on the target, then reserve vertices. Colour, alpha and circle precision are
 * read from the shared graphics state at the time of each call, so later changes do not touch
 * shapes already submitted.
 */
#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "engine/gfx/graphics.h"

namespace eng {

namespace {

uint32_t current_rgba(int col) { return pack_rgba(col, gfx().state().alpha); }

// Widens the current target's drawn rectangle by what these drawing-space points cover.
void note_drawn(const float* x, const float* y, int n) {
  Graphics& g = gfx();
  const int id = g.current_target();
  const Surface* t = g.surfaces().get(id);
  // The bounds matter while a surface is still blank, where a later draw of it can skip the clear
  // part; other targets cost nothing here.
  if (!t || !t->blank) return;
  const auto& m = g.renderer().projection().m;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (int k = 0; k < n; ++k) {
    // The projection gives -1..1 across the target, which is shifted and scaled to pixels: 0 on a
    // target 640 wide is 320.
    const double wx = (m[0] * x[k] + m[4] * y[k] + m[12] + 1) * t->w / 2;
    const double wy = (m[1] * x[k] + m[5] * y[k] + m[13] + 1) * t->h / 2;
    // No bounds can be had from an infinite or NaN point, so the whole surface counts as drawn.
    // Too large an area only costs time, while too small a one would lose pixels.
    if (!std::isfinite(wx) || !std::isfinite(wy)) {
      g.surfaces().note_drawn(id, 0, 0, t->w, t->h);
      return;
    }
    x0 = std::min(x0, wx), y0 = std::min(y0, wy), x1 = std::max(x1, wx), y1 = std::max(y1, wy);
  }
  // Limited before the cast, since converting a double outside the range of int is undefined.
  auto px = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  // A pixel more each way: rounding inside the rasteriser.
  g.surfaces().note_drawn(id, px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::ceil(x1)) + 1,
                          px(std::ceil(y1)) + 1);
}

void triangle(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
              uint32_t c3) {
  // This path does not pass through submit_quad, so it must flush and note the area itself to keep
  // draw order and bounds right.
  backdrop_flush();
  const float xs[3] = {static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3)};
  const float ys[3] = {static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(y3)};
  note_drawn(xs, ys, 3);
  Vertex* v = gfx().renderer().reserve(3, 0);
  v[0] = {static_cast<float>(x1), static_cast<float>(y1), 0, 0, c1};
  v[1] = {static_cast<float>(x2), static_cast<float>(y2), 0, 0, c2};
  v[2] = {static_cast<float>(x3), static_cast<float>(y3), 0, 0, c3};
}

void filled_quad(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4) {
  Quad q{{static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x2), static_cast<float>(x1)},
         {static_cast<float>(y1), static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(y2)},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {c1, c2, c3, c4}};
  submit_quad(kNoTexture, q);
}

void line(double x1, double y1, double x2, double y2, double w, uint32_t c1, uint32_t c2) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A line without length has no direction, and the division below would fail, so it draws
  // nothing.
  if (len <= 0) return;
  // Half the width along the line's normal, added on one side and taken off on the other. From (0,
  // 0) to (10, 0) with width 2 the normal is (0, 1), giving a strip from y = -1 to y = 1.
  const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  Quad q{{static_cast<float>(x1 + nx), static_cast<float>(x2 + nx), static_cast<float>(x2 - nx),
          static_cast<float>(x1 - nx)},
         {static_cast<float>(y1 + ny), static_cast<float>(y2 + ny), static_cast<float>(y2 - ny),
          static_cast<float>(y1 - ny)},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {c1, c2, c2, c1}};
  submit_quad(kNoTexture, q);
}

}  // namespace

void submit_quad(TexId tex, const Quad& q) {
  backdrop_flush();  // frames waiting to be drawn come first
  note_drawn(q.x, q.y, 4);
  Graphics& g = gfx();
  // Texture name 0 stands for no texture, as shapes pass it.
  const unsigned name = tex == kNoTexture ? 0 : g.textures().bind_name(tex);
  Vertex* v = g.renderer().reserve_quad(name);
  for (int k = 0; k < 4; ++k) v[k] = {q.x[k], q.y[k], q.u[k], q.v[k], q.rgba[k]};
}

void draw_set_colour(int c) { gfx().state().colour = c; }
int draw_get_colour() { return gfx().state().colour; }
void draw_set_alpha(double a) { gfx().state().alpha = std::clamp(a, 0.0, 1.0); }
double draw_get_alpha() { return gfx().state().alpha; }
// The circle loop runs this many times and divides by it, so it is held to 4..64.
void draw_set_circle_precision(int s) { gfx().state().circle_precision = std::clamp(s, 4, 64); }
void gpu_set_blendmode(BlendMode b) {
  // Waiting frames were issued under the old mode, so they are flushed before it changes. Blend
  // enable and filter below follow the same order.
  backdrop_flush();
  gfx().renderer().set_blend_mode(b);
}
BlendMode gpu_get_blendmode() { return gfx().renderer().blend_mode(); }
void gpu_set_blendenable(bool on) {
  backdrop_flush();
  gfx().renderer().set_blend_enabled(on);
}
bool gpu_get_blendenable() { return gfx().renderer().blend_enabled(); }
void gpu_set_texfilter(bool on) {
  backdrop_flush();
  gfx().renderer().set_filter(on);
}
bool gpu_get_texfilter() { return gfx().renderer().filter(); }

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  const int c = draw_get_colour();
  draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4, bool outline) {
  // Only the coordinates are sorted. The colours stay with their places after sorting: c1
  // top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint32_t a = current_rgba(c1), b = current_rgba(c2), c = current_rgba(c3), d = current_rgba(c4);
  if (!outline) {
    filled_quad(x1, y1, x2, y2, a, b, c, d);
    return;
  }
  // One pixel wide, inside the rectangle.
  filled_quad(x1, y1, x2, y1 + 1, a, b, b, a);
  filled_quad(x1, y2 - 1, x2, y2, d, c, c, d);
  // The side strips leave out the rows of the top and bottom strips, so a translucent outline does
  // not blend twice at the corners. For (0, 0)-(10, 10) they run from y = 1 to y = 9.
  filled_quad(x1, y1 + 1, x1 + 1, y2 - 1, a, a, d, d);
  filled_quad(x2 - 1, y1 + 1, x2, y2 - 1, b, b, c, c);
}

void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_line_width(double x1, double y1, double x2, double y2, double w) {
  const int c = draw_get_colour();
  draw_line_width_colour(x1, y1, x2, y2, w, c, c);
}

void draw_line_width_colour(double x1, double y1, double x2, double y2, double w, int c1, int c2) {
  line(x1, y1, x2, y2, w, current_rgba(c1), current_rgba(c2));
}

void draw_circle(double x, double y, double r, bool outline) {
  const int c = draw_get_colour();
  draw_circle_colour(x, y, r, c, c, outline);
}

void draw_circle_colour(double x, double y, double r, int inner, int outer, bool outline) {
  const int n = gfx().state().circle_precision;
  const uint32_t ci = current_rgba(inner), co = current_rgba(outer);
  for (int i = 0; i < n; ++i) {
    // A segment's end angle is computed just as the next one's start, so neighbours meet without a
    // gap. With 4 segments the points lie at 0, 90, 180 and 270 degrees and form a square.
    const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
    const double x0 = x + std::cos(a0) * r, y0 = y + std::sin(a0) * r;
    const double x1 = x + std::cos(a1) * r, y1 = y + std::sin(a1) * r;
    if (outline)
      line(x0, y0, x1, y1, 1, co, co);
    else
      triangle(x, y, x0, y0, x1, y1, ci, co, co);
  }
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  const int c = draw_get_colour();
  draw_triangle_colour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3,
                          bool outline) {
  const uint32_t a = current_rgba(c1), b = current_rgba(c2), c = current_rgba(c3);
  if (!outline) {
    triangle(x1, y1, x2, y2, x3, y3, a, b, c);
    return;
  }
  // Each side runs between the colours of its own two corners, so the gradient carries on around
  // the outline.
  line(x1, y1, x2, y2, 1, a, b);
  line(x2, y2, x3, y3, 1, b, c);
  line(x3, y3, x1, y1, 1, c, a);
}

void draw_point(double x, double y) {
  const uint32_t c = current_rgba(draw_get_colour());
  // The square reaches right and down from (x, y), so whole coordinates fill one pixel.
  filled_quad(x, y, x + 1, y + 1, c, c, c, c);
}

}  // namespace eng
