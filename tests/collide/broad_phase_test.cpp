// The grid must never change an answer: a busy world checked against every instance one by one.
#include <random>

#include "engine/collide/shape.h"
#include "world.h"

using namespace ctest;
using eng::Instance;
using eng::kind_id;

namespace {

std::vector<Instance*> every_overlap(const Instance& self, double x, double y, eng::KindId kind) {
  std::vector<Instance*> out;
  const eng::Shape s = eng::Shape::of(self, x, y);
  for (Instance* i : eng::rt().list(kind))
    if (i != &self && eng::shapes_overlap(s, eng::Shape::of(*i))) out.push_back(i);
  return out;
}

}  // namespace

TEST_F(World, GridAnswersMatchTestingEveryInstance) {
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
      if (pick(3) == 0) {
        i->x += uni(-40, 40);
        i->y += uni(-40, 40);
      } else if (pick(50) == 0) {
        i->x = uni(-400, 2300);  // a jump across the room, or out of it
        i->y = uni(-400, 1500);
      }
    }
    for (int n = 0; n < 5; ++n) {
      const size_t j = static_cast<size_t>(pick(static_cast<int>(alive.size())));
      if (pick(2) == 0) {
        rt.destroy(alive[j]);
        alive.erase(alive.begin() + static_cast<long>(j));
        spawn();
      } else if (alive[j]->active()) {
        rt.deactivate(alive[j]);
      } else {
        rt.activate(alive[j]);
      }
    }
    m->image_xscale = pick(2) ? 1 : -1.5;
    for (int q = 0; q < 100; ++q) {
      const double x = uni(-500, 2400), y = uni(-500, 1600);
      const eng::KindId kind = pick(2) ? kind_id<block>() : kind_id<thing>();
      const auto expect = every_overlap(*m, x, y, kind);
      ASSERT_EQ(eng::instance_place_list(*m, x, y, kind, false), expect) << "round " << round << " query " << q;
      ASSERT_EQ(eng::place_meeting(*m, x, y, kind), !expect.empty());
      ASSERT_EQ(eng::instance_place(*m, x, y, kind), expect.empty() ? nullptr : expect.front());
      hits += !expect.empty();
    }
    if (round % 20 == 19) rt.step_frame();  // frees the destroyed
  }
  EXPECT_GT(hits, 500);  // the check saw plenty of overlaps, not just misses
}
