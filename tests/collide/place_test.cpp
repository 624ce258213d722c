// The mover's placed-mask tests: boxes, transforms, per-pixel masks.
#include <cmath>
#include <functional>

#include "world.h"

using namespace ctest;
using eng::kind_id;

namespace {

struct PlaceCase {
  const char* what;
  double xscale, yscale, angle;
  double x, y;
  bool hit;
};

// A 16 x 8 box mover (origin top-left) against a 32 x 32 block standing at (100, 100).
void check_cases(const std::vector<PlaceCase>& cases) {
  const int block_spr = box_sprite(32, 32);
  const int mover_spr = box_sprite(16, 8);
  make<block>(100, 100, block_spr);
  auto* m = make<mover>(0, 0, mover_spr);
  for (const PlaceCase& c : cases) {
    m->image_xscale = c.xscale;
    m->image_yscale = c.yscale;
    m->image_angle = c.angle;
    EXPECT_EQ(eng::place_meeting<block>(*m, c.x, c.y), c.hit) << c.what;
    EXPECT_EQ(eng::instance_place<block>(*m, c.x, c.y) != nullptr, c.hit) << c.what;
  }
}

}  // namespace

TEST_F(World, BoxesOverlapOnlyWhenTheirOpenIntervalsMeet) {
  check_cases({
      {"touching the left edge", 1, 1, 0, 84, 110, false},
      {"one pixel into the left edge", 1, 1, 0, 85, 110, true},
      {"touching the right edge", 1, 1, 0, 132, 110, false},
      {"one pixel into the right edge", 1, 1, 0, 131, 110, true},
      {"resting on top", 1, 1, 0, 110, 92, false},
      {"one pixel into the top", 1, 1, 0, 110, 93, true},
      {"half a pixel short", 1, 1, 0, 83.5, 110, false},
      {"half a pixel in", 1, 1, 0, 84.5, 110, true},
      {"corner to corner", 1, 1, 0, 84, 92, false},
      {"far away", 1, 1, 0, 300, 300, false},
  });
}

TEST_F(World, ScaledAndMirroredBoxesUseTheirTransformedExtent) {
  check_cases({
      {"half width reaches 8 px", 0.5, 1, 0, 92, 110, false},
      {"half width one pixel in", 0.5, 1, 0, 93, 110, true},
      {"1.5 wide: 24 px", 1.5, 1, 0, 76, 110, false},
      {"1.5 wide one pixel in", 1.5, 1, 0, 77, 110, true},
      {"mirrored spans x-16..x", -1, 1, 0, 100, 110, false},
      {"mirrored one pixel in", -1, 1, 0, 101, 110, true},
      {"mirrored past the right edge", -1, 1, 0, 148, 110, false},
      {"mirrored reaching back in", -1, 1, 0, 147, 110, true},
      {"flipped upward spans y-8..y", 1, -1, 0, 110, 100, false},
      {"flipped upward one pixel in", 1, -1, 0, 110, 101, true},
      {"flipped at half size", 1, -0.5, 0, 110, 136, false},
      {"flipped at half size in", 1, -0.5, 0, 110, 135, true},
  });
}

TEST_F(World, RotatedMasksTurnCounterClockwiseOnScreen) {
  // A quarter turn puts the 16 x 8 box at x..x+8, y-16..y.
  check_cases({
      {"quarter turn, left of the block", 1, 1, 90, 92, 116, false},
      {"quarter turn, one pixel in", 1, 1, 90, 93, 116, true},
      {"quarter turn, below the block", 1, 1, 90, 110, 148, false},
      {"quarter turn, reaching up into it", 1, 1, 90, 110, 147, true},
      {"quarter turn as -270", 1, 1, -270, 93, 116, true},
      {"half turn spans x-16..x, y-8..y", 1, 1, 180, 100, 120, false},
      {"half turn one pixel in", 1, 1, 180, 101, 120, true},
      {"three quarters: x-8..x, y..y+16", 1, 1, 270, 100, 90, false},
      {"three quarters one pixel in", 1, 1, 270, 101, 90, true},
      {"three quarters above", 1, 1, 270, 110, 84, false},
  });
}

TEST_F(World, ADiagonalTurnIsTestedPerPixelNotByItsBox) {
  // A 20 x 20 box turned 45 degrees about its centre is a diamond; its bounding box corners are empty.
  const int square = box_sprite(20, 20, 10, 10);
  const int dot = box_sprite(1, 1);
  auto* d = make<block>(100, 100, square);
  d->image_angle = 45;
  auto* probe = make<mover>(0, 0, dot);
  const double reach = 10 * std::sqrt(2.0);  // centre to a corner of the diamond
  EXPECT_TRUE(eng::place_meeting<block>(*probe, 100, 100));
  EXPECT_TRUE(eng::place_meeting<block>(*probe, 100 + reach - 2, 100));
  EXPECT_FALSE(eng::place_meeting<block>(*probe, 100 + reach + 1, 100));
  // Inside the bounding box, near its corner, but outside the diamond.
  EXPECT_FALSE(eng::place_meeting<block>(*probe, 100 + reach - 3, 100 - reach + 2));
  EXPECT_LE(eng::bbox_left(*d), 100 - reach);
  EXPECT_GE(eng::bbox_right(*d), 100 + reach - 1);
}

TEST_F(World, PreciseMasksCollideOnlyWithTheirSetPixels) {
  // A ramp rising to the right; its origin is the bottom-left corner.
  const int ramp = picture_sprite({{
                                      "...#",
                                      "..##",
                                      ".###",
                                      "####",
                                  }},
                                  0, 4);
  const int dot = box_sprite(1, 1);
  auto* r = make<block>(100, 100, ramp);  // covers x 100..103, y 96..99
  auto* p = make<mover>(0, 0, dot);
  struct {
    int x, y;
    bool hit;
  } cases[] = {{100, 99, true}, {100, 98, false}, {103, 96, true}, {102, 96, false},
               {101, 97, false}, {101, 98, true}, {104, 99, false}, {99, 99, false}};
  for (const auto& c : cases)
    EXPECT_EQ(eng::place_meeting<block>(*p, c.x, c.y), c.hit) << c.x << "," << c.y;

  // Mirrored, the ramp rises to the left over x 96..99.
  r->image_xscale = -1;
  EXPECT_TRUE(eng::place_meeting<block>(*p, 96, 96));
  EXPECT_FALSE(eng::place_meeting<block>(*p, 99, 96));
  EXPECT_TRUE(eng::place_meeting<block>(*p, 99, 99));

  // Doubled, each mask pixel is 2 x 2 world pixels: x 100..107, y 92..99.
  r->image_xscale = 2;
  r->image_yscale = 2;
  EXPECT_TRUE(eng::place_meeting<block>(*p, 107, 92));
  EXPECT_FALSE(eng::place_meeting<block>(*p, 105, 93));
  EXPECT_TRUE(eng::place_meeting<block>(*p, 101, 98));
  EXPECT_FALSE(eng::place_meeting<block>(*p, 101, 97));

  // A precise mover against a precise ramp: two ramps facing each other meet only when they touch.
  r->image_xscale = 1;
  r->image_yscale = 1;
  auto* other = make<mover>(0, 0, ramp);
  other->image_xscale = -1;  // rises to the left, spans x-4..x
  EXPECT_FALSE(eng::place_meeting<block>(*other, 100, 100));
  EXPECT_TRUE(eng::place_meeting<block>(*other, 101, 100));
  // Their boxes overlap over x 100..102, y 96, where neither ramp has a pixel in common...
  EXPECT_FALSE(eng::place_meeting<block>(*other, 103, 97));
  // ...one pixel lower they share (102, 97).
  EXPECT_TRUE(eng::place_meeting<block>(*other, 103, 98));
}

TEST_F(World, HugePreciseMasksAgainstWideBoxes) {
  // The ramp at 200 times covers x 0..800, y 0..800; its top 200 rows are solid only over x 600..800.
  const int ramp = picture_sprite({{"...#", "..##", ".###", "####"}}, 0, 4);
  auto* r = make<block>(0, 800, ramp);
  r->image_xscale = 200;
  r->image_yscale = 200;
  struct {
    int width;
    double x, y;
    bool hit;
  } cases[] = {
      {1000, -900, 0, false}, {1000, -350, 0, true}, {1000, -399, 0, true}, {1000, -400.5, 0, false},
      {400, 150, 0, false},   {400, 250, 0, true},   {400, -1, 799, true},  {1000, -1001, 799, false},
  };
  for (const auto& c : cases) {
    auto* m = make<mover>(0, 0, box_sprite(c.width, 1));
    EXPECT_EQ(eng::place_meeting<block>(*m, c.x, c.y), c.hit) << c.width << " wide at " << c.x << "," << c.y;
    eng::rt().destroy(m);
  }
}

TEST_F(World, PerFrameMasksFollowTheImageIndex) {
  const int blink = picture_sprite({{"#.", ".."}, {"..", ".#"}}, 0, 0, eng::MaskKind::PreciseFrames);
  const int dot = box_sprite(1, 1);
  auto* b = make<block>(10, 10, blink);
  auto* p = make<mover>(0, 0, dot);
  struct {
    double index;
    bool top_left, bottom_right;
  } cases[] = {{0, true, false}, {0.9, true, false}, {1, false, true}, {2.5, true, false}, {-1, false, true}};
  for (const auto& c : cases) {
    b->image_index = c.index;
    EXPECT_EQ(eng::place_meeting<block>(*p, 10, 10), c.top_left) << c.index;
    EXPECT_EQ(eng::place_meeting<block>(*p, 11, 11), c.bottom_right) << c.index;
  }
  // The same with the roles swapped: the caller's own frame counts, whatever was asked before.
  eng::rt().destroy(b);
  eng::rt().destroy(p);
  auto* dot_block = make<block>(10, 10, dot);
  auto* blinker = make<mover>(10, 10, blink);
  for (const auto& c : cases) {
    blinker->image_index = c.index;
    EXPECT_EQ(eng::place_meeting<block>(*blinker, 10, 10), c.top_left) << c.index;
    EXPECT_EQ(eng::instance_place<block>(*blinker, 9, 9) == dot_block, c.bottom_right) << c.index;
    EXPECT_EQ(eng::place_meeting(*blinker, 9, 9, *dot_block), c.bottom_right) << c.index;
  }
}

TEST_F(World, TheMaskIsTheMaskIndexOrElseTheSpriteAndNoneMeetsNothing) {
  const int big = box_sprite(64, 64);
  const int small = box_sprite(4, 4);
  const int dot = box_sprite(1, 1);
  eng::SpriteInfo none;
  none.w = none.h = 8;
  none.mask = eng::MaskKind::None;
  none.bbox_right = none.bbox_bottom = 7;
  const int no_mask = eng::AssetDB::get().add_sprite(none);

  auto* b = make<block>(0, 0, big);
  auto* p = make<mover>(0, 0, dot);
  EXPECT_TRUE(eng::place_meeting<block>(*p, 30, 30));
  b->mask_index = small;  // the drawn sprite stays big; the mask shrinks
  EXPECT_FALSE(eng::place_meeting<block>(*p, 30, 30));
  EXPECT_TRUE(eng::place_meeting<block>(*p, 3, 3));
  b->mask_index = no_mask;
  EXPECT_FALSE(eng::place_meeting<block>(*p, 3, 3));
  b->mask_index = eng::kNone;
  b->sprite_index = eng::kNone;
  EXPECT_FALSE(eng::place_meeting<block>(*p, 3, 3));
  b->sprite_index = big;
  p->sprite_index = eng::kNone;  // a caller without a mask meets nothing either
  EXPECT_FALSE(eng::place_meeting<block>(*p, 3, 3));
  p->image_xscale = 0;
  p->sprite_index = dot;
  EXPECT_FALSE(eng::place_meeting<block>(*p, 3, 3));
}

// The same question asked again must see every change made in between, whoever made it: another
// instance moved, reshaped, made, destroyed, put to sleep, woken, or the caller itself changed.
TEST_F(World, AQuestionAskedAgainSeesEveryChangeInBetween) {
  const int box = box_sprite(10, 10);
  const int wide = box_sprite(40, 10);
  auto* p = make<mover>(0, 0, box);
  auto* b = make<block>(100, 0, box);
  auto ask = [&] { return eng::place_meeting<block>(*p, 95, 0); };
  auto first = [&] { return eng::instance_place<block>(*p, 95, 0); };
  struct {
    const char* what;
    std::function<void()> change;
    bool hit;
  } steps[] = {
      {"at the start", [] {}, true},
      {"the block moved away", [&] { b->x = 200; }, false},
      {"the block widened back over", [&] { b->sprite_index = wide; b->x = 70; }, true},
      {"the block put to sleep", [&] { eng::rt().deactivate(b); }, false},
      {"the block woken", [&] { eng::rt().activate(b); }, true},
      {"the block shrunk by its scale", [&] { b->image_xscale = 0.1; }, false},
      {"a new block made there", [&] { b = make<block>(97, 3, box); }, true},
      {"the new block destroyed", [&] { eng::rt().destroy(b); }, false},
      {"the caller's own mask widened leftward", [&] { p->image_xscale = -4; }, true},
      {"the caller's mask set to a dot", [&] { p->mask_index = box_sprite(1, 1); }, false},
  };
  for (const auto& s : steps) {
    s.change();
    for (int again = 0; again < 2; ++again) {
      EXPECT_EQ(ask(), s.hit) << s.what;
      EXPECT_EQ(first() != nullptr, s.hit) << s.what;
      EXPECT_EQ(eng::instance_place_list(*p, 95, 0, eng::kind_id<block>(), false).empty(), !s.hit) << s.what;
    }
  }
}
