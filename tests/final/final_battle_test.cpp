// The Wizard's hits and the tower walls, on the hazard lab's flat floor: blasts made beside them
// and the frame stepped by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/collectable.h"
#include "objects/explosion.h"
#include "objects/wizard_final.h"
#include "player/onoff.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/final_blow.h"
#include "round/final_climb.h"
#include "round/freeze.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/player/lab_round.h"
#include "tests/player/freeze_clock.h"
#include "tests/player/player_world.h"

namespace {

using lab_clock = freeze_clock;

class FinalBattle : public LabRound {
 protected:
  FinalBattle() : LabRound("rm_hazard_lab", 959) {}
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      eng::KindRegistry::get().add<lab_clock, controller>("hazard_clock");
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{"rm_hazard_lab", "../../hazards/rooms/rm_hazard_lab.json"}}, &why)) << why;
    }
    eng::rt().draw_enabled = false;
  }
  static void blast(double x, double y, int n = 1) {
    for (int i = 0; i < n; ++i) spawn<explosion_radius>(x, y);
  }
  static int coins() { return eng::rt().count<coin>(); }
};

TEST_F(FinalBattle, SeveralBlastsInOneStepCountEveryHitButLeaveOneCoinAndOnePainFrame) {
  enter();
  auto* w = spawn<wizard_final>(400, 959);
  step();
  blast(400, 900, 3);
  step();
  EXPECT_EQ(w->hit_count, 3);
  EXPECT_EQ(coins(), 1);
  EXPECT_EQ(w->anim_index, 0);  // the first pain frame, held
  EXPECT_EQ(eng::rt().count<explosion_radius>(), 0);
  blast(400, 900);
  step();
  EXPECT_EQ(w->hit_count, 4);
  EXPECT_EQ(coins(), 1);        // the last hit's coin only: the ones before are gone unpaid
  EXPECT_EQ(w->anim_index, 1);  // one frame further
}

TEST_F(FinalBattle, HitsInsideTheWindowOnlyHurtAndTheFirstAfterItKills) {
  enter();
  auto* w = spawn<wizard_final>(400, 959);
  step();
  struct Hit {
    int after;  // steps since the previous hit
    int state;  // the Wizard's state right after it
  };
  const Hit hits[] = {{1, 0}, {40, 0}, {40, 0}, {38, 0}, {3, 2}};  // the window closes 120 counts after the first
  for (const Hit& h : hits) {
    step(h.after - 1);
    blast(400, 900);
    step();
    EXPECT_EQ(w->state, h.state) << "hit " << w->hit_count;
  }
  EXPECT_TRUE(w->hits_last);
}

TEST_F(FinalBattle, APainVoiceWaitsSevenStepsAfterTheLastVoice) {
  enter();
  auto* w = spawn<wizard_final>(400, 959);
  step();
  // Steps between hits, and the voices started so far: 7 steps after a voice the next may start.
  const int gaps[] = {1, 3, 4, 6, 7, 2};
  const int voiced[] = {1, 1, 2, 2, 3, 3};
  for (size_t i = 0; i < std::size(gaps); ++i) {
    step(gaps[i] - 1);
    blast(400, 900);
    step();
    EXPECT_EQ(w->ow_index, voiced[i]) << "hit " << i;
  }
}

// An orange on/off block standing beside a wall, on its side toward the room's middle, shields it
// while the block is there; on the other side, or switched away, it does not.
TEST_F(FinalBattle, AnOrangeBlockTowardTheMiddleShieldsAWall) {
  struct Case {
    double block_dx;  // the block's x from the wall's (the wall is 128 wide, in the left half)
    int onoff;        // the room's on/off state: 0 shows the orange blocks
    int hp_after;
  };
  const Case cases[] = {{128, 0, 7}, {128, 1, 6}, {-64, 0, 6}, {999, 0, 6}};
  for (const Case& c : cases) {
    enter();
    global.onoff = c.onoff;
    auto* wall = spawn<tower_wall>(256, 704);
    if (c.block_dx < 999) spawn<onoff_orange>(256 + c.block_dx, 704);
    step();
    blast(320, 832);
    step();
    EXPECT_EQ(wall->hp, c.hp_after) << "block at " << c.block_dx << ", state " << c.onoff;
    TearDown();
  }
}

TEST_F(FinalBattle, AWallGoesAtItsSeventhBlastAndOneBlastIsOneHitThroughAFreeze) {
  enter();
  auto* wall = spawn<tower_wall>(256, 704);
  step();
  global.freeze = 10;
  blast(320, 832);
  step(4);  // the blast outlives the frozen steps; the wall counts it once
  EXPECT_EQ(wall->hp, 6);
  global.freeze = 0;
  step(2);
  for (int i = 0; i < 5; ++i) {
    blast(320, 832);
    step();
  }
  EXPECT_EQ(wall->hp, 1);
  blast(320, 832);
  step();
  EXPECT_EQ(eng::rt().count<tower_wall>(), 0);
}

}  // namespace

// WIZARD_DURODOD is the first player's: Durodod in slot 0, alone or with the hero beside him.
TEST_F(FinalBattle, TheFinalBlowGrantsWizardDurododWhenDurododIsPlayerOne) {
  struct Case {
    int players;
    std::array<int, 2> characters;
    bool durodod;
  };
  const Case cases[] = {{1, {0, 1}, false}, {2, {0, 1}, false}, {1, {1, 0}, true}, {2, {1, 0}, true}};
  for (const Case& c : cases) {
    characters = c.characters;
    enter(c.players);
    global.achievements = achievement_table{};
    spawn<final_blow>(0, 0);
    EXPECT_TRUE(global.achievements.got("THE_END"));
    EXPECT_EQ(global.achievements.got("WIZARD_DURODOD"), c.durodod)
        << c.players << " players, player one plays " << c.characters[0];
    eng::rt().reset();
  }
}

// Played from the round select, the white-out ends on the round-clear banner and its menu in the
// battle's own room, instead of the way to the ending.
TEST_F(FinalBattle, FromTheRoundSelectTheWhiteOutEndsOnTheBannerAndMenu) {
  enter();
  global.round_select = true;
  const std::string room = eng::rt().room_name();
  auto* blow = spawn<final_blow>(0, 0);
  int banner_at = -1;
  for (int f = 0; f < 900 && !first_of("round_clear_select"); ++f) {
    step();
    if (banner_at < 0 && first_of("round_clear")) banner_at = f;
  }
  EXPECT_EQ(eng::rt().room_name(), room);
  EXPECT_GT(banner_at, 200);  // after the white and the black have filled the screen
  EXPECT_DOUBLE_EQ(blow->fade_black_alpha, 1);
  EXPECT_NE(first_of("round_clear_select"), nullptr);
}
