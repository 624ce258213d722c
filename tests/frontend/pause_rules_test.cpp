// Where leaving saves and where a second player may join, and the mini-hero's replay of the
// shipped recording, bad records included.
#include "frontend/pause_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "shell/game_globals.h"

namespace {

// rm_outskirts_1 is deliberately in two lists, as an outskirts stage and as a Wizard event, so the
// tests can tell which list wins; rm_round_7_1 is in the event list alone.
game_globals tables() {
  game_globals g;
  g.stages_tutorial = {"rm_tutorial_1"};
  g.stages_final = {"rm_final_1"};
  g.stages_outskirts = {"rm_outskirts_1"};
  g.wizard_events_total = {"rm_round_7_1", "rm_outskirts_1"};
  return g;
}

TEST(PauseRows, OnlyRoomsWhereLeavingSavesSayAndSave) {
  struct Case {
    const char* room;
    bool round_select, saves;
  } cases[] = {
      {"rm_round_1", false, true},     {"rm_round_1", true, false},  // round-select play
      {"rm_tutorial_1", false, false}, {"rm_final_1", false, false},
      {"rm_round_7_1", false, false},  // a Wizard event
      {"rm_outskirts_1", false, true},  // the outskirts' event rooms save
  };
  for (const Case& c : cases) {
    // Fresh tables for each case, so the round-select flag of one row does not reach the next. The
    // label is checked beside the rule because the two must agree on what leaving does.
    game_globals g = tables();
    g.round_select = c.round_select;
    EXPECT_EQ(pause_exit_saves(g, c.room), c.saves) << c.room << " " << c.round_select;
    EXPECT_EQ(pause_exit_label(g, c.room), c.saves ? "EXIT & SAVE" : "EXIT") << c.room;
  }
}

// One condition is tried at a time: the round-select flag is cleared again before playground is
// set, so each refusal has a single cause.
TEST(PauseRows, TheSecondPlayerJoinsOutsideBonusRoundSelectAndTheFinalRooms) {
  game_globals g = tables();
  EXPECT_TRUE(pause_join_allowed(g, "rm_round_1"));
  EXPECT_FALSE(pause_join_allowed(g, "rm_final_1"));
  g.round_select = true;
  EXPECT_FALSE(pause_join_allowed(g, "rm_round_1"));
  g.round_select = false;
  g.playground = true;
  EXPECT_FALSE(pause_join_allowed(g, "rm_round_1"));
}

// A record's third value is an index into these sprites, so 0 to 3 are valid and 1 means sprite
// 11.
constexpr int kPoses[4] = {10, 11, 12, 13};

// The first two records each change the sprite, so their own frame positions, 0.5 and 2, give way
// to 0. The third keeps sprite 11 and its position 3 is used. Five more steps run past the end and
// stay on record 2.
TEST(MiniHero, PlaysOneRecordAStepAndStaysOnTheLast) {
  const std::vector<pause_ghost_frame> data = {{320, 1000, 0, 1, 0.5}, {324, 1000, 1, 1, 2}, {330, 990, 1, -1, 3}};
  mini_hero h;
  h.step(data, kPoses);
  EXPECT_EQ(h.rivold_spr, 10);
  EXPECT_EQ(h.rivold_ind, 0) << "a new sprite starts on its first frame";
  h.step(data, kPoses);
  EXPECT_EQ(h.rivold_spr, 11);
  EXPECT_EQ(h.rivold_ind, 0);
  h.step(data, kPoses);
  EXPECT_EQ(h.rivold_ind, 3);
  EXPECT_EQ(h.rivold_facing, -1);
  for (int i = 0; i < 5; ++i) h.step(data, kPoses);
  EXPECT_EQ(h.rivold_frame, 2);
  EXPECT_EQ(h.rivold_x, 330);
  EXPECT_TRUE(h.shown());
}

TEST(MiniHero, BadRecordsOrNoRecordingShowNoHero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One bad value in each record: a sprite index one past the end, a negative index, a facing of
  // 0, an x that is not a number, and a negative frame position.
  const pause_ghost_frame bad[] = {{0, 0, 4, 1, 0}, {0, 0, -1, 1, 0}, {0, 0, 0, 0, 0}, {nan, 0, 0, 1, 0},
                                   {0, 0, 0, 1, -2}};
  for (const pause_ghost_frame& f : bad) {
    // A new hero for each record, so being hidden comes from that record and not from an earlier
    // one.
    mini_hero h;
    h.step({f}, kPoses);
    EXPECT_FALSE(h.shown()) << f.a << " " << f.fac << " " << f.x << " " << f.ind;
  }
  mini_hero none;
  none.step({}, kPoses);
  EXPECT_FALSE(none.shown());
  // A bad record in the middle hides the hero for that step only.
  mini_hero h;
  // The replay moves on past the bad record, whose sprite index 9 is out of range: the third step
  // shows x 2, and does not wait or start over.
  const std::vector<pause_ghost_frame> data = {{1, 1, 0, 1, 0}, {1, 1, 9, 1, 0}, {2, 1, 0, 1, 1}};
  h.step(data, kPoses);
  h.step(data, kPoses);
  EXPECT_FALSE(h.shown());
  h.step(data, kPoses);
  EXPECT_TRUE(h.shown());
  EXPECT_EQ(h.rivold_x, 2);
}

}  // namespace
