// The grid must never change an answer: a busy world checked against every instance one by one.
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/collide/shape.h"
#include "world.h"

using namespace ctest;
using eng::Instance;
using eng::kind_id;

namespace {

// Works out the expected answer without the grid by testing self's mask, placed at (x, y), against
// each listed instance where it stands. Results keep the order of list(kind), so the front is also
// what instance_place must return. Nothing here filters out destroyed or inactive instances, so
// list(kind) has to leave them out.
std::vector<Instance*> every_overlap(const Instance& self, double x, double y, eng::KindId kind) {
  std::vector<Instance*> out;
  const eng::Shape s = eng::Shape::of(self, x, y);
  // A mover counts as a thing, so the caller can turn up in its own list and has to be skipped.
  for (Instance* i : eng::rt().list(kind))
    if (i != &self && eng::shapes_overlap(s, eng::Shape::of(*i))) out.push_back(i);
  return out;
}

}  // namespace

TEST_F(World, GridAnswersMatchTestingEveryInstance) {
  // A fixed seed repeats the same world on each run with the same standard library, so a reported
  // round and query can be reproduced.
  std::mt19937 rng(1234);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int sprites[] = {
      box_sprite(16, 16, 8, 16),
      box_sprite(64, 32),
      box_sprite(300, 20, 150, 10),
      box_sprite(3000, 40),  // wider than the room: far more cells than the grid keeps per instance
      picture_sprite({{"..#..", ".###.", "#####"}}, 2, 3),
  };
  auto& rt = eng::rt();
  std::vector<Instance*> alive;
  auto spawn = [&] {
    // Bricks are blocks and ghosts are only things, so a query for block must pass over the ghosts
    // that a query for thing finds.
    const int k = pick(3);
    const int spr = sprites[pick(5)];
    const double x = uni(-400, 2300), y = uni(-400, 1500);
    Instance* i = k == 0 ? static_cast<Instance*>(make<block>(x, y, spr))
                  : k == 1 ? static_cast<Instance*>(make<brick>(x, y, spr))
                           : static_cast<Instance*>(make<ghost>(x, y, spr));
    if (pick(4) == 0) i->image_xscale = uni(-2, 2);
    if (pick(6) == 0) i->image_angle = uni(0, 360);
    alive.push_back(i);
  };
  for (int n = 0; n < 400; ++n) spawn();
  auto* m = make<mover>(0, 0, sprites[1]);

  int hits = 0;
  for (int round = 0; round < 60; ++round) {
    for (Instance* i : alive) {
      // About a third of the instances drift each round. The jump is drawn only for the rest, 2/3
      // of 1/50, or roughly five of 400. Deactivated instances stay in alive and move too, so
      // waking one must use its new place.
      if (pick(3) == 0) {
        i->x += uni(-40, 40);
        i->y += uni(-40, 40);
      } else if (pick(50) == 0) {
        i->x = uni(-400, 2300);  // a jump across the room, or out of it
        i->y = uni(-400, 1500);
      }
    }
    // Each destroyed instance is replaced at once, which holds the population at 400; the other
    // half of the draws toggle activity.
    for (int n = 0; n < 5; ++n) {
      const size_t j = static_cast<size_t>(pick(static_cast<int>(alive.size())));
      if (pick(2) == 0) {
        rt.destroy(alive[j]);
        // The pointer must leave alive now, because step_frame frees the instance and the next
        // round would move it.
        alive.erase(alive.begin() + static_cast<long>(j));
        spawn();
      } else if (alive[j]->active()) {
        rt.deactivate(alive[j]);
      } else {
        rt.activate(alive[j]);
      }
    }
    // The caller's own mask changes too: the 64-wide box becomes 96 wide and mirrored at -1.5.
    m->image_xscale = pick(2) ? 1 : -1.5;
    for (int q = 0; q < 100; ++q) {
      const double x = uni(-500, 2400), y = uni(-500, 1600);
      const eng::KindId kind = pick(2) ? kind_id<block>() : kind_id<thing>();
      const auto expect = every_overlap(*m, x, y, kind);
      // Comparing whole vectors checks order and duplicates as well, so an instance spanning
      // several cells must be listed once.
      ASSERT_EQ(eng::instance_place_list(*m, x, y, kind, false), expect) << "round " << round << " query " << q;
      ASSERT_EQ(eng::place_meeting(*m, x, y, kind), !expect.empty());
      ASSERT_EQ(eng::instance_place(*m, x, y, kind), expect.empty() ? nullptr : expect.front());
      hits += !expect.empty();
    }
    // Runs after rounds 19, 39 and 59, so about 50 destroyed instances build up in between and
    // queries must ignore them while they still exist.
    if (round % 20 == 19) rt.step_frame();  // frees the destroyed
  }
  EXPECT_GT(hits, 500);  // the check saw plenty of overlaps, not just misses
}

// Queries move the grid's record of the caller to where they ask instead of finding its mask
// again: whatever changed about the caller between queries (sprite, mask, scale, angle, frame,
// activity, a position beyond the numbers), the answer is the one a fresh mask gives.
TEST_F(World, TheCallersRecordedMaskFollowsEveryChange) {
  std::mt19937 rng(99);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int sprites[] = {
      box_sprite(24, 40, 12, 40),
      box_sprite(8, 8),
      picture_sprite({{"#..", ".#.", "..#"}}, 1, 1),
      picture_sprite({{"##", ".."}, {"..", "##"}}, 0, 0, eng::MaskKind::PreciseFrames),
  };
  for (int n = 0; n < 150; ++n) {
    auto* b = make<block>(uni(0, 400), uni(0, 400), sprites[pick(4)]);
    b->image_index = pick(2);
  }
  auto* m = make<mover>(100, 100, sprites[0]);
  for (int step = 0; step < 400; ++step) {
    // One property changes per step and the others keep their values, so unusual states combine,
    // such as an inactive caller with zero scale and a turned mask.
    switch (pick(8)) {
      case 0: m->sprite_index = sprites[pick(4)]; break;
      case 1: m->mask_index = pick(2) ? eng::kNone : sprites[pick(4)]; break;
      case 2: m->image_xscale = pick(2) ? uni(-2, 2) : 0.0; break;
      case 3: m->image_angle = pick(2) ? 0.0 : uni(0, 360); break;
      case 4: m->image_index = pick(3); break;
      case 5: m->active() ? eng::rt().deactivate(m) : eng::rt().activate(m); break;
      // An infinite x stays until this case is drawn again. The queries place the mask elsewhere,
      // so the caller's own position must not spoil their answers.
      case 6: m->x = pick(20) ? uni(0, 400) : std::numeric_limits<double>::infinity(); break;
      default: m->y = uni(0, 400); break;
    }
    // One query in ten asks at a NaN x, where the engine must still agree with the direct shape
    // test.
    const double x = pick(10) ? uni(0, 400) : std::nan(""), y = uni(0, 400);
    const auto expect = every_overlap(*m, x, y, kind_id<block>());
    ASSERT_EQ(eng::instance_place_list(*m, x, y, kind_id<block>(), false), expect) << "step " << step;
    ASSERT_EQ(eng::place_meeting(*m, x, y, kind_id<block>()), !expect.empty()) << "step " << step;
    ASSERT_EQ(eng::instance_place(*m, x, y, kind_id<block>()), expect.empty() ? nullptr : expect.front());
    // The overload for a single instance is checked for hits only; misses are not asked.
    for (Instance* b : expect) ASSERT_TRUE(eng::place_meeting(*m, x, y, *b)) << "step " << step;
  }
}

// A mask moved to another place is the mask made there.
TEST_F(World, AMaskMovedIsTheMaskMadeThere) {
  const int box = box_sprite(10, 6, 3, 6);
  const int picture = picture_sprite({{"#.#", ".#.", "#.#"}}, 1, 1);
  struct {
    int sprite;
    double xscale, yscale, angle;
  } cases[] = {
      {box, 1, 1, 0}, {box, -1.5, 2, 0}, {box, 1, 1, 90}, {box, 0.5, 1, 33},
      {picture, 1, 1, 0}, {picture, -2, 3, 0}, {picture, 1, 1, 200}, {box, 0, 1, 0},
  };
  const double places[][2] = {{0, 0}, {12.25, -7.5}, {1e6, 3}, {std::nan(""), 0}, {0, INFINITY}};
  for (const auto& c : cases) {
    auto* m = make<mover>(5, 5, c.sprite);
    m->image_xscale = c.xscale;
    m->image_yscale = c.yscale;
    m->image_angle = c.angle;
    // Taken after the scales and angle are set, since the shape is built from them. It stands at
    // (5, 5), away from all the tested places, so each one needs a real move.
    const eng::Shape standing = eng::Shape::of(*m);
    for (const auto& p : places) {
      const eng::Shape made = eng::Shape::of(*m, p[0], p[1]), moved = standing.moved_to(p[0], p[1]);
      const std::string what = std::to_string(c.sprite) + " x" + std::to_string(c.xscale) + " at " +
                               std::to_string(p[0]) + "," + std::to_string(p[1]);
      // Both shapes must agree on being empty before anything else is compared; the zero-scale
      // case and places that are not finite may leave no box to look at.
      ASSERT_EQ(moved.empty(), made.empty()) << what;
      if (made.empty()) continue;
      const eng::Box a = moved.box(), b = made.box(), c2 = standing.box_at(p[0], p[1]);
      // Exact equality without a tolerance: moving must round just as building in place does, even
      // at 1e6.
      EXPECT_TRUE(a.l == b.l && a.t == b.t && a.r == b.r && a.b == b.b) << what;
      EXPECT_TRUE(c2.l == b.l && c2.t == b.t && c2.r == b.r && c2.b == b.b) << what;
      // Scans one pixel beyond the box on each side, so stray pixels outside it show up too. The
      // cast truncates toward zero, and the margin makes up for that: a top of -13.5 becomes -13,
      // and the scan starts at -14. Boxes 100 or more in either direction skip the scan.
      for (int py = static_cast<int>(b.t) - 1; py <= static_cast<int>(b.b) + 1 && b.b - b.t < 100; ++py)
        for (int px = static_cast<int>(b.l) - 1; px <= static_cast<int>(b.r) + 1 && b.r - b.l < 100; ++px)
          ASSERT_EQ(moved.covers_pixel(px, py), made.covers_pixel(px, py)) << what << " pixel " << px << "," << py;
    }
    eng::rt().destroy(m);
  }
}
