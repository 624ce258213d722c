#pragma once
// Cutting a draw to a rectangle of drawing space, as the clip program's rectangle does by
// discarding what lies outside it: a cut draw needs no program of its own and batches with the rest.
#include <array>

#include "engine/gfx/renderer.h"

namespace eng {

enum class QuadCut { Inside, Outside, Cut, Cannot };

// q: a quad's corners as reserve_quad takes them. bounds: x0, y0, x1, y1 (the caller sees that no
// pixel centre lies on them). Cuts q in place when it is an upright rectangle of one colour whose
// texture coordinates follow its edges (so that a cut corner's texel is exact); Cannot otherwise.
QuadCut cut_quad(Vertex* q, const std::array<float, 4>& bounds);

}  // namespace eng
