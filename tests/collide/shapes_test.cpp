// Points, rectangles, lines and circles against box and per-pixel masks, and the bbox getters.
#include "world.h"

using namespace ctest;

namespace {

// A ring: a 5 x 5 square whose centre pixel is clear, at (100, 100) with its origin top-left.
int ring_sprite() {
  // The clear part is 3 x 3, columns and rows 1 to 3. At (100, 100) the hole is therefore pixels
  // 101 to 103, and the box runs from 100 up to, but not including, 105.
  return picture_sprite({{
                            "#####",
                            "#...#",
                            "#...#",
                            "#...#",
                            "#####",
                        }},
                        0, 0);
}

}  // namespace

// A point belongs to the pixel it falls in: 104.9 is still pixel 104 and hits, while 105 is
// already outside. Points in the hole tell the two modes apart, as they miss the mask but hit the
// box.
TEST_F(World, PointQueriesTestThePointItself) {
  make<block>(100, 100, ring_sprite());
  struct {
    double x, y;
    bool precise_hit, box_hit;
  } cases[] = {
      {100, 100, true, true},      {104.9, 104.9, true, true}, {105, 102, false, false},
      {102.5, 102.5, false, true}, {99.99, 102, false, false}, {101, 101, false, true},
      {100.5, 103, true, true},
  };
  for (const auto& c : cases) {
    // position_meeting has no precise flag and must give the same answer as collision_point with
    // precise set.
    EXPECT_EQ(eng::position_meeting<block>(c.x, c.y), c.precise_hit) << c.x << "," << c.y;
    EXPECT_EQ(eng::collision_point<block>(c.x, c.y, true, nullptr) != nullptr, c.precise_hit);
    EXPECT_EQ(eng::collision_point<block>(c.x, c.y, false, nullptr) != nullptr, c.box_hit) << c.x << "," << c.y;
  }
}

// Corners name whole pixels, so a rectangle from 90 to 100 touches pixel 100 and one from 90 to 99
// does not. Corners in reverse order must give the same answer as sorted ones.
TEST_F(World, RectanglesAreInclusiveOfBothCorners) {
  make<block>(100, 100, ring_sprite());  // pixels 100..104
  struct {
    const char* what;
    double x1, y1, x2, y2;
    bool precise_hit, box_hit;
  } cases[] = {
      {"ending on the first pixel", 90, 90, 100, 100, true, true},
      {"ending just before it", 90, 90, 99, 99, false, false},
      {"starting on the last pixel", 104, 104, 110, 110, true, true},
      {"starting after it", 105, 100, 110, 110, false, false},
      {"corners given backwards", 110, 110, 104, 104, true, true},
      {"the hole alone", 101, 101, 103, 103, false, true},
      {"a single pixel of the ring", 102, 104, 102, 104, true, true},
      {"a single pixel of the hole", 102, 102, 102, 102, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::collision_rectangle<block>(c.x1, c.y1, c.x2, c.y2, true, nullptr) != nullptr, c.precise_hit)
        << c.what;
    EXPECT_EQ(eng::collision_rectangle<block>(c.x1, c.y1, c.x2, c.y2, false, nullptr) != nullptr, c.box_hit)
        << c.what;
    // The list form must agree with the single query and hold the one block just once.
    EXPECT_EQ(eng::collision_rectangle_list<block>(c.x1, c.y1, c.x2, c.y2, true, nullptr, false).size(),
              c.precise_hit ? 1u : 0u)
        << c.what;
  }
}

// The near misses are chosen to defeat a test by bounding box alone. The first diagonal keeps x +
// y at 199 and the box corner lies at 200, so it passes outside although its own bounds overlap
// the box.
TEST_F(World, LinesAndCirclesMeetBoxesAndMasks) {
  make<block>(100, 100, ring_sprite());
  struct {
    const char* what;
    double x1, y1, x2, y2;
    bool precise_hit, box_hit;
  } lines[] = {
      {"across the ring", 90, 102.5, 120, 102.5, true, true},
      {"inside the hole", 101.5, 102.5, 103.5, 102.5, false, true},
      {"passing above", 90, 99, 120, 99, false, false},
      {"diagonal past the corner", 98, 101, 101, 98, false, false},
      {"diagonal across the corner", 98, 104, 104, 98, true, true},
      {"a point on the ring", 100.5, 100.5, 100.5, 100.5, true, true},
  };
  for (const auto& c : lines) {
    EXPECT_EQ(eng::collision_line<block>(c.x1, c.y1, c.x2, c.y2, true, nullptr) != nullptr, c.precise_hit)
        << c.what;
    EXPECT_EQ(eng::collision_line<block>(c.x1, c.y1, c.x2, c.y2, false, nullptr) != nullptr, c.box_hit) << c.what;
  }
  struct {
    const char* what;
    double x, y, r;
    bool precise_hit, box_hit;
  } circles[] = {
      {"small, in the hole", 102.5, 102.5, 1, false, true},
      {"reaching the ring from the hole", 102.5, 102.5, 2.1, true, true},
      {"outside, short of the box", 95, 102.5, 4.9, false, false},
      {"outside, reaching in", 95, 102.5, 5.6, true, true},
      {"off the corner, short of it", 97, 97, 4, false, false},
  };
  // From the centre of the hole the nearest ring pixel centre is 2 away, so radius 1 misses and
  // 2.1 hits. From x 95 the box edge is 5 away and the first pixel centre 5.5, hence 4.9 and 5.6.
  // From (97, 97) the corner is about 4.24 away, just beyond radius 4.
  for (const auto& c : circles) {
    EXPECT_EQ(eng::collision_circle<block>(c.x, c.y, c.r, true, nullptr) != nullptr, c.precise_hit) << c.what;
    EXPECT_EQ(eng::collision_circle<block>(c.x, c.y, c.r, false, nullptr) != nullptr, c.box_hit) << c.what;
  }
}

TEST_F(World, BoundingBoxGettersGiveInclusiveWholePixels) {
  // A 16 x 8 frame, origin (8, 8), whose mask bbox is columns 2..13 and rows 1..7.
  const int s = box_sprite(16, 8, 8, 8, 2, 1, 13, 7);
  // One instance serves all the cases, and each case sets position, both scales and angle, so
  // nothing carries over from the one before.
  auto* b = make<block>(0, 0, s);
  struct {
    const char* what;
    double x, y, xscale, yscale, angle;
    int l, t, r, bt;
  } cases[] = {
      {"plain", 100, 50, 1, 1, 0, 94, 43, 105, 49},
      {"fractional position", 100.5, 50.25, 1, 1, 0, 94, 43, 106, 50},
      {"mirrored", 100, 50, -1, 1, 0, 94, 43, 105, 49},
      {"flipped", 100, 50, 1, -1, 0, 94, 50, 105, 56},
      {"doubled", 100, 50, 2, 2, 0, 88, 36, 111, 49},
      {"half size", 100, 50, 0.5, 0.5, 0, 97, 46, 102, 49},
      {"quarter turn", 100, 50, 1, 1, 90, 93, 44, 99, 55},
  };
  for (const auto& c : cases) {
    b->x = c.x;
    b->y = c.y;
    b->image_xscale = c.xscale;
    b->image_yscale = c.yscale;
    b->image_angle = c.angle;
    // Left and top round the edge down; right and bottom round it up and take one off, giving the
    // last pixel touched. At x 100.5 the edges are 94.5 and 106.5, so the getters give 94 and 106.
    EXPECT_EQ(eng::bbox_left(*b), c.l) << c.what;
    EXPECT_EQ(eng::bbox_top(*b), c.t) << c.what;
    EXPECT_EQ(eng::bbox_right(*b), c.r) << c.what;
    EXPECT_EQ(eng::bbox_bottom(*b), c.bt) << c.what;
  }
  // Without a sprite there is no box, and both getters fall back to the x of 100 left by the last
  // case.
  b->sprite_index = eng::kNone;
  EXPECT_EQ(eng::bbox_left(*b), 100);
  EXPECT_EQ(eng::bbox_right(*b), 100);
}
