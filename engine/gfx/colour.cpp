/*
 * Colour channels are worked on as numbers and then packed, with red lowest. The HSV and mixing
 * functions round each channel through clamp_byte and join them through make_colour_rgb, while
 * pack_rgba adds alpha on top for vertices.
 */
#include "engine/gfx/colour.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
int clamp_byte(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
}  // namespace

int make_colour_rgb(int r, int g, int b) {
  // Clamping comes before the shifts: a red of 300 would otherwise spill into green.
  return std::clamp(r, 0, 255) | (std::clamp(g, 0, 255) << 8) | (std::clamp(b, 0, 255) << 16);
}

int make_colour_hsv(double h, double s, double v) {
  // Brings any hue into 0 up to 256, so -10 becomes 246.
  h = std::fmod(h, 256.0);
  if (h < 0) h += 256.0;
  const double hh = h / 255.0 * 6.0;  // 255 is a full turn
  const double ss = std::clamp(s, 0.0, 255.0) / 255.0;
  const double vv = std::clamp(v, 0.0, 255.0);
  // A hue of 255 gives 6, which wraps to sector 0 and so matches hue 0. A hue of 85 gives 2, where
  // full saturation and value make pure green.
  const int sector = static_cast<int>(std::floor(hh)) % 6;
  const double f = hh - std::floor(hh);
  const double p = vv * (1 - ss), q = vv * (1 - ss * f), t = vv * (1 - ss * (1 - f));
  double r = vv, g = t, b = p;
  switch (sector) {
    case 0: r = vv; g = t; b = p; break;
    case 1: r = q; g = vv; b = p; break;
    case 2: r = p; g = vv; b = t; break;
    case 3: r = p; g = q; b = vv; break;
    case 4: r = t; g = p; b = vv; break;
    default: r = vv; g = p; b = q; break;
  }
  return make_colour_rgb(clamp_byte(r), clamp_byte(g), clamp_byte(b));
}

int merge_colour(int a, int b, double amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  auto mix = [&](int ca, int cb) { return clamp_byte(ca + (cb - ca) * amount); };
  return make_colour_rgb(mix(colour_get_red(a), colour_get_red(b)),
                         mix(colour_get_green(a), colour_get_green(b)),
                         mix(colour_get_blue(a), colour_get_blue(b)));
}

uint32_t pack_rgba(int colour, double alpha) {
  const uint32_t a = static_cast<uint32_t>(clamp_byte(std::clamp(alpha, 0.0, 1.0) * 255.0));
  // Bits above the 24 colour bits are masked off, or they would mix into alpha. An alpha of 0.5 is
  // 127.5 and rounds to 128.
  return (static_cast<uint32_t>(colour) & 0xFFFFFFu) | (a << 24);
}

}  // namespace eng
