// Pick-ups, barrels, parachutes and flying wings.
#include "tests/items/items_fixture.h"

#include <string>

#include "objects/item_barrel.h"
#include "objects/item_chute.h"
#include "player/terrain.h"
#include "round/round_objects.h"
#include "shell/effects.h"
#include "engine/path/path.h"

using items_fixture::Items;

TEST_F(Items, APickUpActsOnTheSharedStateWhenAPlayerTouchesIt) {
  struct Case {
    const char* kind;
    bool bubble_before;
    bool bubble_after, gone_at_once, hops;
  };
  // Dynalife sets the bubble flag, and hops instead of vanishing when it was set already; uranium
  // leaves the flag as it found it.
  const Case cases[] = {
      {"dynalife", false, true, true, false},
      {"dynalife", true, true, false, true},  // not needed: a hop, then gone
      {"uranium", false, false, true, false},
      {"uranium", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.bubble_before ? " with a bubble" : ""));
    reset_room();
    global.bubble = c.bubble_before;
    hero->x = 300, hero->y = 400;
    // The two makes yield different pointer types, so one is cast to the shared base for ?: to
    // compile. Wrapping one name in std::string makes the test compare text, not addresses.
    par_powerup* it = c.kind == std::string("dynalife") ? static_cast<par_powerup*>(make<dynalife>(300, 400))
                                                        : make<uranium>(300, 400);
    const double y0 = it->y;
    steps(2);
    EXPECT_EQ(global.bubble, c.bubble_after);
    EXPECT_EQ(!eng::rt().exists<par_powerup>(), c.gone_at_once);
    EXPECT_TRUE(eng::rt().exists<fx_hp>()) << "the burst around the taker";
    EXPECT_FALSE(global.list_ignorefreeze.empty()) << "the burst runs through freezes";
    // In the cases without a hop the item is gone by now, so it must not be read past this point.
    if (!c.hops) continue;
    EXPECT_TRUE(it->cash);
    EXPECT_LT(it->y, y0);
    steps(21);
    EXPECT_FALSE(eng::rt().exists<par_powerup>()) << "21 steps after the hop it is paid out";
  }
}

TEST_F(Items, AnUntouchedItemFlickersThenSmokesAwayUnlessInfinite) {
  for (const bool infinite : {false, true}) {
    SCOPED_TRACE(infinite);
    reset_room();
    auto* it = make<dynalife>(100, 100);
    it->infinite = infinite;
    it->has_gravity = false;
    // Together with the later steps this brackets a life of about 600: at 449 the flicker has yet
    // to start, at 459 it runs, and at 609 the finite item is gone.
    steps(449);
    EXPECT_EQ(it->image_alpha, 1) << "no flicker before its last 150 steps";
    steps(10);
    if (!infinite) EXPECT_LT(it->image_alpha, 1);
    steps(150);
    EXPECT_EQ(eng::rt().exists<dynalife>(), infinite);
  }
}

TEST_F(Items, ABarrelBurstsAtItsLandingLineAndReleasesWhatItHolds) {
  struct Case {
    const char* holds;
    int bubbles, barrels_left_after_burst;
  };
  const Case cases[] = {{"dynalife", 1, 0}, {"barrel", 0, 1}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holds);
    reset_room();
    auto* b = make<barrel>(400, 0);
    b->myInst = c.holds;
    b->landY = 500;
    // A barrel released by the burst keeps the count at 1, so the loop also checks that the first
    // barrel is still b. The cap of 40 ends it if no burst comes.
    int n = 0;
    while (eng::rt().count<barrel>() == 1 && eng::rt().first<barrel>() == b && n < 40) steps(1), ++n;
    EXPECT_EQ(n, 25) << "20 px a step from 0 to the line at 500";
    EXPECT_EQ(eng::rt().count<dynalife>(), c.bubbles);
    EXPECT_EQ(eng::rt().count<barrel>(), c.barrels_left_after_burst);
    EXPECT_EQ(eng::rt().count<fx>(), 13) << "thirteen shards";
    if (auto* d = eng::rt().first<dynalife>()) {
      EXPECT_DOUBLE_EQ(d->y, 500);
      EXPECT_DOUBLE_EQ(d->landY, 500);
      EXPECT_LT(d->vspd, 0) << "the bubble hops out";
    }
    if (auto* inner = eng::rt().first<barrel>()) {
      EXPECT_DOUBLE_EQ(inner->landY, 500) << "the inner barrel has a line like any other drop";
      // The inner barrel starts on its own line at 500, so one step is enough for it to burst. The
      // test gave it no content, so the dynalife is what a barrel holds by default.
      steps(1);
      EXPECT_FALSE(eng::rt().exists<barrel>());
      EXPECT_EQ(eng::rt().count<dynalife>(), 1) << "it bursts in turn, releasing its bubble";
    }
  }
}

TEST_F(Items, ABarrelOverAMovingPlatformGivesItsBubbleToThePlatform) {
  // The 128 by 16 box has its origin on its bottom row, so it covers y 489 to 504 and the barrel's
  // line at 500 lies within it.
  auto* plat = make<movingsemi>(400, 504, 128, 16);
  auto* b = make<barrel>(400, 400);
  b->landY = 500;
  // From 400 to 500 at 20 px a step takes five steps; the sixth is to spare.
  steps(6);
  auto* d = eng::rt().first<dynalife>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->landYobj.get(), plat);
  EXPECT_GE(d->vspd, 0) << "no hop";
}

TEST_F(Items, AParachuteDriftsToThePipeLineAndExplodesAsItsZok) {
  struct Case {
    const char* item;
    bool pipe, killzok;
    double line;
  };
  const Case cases[] = {
      {"zok", true, false, 800 - 8},
      {"zok_fat", true, false, 800 - 8},
      {"zok", false, true, 600},      // no pipe: the room's kill line
      {"zok", false, false, 1080},     // neither: the room's bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.pipe ? " pipe" : c.killzok ? " kill line" : " bottom"));
    reset_room();
    // Its colour 0 differs from the parachute's 2, yet it sets the line: 800 - 8 = 792. It is 256
    // wide at x 1000, so the parachute at 300 comes down clear of it.
    if (c.pipe) make_pipe(0, 1000, 800);
    // The box is 32 high with its origin on the bottom row, so its top lies at 632 - 31 = 601,
    // within the 3 px allowed around 600.
    if (c.killzok) make<killzok>(0, 632, 2048, 32);
    auto* p = make<parachute>(300, 100);
    p->item = c.item;
    p->col = 2;
    int n = 0;
    while (eng::rt().exists<parachute>() && n < 1000) steps(1), ++n;
    // The loop stops on the step that removes the parachute, while the ZOK is still held in its
    // fuse-out scene and can be examined.
    auto* z = eng::rt().first<zok>();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(eng::KindRegistry::get().name(z->kind()), c.item);
    EXPECT_EQ(z->col, 2);
    EXPECT_NEAR(z->y, c.line, 3);
    EXPECT_TRUE(eng::rt().exists<zok_explode_anim>()) << "the fuse-out scene";
    auto* away = eng::rt().first<parachute_away>();
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->col, 2);
  }
}

TEST_F(Items, APlayerWhoMayTakeTheParachutesZokGetsItInHisHands) {
  struct Case {
    const char* name;
    int stack_col;  // -4: empty hands
    const char* item;
    bool handed;
  };
  const Case cases[] = {
      {"empty hands", -4, "zok", true},
      {"a stack of its colour", 1, "zok", true},
      {"a stack of another colour", 0, "zok", false},
      {"a rainbow stack", 21, "zok", false},
      {"a fat ZOK, empty hands", -4, "zok_fat", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    hero->x = 300, hero->y = 400;
    if (c.stack_col != -4) carried_by<zok>(*hero, c.stack_col);
    const int before = eng::rt().count<zok>();
    // Both boxes are 32 high: the parachute covers y 349 to 380 and the hero 369 to 400, so they
    // overlap from the start.
    auto* p = make<parachute>(300, 380);
    p->item = c.item;
    p->col = 1;
    steps(3);
    EXPECT_EQ(eng::rt().exists<parachute>(), !c.handed);
    EXPECT_EQ(eng::rt().count<zok>(), before + (c.handed ? 1 : 0));
    if (!c.handed) continue;
    zok* handed = nullptr;
    eng::rt().each<zok>([&](zok* z) {
      // A ZOK from the stack already has its carrier set; the handed one does not at this point,
      // which tells them apart.
      if (z->carried.none()) handed = z;
    });
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(eng::KindRegistry::get().name(handed->kind()), c.item);
    EXPECT_EQ(handed->col, 1);
    EXPECT_DOUBLE_EQ(handed->x, hero->x);
    EXPECT_TRUE(eng::rt().exists<parachute_away>());
  }
}

TEST_F(Items, WingsLeaveAThingThatIsPickedUpAndFlyOffTheTop) {
  auto* z = make<zok>(300, 200);
  z->wings = true;
  z->landY = 200;
  z->landed = true;
  steps(1);
  carry_pick(*z, *hero, *hero);
  EXPECT_FALSE(z->wings);
  auto* w = eng::rt().first<wings_away>();
  ASSERT_NE(w, nullptr);
  EXPECT_DOUBLE_EQ(w->x, 300);
  const double start_y = w->y;
  steps(5);
  // y grows downwards, so a greater y is a drop and a smaller one a climb.
  EXPECT_GT(w->y, start_y) << "a little drop first";
  steps(40);
  EXPECT_LT(w->y, start_y) << "then they rise ever faster";
  int n = 0;
  while (eng::rt().exists<wings_away>() && n < 200) steps(1), ++n;
  EXPECT_LT(n, 200) << "gone once above the room";
}

TEST_F(Items, AWingedThingHoversDownToItsLineAndCountsAsLandedNearIt) {
  auto* z = make<zok>(300, -64);
  z->wings = true;
  z->landY = 400;
  steps(1);
  EXPECT_FALSE(z->landed);
  EXPECT_FALSE(z->has_collision);
  steps(40);
  EXPECT_NEAR(z->y, 400, 64);
  EXPECT_TRUE(z->landed);
  // The hero is still at 0, 0, so distance is no part of this check.
  EXPECT_TRUE(carry_can_pick(*z, *hero, *hero));
}

TEST_F(Items, ThingsOnAPathRideItAndATakenItemLeavesIt) {
  eng::PathDB::get().clear();
  std::string why;
  // The path is 1000 px long, so a speed of 0.01 moves a rider 10 px a step.
  ASSERT_TRUE(eng::PathDB::get().load_text(
      R"({"paths": [{"name": "pth_item", "speed": 0.01, "points": [[200, 300], [1200, 300]]}]})", "paths.json", &why))
      << why;
  const int path = eng::path_find("pth_item");
  struct Case {
    const char* name;
    bool barrel_first;
  };
  for (const Case c : {Case{"a bubble placed on it", false}, Case{"a bubble from a barrel on it", true}}) {
    SCOPED_TRACE(c.name);
    reset_room();
    dynalife* d = nullptr;
    if (c.barrel_first) {
      auto* b = make<barrel>(200, 0);
      b->mypath = path;
      b->landY = 300;
      // The barrel needs 300 / 20 = 15 steps to its line, which leaves five for the bubble to get
      // onto the path it takes over from the barrel.
      steps(20);
      d = eng::rt().first<dynalife>();
      if (d) d->mask_index = body_;  // the test's pictures have no masks of their own
    } else {
      d = make<dynalife>(200, 300);
      d->mypath = path;
      steps(1);
    }
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->on_path);
    EXPECT_DOUBLE_EQ(d->y, 300 + 37) << "it hangs as far below the path as its kind says";
    const double x0 = d->x;
    steps(10);
    EXPECT_GT(d->x, x0 + 50) << "10 px a step along the path";
    EXPECT_NEAR(d->y, 337, 1);
    hero->x = d->x, hero->y = d->y;
    steps(1);
    EXPECT_FALSE(eng::rt().exists<dynalife>()) << "taken";
  }
}
