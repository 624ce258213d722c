// The player in a cannon: entry from the co-op hold and the pit wait, the shot height toward a
// target, crates met on the way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "objects/cannon.h"
#include "objects/crate.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

namespace {

cannon* make_cannon(double x, double y, double angle = 0) {
  auto* c = eng::rt().create_layer<cannon>(x, y, "Instances");
  c->image_angle = angle;
  return c;
}

}  // namespace

// Whatever held him, a player swallowed by a cannon comes out of that state the usual way: the
// blink and the count back to vulnerable run as after any hold.
TEST_F(Terrain, ACannonTakesAPlayerOutOfTheCoopHoldAndThePitWaitWithHisBlinkArmed) {
  struct Case {
    const char* what;
    int state;  // 0 free, 6 co-op hold, 3 pit wait
    bool blinking;
  };
  const Case cases[] = {{"free", 0, false}, {"co-op hold", 6, true}, {"pit wait", 3, true}};
  for (const Case& c : cases) {
    for (int slot = 0; slot < 2; ++slot) {
      SCOPED_TRACE(::testing::Message() << c.what << ", player " << slot + 1);
      enter(2, 0);
      par_player& p = *player(slot);
      place(*player(1 - slot), 200, kStandY);
      place(p, 900, kStandY);
      step();
      if (c.state == p.state_hurt_coop) {
        global.bubble = true;
        p.event_hurt();
        ASSERT_EQ(p.state, p.state_hurt_coop);
      } else if (c.state == p.state_deac) {
        p.state = p.state_deac;
        p.timer[static_cast<size_t>(p.timer_pit)] = 60;
      }
      make_cannon(p.x - 8, p.y);
      step();
      EXPECT_EQ(p.state, p.state_cannon);
      EXPECT_EQ(p.timer_running(p.timer_become_vulnerable), c.blinking);
      EXPECT_FALSE(p.timer_running(p.timer_leave_hurt));
      EXPECT_FALSE(p.timer_running(p.timer_pit));
      tap(slot, {"jump"});
      EXPECT_LT(p.vspd, 0) << "and the cannon fires him as usual";
    }
  }
}

TEST_F(Terrain, ACannonWithATargetShootsAtLeastFourPointTwoBlocks) {
  struct Case {
    double above;  // the target's height over the player, px
    double blocks;
  };
  const Case cases[] = {{100, 4.2}, {-300, 4.6875}, {640, 10}, {268.8, 4.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << c.above << " px above");
    par_player& p = enter();
    place(p, 900, kStandY);
    step();
    cannon* cn = make_cannon(p.x - 8, p.y);
    cn->target_height = p.y - c.above;
    step();
    ASSERT_EQ(p.state, p.state_cannon);
    tap(0, {"jump"});
    EXPECT_NEAR(p.bounce_blocks, c.blocks, 1e-9);
  }
}

// Shot right along the floor through a wood crate and a metal one: each takes a hit a frame (the
// metal one two), the flight goes on at full speed; the wall behind them ends it.
TEST_F(Terrain, ACannonShotHitsTheCratesOnItsWayWithoutStopping) {
  par_player& p = enter();
  place(p, 600, kStandY);
  step();
  cannon* cn = make_cannon(p.x - 8, p.y, 270);
  cn->bounce_height = 4;
  auto* wood = eng::rt().create_layer<crate>(900, kFloorTop - 96, "Instances");
  auto* metal = eng::rt().create_layer<metal_128>(1200, kFloorTop - 128, "Instances");
  piece<solid>(1600, kFloorTop - 256, 1, 4);
  step(3);
  ASSERT_EQ(p.state, p.state_cannon);
  eng::Handle w(wood), m(metal);
  tap(0, {"jump"});
  double slowest = 99;
  for (int i = 0; i < 120 && p.state == p.state_cannon; ++i) {
    step();
    if (p.state == p.state_cannon) slowest = std::min(slowest, p.hspd);
  }
  EXPECT_FALSE(w.get());
  EXPECT_FALSE(m.get());
  EXPECT_DOUBLE_EQ(slowest, 13) << "never slowed";
  EXPECT_EQ(p.state, p.state_free);
  EXPECT_LT(eng::bbox_right(p), 1600);
}

// In a final room the cannon either player touches takes both, and a jump on either slot fires
// them; elsewhere it takes the one who touched it, and only his own jump fires it.
TEST_F(Terrain, InAFinalRoomACannonTakesBothPlayersAndEitherJumpFiresThem) {
  for (const bool final_room : {true, false}) {
    for (int toucher = 0; toucher < 2; ++toucher) {
      SCOPED_TRACE(::testing::Message() << (final_room ? "final room" : "round") << ", player " << toucher + 1
                                        << " touches");
      enter(2, 0);
      if (final_room) global.stages_final = {eng::rt().room_name()};
      par_player& p = *player(toucher);
      par_player& other = *player(1 - toucher);
      place(other, 300, kStandY);
      place(p, 900, kStandY);
      step();
      cannon* cn = make_cannon(p.x - 8, p.y);
      step();
      ASSERT_EQ(p.state, p.state_cannon);
      EXPECT_EQ(other.state == other.state_cannon, final_room);
      if (final_room) EXPECT_EQ(other.my_cannon.get(), cn);
      tap(1 - toucher, {"jump"});
      EXPECT_EQ(p.vspd < 0, final_room) << "the other slot's jump";
      if (!final_room) {
        tap(toucher, {"jump"});
        EXPECT_LT(p.vspd, 0) << "his own jump";
      }
    }
  }
}

// In the rooftop run a cannon waits, still, until the scrolling view reaches it. The view that the
// last room left behind does not count, even where it covers the cannon: entered from another
// room, the cannon would otherwise set off along its rail before the run starts.
TEST_F(Terrain, ARooftopCannonWaitsForThisRoomsViewNotTheLastRooms) {
  struct Case {
    const char* what;
    double view_x;
    int steps;
    bool held;
  };
  const Case cases[] = {{"view short of it", 0, 5, true},
                        {"view over it, the room's first step", 2000, 1, true},
                        {"view over it, the next step", 2000, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter();
    global.stages_final_scroll = {eng::rt().room_name()};
    const int cam = eng::view_camera(0);
    eng::camera_set_view_size(cam, 1408, 1080);
    eng::camera_set_view_pos(cam, c.view_x, 0);
    cannon* cn = make_cannon(2600, 800);
    step(c.steps);
    EXPECT_EQ(cn->scroll_frozen, c.held);
  }
}
