// The per-pixel overlap takes shortcuts (whole rows of bits, columns mapped once); they must give
// the answer of testing every pixel centre against both masks.
#include <random>

#include "engine/collide/shape.h"
#include "world.h"

using namespace ctest;

namespace {

// Gives the reference answer by brute force: it walks the area where both boxes meet and stops at
// the first pixel both shapes cover. Empty shapes return false before their boxes are read.
bool every_pixel(const eng::Shape& a, const eng::Shape& b) {
  if (a.empty() || b.empty()) return false;
  const eng::Box& A = a.box();
  const eng::Box& B = b.box();
  // The scan is a pixel wider than the boxes' overlap, so rounding in a box cannot hide a hit. An
  // overlap from 3.5 to 6.2 scans pixels 2 to 7.
  for (int py = static_cast<int>(std::floor(std::max(A.t, B.t))) - 1; py <= std::ceil(std::min(A.b, B.b)); ++py)
    for (int px = static_cast<int>(std::floor(std::max(A.l, B.l))) - 1; px <= std::ceil(std::min(A.r, B.r)); ++px)
      if (a.covers_pixel(px, py) && b.covers_pixel(px, py)) return true;
  return false;
}

}  // namespace

TEST_F(World, PerPixelShortcutsAgreeWithTestingEveryPixel) {
  // The fixed seed repeats the same sequence on each run with a given standard library, so a
  // reported shape number can be reproduced.
  std::mt19937 rng(99);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  int hits = 0, tries = 0;
  for (int shape = 0; shape < 60; ++shape) {
    // A sparse random mask of odd width, so that rows start anywhere inside a byte.
    const int w = 1 + pick(37), h = 1 + pick(20);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (auto& row : rows)
      for (char& c : row) c = pick(9) == 0 ? '#' : '.';
    // At least one pixel is set whatever the draw above gave, so the mask is not blank and its
    // bbox is not inside out.
    rows[static_cast<size_t>(pick(h))][static_cast<size_t>(pick(w))] = '#';
    auto* m = make<block>(0, 0, picture_sprite({rows}, pick(w), pick(h)));
    const double scales[] = {1, -1, 2, -3, 1.5, 0.5, -0.75, 0.3};
    m->image_xscale = scales[pick(8)];
    m->image_yscale = scales[pick(8)];
    if (pick(5) == 0) m->image_angle = pick(4) * 90;
    auto* other = make<mover>(0, 0, pick(3) ? box_sprite(1 + pick(30), 1 + pick(30), pick(8), pick(8))
                                             : picture_sprite({rows}, 0, 0));
    other->image_xscale = pick(2) ? 1 : uni(0.4, 2.5);
    // Taken once, after scale and angle are set, because m stays put; only the other shape is
    // rebuilt for each position.
    const eng::Shape ms = eng::Shape::of(*m);
    for (int q = 0; q < 200; ++q, ++tries) {
      // Snapping to quarter pixels, 3.14 to 3.25 for one, makes exact pixel edges and centres come
      // up often.
      const double x = std::round(uni(-25, 25) * 4) / 4, y = std::round(uni(-25, 25) * 4) / 4;
      const eng::Shape os = eng::Shape::of(*other, x, y);
      const bool expect = every_pixel(ms, os);
      ASSERT_EQ(eng::shapes_overlap(ms, os), expect) << "shape " << shape << " at " << x << "," << y;
      ASSERT_EQ(eng::shapes_overlap(os, ms), expect) << "shape " << shape << " at " << x << "," << y;
      hits += expect;
    }
    eng::rt().destroy(m);
    eng::rt().destroy(other);
  }
  // Of 12000 tries, more than 600 must hit and fewer than 11400, or agreement could come from an
  // almost constant answer.
  EXPECT_GT(hits, tries / 20);
  EXPECT_LT(hits, tries - tries / 20);
}
