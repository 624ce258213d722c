// Winning a round: the ZOK counter's test, the win and its freeze, and where the campaign goes next.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "round/round_clear.h"
#include "round/winning.h"
#include "shell/rooms.h"
#include "shell/transitions.h"
#include "tests/round/round_fixture.h"

namespace {

using round_fixture::StageRoom;
using round_fixture::zok_at;

// The plan is worked out from the tables passed in, so no room has to be entered. The wait grows
// with the kind of change: 45 between ordinary rooms, 120 from the last tutorial into round 1, 180
// into a cutscene and 300 into the bonus room after rm_round_21_3. In these cases the songs fade
// whenever the wait is longer than 45.
TEST(NextRoom, FollowsTheSideItsOnWithTheWipesWaitAndTheMusicFade) {
  game_globals g;
  build_campaign_tables(g);
  // The expected targets are read from the second pair, so the tables must hold at least two.
  ASSERT_GE(g.stages.size(), 2u);
  struct Case {
    std::string room;
    bool bside;
    std::string target;
    int delay;
    bool fade;
  };
  // The first index is the pair and the second the side, 0 for A and 1 for B. Taking the names
  // from the table keeps the test valid if the campaign's order changes.
  const std::string after_a1 = g.stages[1][0], after_b1 = g.stages[1][1];
  const Case cases[] = {
      {g.stages[0][0], false, after_a1, 45, false},
      {g.stages[0][1], true, after_b1, 45, false},
      {"rm_round_21_3", false, "rm_bonus_3", 300, true},
      {"rm_bonus_1", false, "rm_cutscene_city", 180, true},
      {"rm_bonus_b2", true, "rm_cutscene_mall", 180, true},
      {"rm_tutorial_3", false, "rm_tutorial_4", 45, false},
      {"rm_tutorial_7", false, "rm_round_1", 120, true},
      {"rm_tutorial_7", true, "rm_round_b1", 120, true},
      {"rm_final", false, "rm_cutscene_ending", 180, true},
      {"rm_playground", false, "", 45, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    // A room outside the campaign, such as rm_playground, gets an empty target but still the
    // ordinary wait of 45 and no fade.
    const next_room_plan p = plan_next_room(g, k.room, k.bside);
    EXPECT_EQ(p.target, k.target);
    EXPECT_EQ(p.delay, k.delay);
    EXPECT_EQ(p.fade_songs, k.fade);
  }
  // Side A's rm_round_18 leads to the room of the next pair on side A.
  for (size_t i = 0; i + 1 < g.stages.size(); ++i) {
    if (g.stages[i][0] == "rm_round_18") {
      EXPECT_EQ(plan_next_room(g, "rm_round_18", false).target, g.stages[i + 1][0]);
    }
  }
  EXPECT_EQ(plan_next_room(g, "rm_outskirts_3", false).delay, 180);
}

// The ordinary hold is 210 steps. A wizard event adds 45, making 255, but not in the outskirts'
// first and second rooms, where it stays 210. A boss fight adds nothing, and a tutorial holds for
// only 135.
TEST(RoundClear, TheBannerHoldsLongerOnlyForAWizardEventOutsideTheOutskirtsFirstRooms) {
  struct Case {
    const char* event;
    const char* room;
    bool tutorial;
    int hold;
  };
  const Case cases[] = {
      {"", "rm_round_1", false, 210},          {"bossfight", "rm_round_17", false, 210},
      {"wizard", "rm_round_7_1", false, 255},  {"wizard", "rm_round_b21_3", false, 255},
      {"wizard", "rm_outskirts_3", false, 255}, {"wizard", "rm_outskirts_1", false, 210},
      {"wizard", "rm_outskirts_b2", false, 210}, {"", "rm_tutorial_3", true, 135},
  };
  for (const Case& k : cases) EXPECT_EQ(round_clear_hold(k.event, k.room, k.tutorial), k.hold) << k.event << " " << k.room;
}

TEST_F(StageRoom, TheLastZokWinsAndThreeStepsLaterTheWorldFreezes) {
  // The ZOK is due at 500, far beyond the steps taken here, so the count changes only when the
  // test sets it.
  write_stage("rm_round_fixture", {zok_at(500, 1)});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_EQ(c.zoks_left, 1);
  c.zoks_left = 0;
  // The controller notices the count reaching zero during a step, so the win and its banner appear
  // here and not at the assignment.
  eng::rt().step_frame();
  EXPECT_TRUE(c.win);
  ASSERT_TRUE(eng::rt().exists<round_clear>());
  EXPECT_EQ(eng::rt().first<round_clear>()->timer[0], 210) << "an ordinary round's banner";
  const int64_t clock = c.durodod_timer;
  for (int i = 0; i < 2; ++i) eng::rt().step_frame();
  EXPECT_EQ(global.freeze, 0);
  eng::rt().step_frame();
  EXPECT_EQ(global.freeze, 29);  // 30 from the alarm, less that step's own countdown
  EXPECT_EQ(c.durodod_timer, clock);  // the clock stopped with the win
  c.event_round_won();                // a second win does nothing
  EXPECT_EQ(eng::rt().count<round_clear>(), 1);
}

TEST_F(StageRoom, NoWinWhileAPlayersDeathRunsNorAfterIt) {
  write_stage("rm_round_fixture", {zok_at(500, 1)});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  // The kind is looked up by name, and its mere presence in the room is what holds back the win.
  eng::Instance* death = eng::rt().create_layer(eng::KindRegistry::get().find("player_death"), 0, 0, "Instances");
  c.zoks_left = 0;
  eng::rt().step_frame();
  EXPECT_FALSE(c.win);
  eng::rt().destroy(death);
  for (int i = 0; i < 5; ++i) eng::rt().step_frame();
  EXPECT_FALSE(c.win);  // the change was seen once and is not tested again
}

// In the last tower part with a wizard event, event_round_won sets wizard_win and leaves win
// false. The clock stops for win only, so it still advances in the next step.
TEST_F(StageRoom, TheTowerFinaleWinIsTheWizardsAndTheClockRunsOn) {
  write_stage("rm_round_7_3", {zok_at(500, 1)}, "wizard");
  controller& c = enter("rm_round_7_3");
  step_to_play(c);
  c.event_round_won();
  EXPECT_TRUE(c.wizard_win);
  EXPECT_FALSE(c.win);
  const int64_t clock = c.durodod_timer;
  eng::rt().step_frame();
  EXPECT_GT(c.durodod_timer, clock);
}

TEST_F(StageRoom, TheNextRoomStepWipesToTheNextPairsRoom) {
  write_stage("rm_round_17", {zok_at(500, 1)});
  controller& c = enter("rm_round_17");
  step_to_play(c);
  // The wipe is created within the call, so it can be examined without a further step.
  c.next_room_step();
  const transition_triangles* t = eng::rt().first<transition_triangles>();
  ASSERT_NE(t, nullptr);
  // This matches the plan only because the room after rm_round_17 is built. next_room_step moves
  // on past rooms that are not, as the next test shows.
  EXPECT_EQ(t->myRoom, plan_next_room(global, "rm_round_17", false).target);
  EXPECT_EQ(t->wait, 45);
}

// Rounds not built yet are passed over: from round 18, with the extra room and round 19 missing,
// the wipe goes to round 20.
TEST_F(StageRoom, TheNextRoomStepPassesOverRoundsNotBuiltYet) {
  write_stage("rm_round_18", {zok_at(500, 1)});
  controller& c = enter("rm_round_18");
  step_to_play(c);
  // Both rooms must be absent for rm_round_20 to be the answer. Once either is built the test
  // stops here, and its expected target has to change.
  ASSERT_FALSE(room_is_built("rm_factory_extra1"));
  ASSERT_FALSE(room_is_built("rm_round_19"));
  c.next_room_step();
  const transition_triangles* t = eng::rt().first<transition_triangles>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->myRoom, "rm_round_20");
}

}  // namespace
