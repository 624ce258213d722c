// The bonus round: the verdict table (crates left, coins, death -> verdict, pay, achievement), the
// lines, where the results lead, and the round itself in a lab room with two crates: the count-in,
// the clock, the verdicts as the players see them and the move on in round-select play.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "objects/crate.h"
#include "round/bonus_controller.h"
#include "round/bonus_countdown.h"
#include "round/bonus_rules.h"
#include "shell/transitions.h"
#include "shell/verbs.h"
#include "tests/round/round_fixture.h"

namespace {

// Calls the rule directly, with no room entered. Each row sets exactly one of the three flags, and
// only the perfect verdict carries pay or an achievement. The crates are judged first: with none
// left, neither the coins nor a death matters.
TEST(BonusVerdict, CratesCoinsAndDeathGiveTheVerdictThePayAndTheAchievement) {
  struct verdict_case {
    const char* room;
    int crates_left, coins;
    bool died;
    bool perfect, epic_fail, partial;
    double pay;
    const char* achievement;
  };
  const verdict_case cases[] = {
      {"rm_bonus_1", 0, 17, false, true, false, false, 50, "BONUS_1"},
      {"rm_bonus_2", 0, 1, false, true, false, false, 50, "BONUS_2"},
      {"rm_bonus_3", 0, 30, false, true, false, false, 50, "BONUS_3"},
      {"rm_bonus_b1", 0, 9, false, true, false, false, 50, "BONUS_1B"},
      {"rm_bonus_b2", 0, 9, false, true, false, false, 50, "BONUS_2B"},
      {"rm_bonus_b3", 0, 9, false, true, false, false, 50, "BONUS_3B"},
      // Every crate broken is never an epic fail: not without coins, not after a death.
      {"rm_bonus_1", 0, 0, false, true, false, false, 50, "BONUS_1"},
      {"rm_bonus_b2", 0, 12, true, true, false, false, 50, "BONUS_2B"},
      // Crates left: the coins decide between the partial verdict and the epic fail.
      {"rm_bonus_1", 3, 14, false, false, false, true, 0, ""},
      {"rm_bonus_1", 1, 1, false, false, false, true, 0, ""},
      {"rm_bonus_2", 17, 0, false, false, true, false, 0, ""},
      {"rm_bonus_3", 2, 20, true, false, true, false, 0, ""},  // a death forfeits the coins
      // Outside the bonus rooms there is no achievement to give.
      {"rm_round_1", 0, 3, false, true, false, false, 50, ""},
  };
  for (const verdict_case& c : cases) {
    const bonus_outcome o = bonus_verdict(c.room, c.crates_left, c.coins, c.died);
    SCOPED_TRACE(std::string(c.room) + " crates " + std::to_string(c.crates_left) + " coins " +
                 std::to_string(c.coins) + (c.died ? " died" : ""));
    EXPECT_EQ(o.perfect, c.perfect);
    EXPECT_EQ(o.epic_fail, c.epic_fail);
    EXPECT_EQ(o.partial, c.partial);
    EXPECT_FALSE(o.perfect && o.epic_fail);
    EXPECT_EQ(o.pay, c.pay);
    EXPECT_EQ(o.achievement, c.achievement);
  }
}

// Round-select play overrides the room's own act: rm_bonus_2 leads to the mall cutscene in the
// normal run but to the title when picked from round select. The b rooms share the cutscene of
// their plain counterparts.
TEST(BonusLeads, EachRoomLeadsToItsActsCutsceneAndRoundSelectToTheTitle) {
  struct lead_case {
    const char* room;
    bool round_select;
    const char* next;
  };
  for (const lead_case& c : {lead_case{"rm_bonus_1", false, "rm_cutscene_city"}, {"rm_bonus_b1", false, "rm_cutscene_city"},
                             {"rm_bonus_2", false, "rm_cutscene_mall"}, {"rm_bonus_b2", false, "rm_cutscene_mall"},
                             {"rm_bonus_3", false, "rm_cutscene_factory"}, {"rm_bonus_b3", false, "rm_cutscene_factory"},
                             {"rm_bonus_2", true, "rm_title"}, {"rm_bonus_b3", true, "rm_title"}})
    EXPECT_EQ(bonus_next_room(c.room, c.round_select), c.next) << c.room;
}

// The arguments after the case are the number of players and the character, 0 for the rivold lines
// and 1 for the durodod ones. The returned order matters to these comparisons, since whole vectors
// are compared.
TEST(BonusLines, TwoPlayersPickFromBothCharactersAndOnePlayerFromHisOwn) {
  using v = std::vector<std::string>;
  EXPECT_EQ(bonus_voice_lines(bonus_voice_case::perfect, 1, 0), v{"voice_rivold_incredible"});
  EXPECT_EQ(bonus_voice_lines(bonus_voice_case::perfect, 1, 1), v{"voice_durodod_progameralert"});
  EXPECT_EQ(bonus_voice_lines(bonus_voice_case::crates_left, 2, 1),
            (v{"voice_rivold_illgiveuthatone", "voice_durodod_omgthatssodecent"}));
  EXPECT_EQ(bonus_voice_lines(bonus_voice_case::no_coin, 1, 1),
            (v{"voice_durodod_straightbuns", "voice_durodod_umok", "voice_durodod_yousuckatthisshit"}));
  EXPECT_EQ(bonus_voice_lines(bonus_voice_case::no_coin, 2, 0).size(), 6u);
  EXPECT_EQ(bonus_voice_delay(bonus_voice_case::no_coin), 20);
  EXPECT_EQ(bonus_voice_delay(bonus_voice_case::perfect), 30);
  EXPECT_EQ(bonus_voice_delay(bonus_voice_case::crates_left), 0);
}

// A bonus room with two coin-less crates and no players: the test breaks the crates, sets the
// coins and steps the round.
class BonusRound : public round_fixture::StageRoom {
 protected:
  // Calls made to global.event_save, counted through the hook set in SetUp. Each test gets a new
  // fixture, so the count starts at zero.
  int saves = 0;
  void SetUp() override {
    StageRoom::SetUp();
    define_game_verbs(eng::input().verbs());
    eng::input().verbs().clear_scripted();
    const std::string lab = std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_bonus_lab.json";
    const std::string plain = std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_round_fixture.json";
    // The room table outlives a single test, so a name is added only when it is not there yet.
    // Both bonus names share one lab file; the name is what selects the verdict's achievement.
    for (const char* name : {"rm_bonus_1", "rm_bonus_b2"})
      if (eng::RoomTable::get().find(name) == eng::kNone) eng::RoomTable::get().add_file(name, lab);
    if (eng::RoomTable::get().find("rm_title") == eng::kNone) eng::RoomTable::get().add_file("rm_title", plain);
    write_stage("rm_bonus_1", {});
    write_stage("rm_title", {});
    global.event_save = [this] { ++saves; };
    eng::save_area() = eng::FileArea((dir_ / "save").string() + "/", eng::FileArea::Kind::Save);
    std::filesystem::create_directories(dir_ / "save");
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    // The hook captures this fixture, while global lives on after it, so it has to be dropped
    // before the fixture is destroyed.
    global.event_save = nullptr;
    StageRoom::TearDown();
  }
  // Runs n frames with the given verbs held by slot 0 and nothing by slot 1. The hold is set
  // before begin_frame, which reads the input that step_frame then plays. A later call without
  // verbs releases what this one held.
  static void steps(int n, const std::vector<std::string>& held = {}) {
    for (int i = 0; i < n; ++i) {
      eng::input().verbs().hold_scripted(0, held);
      eng::input().verbs().hold_scripted(1, {});
      eng::input().begin_frame();
      eng::rt().step_frame();
    }
  }
  // Looks the controller up on every call, because entering a room again starts another round and
  // a kept reference could outlive its controller.
  static bonus_controller& bonus() {
    bonus_controller* b = room_bonus_controller();
    EXPECT_NE(b, nullptr);
    return *b;
  }
  // Breaks the first n crates directly, then steps one frame so that the round can notice. With
  // both crates broken, the tests expect the round to have ended after that single frame.
  static void break_crates(int n) {
    for (eng::Instance* c : eng::rt().list(eng::kind_id<crate>()))
      if (n-- > 0) static_cast<crate*>(c)->event_break();
    eng::rt().step_frame();
  }
  // Into play: the count-in is over.
  void start() {
    // The full count-in takes 280 steps, so 281 put the round one step into play. Round select has
    // a shorter count-in and does not use this helper.
    enter("rm_bonus_1");
    steps(281);
    ASSERT_FALSE(eng::rt().exists<stagestart_bonus>());
  }
};

TEST_F(BonusRound, TheCountInHoldsTheClockFor280StepsAndOnly130InRoundSelect) {
  for (const bool select : {false, true}) {
    // Must be set before the room is entered, as the length of the count-in is already fixed when
    // the first check reads it.
    global.round_select = select;
    enter("rm_bonus_1");
    const int go_at = select ? 130 : 280;
    const stagestart_bonus* count = eng::rt().first<stagestart_bonus>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->go, select ? 1 : 4);
    // Stops one step short of the end, at 279 or 129, where the count-in must still be there and
    // the clock still at its full 20.
    steps(go_at - 1);
    EXPECT_TRUE(eng::rt().exists<stagestart_bonus>()) << "round select " << select;
    EXPECT_DOUBLE_EQ(bonus().time, 20);
    steps(61);
    EXPECT_FALSE(eng::rt().exists<stagestart_bonus>());
    // Of the 61 steps, the first finishes the count-in and the other 60 are one second of play,
    // taking the clock from 20 to 19. The tolerance allows two frames either way.
    EXPECT_NEAR(bonus().time, 19, 2.0 / 60) << "a second of play";
  }
}

TEST_F(BonusRound, TheVerdictOnScreenFollowsTheCratesAndTheCoins) {
  struct flow_case {
    const char* what;
    int broken, coins;
    bool perfect, epic_fail;
    double pay;
  };
  for (const flow_case& c : {flow_case{"every crate, coins", 2, 2, true, false, 50},
                             flow_case{"every crate, no coin", 2, 0, true, false, 50},
                             flow_case{"a crate left, a coin", 1, 1, false, false, 0},
                             flow_case{"a crate left, no coin", 1, 0, false, true, 0}}) {
    SCOPED_TRACE(c.what);
    start();
    // The pay is checked as a difference, so whatever an earlier case left in the purse does not
    // count.
    const double dollars = global.dollars;
    global.coins_collected = c.coins;
    break_crates(c.broken);
    // The last crate ends the round at once; with a crate left the clock runs out.
    if (c.broken < 2) steps(1200);
    // The clock holds 20 seconds at 60 steps each, so 1200 steps use it up when a crate is left.
    EXPECT_TRUE(bonus().ended);
    // Waits for the prompt with a limit, so a round that never shows it fails the test instead of
    // hanging it.
    for (int i = 0; i < 900 && !bonus().go; ++i) steps(1);
    ASSERT_TRUE(bonus().go) << "the prompt comes up";
    steps(400);  // the verdict stays as it was given
    EXPECT_TRUE(bonus().screen_results);
    EXPECT_EQ(bonus().coins_tallied, c.coins);
    EXPECT_EQ(bonus().bonus, c.perfect);
    EXPECT_EQ(bonus().epic_fail, c.epic_fail);
    EXPECT_FALSE(bonus().bonus && bonus().epic_fail);
    EXPECT_DOUBLE_EQ(global.dollars - dollars, c.pay);
    EXPECT_EQ(global.achievements.got("BONUS_1"), c.perfect);
    // Cleared for the next case: the first two cases earn BONUS_1, and the third would otherwise
    // still find it there.
    global.achievements = achievement_table{};
  }
}

TEST_F(BonusRound, ThePartialVerdictIsGivenOnce) {
  start();
  global.coins_collected = 3;
  break_crates(1);
  // 1200 steps run the clock out and 900 more play the results through, leaving ample time for a
  // second verdict to show itself.
  steps(1200 + 900);
  EXPECT_TRUE(bonus().go);
  EXPECT_TRUE(bonus().verdict_given);
  EXPECT_TRUE(bonus().ok_sound_played);
  EXPECT_LE(bonus().timer[static_cast<size_t>(bonus().timer_verdict)], 0) << "the verdict slot is not armed again";
}

TEST_F(BonusRound, ADeathStopsTheClockForfeitsTheCoinsAndKeepsTheRoom) {
  start();
  global.coins_collected = 5;
  const int room = eng::rt().room();
  // Stands in for a real death, as the lab room has no players; the round reacts to the object
  // itself.
  eng::rt().create(eng::KindRegistry::get().find("player_death"), 0, 0, eng::rt().layer_id("Instances"));
  steps(1);
  EXPECT_LE(bonus().time, 0);
  EXPECT_TRUE(bonus().ended);
  steps(600);
  // Both crates are still whole and the five coins are gone, so the verdict is the epic fail and
  // not the partial one.
  EXPECT_EQ(global.coins_collected, 0);
  EXPECT_TRUE(bonus().epic_fail);
  EXPECT_FALSE(bonus().bonus);
  EXPECT_EQ(eng::rt().room(), room);
}

TEST_F(BonusRound, InRoundSelectAJumpAtThePromptGoesToTheTitleAndWritesTheSave) {
  global.round_select = true;
  enter("rm_bonus_1");
  // One step past the 130 of the round-select count-in.
  steps(131);
  global.coins_collected = 2;
  break_crates(2);
  for (int i = 0; i < 900 && !bonus().go; ++i) steps(1);
  ASSERT_TRUE(bonus().go);
  // The jump is held for a single frame and released on the next, by which time the controller
  // must have chosen where to go.
  steps(1, {"jump"});
  steps(1);
  ASSERT_TRUE(bonus().left_room);
  EXPECT_EQ(bonus().next_room, "rm_title");
  const transition_triangles* wipe = eng::rt().first<transition_triangles>();
  ASSERT_NE(wipe, nullptr);
  EXPECT_EQ(wipe->myRoom, "rm_title");
  // The wipe is only on its way here. The save belongs to the end of the room, so it must not be
  // written before the change itself.
  EXPECT_EQ(saves, 0);
  for (int i = 0; i < 400 && eng::rt().room_name() != "rm_title"; ++i) steps(1);
  EXPECT_EQ(eng::rt().room_name(), "rm_title");
  EXPECT_EQ(saves, 1) << "the round-select save at the room's end";
  // The score is filed under the bonus room just left, not under the title that is now the current
  // room.
  EXPECT_EQ(global.save.round_highscores.count("rm_bonus_1"), 1u);
}

}  // namespace
