#pragma once
// The built-in particle shapes, drawn once into a strip of 64x64 white cells.
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"

namespace eng {

inline constexpr int kShapeCell = 64;
Image make_particle_shapes();

}  // namespace eng
