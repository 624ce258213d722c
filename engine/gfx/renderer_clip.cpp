#include "engine/gfx/renderer_clip.h"

#include <algorithm>

namespace eng {

namespace {

// Moves the side of the span [a, b] (either order) that lies past [lo, hi] onto it, with its
// texture coordinate along the same line: ta at a, tb at b. False when nothing of the span is left.
bool cut_span(float* a, float* b, float* ta, float* tb, double lo, double hi) {
  const double pa = *a, pb = *b, qa = *ta, qb = *tb;
  const bool forward = pa <= pb;
  const double first = forward ? pa : pb, last = forward ? pb : pa;
  const double from = std::max(first, lo), to = std::min(last, hi);
  if (from >= to) return false;
  auto at = [&](double p) { return static_cast<float>(qa + (p - pa) * (qb - qa) / (pb - pa)); };
  if (from != first) {
    const float t = at(from);
    (forward ? *a : *b) = static_cast<float>(from);
    (forward ? *ta : *tb) = t;
  }
  if (to != last) {
    const float t = at(to);
    (forward ? *b : *a) = static_cast<float>(to);
    (forward ? *tb : *ta) = t;
  }
  return true;
}
}  // namespace

QuadCut cut_quad(Vertex* q, const std::array<float, 4>& bounds) {
  const double x0 = bounds[0], y0 = bounds[1], x1 = bounds[2], y1 = bounds[3];
  const float lx = std::min(q[0].x, q[1].x), hx = std::max(q[0].x, q[1].x);
  const float ly = std::min(q[0].y, q[3].y), hy = std::max(q[0].y, q[3].y);
  // TL, TR, BR, BL: the top edge 0-1 and bottom 3-2 level, the sides 0-3 and 1-2 upright.
  const bool upright = q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x;
  if (!upright) return QuadCut::Cannot;
  if (lx >= x0 && hx <= x1 && ly >= y0 && hy <= y1) return QuadCut::Inside;
  if (hx < x0 || lx > x1 || hy < y0 || ly > y1) return QuadCut::Outside;
  const bool follows = q[0].u == q[3].u && q[1].u == q[2].u && q[0].v == q[1].v && q[3].v == q[2].v;
  const bool one_colour = q[0].rgba == q[1].rgba && q[0].rgba == q[2].rgba && q[0].rgba == q[3].rgba;
  if (!follows || !one_colour) return QuadCut::Cannot;
  float ax = q[0].x, bx = q[1].x, au = q[0].u, bu = q[1].u;
  float ay = q[0].y, by = q[3].y, av = q[0].v, bv = q[3].v;
  if (!cut_span(&ax, &bx, &au, &bu, x0, x1) || !cut_span(&ay, &by, &av, &bv, y0, y1)) return QuadCut::Outside;
  q[0].x = q[3].x = ax;
  q[1].x = q[2].x = bx;
  q[0].u = q[3].u = au;
  q[1].u = q[2].u = bu;
  q[0].y = q[1].y = ay;
  q[3].y = q[2].y = by;
  q[0].v = q[1].v = av;
  q[3].v = q[2].v = bv;
  return QuadCut::Cut;
}

}  // namespace eng
