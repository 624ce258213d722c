/*
 * A quad is cut to a rectangle by one of two paths. An upright quad of one colour is cut by
 * arithmetic on its edges and stays a quad. Any other is split into two triangles, and each goes
 * through four half-plane cuts in double precision before being fanned out into the result.
 */
#include "engine/gfx/clip_rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Point {
  double x, y, u, v;
  double c[4];  // colour channels 0..255
};

// Unpacks the colour into separate channels, since mixing packed integers would carry from one
// channel into the next.
Point point_of(const Quad& q, int k) {
  Point p{q.x[k], q.y[k], q.u[k], q.v[k], {}};
  for (int i = 0; i < 4; ++i) p.c[i] = static_cast<double>((q.rgba[k] >> (8 * i)) & 0xFFu);
  return p;
}

Point between(const Point& a, const Point& b, double t) {
  Point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, {}};
  for (int i = 0; i < 4; ++i) p.c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
  return p;
}

ClipVertex vertex_of(const Point& p) {
  uint32_t rgba = 0;
  for (int i = 0; i < 4; ++i)
    rgba |= static_cast<uint32_t>(std::clamp(std::lround(p.c[i]), 0L, 255L)) << (8 * i);
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.u), static_cast<float>(p.v), rgba};
}

// One edge of Sutherland-Hodgman: keeps the part of the polygon where side(p) >= 0.
template <typename Side>
int clip_edge(const Point* in, int n, Point* out, Side side) {
  // The input and output must be different arrays, as the output can grow past the corner being
  // read. An empty polygon skips the loop and stays empty.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Point& a = in[i];
    const Point& b = in[(i + 1) % n];
    const double sa = side(a), sb = side(b);
    if (sa >= 0) out[m++] = a;
    // The edge crosses the border here. One distance is negative and the other is not, so the
    // divisor is not zero: distances 2 and -6 give t = 0.25, a quarter of the way from a to b.
    if ((sa >= 0) != (sb >= 0)) out[m++] = between(a, b, sa / (sa - sb));
  }
  return m;
}

// The triangle's part inside r as a fan, appended to out.
void clip_triangle(const Point& a, const Point& b, const Point& c, const ClipRect& r, ClippedQuad* out) {
  // Each cut of a convex polygon adds at most one corner, so three become at most seven. That is
  // five fan triangles, and two such fans fill the 30 vertices of ClippedQuad.
  Point p0[9] = {a, b, c}, p1[9];
  int n = 3;
  // The buffers swap roles at each cut; after the fourth the polygon is back in p0, which the fan
  // reads.
  n = clip_edge(p0, n, p1, [&](const Point& p) { return p.x - r.x1; });
  n = clip_edge(p1, n, p0, [&](const Point& p) { return r.x2 - p.x; });
  n = clip_edge(p0, n, p1, [&](const Point& p) { return p.y - r.y1; });
  n = clip_edge(p1, n, p0, [&](const Point& p) { return r.y2 - p.y; });
  for (int i = 1; i + 1 < n; ++i) {
    out->v[static_cast<size_t>(out->count++)] = vertex_of(p0[0]);
    out->v[static_cast<size_t>(out->count++)] = vertex_of(p0[i]);
    out->v[static_cast<size_t>(out->count++)] = vertex_of(p0[i + 1]);
  }
}

// Mirrored quads pass too, since only equal edges are asked for. Corner colours must match because
// the short path does not interpolate them.
bool upright_one_colour(const Quad& q) {
  return q.x[0] == q.x[3] && q.x[1] == q.x[2] && q.y[0] == q.y[1] && q.y[2] == q.y[3] && q.rgba[0] == q.rgba[1] &&
         q.rgba[0] == q.rgba[2] && q.rgba[0] == q.rgba[3];
}

}  // namespace

ClippedQuad clip_quad(const Quad& q, const ClipRect& r) {
  ClippedQuad out;
  // Written as a negation so that a NaN bound also gives an empty result.
  if (!(r.x1 <= r.x2 && r.y1 <= r.y2)) return out;
  if (upright_one_colour(q)) {
    // Along each axis the texture coordinate is a straight function of the position: cut both.
    const double xa = q.x[0], xb = q.x[1], ya = q.y[0], yb = q.y[3];
    const double x0 = std::max(std::min(xa, xb), r.x1), x1 = std::min(std::max(xa, xb), r.x2);
    const double y0 = std::max(std::min(ya, yb), r.y1), y1 = std::min(std::max(ya, yb), r.y2);
    if (!(x0 < x1 && y0 < y1)) return out;
    auto along = [](double from, double to, double a, double b, double at) {
      // Linear interpolation: an edge from 10 to 30 with texture 0 to 1, cut at 15, gives 0.25.
      return from == to ? a : a + (b - a) * (at - from) / (to - from);
    };
    // Keep the quad's own orientation (a mirrored quad has xa > xb).
    const double left = xa <= xb ? x0 : x1, right = xa <= xb ? x1 : x0;
    const double top = ya <= yb ? y0 : y1, bottom = ya <= yb ? y1 : y0;
    const double u_l = along(xa, xb, q.u[0], q.u[1], left), u_r = along(xa, xb, q.u[0], q.u[1], right);
    const double v_t = along(ya, yb, q.v[0], q.v[3], top), v_b = along(ya, yb, q.v[0], q.v[3], bottom);
    const double xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    const double us[4] = {u_l, u_r, u_r, u_l}, vs[4] = {v_t, v_t, v_b, v_b};
    // A corner the rectangle does not cut keeps its coordinates exactly.
    for (int k = 0; k < 4; ++k) {
      // An uncut edge compares equal because it is the same float widened to double. Reusing its
      // texture coordinate avoids the rounding of along.
      const bool same_x = xs[k] == q.x[k], same_y = ys[k] == q.y[k];
      out.v[static_cast<size_t>(k)] = {static_cast<float>(xs[k]), static_cast<float>(ys[k]),
                                       same_x ? q.u[k] : static_cast<float>(us[k]),
                                       same_y ? q.v[k] : static_cast<float>(vs[k]), q.rgba[0]};
    }
    out.quad = true;
    out.count = 4;
    return out;
  }
  // The renderer draws a quad as the triangles TL-TR-BR and TL-BR-BL.
  const Point p[4] = {point_of(q, 0), point_of(q, 1), point_of(q, 2), point_of(q, 3)};
  clip_triangle(p[0], p[1], p[2], r, &out);
  clip_triangle(p[0], p[2], p[3], r, &out);
  return out;
}

}  // namespace eng
