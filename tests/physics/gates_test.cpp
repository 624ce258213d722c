// One-way gates from every side, the one-pixel rule, moving platforms, and the bonus-room ZOKs
// that ignore side gates.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "field.h"

using namespace field;

namespace {

// Takes the kind by name, so that a table row can choose the gate at run time where piece<T> needs
// the type when compiled.
eng::Instance* piece_named(const char* kind, double x, double y, int w, int h) {
  eng::Instance* t = eng::rt().create_depth(eng::KindRegistry::get().find(kind), x, y, 0);
  t->sprite_index = box(w, h);
  return t;
}

struct GateCase {
  const char* what;
  const char* gate;  // a 64 x 64 gate covering x 300..363, y 100..163
  double x, y, hspd, vspd;
  int frames;
  double expect_x, expect_y;
  bool stopped;
};

}  // namespace

// A stopped mover rests with its mask edge beside the gate. Against onewayL it ends at x 292,
// right edge 299, next to column 300; against onewayR at 372, left edge 364, next to column 363.
// Under onewayD it ends at y 195, top row 164, just below row 163. At x 293 the right edge shares
// one column with onewayL and is still held; at 294 it shares two and walks through, 20 frames of
// 4 px taking it to 374.
TEST_F(Field, EachGateHoldsFromOneSideOnly) {
  const GateCase cases[] = {
      // Side gates, walking at y 150 (rows 119..150 cross the gate).
      {"L: moving right is stopped", "onewayL", 280, 150, 4, 0, 10, 292, 150, true},
      {"L: moving left passes", "onewayL", 380, 150, -4, 0, 40, 220, 150, false},
      {"L: one pixel inside is held", "onewayL", 293, 150, 4, 0, 10, 293, 150, true},
      {"L: two pixels inside passes", "onewayL", 294, 150, 4, 0, 20, 374, 150, false},
      {"R: moving left is stopped", "onewayR", 390, 150, -4, 0, 10, 372, 150, true},
      {"R: moving right passes", "onewayR", 280, 150, 4, 0, 40, 440, 150, false},
      {"R: one pixel inside is held", "onewayR", 371, 150, -4, 0, 10, 371, 150, true},
      {"R: two pixels inside passes", "onewayR", 370, 150, -4, 0, 20, 290, 150, false},
      {"U: passable from the side", "onewayU", 280, 150, 4, 0, 40, 440, 150, false},
      {"D: passable from the side", "onewayD", 280, 150, 4, 0, 40, 440, 150, false},
      // Floors and ceilings, at x 330.
      {"U: landing from above", "onewayU", 330, 80, 0, 4, 10, 330, 99, true},
      {"U: rising from below passes", "onewayU", 330, 200, 0, -4, 30, 330, 80, false},
      {"U: one pixel inside is held", "onewayU", 330, 100, 0, 4, 10, 330, 100, true},
      {"U: two pixels inside passes", "onewayU", 330, 101, 0, 4, 20, 330, 181, false},
      {"D: rising from below is stopped", "onewayD", 330, 203, 0, -4, 10, 330, 195, true},
      {"D: falling from above passes", "onewayD", 330, 80, 0, 4, 40, 330, 240, false},
      {"L: passable from above", "onewayL", 330, 80, 0, 4, 40, 330, 240, false},
      {"semisolid is a floor", "semisolid", 330, 80, 0, 4, 10, 330, 99, true},
  };
  for (const GateCase& c : cases) {
    // Each case needs an empty room, or the gate and mover of the case before would still be
    // there.
    SetUp();
    piece_named(c.gate, 300, 100, 64, 64);
    par_physics* m = walker(c.x, c.y);
    m->has_gravity = false;
    m->hspd = c.hspd;
    m->vspd = c.vspd;
    int stops = 0;
    // The callbacks clear the speed as well as count, so a stopped mover stays at rest for the
    // remaining frames. Any of the three marks the case as stopped.
    m->event_wall = [&] { ++stops, m->hspd = 0; };
    m->event_floor = [&] { ++stops, m->vspd = 0; };
    m->event_ceiling = [&] { ++stops, m->vspd = 0; };
    for (int i = 0; i < c.frames; ++i) m->physics_apply();
    EXPECT_EQ(m->x, c.expect_x) << c.what;
    EXPECT_EQ(m->y, c.expect_y) << c.what;
    EXPECT_EQ(stops > 0, c.stopped) << c.what;
  }
}

TEST_F(Field, RisingThroughAOneWayFloorIsNotStandingOnIt) {
  piece<semisolid>(300, 100, 64, 64);
  par_physics* m = walker(330, 190);
  m->vspd = -16;  // rises about 115 px: clear of the gate's top
  bool overlapped = false, grounded = false;
  // Ends when gravity has used up the upward speed, with 20 frames as the limit.
  for (int i = 0; i < 20 && m->vspd < 0; ++i) {
    m->physics_apply();
    // Proves that the mover really passed through the gate; without it, never being grounded would
    // show nothing. The query names onewayU although the piece is a semisolid, so it relies on
    // semisolid counting as that kind.
    if (eng::place_meeting<onewayU>(*m, m->x, m->y + 1)) overlapped = true;
    // The speed is tested again because physics_apply may have ended the rise during this frame.
    if (m->vspd < 0 && m->on_ground()) grounded = true;
  }
  EXPECT_TRUE(overlapped);
  EXPECT_FALSE(grounded);
  // It rose clear of the top (y < 100), and comes down onto it.
  EXPECT_LT(m->y, 100);
  for (int i = 0; i < 40; ++i) m->physics_apply();
  EXPECT_EQ(m->y, 99);
  EXPECT_TRUE(m->on_ground());
  EXPECT_EQ(m->vspd, 0);
}

TEST_F(Field, LandingOnAPlatformRunsItsHookBeforeTheMoversFloor) {
  auto* plat = piece<movingsemi>(300, 100, 64, 16);
  par_physics* m = walker(330, 80);
  std::vector<std::string> order;
  plat->event_oof = [&] { order.push_back("oof"); };
  m->event_floor = [&] { order.push_back("floor"), m->vspd = 0; };
  for (int i = 0; i < 30; ++i) m->physics_apply();
  // The exact list proves the order and also that neither hook runs again while the mover stands
  // on the platform for the rest of the 30 frames.
  EXPECT_EQ(order, (std::vector<std::string>{"oof", "floor"}));
  EXPECT_EQ(m->y, 99);
  EXPECT_TRUE(m->on_ground());
  EXPECT_EQ(plat->x, 300) << "the mover never moves a platform";
  EXPECT_EQ(plat->y, 100);
}

namespace {

// The plain ZOK is another folder's kind; a stand-in takes its name when it is not there.
class zok_stand_in : public par_physics {};
// Tells an exact match on the kind from a match on its descendants: the cases expect the child to
// be stopped where its parent passes.
class zok_child_stand_in : public zok_stand_in {};

// Reuses a room that is already in the table, since several cases enter the same one.
int room_named(const char* name) {
  eng::RoomTable& rooms = eng::RoomTable::get();
  if (rooms.find(name) != eng::kNone) return rooms.find(name);
  eng::RoomDef def;
  def.name = name;
  return rooms.add(def);
}

}  // namespace

TEST_F(Field, PlainZoksPassSideGatesInTheBonusRoomsOnly) {
  eng::KindRegistry& reg = eng::KindRegistry::get();
  if (reg.find("zok") == eng::kNoKind) {
    reg.add<zok_stand_in, par_physics>("zok");
    reg.add<zok_child_stand_in, zok_stand_in>("zok_child_stand_in");
  }
  struct Case {
    const char* room;
    const char* kind;
    bool passes;
  };
  const Case cases[] = {
      {"rm_bonus_b1", "zok", true},
      {"rm_bonus_b2", "zok", true},
      {"rm_bonus_b3", "zok", true},
      {"rm_city_1", "zok", false},
      {"rm_bonus_b1", "par_physics", false},
      {"rm_bonus_b1", "zok_child_stand_in", false},
  };
  for (const Case& c : cases) {
    if (reg.find(c.kind) == eng::kNoKind) continue;  // the real ZOK has no such child
    SetUp();
    eng::rt().enter_room_now(room_named(c.room));
    piece<onewayL>(300, 100, 64, 64);
    eng::Instance* inst = eng::rt().create_depth(reg.find(c.kind), 280, 150, 0);
    // Creating by kind id returns the base instance type, so the cast both gives access to the
    // mover's fields and checks that the kind is a mover.
    auto* m = dynamic_cast<par_physics*>(inst);
    ASSERT_NE(m, nullptr) << c.kind;
    m->sprite_index = walker_mask();
    m->has_gravity = false;
    m->hspd = 4;
    for (int i = 0; i < 20; ++i) m->physics_apply();
    // A free mover covers 20 * 4 = 80 px and reaches 360, while a held one stays at 292, so 300
    // separates the two.
    EXPECT_EQ(m->x > 300, c.passes) << c.kind << " in " << c.room << " at x " << m->x;
  }
}
