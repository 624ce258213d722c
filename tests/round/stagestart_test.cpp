// The title card: its numbers and texts, the freeze it holds until the players' taunt ends, the
// jump that skips it, and the Wizard's cut-in that interrupts the first part of a tower event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/input/input.h"
#include "player/par_player.h"
#include "tests/round/round_fixture.h"
#include "round/round_rooms.h"
#include "round/stagestart.h"
#include "shell/verbs.h"

namespace {

using round_fixture::StageRoom;

// A part that belongs to a round already counted gives -1, and an extra room takes a number of its
// own, so names and numbers drift apart. rm_round_7_1 is 6 and rm_round_7_2 is -1, so rm_round_8
// is 7. rm_mall_extra1 then takes 10, which moves rm_round_14_1 from 13 to 14. The outskirts are
// the exception: each part listed here has its own number, 23 for the first and 25 for the third.
TEST(RoundNumbers, RoomsCountWithoutBonusRoomsAndLaterTowerParts) {
  global = game_globals{};
  build_campaign_tables(global);
  const struct {
    const char* room;
    bool bside;
    int round;
  } cases[] = {
      {"rm_round_1", false, 0},        {"rm_round_6", false, 5},        {"rm_round_7_1", false, 6},
      {"rm_round_7_2", false, -1},     {"rm_round_8", false, 7},        {"rm_mall_extra1", false, 10},
      {"rm_round_14_1", false, 14},    {"rm_round_15", false, 15},      {"rm_factory_extra1", false, 19},
      {"rm_round_21_1", false, 22},    {"rm_outskirts_1", false, 23},   {"rm_outskirts_3", false, 25},
      {"rm_bonus_1", false, -1},       {"rm_tutorial_3", false, 2},     {"rm_round_b14_1", true, 14},
      {"rm_mall_extrab1", true, 10},   {"rm_round_14_1", true, -1},     {"rm_round_b14_1", false, -1},
      {"rm_outskirts_b1", true, 23},   {"rm_nowhere", false, -1},
  };
  for (const auto& c : cases) {
    // get_round takes only the room's name and reads the side from global, so the side must be set
    // before the call. A room of the other side is not found: rm_round_14_1 gives 14 on side A and
    // -1 on side B.
    global.bside = c.bside;
    EXPECT_EQ(get_round(c.room), c.round) << c.room << (c.bside ? " on side B" : "");
  }
}

// Both sides share one numbering, so rm_bonus_2 and rm_bonus_b2 are both 1. The side is not
// switched between the cases, and a name that is no bonus room gives -1.
TEST(RoundNumbers, BonusRoomsAreNumberedAcrossBothSides) {
  const struct {
    const char* room;
    int bonus;
  } cases[] = {{"rm_bonus_1", 0}, {"rm_bonus_b1", 0}, {"rm_bonus_2", 1}, {"rm_bonus_b2", 1},
               {"rm_bonus_3", 2}, {"rm_bonus_b3", 2}, {"rm_round_1", -1}, {"rm_bonus_4", -1}};
  for (const auto& c : cases) EXPECT_EQ(get_bonus(c.room), c.bonus) << c.room;
}

// The round passed in counts from zero and the title from one: 14 becomes ROUND 15, and 2 on side
// B becomes ROUND 3B. Tutorial titles carry no side letter, and the two final rooms have fixed
// titles instead of a number.
TEST(CardTexts, TitleFollowsTheRoomAndTheSide) {
  global = game_globals{};
  build_campaign_tables(global);
  const struct {
    const char* room;
    int round;
    bool bside;
    const char* title;
  } cases[] = {
      {"rm_round_14_1", 14, false, "ROUND 15"},   {"rm_round_b3", 2, true, "ROUND 3B"},
      {"rm_tutorial_2", 1, false, "TUTORIAL 2"},  {"rm_tutorial_2", 1, true, "TUTORIAL 2"},
      {"rm_final_scroll", 26, false, "FINAL ROUND"}, {"rm_final_scroll_b", 26, true, "THE ZIREZA'V OVORARI"},
  };
  for (const auto& c : cases) EXPECT_EQ(stage_title(c.room, c.round, c.bside), c.title) << c.room;
}

// The length limit lies between 19 and 20 characters: 19 keep the full scale of 6 and 20 drop to
// 4.25. Some side B rooms have a scale of their own that overrides this, so even the five letters
// of SHORT are drawn at 3.55 in rm_outskirts_b3.
TEST(CardTexts, LongActNamesAreSqueezed) {
  const std::string nineteen(19, 'A'), twenty(20, 'A');
  const struct {
    const char* room;
    std::string act;
    double xscale;
  } cases[] = {{"rm_round_3", nineteen, 6},        {"rm_round_3", twenty, 4.25},
               {"rm_round_3", "ACT 1: NEW YORK", 6}, {"rm_round_b18", nineteen, 3.9},
               {"rm_round_b20", twenty, 3.9},      {"rm_outskirts_b3", "SHORT", 3.55}};
  for (const auto& c : cases) EXPECT_EQ(act_name_xscale(c.room, c.act), c.xscale) << c.room << " " << c.act;
}

// A round room with the real sprites (the taunt, the TV's Wizard) and player 1 standing in it.
class Card : public StageRoom {
 protected:
  // Sprites and verbs last for the whole test process, so they are loaded for the first test only.
  // The rest is set again before each test.
  void SetUp() override {
    static bool loaded = false;
    if (!loaded) {
      loaded = true;
      std::string why;
      ASSERT_TRUE(eng::AssetDB::get().load_sprites(std::string(GAME_TEST_DATA_DIR) + "/sprites.json", &why)) << why;
      define_game_verbs(eng::input().verbs());
    }
    StageRoom::SetUp();
    // These names all load the same fixture file, so only the room's name and its stage event can
    // make the card behave differently. The lookup avoids adding a name again for the next test,
    // as the room table outlives a test.
    for (const char* name : {"rm_outskirts_1", "rm_outskirts_2", "rm_round_14_1"})
      if (eng::RoomTable::get().find(name) == eng::kNone)
        eng::RoomTable::get().add_file(name, std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_round_fixture.json");
    // Input has to begin a frame before each step, or the scripted jump would not be seen as
    // pressed and released.
    eng::rt().pre_frame = {[] { eng::input().begin_frame(); }};
    global.event_save = [] {};
    eng::input().verbs().clear_scripted();
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    StageRoom::TearDown();
  }
  // Enters the room and places player 1 as a room file would.
  par_player& start(const std::string& room, const std::string& event = "", bool restart = false) {
    // The stage file must be written before the room is entered, since entering reads it. The
    // player is created after that, so the card already exists when he appears.
    write_stage(room, {}, event);
    c_ = &enter(room, restart);
    return *eng::rt().create_layer<player>(100, 100, "Player");
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // A tap takes one whole step, which callers must include in their counts. The release is only
  // set here and takes effect in the next step.
  static void tap_jump() {
    eng::input().verbs().hold_scripted(0, {"jump"});
    step();
    eng::input().verbs().hold_scripted(0, {});
  }
  // Steps until `done` holds; the steps taken, or -1 past the limit.
  static int steps_until(const std::function<bool()>& done, int limit = 600) {
    // The step comes before the test, so the result is at least 1 even if the condition already
    // held. This is why a check for more than 0 is enough to catch the -1 of a timeout.
    for (int n = 1; n <= limit; ++n) {
      step();
      if (done()) return n;
    }
    return -1;
  }
  // Both lookups return null when there is no such instance. Tests call them afresh instead of
  // keeping the pointer, because the card and the cut-in destroy themselves.
  static stagestart* card() { return eng::rt().first<stagestart>(); }
  static stagestart_boss* cut_in() { return eng::rt().first<stagestart_boss>(); }
  static int sprite(const char* name) { return eng::AssetDB::get().sprite_find(name); }
  controller* c_ = nullptr;
};

TEST_F(Card, HoldsTheWorldUntilTheTauntEndsAndJumpDoesNothingOnTheBlackCard) {
  par_player& p = start("rm_round_fixture");
  ASSERT_NE(card(), nullptr);
  EXPECT_FALSE(card()->boss_cutscene);
  EXPECT_GT(global.freeze, 0);
  // This makes 44 steps, two of them taken by the taps, so the single step after the loop is the
  // 45th.
  for (int n = 1; n < 45; ++n) {
    if (n == 10 || n == 30) tap_jump();
    else step();
    ASSERT_EQ(card()->state, 0) << "step " << n;
  }
  EXPECT_FALSE(card()->skipped);
  EXPECT_EQ(p.state, p.state_free);
  step();
  EXPECT_EQ(card()->state, 1) << "the iris opens after 45 steps";
  EXPECT_EQ(p.state, p.state_intro);
  EXPECT_EQ(p.anim_sprite, p.player_taunt);
  // Frozen exactly while the taunt plays; then the card widens and fades away on its own.
  const int taunt = steps_until([&] {
    // The check runs in each step of the wait, so a freeze that ends a step before or after the
    // taunt fails here and not only at the end.
    EXPECT_EQ(global.freeze > 0, p.state == p.state_intro);
    return global.freeze == 0;
  });
  EXPECT_GT(taunt, 60);
  EXPECT_EQ(p.state, p.state_free);
  EXPECT_EQ(p.anim_sprite, p.player_idle);
  EXPECT_FALSE(c_->frozen());
  const int fade = steps_until([] { return card() == nullptr; });
  EXPECT_GT(fade, 0) << "the card destroys itself once faded";
}

TEST_F(Card, JumpWhileTheIrisOpensSkipsToTheEndOfTheTaunt) {
  par_player& p = start("rm_round_fixture");
  // 45 steps of black card and 5 of the opening iris: far enough into state 1 for a jump to count.
  step(50);
  ASSERT_EQ(card()->state, 1);
  const double radius = card()->radius;
  EXPECT_GT(radius, 100) << "the iris closes in on 125";
  tap_jump();
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(card()->skipped);
  EXPECT_EQ(card()->state, 2) << "state 2 begins in the same step";
  EXPECT_EQ(global.freeze, 0) << "the taunt was sent to its end";
  EXPECT_EQ(p.state, p.state_free);
  // A skipped card speeds up by an eighth each step from 1.
  const double r0 = card()->radius;
  step();
  // The radius was read after the step that skipped, so this is the first growth at the raised
  // speed: 1 + 0.125.
  EXPECT_NEAR(card()->radius - r0, 1.125, 1e-9);
  EXPECT_LT(steps_until([] { return card() == nullptr; }), 60) << "skipped, the card is gone fast";
}

TEST_F(Card, ARoomWithoutPlayersIsNotFrozenForEver) {
  write_stage("rm_round_fixture", {});
  enter("rm_round_fixture");
  // No player is created here, so no taunt can end the freeze. State 1 then runs its full 80
  // steps: after 45 + 79 the world is still held, and the next step begins state 2 and lets go.
  step(45 + 79);
  EXPECT_GT(global.freeze, 0);
  step();
  EXPECT_EQ(card()->state, 2);
  EXPECT_EQ(global.freeze, 0) << "nobody to taunt: the card lets go when the iris widens";
}

TEST_F(Card, ARestartOpensWithoutACard) {
  for (const char* room : {"rm_round_fixture", "rm_outskirts_1"}) {
    SCOPED_TRACE(room);
    par_player& p = start(room, "wizard", true);
    EXPECT_EQ(card(), nullptr);
    // Past the 45 steps a card would take, so one that came late would show as a freeze or a
    // taunting player.
    step(50);
    EXPECT_EQ(cut_in(), nullptr);
    EXPECT_EQ(global.freeze, 0);
    EXPECT_EQ(p.state, p.state_free);
    // Without the reset, the first room's instances would still be found by the lookups in the
    // second pass.
    eng::rt().reset();
  }
}

TEST_F(Card, OnlyTheFirstOutskirtsPartIsCutShortByTheWizard) {
  const struct {
    const char* room;
    bool cut;
    const char* event;
  } cases[] = {{"rm_outskirts_1", true, "wizard"}, {"rm_outskirts_2", false, "wizard"}, {"rm_round_14_1", true, "wizard"},
               {"rm_round_fixture", false, ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.room);
    start(k.room, k.event);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->boss_cutscene, k.cut);
    // The cut-in comes 29 steps after the 45 of the black card, at step 74, so 76 is just past it.
    // An uncut card is still on screen then.
    step(45 + 31);
    EXPECT_EQ(cut_in() != nullptr, k.cut);
    EXPECT_EQ(card() != nullptr, !k.cut);
    eng::rt().reset();
  }
}

TEST_F(Card, TheWizardCutsInLaughsAndOnlyThenLetsPlayBegin) {
  par_player& p = start("rm_outskirts_1", "wizard");
  step(45);
  ASSERT_EQ(card()->state, 1);
  EXPECT_EQ(p.anim_sprite, p.player_taunt);
  // These 5 steps and the one inside tap_jump are the 6 taken off the wait for the cut-in below.
  step(5);
  tap_jump();  // a tower-event card cannot be skipped
  EXPECT_FALSE(card()->skipped);
  EXPECT_EQ(card()->state, 1);
  // A slot armed by an earlier slot's function is counted once in that same step, so the 30 steps
  // of the cut-in's wait (and the 45 and 30 below) end one step early.
  EXPECT_EQ(steps_until([] { return cut_in() != nullptr; }), 29 - 6) << "30 steps into the taunt";
  EXPECT_EQ(card(), nullptr);
  // The reference is good only while the cut-in lives. It is last read in the wait for the laugh,
  // and later checks ask cut_in() again.
  stagestart_boss& boss = *cut_in();
  EXPECT_NEAR(boss.radius, 125, 0.1) << "the cut-in keeps the iris, closed in on 125 by then";
  EXPECT_EQ(c_->channel, 0);
  EXPECT_TRUE(c_->tv_override);
  EXPECT_EQ(p.anim_sprite, p.player_confused);
  EXPECT_EQ(p.state, p.state_intro);

  // The card shows 45 steps, blinks off for 5, on for 5, and is gone.
  EXPECT_EQ(steps_until([&] { return boss.fade_alpha == 0; }), 45);
  EXPECT_EQ(steps_until([&] { return boss.fade_alpha == 1; }), 5);
  EXPECT_EQ(steps_until([&] { return boss.fade_alpha == 0; }), 5);
  EXPECT_EQ(boss.flicks, 2);
  // A wait of 45 that ends one step early, counted from the second time the card goes dark.
  EXPECT_EQ(steps_until([&] { return c_->channel == 2; }), 44);
  EXPECT_EQ(c_->wizard_sprite, sprite("spr_tv_wizard_intro"));
  EXPECT_GT(global.freeze, 0);

  // The TV runs through the freeze to the end of the intro, then the laugh, then play.
  ASSERT_GT(steps_until([&] { return boss.laugh; }), 0);
  EXPECT_EQ(c_->wizard_sprite, sprite("spr_tv_wizard_intro1"));
  EXPECT_EQ(steps_until([&] { return boss.laughing; }), 45);
  EXPECT_EQ(c_->wizard_sprite, sprite("spr_tv_wizard_intro2"));
  EXPECT_GT(global.freeze, 0);
  EXPECT_EQ(p.state, p.state_intro);
  // The wait of 30 after the laugh starts, again one step short. Freeze, player state and TV
  // override are all released by this step.
  EXPECT_EQ(steps_until([] { return global.freeze == 0; }), 29);
  EXPECT_EQ(p.state, p.state_free);
  EXPECT_EQ(p.anim_sprite, p.player_idle);
  EXPECT_FALSE(c_->tv_override);

  // After the laugh picture: 45 steps, static for 30, then the partner; the cut-in is gone.
  ASSERT_GT(steps_until([&] { return c_->wizard_sprite == sprite("spr_tv_wizard_intro3"); }), 0);
  EXPECT_EQ(steps_until([&] { return c_->channel == 0; }), 45);
  EXPECT_EQ(cut_in(), nullptr);
  EXPECT_EQ(steps_until([&] { return c_->channel == 1; }), 30);
}

}  // namespace
