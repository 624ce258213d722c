// The final room's jello: each bounce tells the controller; a player's bounce with two players in
// the round sets both on the jello side by side, and nothing else moves them.
#include <gtest/gtest.h>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/crate.h"
#include "objects/jello.h"
#include "round/room_settings.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

// Applies the final_jello hook by hand to a jello in a terrain round, then counts calls to
// round->event_final_jello and checks where the players end up. The first test calls event_bounce
// directly with each kind of bouncer; the second lets a falling player land, so the stepped
// collision has to reach the same hook. The counting callback is set before the bounce in both.
TEST_F(Terrain, TheFinalJelloTellsTheControllerAndOnlyAPlayersBounceBringsTheOtherAlong) {
  struct Case {
    int players;
    int bouncer;  // 0 player one, 1 player two, 2 a crate
    bool moved;
  };
  const Case cases[] = {{1, 0, false}, {2, 0, true}, {2, 1, true}, {2, 2, false}, {1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.players << " players, bouncer " << c.bouncer);
    par_player& one = enter(c.players);
    int told = 0;
    round->event_final_jello = [&] { ++told; };
    auto* j = eng::rt().create_layer<jello>(1200, kFloorTop - 200, "Instances");
    const RoomSettingsHook* hook = room_settings_hook("final_jello");
    ASSERT_NE(hook, nullptr);
    (*hook)(*j);
    place(one, 400, kStandY);
    if (c.players == 2) place(*player(1), 600, kStandY);
    eng::Instance* who = c.bouncer == 2 ? eng::rt().create_layer<crate_64>(900, 500, "Instances")
                                        : static_cast<eng::Instance*>(player(c.bouncer));
    ASSERT_NE(who, nullptr);
    j->event_bounce(*who);
    EXPECT_EQ(told, 1);
    if (c.moved) {
      // With the jello at x 1200, player one belongs at 1136 and player two at 1264, whichever of
      // them bounced.
      EXPECT_DOUBLE_EQ(one.x, j->x - 64);
      EXPECT_DOUBLE_EQ(player(1)->x, j->x + 64);
      EXPECT_DOUBLE_EQ(one.y, eng::bbox_top(*j) - 3);
      EXPECT_DOUBLE_EQ(player(1)->y, eng::bbox_top(*j) - 3);
    } else {
      EXPECT_DOUBLE_EQ(one.x, 400);
      EXPECT_DOUBLE_EQ(one.y, kStandY);
      if (c.players == 2) EXPECT_DOUBLE_EQ(player(1)->x, 600);
    }
  }
}

TEST_F(Terrain, ALandingOnTheFinalJelloRunsItsHookAndStillLaunches) {
  par_player& p = enter(1);
  int told = 0;
  round->event_final_jello = [&] { ++told; };
  auto* j = eng::rt().create_layer<jello>(1200, kFloorTop - 200, "Instances");
  // Both heights are equal, so the launch check below expects 10 whichever of the two is used.
  j->bounce_height = j->bounce_height_hold = 10;
  (*room_settings_hook("final_jello"))(*j);
  place(p, 1200, eng::bbox_top(*j) - 10);
  p.vspd = 6;
  // The fall starts 10 above the jello at speed 6; the step limit turns a missed landing into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 10 && !p.bounce; ++i) step();
  ASSERT_TRUE(p.bounce);
  EXPECT_EQ(told, 1);
  EXPECT_DOUBLE_EQ(p.bounce_blocks, 10);
  EXPECT_NEAR(p.x, 1200, 8) << "one player is not moved";
}
