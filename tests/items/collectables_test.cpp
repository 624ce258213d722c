// Coins, food, the food record, map coins and orbs.
#include "tests/items/items_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/file_area.h"
#include "objects/collectable.h"
#include "objects/collectable_map.h"
#include "objects/gem.h"
#include "round/controller.h"
#include "round/round_clear.h"
#include "round/round_objects.h"
#include "shell/kinds.h"
#include "shell/achievements.h"
#include "shell/save_data.h"

using items_fixture::Items;

// A take and its pay are separate: the coin count and the food flag change in the step of the
// take, the money only later.
TEST_F(Items, ACollectablePaysItsWorth28StepsAfterTheTake) {
  struct Case {
    const char* kind;
    double pays;
    int coins;
    bool food_got;
  };
  const Case cases[] = {{"coin", 2, 1, false}, {"food", 10, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    reset_room();
    // These globals are cleared for each case, so the food row cannot inherit the coin's count or
    // pay.
    global.dollars = 0;
    global.coins_collected = 0;
    global.food_got = false;
    hero->x = 200, hero->y = 300;
    // The std::string makes this a comparison of text; two plain char pointers would compare
    // addresses. The cast gives both branches the same pointer type.
    par_collectable* it = c.kind == std::string("coin") ? static_cast<par_collectable*>(make<coin>(200, 300))
                                                        : make<food>(200, 300);
    steps(1);
    EXPECT_TRUE(it->collected);
    EXPECT_LT(it->vspd, 0) << "a hop";
    EXPECT_EQ(global.coins_collected, c.coins);
    EXPECT_EQ(global.food_got, c.food_got);
    // The take was in step 1. After 27 steps nothing has been paid; after 29, which is 28 past the
    // take, the money is there and the object gone.
    steps(26);
    EXPECT_DOUBLE_EQ(global.dollars, 0) << "not before the payout";
    steps(2);
    EXPECT_DOUBLE_EQ(global.dollars, c.pays);
    EXPECT_FALSE(eng::rt().exists<par_collectable>());
  }
}

// gone_after is exact: the thing must still be there one step before it and gone on it, so a
// lifetime that is off by one in either direction fails.
TEST_F(Items, AnUntakenCollectableExpiresUnlessItsRoomKeepsItForever) {
  struct Case {
    const char* name;
    const char* kind;
    bool infinite, bonus_room;
    int gone_after;  // -1: never
  };
  const Case cases[] = {
      {"coin", "coin", false, false, 420},
      {"infinite coin", "coin", true, false, -1},
      {"coin in a bonus room", "coin", false, true, -1},
      {"food fades out over 20 steps after expiring", "food", false, false, 315 + 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    // Names the current room as a bonus room, or empties the list so that an earlier case does not
    // carry over.
    global.bonus_rooms = c.bonus_room ? std::vector<std::string>{eng::rt().room_name()} : std::vector<std::string>{};
    par_collectable* it = c.kind == std::string("coin") ? static_cast<par_collectable*>(make<coin>(200, 300))
                                                        : make<food>(200, 300);
    if (auto* k = dynamic_cast<coin*>(it)) k->infinite = c.infinite;
    // The -1 rows run for 2000 steps, far past the 420 of an ordinary coin. The food row runs for
    // 315 + 19 = 334.
    const int until = c.gone_after < 0 ? 2000 : c.gone_after;
    steps(until - 1);
    EXPECT_TRUE(eng::rt().exists<par_collectable>());
    steps(1);
    EXPECT_EQ(eng::rt().exists<par_collectable>(), c.gone_after < 0);
  }
  // The list is global; left filled, it could keep coins in later tests from expiring.
  global.bonus_rooms.clear();
}

TEST_F(Items, AnExpiredFoodCannotBeTaken) {
  auto* f = make<food>(200, 300);
  // Step 316 lies between the food's expiry at 315 and its removal at 334, so it is still in the
  // room and fading when the hero reaches it.
  steps(316);
  EXPECT_TRUE(f->out);
  hero->x = 200, hero->y = 300;
  steps(2);
  EXPECT_FALSE(global.food_got);
  EXPECT_FALSE(f->collected);
}

namespace {

// For tests of what is kept on disk: a new save folder with an empty save and achievement table.
// It sets up no room or hero, so a test that needs the runtime has to prepare it.
class SaveArea : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("food_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(eng::set_save_dir(dir.string()));
    // From here on dir is the folder the area really uses, the one the tests look into and the
    // teardown removes.
    dir = eng::save_area().dir();
    // The globals outlive a test, so what an earlier one recorded has to be dropped here.
    global.save = save_data{};
    global.achievements = achievement_table{};
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

}  // namespace

// Recording rm_round_1 again after another room neither adds an entry nor moves the first one. The
// list keeps the order of the first finds, and the file preserves it.
TEST_F(SaveArea, TheFoodRecordSurvivesASaveAndReloadAndCountsEachRoomOnce) {
  record_round_food(global.save, "rm_round_1");
  record_round_food(global.save, "rm_round_b4");
  record_round_food(global.save, "rm_round_1");
  ASSERT_TRUE(save_write(eng::save_area(), global.save).ok);
  const save_data back = save_load(eng::save_area());
  EXPECT_EQ(back.round_foods, (std::vector<std::string>{"rm_round_1", "rm_round_b4"}));
}

TEST_F(SaveArea, EveryFoodOfASideGrantsItsAchievementAndOnlyANewGrantWritesTheFile) {
  struct Case {
    const char* name;
    bool all_a, all_b;
    // Null when no room is left out.
    const char* missing_a;  // one side-A room left out
    bool food, food_b;
  };
  // The second row has 22 of side A's 23 rooms and the whole of side B, so the two sides have to
  // be judged apart.
  const Case cases[] = {
      {"side A whole", true, false, nullptr, true, false},
      {"side A missing the mall extra", true, true, "rm_mall_extra1", false, true},
      {"nothing", false, false, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the fixture again by hand, so each case starts with an empty folder and no food or
    // achievement from the case before.
    TearDown();
    SetUp();
    if (c.all_a)
      for (const std::string& r : food_rooms(false))
        if (!c.missing_a || r != c.missing_a) record_round_food(global.save, r);
    if (c.all_b)
      for (const std::string& r : food_rooms(true)) record_round_food(global.save, r);
    check_all_foods();
    EXPECT_EQ(global.achievements.got("FOOD"), c.food);
    EXPECT_EQ(global.achievements.got("FOOD_B"), c.food_b);
    const auto ini = dir / std::string(achievements_file_name);
    EXPECT_EQ(std::filesystem::exists(ini), c.food || c.food_b);
    // A second call grants nothing new: the file is left alone.
    std::filesystem::remove(ini);
    check_all_foods();
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_EQ(global.achievements.got("FOOD"), c.food);
  }
  // The loops above draw on these same lists and would not notice a room dropped from one, so the
  // sizes are pinned here.
  EXPECT_EQ(food_rooms(false).size(), 23u);
  EXPECT_EQ(food_rooms(true).size(), 23u);
}

// Taking the last coin of set 0 moves global.orb_round on to 1 and makes set 1 visible, but only
// while durodod_done is false. Once it is true, the round stays at 0 and the second set stays
// hidden.
TEST_F(Items, MapCoinSetsTakeTurnsWhileThePartnerStillWorks) {
  for (const bool partner_done : {false, true}) {
    SCOPED_TRACE(partner_done ? "partner done" : "partner working");
    reset_room();
    global.orb_round = 0;
    auto* c = eng::rt().create_depth<items_fixture::stand_in_controller>(0, 0, 0);
    c->durodod_done = partner_done;
    coin_map* set0[2] = {make<coin_map>(100, 100), make<coin_map>(200, 100)};
    auto* set1 = make<coin_map>(300, 100);
    set1->coin_round = 1;
    set1->image_alpha = 0;
    // The hero stands on the waiting set's coin first, while set 0 is still untaken.
    hero->x = 300, hero->y = 100;
    steps(1);
    EXPECT_FALSE(set1->collected) << "an inactive set cannot be taken";
    for (coin_map* m : set0) {
      hero->x = m->x, hero->y = m->y;
      steps(1);
      EXPECT_TRUE(m->collected);
      EXPECT_EQ(m->image_alpha, 0);
    }
    // Two coins at 0.01 each.
    EXPECT_NEAR(global.dollars, 0.02, 1e-9);
    EXPECT_EQ(global.orb_round, partner_done ? 0 : 1);
    EXPECT_EQ(set1->image_alpha, partner_done ? 0 : 1);
    // Keeps this pass's pay out of the next pass's sum.
    global.dollars = 0;
  }
}

// The orb adds 15 to a ZOK's fuse or a gem's life. Other things gain nothing, but the orb itself
// is still taken and pays into the meter.
TEST_F(Items, AnOrbGivesMoreTimeOnlyToWhatBurnsDown) {
  struct Case {
    const char* name;
    const char* carries;  // "zok", "gem", "key", "dud" or ""
    double fuse_or_life_gain;
    bool flash;
  };
  const Case cases[] = {
      {"a ZOK's fuse", "zok", 15, true},
      {"a gem's life", "gem", 15, true},
      {"a key gets nothing", "key", 0, false},
      {"a dud has no fuse", "dud", 0, false},
      {"empty hands", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    global.combo_meter = 0;
    hero->x = 500, hero->y = 500;
    par_carry* thing = nullptr;
    const std::string k = c.carries;
    if (k == "zok") thing = carried_by<zok>(*hero, 0);
    if (k == "gem") thing = carried_by<gem>(*hero, 0);
    if (k == "key") thing = carried_by<key>(*hero, 0);
    if (k == "dud") thing = carried_by<dud>(*hero, 3);
    // A ZOK burns down through its fuse, the others through life, and empty hands measure 0. The
    // same lambda is used before and after the take, so the two readings compare like with like.
    auto measure = [&] {
      if (auto* z = dynamic_cast<zok*>(thing)) return z->fuse();
      return thing ? thing->life : 0.0;
    };
    const double before = measure();
    make<orb>(500, 500);
    steps(1);
    EXPECT_NEAR(global.combo_meter, 0.2 + 0.05, 1e-9) << "the meter's 0.2 and the orb's pay";
    EXPECT_TRUE(eng::rt().exists<orb_got>());
    if (thing) {
      // One step of burning (fuse or life) passes with the take.
      const double burn = (k == "zok" || k == "gem" || k == "key") ? 1 : 0;
      // For a ZOK or a gem this is before - 1 + 15. A key also loses its 1 but gets nothing back,
      // and a dud's value does not move.
      EXPECT_DOUBLE_EQ(measure(), before - burn + c.fuse_or_life_gain);
      EXPECT_EQ(thing->flash_nuclear_alpha > 0, c.flash);
    }
  }
}

TEST_F(SaveArea, TheRoundClearRecordsTheFoodOnlyWhenItWasTaken) {
  // This fixture does not set up the runtime, so the registration happens here, before anything is
  // created.
  items_fixture::register_once();
  for (const bool got : {false, true}) {
    SCOPED_TRACE(got);
    eng::rt().reset();
    global.save = save_data{};
    global.food_got = got;
    // Creating the object is enough: the food is recorded as it comes into being, with no step
    // run.
    eng::rt().create_depth<round_clear>(0, 0, 0);
    const std::vector<std::string> expect = got ? std::vector<std::string>{eng::rt().room_name()}
                                                : std::vector<std::string>{};
    EXPECT_EQ(global.save.round_foods, expect);
  }
  // The last food of side A, found at a round's clear, grants FOOD there and then.
  for (const std::string& r : food_rooms(false)) record_round_food(global.save, r);
  // No food is taken in this round, yet the record is already complete, so the check for all foods
  // has to run at every clear and not just after a take.
  global.food_got = false;
  eng::rt().create_depth<round_clear>(0, 0, 0);
  EXPECT_TRUE(global.achievements.got("FOOD"));
  // Leaves the runtime empty for whichever test comes next.
  eng::rt().reset();
}
