// The mover over plain terrain: sub-pixels, gravity, steps and ramps, belts, the ignore list,
// and callbacks that end the move.
#include <cmath>

#include "field.h"

using namespace field;

namespace {

// A long floor whose top row is 200; a mover standing on it has y 199.
constexpr int kFloor = 200;
par_ground* floor_at(double x, int w) { return piece<par_ground>(x, kFloor, w, 64); }

}  // namespace

// The fraction left after rounding is carried to the next frame. From 0.4 the sums are 0.4 (no
// step, 0.4 left), 0.8 (one step, -0.2 left), 0.2 (none) and 0.6 (one step, -0.4 left), then 0,
// and the pattern repeats. Ten frames move 4 px, exactly 10 * 0.4.
TEST_F(Field, FractionalSpeedMovesWholePixelsThatAverageOut) {
  floor_at(0, 1000);
  par_physics* m = walker(100, kFloor - 1);
  m->hspd = 0.4;
  std::vector<int> steps;
  int last = 100;
  for (int x : xs(*m, 10)) steps.push_back(x - last), last = x;
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 0, 0, 1, 0, 1, 0}));
  EXPECT_LE(std::fabs(m->move_sub[0]), 0.5);
}

TEST_F(Field, GravityWaitsUntilTheMoverIsAirborne) {
  floor_at(0, 200);  // ends at x 199
  par_physics* m = walker(150, kFloor - 1);
  for (int i = 0; i < 5; ++i) m->physics_apply();
  EXPECT_EQ(m->vspd, 0) << "standing still on the floor";

  // Walking 4 px a frame, the left edge (x - 8) clears the floor's last column when x reaches 208.
  m->hspd = 4;
  // x goes 150, 154, ... 206, 210. At 206 the left edge is on column 198, still over the floor; at
  // 210 it is on 202, past the last column, 199.
  while (m->x < 208) {
    m->physics_apply();
    if (m->x < 208) {
      EXPECT_EQ(m->vspd, 0) << "still on the floor at x " << m->x;
    }
  }
  EXPECT_DOUBLE_EQ(m->vspd, m->grav) << "gravity added on the first airborne frame";
  EXPECT_EQ(m->y, kFloor - 1) << "but the fall starts next frame";
  m->physics_apply();
  EXPECT_EQ(m->y, kFloor) << "1.2 rounds to a pixel";
}

TEST_F(Field, WithoutCollisionGravityAlwaysApplies) {
  floor_at(0, 1000);
  par_physics* m = walker(100, kFloor - 1);
  m->has_collision = false;
  m->physics_apply();
  m->physics_apply();
  // With collision off the floor under the mover is not taken into account, so both frames add
  // gravity.
  EXPECT_DOUBLE_EQ(m->vspd, 2 * m->grav);
  for (int i = 0; i < 10; ++i) m->physics_apply();
  EXPECT_GT(m->y, kFloor + 10) << "falls through the floor";
}

struct RiseCase {
  const char* what;
  bool ground;  // par_ground, else a plain solid
  int rise;
  bool climbs;
};

TEST_F(Field, WalkersClimbOnePixelRisesOfGroundOnly) {
  const RiseCase cases[] = {
      {"ground, 1 px", true, 1, true},
      {"ground, 2 px", true, 2, false},
      {"ground, 5 px", true, 5, false},
      {"plain solid, 1 px", false, 1, false},
  };
  for (const RiseCase& c : cases) {
    SetUp();
    floor_at(0, 200);
    // The ground is built at the normal height and then raised, as smaller y is higher. Its top
    // row becomes 200 - rise.
    if (c.ground) floor_at(200, 400)->y = kFloor - c.rise;
    else piece<solid>(200, kFloor - c.rise, 400, 64 + c.rise);
    par_physics* m = walker(150, kFloor - 1);
    m->hspd = 3;
    int walls = 0;
    m->event_wall = [&] { ++walls, m->hspd = 0; };
    for (int i = 0; i < 40; ++i) m->physics_apply();
    if (c.climbs) {
      EXPECT_EQ(walls, 0) << c.what;
      // A mover that is never stopped covers 40 * 3 = 120 px, from 150 to 270.
      EXPECT_GT(m->x, 260) << c.what;
      EXPECT_EQ(m->y, kFloor - 1 - c.rise) << c.what;
    } else {
      EXPECT_EQ(walls, 1) << c.what;
      // At x 192 the right edge is on column 199, next to the rise at 200.
      EXPECT_EQ(m->x, 192) << c.what << ": right edge against the rise";
      EXPECT_EQ(m->y, kFloor - 1) << c.what;
    }
  }
}

// A 1:1 ramp from the lower floor (top 200, x < 200) up to the upper floor (top 136, x >= 264).
// On the ramp the mover's right edge (x + 7) stands on ramp column c = x + 7 - 200, whose top
// row is 136 + 63 - c, so y = 391 - x.
class Ramp : public Field {
 protected:
  // The lower floor, the ramp and the upper floor meet without a gap. The slope is given no box
  // sprite here, since a box mask would turn the ramp into a step.
  void build() {
    floor_at(0, 200);
    piece<par_ground>(264, 136, 400, 128);
    eng::rt().create_depth<slope>(200, 136, 0);
  }
};

TEST_F(Ramp, WalkingDownARampKeepsContact) {
  build();
  par_physics* m = walker(300, 135);
  m->hspd = -2;
  for (int i = 0; i < 60 && m->x > 150; ++i) {
    m->physics_apply();
    ASSERT_TRUE(m->on_ground()) << "frame " << i << " x " << m->x << " y " << m->y;
    const double x = m->x;
    // The right edge picks the surface: upper floor from column 264, lower floor before 200, ramp
    // between. At x 240 the edge is on column 247, whose top row is 136 + 63 - 47 = 152, so the
    // mover stands at 151 = 391 - 240.
    const double expect = x + 7 >= 264 ? 135 : (x + 7 < 200 ? 199 : 391 - x);
    ASSERT_EQ(m->y, expect) << "x " << x;
  }
  EXPECT_EQ(m->y, kFloor - 1);
}

// At 3 px a frame on a 1:1 ramp the mover has to rise 3 px within one frame, which works only if
// climbing is done for each pixel of the move. A single wall callback would mean that the ramp had
// stopped it.
TEST_F(Ramp, WalkingUpARampClimbsIt) {
  build();
  par_physics* m = walker(150, kFloor - 1);
  m->hspd = 3;
  int walls = 0;
  m->event_wall = [&] { ++walls; };
  for (int i = 0; i < 60; ++i) m->physics_apply();
  EXPECT_EQ(walls, 0);
  EXPECT_EQ(m->y, 135);
  EXPECT_GT(m->x, 300);
}

TEST_F(Ramp, WithoutSlopeDownTheMoverLeavesTheRampAndLandsBackOnIt) {
  build();
  par_physics* m = walker(300, 135);
  m->hspd = -2;
  // Without this the mover is no longer pulled down to the falling surface after a step, so it
  // loses the ground and gravity has to bring it back.
  m->can_slope_down = false;
  bool airborne = false;
  for (int i = 0; i < 40; ++i) {
    m->physics_apply();
    if (!m->on_ground()) airborne = true;
  }
  EXPECT_TRUE(airborne);
  // Leaving the ramp does not slow the walk: 40 frames at -2 take x from 300 to 220.
  EXPECT_EQ(m->x, 220);
  m->hspd = 0;
  for (int i = 0; i < 60; ++i) m->physics_apply();
  EXPECT_TRUE(m->on_ground());
  EXPECT_EQ(m->y, 391 - 220) << "resting on the ramp";
}

TEST_F(Field, AnAirborneMoverSlidesUnderACeilingThatSlantsDown) {
  piece<solid>(0, 0, 200, 100);    // bottom row 99
  piece<solid>(200, 0, 200, 101);  // one lower
  par_physics* m = walker(150, 131);  // top row 100, just under the first ceiling
  m->has_gravity = false;
  m->hspd = 2;
  // The right edge reaches the lower ceiling at x 193. Its bottom row, 100, is the mover's top
  // row, so the mover has to give way by one pixel, to y 132, and walks on to 150 + 30 * 2 = 210.
  for (int i = 0; i < 30; ++i) m->physics_apply();
  EXPECT_EQ(m->x, 210);
  EXPECT_EQ(m->y, 132);
}

struct BeltCase {
  const char* what;
  bool semi;
  double force;
  bool conveyors;
  int expect_dx;  // over 40 frames
};

// The expected distance is the force times 40 frames: 3.25 * 40 = 130 and -4 * 40 = -160. The
// quarter pixels must be carried between frames, or the belt at 3.25 would fall short.
TEST_F(Field, BeltsPushMoversStandingOnThem) {
  const BeltCase cases[] = {
      {"solid belt", false, 3.25, true, 130},
      {"solid belt running left", false, -3.25, true, -130},
      {"solid belt, conveyors off", false, 3.25, false, 0},
      {"one-way belt", true, 3.25, true, 130},
      {"one-way belt at 4", true, -4, true, -160},
      {"one-way belt, conveyors off", true, 3.25, false, 0},
  };
  for (const BeltCase& c : cases) {
    SetUp();
    if (c.semi) piece<conveyor_semi>(0, kFloor, 2000, 64)->force = c.force;
    else piece<conveyor>(0, kFloor, 2000, 64)->force = c.force;
    par_physics* m = walker(1000, kFloor - 1);
    m->conveyors = c.conveyors;
    for (int i = 0; i < 40; ++i) m->physics_apply();
    EXPECT_EQ(m->x - 1000, c.expect_dx) << c.what;
    EXPECT_EQ(m->y, kFloor - 1) << c.what;
    EXPECT_EQ(m->hspd, 0) << c.what << ": the push is not the mover's own speed";
  }
}

TEST_F(Field, WalkingOffAOneWayBeltDropsFourPixelsAtOnce) {
  struct Case {
    const char* what;
    bool floor_below;  // a solid whose top is 4 px below the belt's top
    int first_drop;
  };
  // Dropping 4 px from y 199 puts the bottom row at 203. In open air that happens at once, but the
  // solid's top row is also 203, so there the drop is not made and the first fall is a single
  // pixel.
  for (const Case c : {Case{"open air", false, 4}, Case{"floor 4 px below", true, 1}}) {
    SetUp();
    piece<conveyor_semi>(0, kFloor, 200, 16);
    if (c.floor_below) piece<solid>(200, kFloor + 3, 400, 64);
    par_physics* m = walker(180, kFloor - 1);
    int drop = 0;
    // Stops at the first frame in which y changes, so only the first drop is measured, not the
    // fall after it.
    for (int i = 0; i < 20 && drop == 0; ++i) {
      const double before = m->y;
      m->physics_apply();
      drop = static_cast<int>(m->y - before);
    }
    EXPECT_EQ(drop, c.first_drop) << c.what;
  }
}

struct StuckCase {
  const char* what;
  int depth;     // rows of the block the mover's mask reaches into, from the block's bottom
  bool ignored;  // the block is in the mover's ignore list
  int pushed;    // rows the mover is moved down
};

TEST_F(Field, AMoverStuckInTerrainIsLetOutDownwardUnlessItIgnoresIt) {
  const StuckCase cases[] = {
      {"4 rows in", 4, false, 4},
      {"8 rows in", 8, false, 8},
      {"9 rows in: too deep", 9, false, 0},
      {"4 rows in, ignored", 4, true, 0},
  };
  for (const StuckCase& c : cases) {
    SetUp();
    auto* block = piece<onoff_cyan>(0, 0, 200, 100);  // bottom row 99
    // At depth 4 the mover is at y 127 with its top row at 96, so rows 96..99 are inside the
    // block. Moving down 4 rows puts the top row at 100, just clear of it.
    par_physics* m = walker(100, 131 - c.depth);  // top row 100 - depth
    m->has_gravity = false;
    if (c.ignored) m->list_ignore.push_back(block);
    const double y0 = m->y;
    // One frame has to be enough: the mover is let out in full or not at all, with 8 rows as the
    // deepest that still works.
    m->physics_apply();
    EXPECT_EQ(m->y - y0, c.pushed) << c.what;
  }
}

TEST_F(Field, AnIgnoredBlockLetsTheMoverOutAndBlocksItOnceItHasLeft) {
  floor_at(0, 1000);
  auto* block = piece<onoff_cyan>(100, 100, 64, 100);  // x 100..163, down to the floor
  par_physics* m = walker(140, kFloor - 1);
  // The mover starts inside the block, covering columns 132..147 of 100..163, so without this
  // entry it would be stuck in terrain.
  m->list_ignore.push_back(block);
  m->hspd = 3;
  int walls = 0;
  m->event_wall = [&] { ++walls, m->hspd = 0; };
  // Runs until the left edge is past the block's last column, 163. In steps of 3 from 140 that is
  // at x 173, left edge 165.
  while (m->x - 8 < 164) {
    m->physics_apply();
    ASSERT_EQ(m->y, kFloor - 1);
    if (m->x - 8 < 164) {
      ASSERT_EQ(m->list_ignore.size(), 1u) << "kept while inside";
    }
  }
  EXPECT_TRUE(m->list_ignore.empty()) << "dropped on the frame it left";
  EXPECT_EQ(walls, 0);
  // The same block is now solid for the mover: walking back, it is stopped after one pixel, with
  // its left edge on column 164.
  m->hspd = -3;
  for (int i = 0; i < 5; ++i) m->physics_apply();
  EXPECT_EQ(walls, 1);
  EXPECT_EQ(m->x, 172) << "left edge against the block's right side";
}

TEST_F(Field, IgnoreListDropsBlocksThatAreGone) {
  auto* block = piece<solid>(0, 0, 200, 300);
  // The mover is inside the block, so overlap alone would keep the entry; it has to go because the
  // block no longer exists.
  par_physics* m = walker(100, 199);
  m->has_gravity = false;
  m->list_ignore.push_back(block);
  // A handle that belongs to no instance has to be dropped in the same way as one whose instance
  // was destroyed.
  m->list_ignore.push_back(eng::Handle(123456));
  eng::rt().destroy(block);
  m->physics_apply();
  EXPECT_TRUE(m->list_ignore.empty());
}

TEST_F(Field, ACallbackThatDestroysTheMoverEndsItsFrame) {
  piece<solid>(200, 0, 64, 400);
  par_physics* m = walker(180, 100);
  m->hspd = 20;
  m->vspd = 5;
  // The wall is met after 12 of the 20 px, with the right edge on column 199. The checks below
  // read m after the destroy, so they rely on the runtime keeping the object's memory for the time
  // being.
  m->event_wall = [&] { eng::rt().destroy(m); };
  m->physics_apply();
  EXPECT_EQ(m->x, 192);
  EXPECT_EQ(m->y, 100) << "no vertical move after the destroy";
  EXPECT_EQ(m->vspd, 5) << "no gravity either";
  m->physics_apply();  // a destroyed mover does nothing
  EXPECT_EQ(m->y, 100);
}

TEST_F(Field, AVerticalMoveCallbackCanEndTheVerticalMove) {
  par_physics* m = walker(100, 100);
  m->vspd = 10;
  int calls = 0;
  // The callback runs after each pixel of the vertical move, and returning false drops the rest.
  // The third call returns false with three pixels made, so y is 103 and the other seven are lost.
  m->event_ymove = [&] { return ++calls < 3; };
  m->physics_apply();
  EXPECT_EQ(m->y, 103);
  EXPECT_EQ(calls, 3);
}

TEST_F(Field, ForcesNamedByFieldAddToTheMove) {
  par_physics* m = walker(100, 100);
  m->has_gravity = false;
  // The forces at index 0 drive the horizontal move. Naming vspd there moves the mover 2 px
  // sideways, while the same field still moves it 2 px down as its ordinary vertical speed.
  m->move_forces[0] = {"vspd"};  // any exposed field of the mover can be a force
  m->vspd = 2;
  m->physics_apply();
  EXPECT_EQ(m->x, 102);
  EXPECT_EQ(m->y, 102);
}

TEST_F(Field, JumpSpeedsAndTheDefaultBounce) {
  struct Case {
    double blocks, grav, speed;
  };
  // The expected speeds fit sqrt(2 * grav * 64 * blocks), the launch speed that rises that many 64
  // px blocks: 7 blocks at 1.5 give sqrt(1344), about 36.66. Zero blocks give zero.
  for (const Case c : {Case{7, 1.5, 36.66}, Case{1, 1.5, 13.86}, Case{2, 1.2, 17.53}, Case{0, 1.5, 0}})
    EXPECT_NEAR(calculate_jump(c.blocks, c.grav), c.speed, 0.005) << c.blocks << " at " << c.grav;

  par_physics* m = walker(100, 100);
  m->grav = 1.5;
  m->bounce_blocks = 7;
  int extra = 0;
  m->event_bounce_extra = [&] { ++extra; };
  // The test assigns no event_bounce of its own, so this runs the default one. It turns
  // bounce_blocks into an upward, hence negative, speed, puts the count back to 2 so that a high
  // bounce applies once, and calls the extra hook.
  m->event_bounce();
  EXPECT_NEAR(m->vspd, -36.66, 0.005);
  EXPECT_EQ(m->bounce_blocks, 2);
  EXPECT_EQ(extra, 1);
}
