#pragma once
// Colours are 24-bit integers with red in the low byte and blue in the high byte.
#include <cstdint>

namespace eng {

inline constexpr int c_white = 0xFFFFFF;
inline constexpr int c_black = 0x000000;
inline constexpr int c_red = 0x0000FF;
inline constexpr int c_lime = 0x00FF00;
inline constexpr int c_blue = 0xFF0000;
inline constexpr int c_yellow = 0x00FFFF;

int make_colour_rgb(int r, int g, int b);
// Hue, saturation and value all on a 0..255 scale.
int make_colour_hsv(double h, double s, double v);
// Linear mix: amount 0 gives a, 1 gives b.
int merge_colour(int a, int b, double amount);
inline int colour_get_red(int c) { return c & 0xFF; }
inline int colour_get_green(int c) { return (c >> 8) & 0xFF; }
inline int colour_get_blue(int c) { return (c >> 16) & 0xFF; }

// Packs a colour and an alpha 0..1 into the RGBA bytes of a vertex (little-endian R first).
uint32_t pack_rgba(int colour, double alpha);

}  // namespace eng
