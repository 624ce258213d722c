/*
 * Draws the particle shapes from formulas into one strip image, a cell for each PartShape in enum
 * order. make_particle_shapes turns each texel into a point around the cell's centre, asks
 * coverage for a value and stores it as alpha on white. Particles::draw finds a cell by the same
 * enum value, so the order of the enum and kPartShapeCount must match the strip.
 */
#include "engine/gfx/particle_shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Coverage 0..1 of shape s at the cell point (dx, dy), measured from the centre in -1..1.
double coverage(PartShape s, double dx, double dy) {
  const double r = std::hypot(dx, dy);
  const double ang = std::atan2(dy, dx);
  // The factor given to soft sets the edge width: Disk is solid up to r = 0.9375 and fades out by
  // 1.
  auto soft = [](double v) { return std::clamp(v, 0.0, 1.0); };
  switch (s) {
    case PartShape::Pixel: return std::fabs(dx) < 0.08 && std::fabs(dy) < 0.08 ? 1 : 0;
    case PartShape::Disk: return soft((1 - r) * 16);
    case PartShape::Square: return std::fabs(dx) < 0.9 && std::fabs(dy) < 0.9 ? 1 : 0;
    case PartShape::Line: return soft((0.06 - std::fabs(dy)) * 32) * soft((1 - std::fabs(dx)) * 8);
    case PartShape::Star: {
      // The cosine peaks every 72 degrees, giving five points that reach 0.95 with notches at
      // 0.35.
      const double edge = 0.35 + 0.6 * std::pow(std::fabs(std::cos(ang * 2.5)), 3);
      return soft((edge - r) * 12);
    }
    case PartShape::Circle: return soft((0.08 - std::fabs(r - 0.88)) * 24);
    case PartShape::Ring: return soft((0.25 - std::fabs(r - 0.7)) * 8) * 0.9;
    case PartShape::Sphere: return soft(1 - r);
    // Reaches 1.3 at the centre, which is why the caller clamps.
    case PartShape::Flare: return std::pow(soft(1 - r), 3) + soft((0.05 - std::fabs(dx * dy)) * 6) * soft(1 - r);
    case PartShape::Spark: return soft((0.12 - std::fabs(dx * dy)) * 8) * soft(1 - r);
    case PartShape::Explosion: return soft((0.6 + 0.3 * std::sin(ang * 7) - r) * 4) * soft(1 - r * 0.5);
    case PartShape::Cloud: return soft((0.75 + 0.15 * std::sin(ang * 5) - r) * 3) * 0.8;
    case PartShape::Smoke: return soft((0.8 + 0.1 * std::sin(ang * 9) - r) * 2) * 0.6;
    case PartShape::Snow: {
      // The sine is zero at six angles, which makes six arms.
      const double arm = std::min(std::fabs(std::sin(ang * 3)), 1.0) * r;
      return soft((0.08 - arm) * 20) * soft((0.95 - r) * 10);
    }
  }
  return 0;
}

}  // namespace

Image make_particle_shapes() {
  Image img(kShapeCell * kPartShapeCount, kShapeCell, 0);
  for (int s = 0; s < kPartShapeCount; ++s)
    for (int y = 0; y < kShapeCell; ++y)
      for (int x = 0; x < kShapeCell; ++x) {
        // Samples texel centres: x = 0 gives -0.984375 and x = 63 gives 0.984375.
        const double dx = (x + 0.5) / (kShapeCell / 2.0) - 1, dy = (y + 0.5) / (kShapeCell / 2.0) - 1;
        const double a = std::clamp(coverage(static_cast<PartShape>(s), dx, dy), 0.0, 1.0);
        img.set(s * kShapeCell + x, y, rgba8(255, 255, 255, static_cast<int>(std::lround(a * 255))));
      }
  return img;
}

}  // namespace eng
