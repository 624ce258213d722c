// Crates: every way a player or a blast hits them against each kind, what a broken one leaves,
// the appear test around both players, the fall that stops on the floor.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/crate.h"
#include "objects/explosion.h"
#include "objects/item.h"
#include "objects/item_chute.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

namespace {

// Drives one of two players, or a bare blast, into a crate in the terrain world and steps the
// runtime to see what gives way. The table test pairs a Route with a Kind and replays each pair
// for both players; the later tests cover the second hit, the item crate, appearing, falling and
// hovering. Crates are created, then stepped so they can become ready, and only then struck. A
// handle taken before the blow tells whether the crate is gone, and coins and loose wings are
// compared with counts taken beforehand.
enum class Route { spin, slide, air_dash, head, landing, blast, walk_into };
const char* route_name(Route r) {
  switch (r) {
    case Route::spin: return "spin";
    case Route::slide: return "slide";
    case Route::air_dash: return "air dash";
    case Route::head: return "head hit";
    case Route::landing: return "landing";
    case Route::blast: return "blast";
    case Route::walk_into: return "walking into it";
  }
  return "?";
}

// The order must match the kinds array in the table test, which is indexed by the enum's value.
enum class Kind { wood, metal, winged };

struct BreakCase {
  Route route;
  Kind kind;
  // Compared only when the crate survives, because a broken one has no hp or frame left to read.
  int hits;  // hits the crate takes: 0 none, 1 (a metal crate survives one)
  bool broken;
};

constexpr double kCrateX = 1200;

// Puts a ready crate of the kind resting on the floor (or, for a head hit, hanging in the air).
crate* make_crate(Kind k, bool in_air) {
  crate* c = nullptr;
  // y is the crate's top, so a 128 px crate rests at kFloorTop - 128. The further 160 px is the
  // gap left beneath it for a player to stand in and jump from.
  const double top = in_air ? kFloorTop - 128 - 160 : kFloorTop - 128;
  if (k == Kind::metal) c = eng::rt().create_layer<metal_128>(kCrateX, top, "Instances");
  else c = eng::rt().create_layer<crate_128>(kCrateX, top, "Instances");
  // Winged crates are the same object as wooden ones; only this flag, set after creation, sets
  // them apart.
  if (k == Kind::winged) c->wings = true;
  // Without this the crate would drop on the player before his jump reaches it.
  if (in_air) c->has_gravity = false, c->grav = 0;
  return c;
}

// The player's x that puts his box one pixel left of the crate.
double beside(par_player& p, const crate& c) { return p.x - (eng::bbox_right(p) - c.x) - 1; }

// Signed, so that callers can subtract an earlier count.
int count(eng::KindId k) { return static_cast<int>(eng::rt().list(k).size()); }

}  // namespace

TEST_F(Terrain, EachRouteBreaksTheCratesItShouldAndACoinCratePaysAtOnce) {
  const BreakCase cases[] = {
      {Route::spin, Kind::wood, 1, true},       {Route::spin, Kind::metal, 0, false},
      {Route::spin, Kind::winged, 1, true},     {Route::slide, Kind::wood, 1, true},
      {Route::slide, Kind::metal, 0, false},    {Route::air_dash, Kind::wood, 1, true},
      {Route::air_dash, Kind::metal, 0, false}, {Route::air_dash, Kind::winged, 1, true},
      {Route::head, Kind::wood, 1, true},       {Route::head, Kind::metal, 1, false},
      {Route::head, Kind::winged, 1, true},     {Route::landing, Kind::wood, 1, true},
      {Route::landing, Kind::metal, 0, false},  {Route::landing, Kind::winged, 1, true},
      {Route::blast, Kind::wood, 1, true},      {Route::blast, Kind::metal, 1, false},
      {Route::blast, Kind::winged, 1, true},    {Route::walk_into, Kind::wood, 0, false},
  };
  const char* kinds[] = {"wood", "metal", "winged"};
  for (const BreakCase& c : cases) {
    // Each row runs once per player, with the other parked 900 px away so that he cannot be the
    // one who hits the crate.
    for (int slot = 0; slot < 2; ++slot) {
      SCOPED_TRACE(::testing::Message() << route_name(c.route) << " into a " << kinds[static_cast<int>(c.kind)]
                                        << " crate by player " << slot + 1);
      enter(2, 0);
      par_player& p = *player(slot);
      place(*player(1 - slot), 300, kStandY);
      crate* box = make_crate(c.kind, c.route == Route::head);
      // A crate that is not ready is hidden and intangible, so a blow struck before these steps
      // would prove nothing.
      step(2);
      ASSERT_TRUE(box->ready);
      eng::Handle h(box);
      const int hp = box->hp;
      const int coins = global.coins_collected;
      const int wings_before = count(eng::kind_id<wings_away>());
      switch (c.route) {
        case Route::spin:
          place(p, 0, kStandY);
          // Only the distance from his x to his right edge matters here. If that edge lies 30 px
          // right of x, he goes to 1200 - 30 - 1 = 1169 and the edge to 1199.
          p.x = beside(p, *box);
          step();
          tap(slot, {"spin"});
          step(4);
          break;
        case Route::slide:
          place(p, box->x - 200, kStandY);
          hold(slot, {"right"});
          // He gets moving first, then dash is pressed for a single step while he is on the
          // ground, which makes it a slide.
          step(3);
          hold(slot, {"right", "dash"});
          step();
          hold(slot, {"right"});
          step(20);
          break;
        case Route::air_dash:
          // Starting 60 px above his standing height keeps him off the floor when dash is pressed,
          // so the same keys give an air dash.
          place(p, box->x - 200, kStandY - 60);
          p.facing = 1;
          hold(slot, {"right", "dash"});
          step();
          hold(slot, {"right"});
          step(14);
          break;
        case Route::head:
          // 64 is half the crate's width, which puts him under its middle.
          place(p, box->x + 64, kStandY);
          step();
          tap(slot, {"jump"});
          step(30);
          break;
        case Route::landing:
          place(p, box->x + 64, box->y - 200);
          // Stops on the very step the crate breaks, so the upward speed is read before gravity
          // can turn it round. A metal crate stays, and all 30 steps run.
          for (int i = 0; i < 30 && h.get(); ++i) step();
          if (c.broken) EXPECT_LT(p.vspd, 0) << "he bounces off it";
          step(10);
          break;
        case Route::blast:
          // The blast area is made directly, so the result does not hang on whatever would
          // normally set it off.
          eng::rt().create_layer<explosion_radius>(box->centre_x(), box->centre_y(), "Instances");
          step(2);
          break;
        case Route::walk_into:
          place(p, box->x - 200, kStandY);
          hold(slot, {"right"});
          step(40);
          hold(slot, {});
          break;
      }
      const bool broken = !h.get();
      EXPECT_EQ(broken, c.broken);
      EXPECT_EQ(global.coins_collected - coins, c.broken ? 1 : 0) << "the coin pays without being touched";
      // box may be read only here; once the handle is empty the pointer must not be followed.
      if (!broken) {
        EXPECT_EQ(box->hp, hp - c.hits);
        EXPECT_EQ(static_cast<int>(box->image_index), c.hits) << "one damage frame per hit";
      }
      // Loose wings may come only from a winged crate that broke, so a surviving one must add
      // none.
      EXPECT_EQ(count(eng::kind_id<wings_away>()) - wings_before, broken && c.kind == Kind::winged ? 1 : 0);
    }
  }
}

TEST_F(Terrain, AMetalCrateBreaksOnTheSecondHit) {
  enter();
  crate* box = make_crate(Kind::metal, false);
  step(2);
  eng::Handle h(box);
  // Called directly, so that exactly one hit lands and no player movement can add another.
  box->event_break();
  ASSERT_TRUE(h.get());
  EXPECT_EQ(static_cast<int>(box->image_index), 1);
  // Counted after the first hit, so the single coin checked below has to come from the second.
  const int coins = global.coins_collected;
  box->event_break();
  EXPECT_FALSE(h.get());
  EXPECT_EQ(global.coins_collected - coins, 1);
}

TEST_F(Terrain, TheItemCrateLetsOutTheShieldBubbleAndThrowsTheDasherBack) {
  par_player& p = enter();
  auto* box = eng::rt().create_layer<itemcrate>(kCrateX, kFloorTop - 96 - 40, "Instances");
  step(2);
  ASSERT_TRUE(box->ready);
  place(p, box->x - 200, kStandY - 80);
  hold(0, {"right", "dash"});
  step();
  hold(0, {"right"});
  double hspd_after = 0;
  // Ends as soon as the crate is gone, so that his speed is read at the throw and not after he has
  // slowed or turned. The limit of 20 keeps a miss from looping for ever.
  for (int i = 0; i < 20 && eng::rt().list(eng::kind_id<itemcrate>()).size() == 1; ++i) step();
  hspd_after = p.hspd;
  EXPECT_TRUE(eng::rt().list(eng::kind_id<itemcrate>()).empty());
  EXPECT_EQ(eng::rt().list(eng::kind_id<dynalife>()).size(), 1u);
  // The dash went right, which is positive, so a negative speed means it was reversed and not
  // merely stopped.
  EXPECT_LT(hspd_after, 0) << "the dash is thrown back";
}

// A crate appearing where either player stands waits, hidden and intangible, until he leaves.
TEST_F(Terrain, ACrateNeverAppearsAroundEitherPlayer) {
  for (int slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE(::testing::Message() << "player " << slot + 1);
    enter(2, 0);
    par_player& p = *player(slot);
    place(*player(1 - slot), 300, kStandY);
    // 48 is half of the 96 px crate, so he stands in the middle of where it will appear.
    place(p, kCrateX + 48, kStandY);
    step();
    auto* box = eng::rt().create_layer<crate>(kCrateX, kFloorTop - 96, "Instances");
    step(3);
    EXPECT_FALSE(box->ready);
    EXPECT_EQ(box->image_xscale, 0);
    EXPECT_FALSE(eng::place_meeting(p, p.x, p.y, *box)) << "a hidden crate has no collision";
    // Just outside the crate but inside the 1.25 times larger area: still waiting.
    p.x = box->x + 96 + 8 + (p.x - eng::bbox_left(p));
    // His left edge is at 1304, 8 px past the crate's right side at 1296. An area 1.25 times as
    // wide is 120 px, or 12 px more on each side, and reaches 1308.
    step(2);
    EXPECT_FALSE(box->ready);
    p.x += 200;
    step(2);
    EXPECT_TRUE(box->ready);
    EXPECT_EQ(box->image_xscale, 1);
  }
}

// Both players break a crate that falls onto them, by overlap.
TEST_F(Terrain, ACrateFallingOntoEitherPlayerBreaks) {
  for (int slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE(::testing::Message() << "player " << slot + 1);
    enter(2, 0);
    place(*player(1 - slot), 300, kStandY);
    place(*player(slot), kCrateX + 48, kStandY);
    // Created 400 px above its resting place, clear of the player, so it appears and falls instead
    // of waiting for him to leave.
    auto* box = eng::rt().create_layer<crate>(kCrateX, kFloorTop - 96 - 400, "Instances");
    eng::Handle h(box);
    const int coins = global.coins_collected;
    step(60);
    EXPECT_FALSE(h.get());
    EXPECT_EQ(global.coins_collected - coins, 1);
  }
}

// The fall moves the mover's speed and once more; the second move stops on the floor.
TEST_F(Terrain, AFallingCrateFallsTwiceItsSpeedAndStopsOnTheFloor) {
  const double drops[] = {0, 5, 37, 120, 413, 700};
  // The drops run from already resting, through a few pixels, to falls long enough to come near
  // full speed.
  for (double drop : drops) {
    for (const char* kind : {"crate_64", "crate", "crate_128"}) {
      SCOPED_TRACE(::testing::Message() << kind << " dropped from " << drop << " px");
      enter();
      const std::string_view k(kind);
      // The top is set from the height, so each kind starts with its bottom edge exactly drop px
      // above the floor.
      const double height = k == "crate_64" ? 64 : k == "crate_128" ? 128 : 96;
      crate* box = static_cast<crate*>(eng::rt().create_layer(eng::KindRegistry::get().find(kind), 600,
                                                              kFloorTop - drop - height, "Instances"));
      double last = box->y, most = 0;
      for (int i = 0; i < 90; ++i) {
        step();
        most = std::max(most, box->y - last);
        last = box->y;
        // bbox_bottom is the last pixel row inside the crate, so resting on a floor that starts at
        // kFloorTop means kFloorTop - 1.
        EXPECT_LE(eng::bbox_bottom(*box), kFloorTop - 1) << "never into the floor";
      }
      EXPECT_EQ(eng::bbox_bottom(*box), kFloorTop - 1);
      EXPECT_LE(most, 24) << "at most twice the capped fall speed";
      // With the speed capped at 12, one move a step could never reach 20. Shorter drops may land
      // before they are that fast, so they are not asked.
      if (drop >= 413) EXPECT_GE(most, 20) << "a long fall does move the fall twice a step";
    }
  }
}

TEST_F(Terrain, WingedCratesHoverAndBobOutOfPhaseByTheirX) {
  enter();
  crate* a = make_crate(Kind::winged, true);
  auto* b = eng::rt().create_layer<crate_128>(kCrateX + 256, a->y - 127, "Instances");
  b->wings = true;
  const double ya = a->y;
  step(30);
  EXPECT_EQ(a->y, ya) << "a winged crate does not fall";
  // Both were created together and stepped equally often, so a difference has to come from where
  // they were placed.
  EXPECT_NE(a->wings_sin, b->wings_sin);
}
