// The stage clock, the order elements fire in, the partner's toss timing and the drop.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "round/droptimer.h"
#include "round/tv.h"
#include "objects/enemy_kinds.h"
#include "objects/enemy_portal.h"
#include "objects/zok.h"
#include "tests/round/round_fixture.h"

namespace {

using round_fixture::StageRoom;
using round_fixture::zok_at;

// Steps until `done` or `limit` steps; returns the steps taken, -1 at the limit.
template <class F>
int steps_until(F done, int limit = 600) {
  for (int n = 0; n < limit; ++n) {
    if (done()) return n;
    eng::rt().step_frame();
  }
  return done() ? limit : -1;
}

TEST_F(StageRoom, ElementsOfOneTimestampFireInFileOrder) {
  // Two ZOKs at once: the later one in the file is the one the partner ends up holding.
  write_stage("rm_round_fixture", {zok_at(5, 1), zok_at(5, 3), zok_at(9, 4), zok_at(9, 2)});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_GE(steps_until([&] { return c.durodod_timer > 5; }), 0);
  EXPECT_EQ(c.durodod_item, 3);
  EXPECT_EQ(c.durodod_element, 1);
  ASSERT_GE(steps_until([&] { return c.durodod_timer > 9; }), 0);
  EXPECT_EQ(c.durodod_item, 2);
  EXPECT_EQ(c.durodod_element, 3);
}

TEST_F(StageRoom, TheClockCountsRunningStepsOnlyAndFiresAtZeroOnTheFirstOne) {
  write_stage("rm_round_fixture", {zok_at(0, 2)});
  controller& c = enter("rm_round_fixture");
  global.freeze = 6;  // a title card's freeze: five frozen steps, the countdown ends in the sixth
  for (int i = 0; i < 5; ++i) eng::rt().step_frame();
  EXPECT_TRUE(c.final_ready);
  EXPECT_EQ(c.durodod_timer, 0);
  EXPECT_EQ(c.durodod_element, -4);
  eng::rt().step_frame();
  EXPECT_EQ(c.durodod_timer, 1);
  EXPECT_EQ(c.durodod_element, 0);
  EXPECT_EQ(c.durodod_state, durodod_state_pull);
}

TEST_F(StageRoom, ARestartReadsItsFileAgainAndStartsTheClockAtZero) {
  write_stage("rm_round_fixture", {zok_at(0, 1), zok_at(40, 2)});
  controller& first = enter("rm_round_fixture");
  step_to_play(first);
  ASSERT_GE(steps_until([&] { return first.durodod_timer > 40; }), 0);
  // The file changed between the attempts: the new attempt plays the new one.
  write_stage("rm_round_fixture", {zok_at(0, 4)});
  controller& again = enter("rm_round_fixture", true);
  EXPECT_EQ(again.durodod_timer, 0);
  ASSERT_EQ(global.elements.size(), 1u);
  EXPECT_EQ(again.zoks_left, 1);
  EXPECT_EQ(again.durodod_state, durodod_state_dig);
  step_to_play(again);
  ASSERT_GE(steps_until([&] { return again.durodod_timer > 0; }), 0);
  EXPECT_EQ(again.durodod_state, durodod_state_pull);
  EXPECT_EQ(again.durodod_item, 4);
}

TEST_F(StageRoom, ThePartnerTossesByHerSpeedClassAfterThePull) {
  struct Case {
    int speed;
    int steps_after_pull;
  };
  for (const Case k : {Case{2, 0}, Case{1, 78}, Case{0, 138}}) {
    SCOPED_TRACE(k.speed);
    write_stage("rm_round_fixture", {zok_at(3, 0, k.speed)});
    controller& c = enter("rm_round_fixture");
    step_to_play(c);
    ASSERT_GE(steps_until([&] { return c.durodod_state == durodod_state_pull; }), 0);
    ASSERT_GE(steps_until([&] { return c.durodod_state != durodod_state_pull; }), 0);
    // The clock counts running steps only: a freeze on the way does not shorten the wait.
    const int64_t pulled = c.durodod_timer;
    global.freeze = 20;
    ASSERT_GE(steps_until([&] { return c.durodod_state == durodod_state_toss; }), 0);
    EXPECT_EQ(c.durodod_timer - pulled, k.steps_after_pull);
    EXPECT_TRUE(eng::rt().exists<droptimer>());
  }
}

TEST_F(StageRoom, TheTossedZokDropsTwelveStepsLaterFromAboveTheRoomToItsLine) {
  write_stage("rm_round_fixture", {zok_at(1, 3, 2, 160, 120)});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_GE(steps_until([&] { return c.durodod_state == durodod_state_toss; }), 0);
  const droptimer* d = eng::rt().first<droptimer>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->x, 160);
  EXPECT_EQ(d->y, 120);
  EXPECT_EQ(steps_until([&] { return eng::rt().exists<zok>(); }), 12);
  EXPECT_FALSE(eng::rt().exists<droptimer>());
  const zok* z = eng::rt().first<zok>();
  EXPECT_EQ(z->col, 3);
  EXPECT_EQ(z->x, 160);
  EXPECT_EQ(z->landY, 120);
  EXPECT_LT(z->y, global.room_top);
}

// Row 3: a spawn portal at the element's point, which lets its kind out facing the element's way.
TEST_F(StageRoom, AnEnemyElementOpensAPortalThatLetsItsKindOut) {
  write_stage("rm_round_fixture", {{{"x", 400}, {"y", 500}, {"timestamp", 2}, {"row", 3}, {"ind", 3}, {"facing", -1}}});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_GE(steps_until([&] { return eng::rt().exists<grodiespawn>(); }), 0);
  const grodiespawn* g = eng::rt().first<grodiespawn>();
  EXPECT_EQ(g->enemy, "rodger");
  EXPECT_EQ(g->facing, -1);
  EXPECT_EQ(g->x, 400);
  EXPECT_EQ(g->y, 500);
  EXPECT_EQ(steps_until([&] { return eng::rt().exists<rodger>(); }), grodiespawn::kLife);
  EXPECT_EQ(eng::rt().first<rodger>()->facing, -1);
}

TEST_F(StageRoom, APauseElementHoldsTheClockUntilUnpausedAndItsTimeFiresOnce) {
  write_stage("rm_round_fixture", {{{"x", 0}, {"y", 0}, {"timestamp", 4}, {"row", 6}, {"ind", 1}},
                                   zok_at(4, 1), zok_at(5, 2)});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_GE(steps_until([&] { return c.durodod_pause; }), 0);
  c.durodod_item = 0;  // marks whether the ZOK at 4 fires again
  for (int i = 0; i < 30; ++i) eng::rt().step_frame();
  EXPECT_EQ(c.durodod_timer, 4);
  EXPECT_EQ(c.durodod_item, 0);
  c.event_durodod_unpause();
  eng::rt().step_frame();
  EXPECT_EQ(c.durodod_item, 2);
  EXPECT_EQ(c.durodod_timer, 6);
}

TEST_F(StageRoom, ATvElementShowsStaticFor25RunningStepsThenItsChannel) {
  write_stage("rm_round_fixture", {{{"x", 0}, {"y", 0}, {"timestamp", 2}, {"row", 4}, {"ind", 0}, {"channel", 2}}});
  controller& c = enter("rm_round_fixture");
  step_to_play(c);
  ASSERT_GE(steps_until([&] { return c.channel == 0; }), 0);
  // The step the element fired in shows the static too.
  EXPECT_EQ(1 + steps_until([&] { return c.channel == 2; }), 25);
}

TEST_F(StageRoom, ThePartnerFinishesOnceTheClockIsPastTheLastElementExceptInABossFight) {
  for (const std::string event : {"", "bossfight"}) {
    SCOPED_TRACE(event);
    write_stage("rm_round_fixture", {{{"x", 0}, {"y", 0}, {"timestamp", 2}, {"row", 2}, {"ind", 0}}},
                event);
    controller& c = enter("rm_round_fixture");
    step_to_play(c);
    const int steps = steps_until([&] { return c.durodod_done; }, 200);
    if (event.empty()) {
      EXPECT_GT(steps, 30);
      EXPECT_EQ(c.durodod_state, durodod_state_done);
    } else {
      EXPECT_EQ(steps, -1);
    }
  }
}

TEST_F(StageRoom, ThePartnerIsTheCharacterPlayerOneDoesNotPlay) {
  write_stage("rm_round_fixture", {});
  for (const int character : {0, 1}) {
    global.player_character[0] = character;
    controller& c = enter("rm_round_fixture");
    EXPECT_EQ(c.tv_char, 1 - character);
  }
}

}  // namespace
