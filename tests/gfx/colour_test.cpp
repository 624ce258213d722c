/*
 * Checks the integer colour helpers against exact values, with no graphics context needed. Colours
 * keep red in the low byte and blue in the third, and packing adds alpha above them.
 */
#include <gtest/gtest.h>

#include "engine/gfx/colour.h"

namespace {

using namespace eng;

TEST(Colour, RgbPutsBlueInTheHighByteAndClamps) {
  EXPECT_EQ(make_colour_rgb(255, 0, 0), 0x0000FF);
  EXPECT_EQ(make_colour_rgb(0, 0, 255), 0xFF0000);
  // 300 clamps to FF, -5 to 00, and 16 is 10 in hex.
  EXPECT_EQ(make_colour_rgb(300, -5, 16), 0x1000FF);
}

TEST(Colour, HsvOnTheByteScale) {
  struct Case {
    double h, s, v;
    int want;
  } cases[] = {
      {0, 255, 255, 0x0000FF},      // red
      {85, 255, 255, 0x00FF00},     // a third of the way round: green
      {170, 255, 255, 0xFF0000},    // two thirds: blue
      {255, 255, 255, 0x0000FF},    // a full turn is red again
      {42.5, 255, 255, 0x00FFFF},   // yellow
      {123, 0, 128, 0x808080},      // no saturation: grey of the value
      {0, 255, 0, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(make_colour_hsv(c.h, c.s, c.v), c.want) << c.h << " " << c.s << " " << c.v;
}

TEST(Colour, MergeMixesEachChannelAndClampsTheAmount) {
  EXPECT_EQ(merge_colour(0x000000, 0xFFFFFF, 0.5), 0x808080);
  // A quarter of the way, red is 255 * 0.75 = 191.25 and blue 63.75; the results 191 and 64 show
  // rounding to nearest.
  EXPECT_EQ(merge_colour(0x0000FF, 0xFF0000, 0.25), make_colour_rgb(191, 0, 64));
  EXPECT_EQ(merge_colour(0x123456, 0xABCDEF, 0), 0x123456);
  EXPECT_EQ(merge_colour(0x123456, 0xABCDEF, 7), 0xABCDEF);
}

TEST(Colour, PackedVertexColourKeepsRgbOrderAndAlpha) {
  EXPECT_EQ(pack_rgba(make_colour_rgb(1, 2, 3), 1.0), 0xFF030201u);
  EXPECT_EQ(pack_rgba(0xFFFFFF, 0.0), 0x00FFFFFFu);
  // An alpha of 2.0 clamps to 255 instead of wrapping.
  EXPECT_EQ(pack_rgba(0, 2.0) >> 24, 255u);
}

}  // namespace
