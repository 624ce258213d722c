#pragma once
// Cutting quads to a rectangle of drawing space on the CPU. A clip made in a program costs that
// program's switch, its uniforms and a flush for every clipped draw; cut here, a clipped sprite is
// an ordinary draw that joins its neighbours' batch.
#include <array>
#include <cstdint>

#include "engine/gfx/draw.h"

namespace eng {

struct ClipRect {
  double x1, y1, x2, y2;  // what stays: x1 <= x <= x2, y1 <= y <= y2
};

struct ClipVertex {
  float x, y, u, v;
  uint32_t rgba;
};

// What is left of a quad: a quad again (corners TL, TR, BR, BL, as the quad was triangulated)
// when it was an upright rectangle of one colour, else triangles. Positions, texture coordinates and
// colours inside are those of the unclipped quad at the same point.
struct ClippedQuad {
  bool quad = false;
  int count = 0;  // vertices: 4 for a quad, a multiple of 3 for triangles, 0 when nothing is left
  std::array<ClipVertex, 30> v{};
};

ClippedQuad clip_quad(const Quad& q, const ClipRect& r);

}  // namespace eng
