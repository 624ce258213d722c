// Which instances a query finds: kinds and sub-kinds, the caller and notme, the living and active,
// instance order and nearest first, and moves seen at once.
#include "world.h"

using namespace ctest;
using eng::Instance;
using eng::kind_id;

TEST_F(World, QueriesFindSubKindsAndNeverTheCaller) {
  const int s = box_sprite(10, 10);
  auto* plain = make<block>(0, 0, s);
  auto* sub = make<brick>(100, 0, s);
  auto* unrelated = make<ghost>(200, 0, s);
  auto* m = make<mover>(0, 0, s);
  EXPECT_EQ(eng::instance_place<block>(*m, 0, 0), plain);
  EXPECT_EQ(eng::instance_place<block>(*m, 100, 0), sub);
  EXPECT_EQ(eng::instance_place<brick>(*m, 0, 0), nullptr);
  EXPECT_EQ(eng::instance_place<block>(*m, 200, 0), nullptr);
  EXPECT_EQ(eng::instance_place<thing>(*m, 200, 0), unrelated);
  // The caller overlaps itself everywhere it stands, and never counts.
  EXPECT_FALSE(eng::place_meeting<mover>(*m, 0, 0));
  EXPECT_EQ(eng::instance_place<thing>(*plain, 0, 0), m);
  EXPECT_TRUE(eng::place_meeting(*m, 100, 0, *sub));
  EXPECT_FALSE(eng::place_meeting(*m, 50, 0, *sub));
  EXPECT_FALSE(eng::place_meeting(*m, 0, 0, *m));
  // notme leaves one instance out of the free-standing queries.
  EXPECT_EQ(eng::collision_point<thing>(5, 5, true, nullptr), plain);
  EXPECT_EQ(eng::collision_point<thing>(5, 5, true, plain), m);
  EXPECT_EQ(eng::collision_rectangle<thing>(0, 0, 3, 3, false, m), plain);
  EXPECT_EQ(eng::collision_line<thing>(-5, 5, 5, 5, true, plain), m);
  EXPECT_EQ(eng::collision_circle<thing>(5, 5, 2, true, m), plain);
}

TEST_F(World, DestroyedAndDeactivatedInstancesAreNeverFound) {
  const int s = box_sprite(10, 10);
  auto* a = make<block>(0, 0, s);
  auto* b = make<block>(0, 0, s);
  auto* m = make<mover>(0, 0, s);
  auto& rt = eng::rt();
  rt.destroy(a);  // gone at once, although freed only at the end of the frame
  EXPECT_EQ(eng::instance_place<block>(*m, 0, 0), b);
  rt.deactivate(b);
  EXPECT_FALSE(eng::place_meeting<block>(*m, 0, 0));
  EXPECT_FALSE(eng::position_meeting<block>(5, 5));
  EXPECT_EQ(eng::collision_rectangle<block>(0, 0, 20, 20, false, nullptr), nullptr);
  b->x = 50;  // moved while inactive
  rt.activate(b);
  EXPECT_FALSE(eng::place_meeting<block>(*m, 0, 0));
  EXPECT_EQ(eng::instance_place<block>(*m, 50, 0), b);
  rt.deactivate_all();
  EXPECT_TRUE(eng::instance_place_list<block>(*m, 50, 0, false).empty());
  rt.activate_all();
  rt.step_frame();  // the destroyed one is freed here
  EXPECT_EQ(eng::instance_place_list<block>(*m, 50, 0, false), (std::vector<Instance*>{b}));
}

// Queries for a kind the room holds none of return at once: the count behind that must follow
// every way an instance comes and goes, for the kind and each of its parents.
TEST_F(World, AKindEmptiedAndFilledAgainIsFoundAtOnce) {
  const int s = box_sprite(10, 10);
  auto& rt = eng::rt();
  auto* m = make<mover>(500, 500, s);
  struct Case {
    const char* what;
    void (*empty)(Instance*);
    Instance* (*fill)(Instance*, int);  // the instance found again
  };
  const Case cases[] = {
      {"destroyed, then a new one",
       [](Instance* i) { eng::rt().destroy(i); },
       [](Instance*, int spr) -> Instance* { return make<brick>(0, 0, spr); }},
      {"deactivated, then activated",
       [](Instance* i) { eng::rt().deactivate(i); },
       [](Instance* i, int) { eng::rt().activate(i); return i; }},
      {"all deactivated, then all activated",
       [](Instance*) { eng::rt().deactivate_all(); },
       [](Instance* i, int) { eng::rt().activate_all(); return i; }},
      {"its kind deactivated, then activated",
       [](Instance*) { eng::rt().deactivate_kind(kind_id<brick>()); },
       [](Instance* i, int) { eng::rt().activate_kind(kind_id<brick>()); return i; }},
      {"moved out of the region, deactivated, back in",
       [](Instance* i) { i->x = 5000; eng::rt().deactivate_region(4000, -100, 2000, 300, true); },
       [](Instance* i, int) { eng::rt().activate_region(4000, -100, 2000, 300, true); i->x = 0; return i; }},
  };
  for (const Case& c : cases) {
    Instance* b = make<brick>(0, 0, s);
    ASSERT_EQ(eng::instance_place<block>(*m, 0, 0), b) << c.what;
    c.empty(b);
    for (eng::KindId k : {kind_id<brick>(), kind_id<block>(), kind_id<thing>()}) {
      EXPECT_FALSE(eng::place_meeting(*m, 0, 0, k)) << c.what;
      EXPECT_EQ(eng::collision_point(5, 5, k, false, nullptr), nullptr) << c.what;
    }
    if (!m->active()) rt.activate(m);
    Instance* back = c.fill(b, s);
    for (eng::KindId k : {kind_id<brick>(), kind_id<block>(), kind_id<thing>()}) {
      EXPECT_EQ(eng::instance_place(*m, 0, 0, k), back) << c.what;
      EXPECT_EQ(eng::instance_place_list(*m, 0, 0, k, false), (std::vector<Instance*>{back})) << c.what;
      EXPECT_EQ(eng::collision_point(5, 5, k, false, nullptr), back) << c.what;
    }
    EXPECT_FALSE(eng::place_meeting<ghost>(*m, 0, 0)) << c.what;
    rt.destroy(back);
  }
  // A room change forgets every count; the instances the new room makes count again.
  make<brick>(0, 0, s);
  rt.reset();
  auto* m2 = make<mover>(0, 0, s);
  EXPECT_FALSE(eng::place_meeting<block>(*m2, 0, 0));
  auto* b2 = make<brick>(0, 0, s);
  EXPECT_EQ(eng::instance_place<thing>(*m2, 0, 0), b2);
}

// A kind registered while instances stand renumbers the kind tree: the instances already counted
// are found as before, and those of the new kind from their first moment.
class late_block : public block {};
TEST_F(World, KindsRegisteredMidRoomKeepEveryCount) {
  const int s = box_sprite(10, 10);
  auto* m = make<mover>(500, 500, s);
  auto* b = make<brick>(0, 0, s);
  ASSERT_TRUE(eng::place_meeting<block>(*m, 0, 0));
  auto& reg = eng::KindRegistry::get();
  if (reg.find("late_block") == eng::kNoKind) reg.add<late_block, block>("late_block");
  EXPECT_EQ(eng::instance_place<block>(*m, 0, 0), b);
  EXPECT_FALSE(eng::place_meeting<late_block>(*m, 0, 0));
  auto* l = make<late_block>(100, 0, s);
  EXPECT_EQ(eng::instance_place<block>(*m, 100, 0), l);
  EXPECT_EQ(eng::instance_place<late_block>(*m, 100, 0), l);
  EXPECT_EQ(eng::instance_place<thing>(*m, 100, 0), l);
  eng::rt().destroy(b);
  EXPECT_FALSE(eng::place_meeting<brick>(*m, 0, 0));
  EXPECT_EQ(eng::instance_place<block>(*m, 100, 0), l);
}

TEST_F(World, AMoveIsSeenByTheVeryNextQuery) {
  const int s = box_sprite(10, 10);
  auto* b = make<block>(0, 0, s);
  auto* m = make<mover>(500, 500, s);
  for (int step = 0; step < 40; ++step) {
    b->x += 7;  // leaves its grid cell every few steps
    b->y += 3;
    EXPECT_TRUE(eng::place_meeting<block>(*m, b->x, b->y)) << step;
    EXPECT_FALSE(eng::place_meeting<block>(*m, b->x - 10, b->y)) << step;
    EXPECT_TRUE(eng::place_meeting<block>(*m, b->x - 9, b->y)) << step;
  }
  b->image_xscale = 3;
  EXPECT_TRUE(eng::place_meeting<block>(*m, b->x + 29, b->y));
  b->sprite_index = box_sprite(2, 2);
  EXPECT_FALSE(eng::place_meeting<block>(*m, b->x + 7, b->y));
}

TEST_F(World, ListsComeInInstanceOrderOrNearestFirst) {
  const int s = box_sprite(10, 10);
  const int wide = box_sprite(100, 10);
  // Made in this order; all overlap the mover's 100-wide mask placed at (0, 0).
  auto* far = make<block>(80, 0, s);
  auto* near_b = make<brick>(20, 0, s);
  auto* tie_first = make<block>(40, 0, s);
  auto* tie_second = make<block>(40, 0, s);
  auto* nearest = make<block>(5, 0, s);
  make<block>(200, 0, s);  // out of reach
  make<ghost>(10, 0, s);   // not a block
  auto* m = make<mover>(0, 0, wide);
  EXPECT_EQ(eng::instance_place_list<block>(*m, 0, 0, false),
            (std::vector<Instance*>{far, near_b, tie_first, tie_second, nearest}));
  EXPECT_EQ(eng::instance_place_list<block>(*m, 0, 0, true),
            (std::vector<Instance*>{nearest, near_b, tie_first, tie_second, far}));
  EXPECT_EQ(eng::instance_place<block>(*m, 0, 0), far);
  EXPECT_EQ(eng::instance_position<block>(45, 5), tie_first);
  // Nearest to the placed origin, not to where the caller stands.
  EXPECT_EQ(eng::instance_place_list<block>(*m, 70, 0, true).front(), far);
  EXPECT_EQ(eng::collision_rectangle_list<block>(0, 0, 99, 9, false, nullptr, true).front(), tie_first);
  EXPECT_EQ(eng::collision_rectangle_list<block>(0, 0, 99, 9, false, nullptr, false).front(), far);
}

TEST_F(World, RegionDeactivationGoesByBoundingBoxes) {
  const int s = box_sprite(40, 40, 20, 40);  // origin at the bottom centre
  auto* inside = make<block>(100, 100, s);   // box 80..120 x 60..100
  auto* outside = make<block>(100, 300, s);
  eng::rt().deactivate_region(110, 50, 100, 20, true);  // touches the box, not the origin
  EXPECT_FALSE(inside->active());
  EXPECT_TRUE(outside->active());
}

TEST_F(World, RoomChangesKeepPersistentInstancesAndFitTheGridToTheRoom) {
  auto& rooms = eng::RoomTable::get();
  rooms.clear();
  eng::RoomDef big;
  big.name = "rm_big";
  big.width = 20000;
  big.height = 4000;
  const int big_room = rooms.add(big);
  eng::RoomDef small;
  small.name = "rm_small";
  small.width = 640;
  small.height = 480;
  const int small_room = rooms.add(small);

  const int s = box_sprite(10, 10);
  auto* keeper = make<block>(100, 100, s);
  keeper->persistent = true;
  make<block>(300, 100, s);  // goes with the room
  auto* m = make<mover>(0, 0, s);
  m->persistent = true;

  eng::rt().enter_room_now(big_room);
  EXPECT_EQ(eng::instance_place<block>(*m, 100, 100), keeper);
  EXPECT_FALSE(eng::place_meeting<block>(*m, 300, 100));
  auto* far = make<block>(19990, 3990, s);
  EXPECT_EQ(eng::instance_place<block>(*m, 19985, 3985), far);
  EXPECT_EQ(eng::instance_position<block>(19995, 3995), far);

  eng::rt().enter_room_now(small_room);
  EXPECT_EQ(eng::instance_place<block>(*m, 100, 100), keeper);
  EXPECT_FALSE(eng::position_meeting<block>(19995, 3995));
  auto* outside = make<block>(5000, -700, s);  // well outside the room
  EXPECT_EQ(eng::instance_place<block>(*m, 4995, -695), outside);
  keeper->x = 5000;  // walks out of the room too
  EXPECT_EQ(eng::instance_place_list<block>(*m, 4995, -705, false), (std::vector<Instance*>{outside}));
  keeper->y = -710;
  EXPECT_EQ(eng::instance_place_list<block>(*m, 4995, -705, false), (std::vector<Instance*>{keeper, outside}));
  rooms.clear();
}
