// The players on a flat fixture room, driven by scripted verbs: speeds, jump heights, the coyote
// window, the backflip, the air dash, the slide, the spin, the verb lock and the sprite sets.
// Expected heights and distances come from stepping the same rules by hand, not from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/path/curve.h"
#include "player/par_player.h"
#include "tests/player/player_world.h"
#include "player/terrain.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/verbs.h"

namespace {

constexpr double kStandY = 959;  // the fixture floor's top row is 960

// The height gained by a launch at `speed` under `grav`, one frame at a time: the mover moves by
// the speed, then gravity takes its share.
double rise_of(double speed, double grav) {
  double rise = 0;
  for (double v = speed; v > 0; v -= grav) rise += v;
  return rise;
}

class Players : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      // The players need only their own subsystem's kinds.
      register_player_kinds();
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{"rm_player_flat", "rm_player_flat.json"}}, &why, false)) << why;
    }
    eng::rt().draw_enabled = false;
    global = game_globals{};
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    eng::rt().reset();
  }

  par_player& enter(int players = 1, int character = 0) {
    global.players = players;
    global.player_character = {character, character == 0 ? 1 : 0};
    eng::input().verbs().set_players(players);
    eng::input().verbs().clear_scripted();
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_player_flat"));
    par_player* p = eng::rt().first<player>();
    EXPECT_NE(p, nullptr);
    step(2);  // the first begin step takes the character
    return *p;
  }
  static void hold(int slot, std::vector<std::string> verbs) { eng::input().verbs().hold_scripted(slot, verbs); }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // Holds the verbs for one frame, then lets go.
  static void tap(std::vector<std::string> verbs, int slot = 0) {
    hold(slot, std::move(verbs));
    step();
    hold(slot, {});
  }
  // Steps until the player lands again; returns the highest point above the floor reached.
  static double peak_until_landing(par_player& p, int limit = 200) {
    double top = p.y;
    for (int i = 0; i < limit; ++i) {
      step();
      top = std::min(top, p.y.get());
      if (p.y >= kStandY && p.vspd == 0 && i > 2) break;
    }
    return kStandY - top;
  }
};

struct CharacterCase {
  int character;
  double runspd, jump, spinjump, backflip, dashspd;
};
// The two characters' numbers, as the design gives them.
const CharacterCase kCharacters[] = {
    {0, 10.75, 24.787, 16.100, 34.871, 13.75},
    {1, 10.40, 26.112, 17.475, 35.721, 13.40},
};

TEST_F(Players, RunsAtTheCharactersTopSpeed) {
  for (const CharacterCase& c : kCharacters) {
    SCOPED_TRACE(c.character);
    par_player& p = enter(1, c.character);
    hold(0, {"right"});
    step(30);
    EXPECT_DOUBLE_EQ(p.hspd, c.runspd);
    const double x0 = p.x;
    step(40);
    EXPECT_NEAR(p.x - x0, 40 * c.runspd, 1.0);
    EXPECT_EQ(p.anim_sprite, p.player_walk);
    TearDown();
  }
}

TEST_F(Players, JumpAndDoubleJumpRiseAsTheirLaunchSpeedsSay) {
  for (const CharacterCase& c : kCharacters) {
    SCOPED_TRACE(c.character);
    par_player& p = enter(1, c.character);
    ASSERT_DOUBLE_EQ(p.y, kStandY);
    EXPECT_NEAR(p.jump_strength, c.jump, 0.001);
    EXPECT_NEAR(p.spinjump_strength, c.spinjump, 0.001);
    tap({"jump"});
    EXPECT_EQ(p.jumps, 1);
    EXPECT_NEAR(peak_until_landing(p), rise_of(c.jump, 1.5), 1.0);

    // The double jump from the top of the first: the second rise is the smaller launch's.
    tap({"jump"});
    for (int i = 0; i < 60 && p.vspd < 0; ++i) step();
    const double apex = p.y;
    tap({"jump"});
    EXPECT_EQ(p.jumps, 2);
    double top = p.y;
    for (int i = 0; i < 40 && p.vspd < 0; ++i) step(), top = std::min(top, p.y.get());
    EXPECT_NEAR(apex - top, rise_of(c.spinjump, 1.5), 1.0);
    tap({"jump"});  // a third press in the same airtime does nothing
    EXPECT_EQ(p.jumps, 2);
    EXPECT_GE(p.vspd, 0);
    TearDown();
  }
}

TEST_F(Players, WalkingOffALedgeKeepsTheFullJumpForSixFrames) {
  struct Case {
    int airborne_frame;
    bool full_jump;
  };
  for (const Case c : {Case{2, true}, Case{6, true}, Case{7, false}, Case{10, false}}) {
    SCOPED_TRACE(c.airborne_frame);
    par_player& p = enter();
    p.x = 1900;
    hold(0, {"right"});
    for (int i = 0; i < 30 && p.coyote_jump == 0; ++i) step();
    ASSERT_EQ(p.coyote_jump, 1);
    ASSERT_EQ(p.jumps, 0);
    step(c.airborne_frame - 2);
    hold(0, {"right", "jump"});
    step();
    ASSERT_EQ(p.coyote_jump, c.airborne_frame);
    EXPECT_EQ(p.jumps, c.full_jump ? 1 : 2);
    // Gravity has already been added once after the launch.
    EXPECT_NEAR(p.vspd, -(c.full_jump ? p.jump_strength : p.spinjump_strength) + 1.5, 1e-9);
    TearDown();
  }
}

TEST_F(Players, BackflipFromACrouchRisesHighAndDriftsByCharacter) {
  struct Case {
    int character;
    double drift;  // hspd while flipping with right held
  };
  for (const Case c : {Case{0, -6}, Case{1, 8}}) {
    SCOPED_TRACE(c.character);
    par_player& p = enter(1, c.character);
    hold(0, {"down"});
    step(3);
    ASSERT_EQ(p.action, p.action_crouch);
    hold(0, {"down", "jump"});
    step();
    EXPECT_EQ(p.action, p.action_backflip);
    EXPECT_EQ(p.jumps, 2);
    hold(0, {"right"});
    step(3);
    EXPECT_DOUBLE_EQ(p.hspd, c.drift);
    tap({"jump"});
    EXPECT_EQ(p.jumps, 2) << "no double jump after a backflip";
    hold(0, {});
    double top = p.y;
    for (int i = 0; i < 60 && p.vspd < 0; ++i) step(), top = std::min(top, p.y.get());
    EXPECT_NEAR(kStandY - top, rise_of(p.backflip_strength, 1.9), 2.0);
    EXPECT_NEAR(p.backflip_strength, kCharacters[c.character].backflip, 0.001);
    for (int i = 0; i < 200 && (p.vspd != 0 || p.y < kStandY); ++i) step();
    step();
    EXPECT_EQ(p.action, p.action_free);
    TearDown();
  }
}

TEST_F(Players, AirDashHoldsHeightForFifteenFramesOncePerAirtime) {
  for (const CharacterCase& c : kCharacters) {
    SCOPED_TRACE(c.character);
    par_player& p = enter(1, c.character);
    tap({"jump"});
    step(8);
    const double y0 = p.y, x0 = p.x;
    tap({"dash"});
    int frames = 0;
    double last = p.x;
    for (int i = 0; i < 40 && p.action == p.action_dash; ++i) {
      EXPECT_DOUBLE_EQ(p.y, y0);
      ++frames;
      last = p.x;
      step();
    }
    EXPECT_EQ(frames, 15);
    EXPECT_NEAR(last - x0, 15 * c.dashspd, 1.0);
    step();
    EXPECT_GT(p.y, y0) << "gravity is back";
    EXPECT_DOUBLE_EQ(p.grav, 1.5);
    tap({"dash"});
    EXPECT_NE(p.action, p.action_dash) << "one air dash per airtime";
    TearDown();
  }
}

TEST_F(Players, SlideCoversTheDistanceOfItsEasedSpeedAndEndsByTheCrouchVerb) {
  struct Case {
    int character;
    bool crouch_held;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.character * 10 + c.crouch_held);
    par_player& p = enter(1, c.character);
    const double x0 = p.x;
    const std::vector<std::string> held = c.crouch_held ? std::vector<std::string>{"crouch"} : std::vector<std::string>{};
    std::vector<std::string> press = held;
    press.push_back("dash");
    hold(0, press);
    step();
    hold(0, held);
    ASSERT_EQ(p.action, p.action_slide);
    int frames = 0;
    double last = p.x;
    for (int i = 0; i < 60 && p.action == p.action_slide; ++i) {
      ++frames;
      last = p.x;
      step();
    }
    // Each frame moves, then eases from the boost toward the run speed by 0.5.
    const double runspd = kCharacters[c.character].runspd;
    double expected = 0, v = runspd + 3.5;
    for (int f = 0; f < 25; ++f) {
      expected += v;
      v = std::max(runspd, v - 0.5);
    }
    EXPECT_EQ(frames, 25);
    EXPECT_NEAR(last - x0, expected, 1.0);
    EXPECT_EQ(p.action, c.crouch_held ? p.action_crouch : p.action_free);
    TearDown();
  }
}

TEST_F(Players, ASlideUnderALowCeilingGoesOnUntilItStopsOrIsReversed) {
  par_player& p = enter();
  p.x = 2800;  // the ceiling spans 2880..3135, 72 px above the floor: room to crouch, not to stand
  step();
  hold(0, {"right", "dash"});
  step();
  hold(0, {});
  int frames = 1;
  for (int i = 0; i < 60 && p.action == p.action_slide; ++i) ++frames, step();
  EXPECT_GT(frames, 25) << "the slide went on under the ceiling";
  EXPECT_GT(p.x, 3135 + 18) << "and came out the far side";
  EXPECT_EQ(p.action, p.action_free);

  // Reversed under the ceiling: a crouch, which stays a crouch there.
  TearDown();
  par_player& q = enter();
  q.x = 2800;
  step();
  hold(0, {"right", "dash"});
  step(8);
  ASSERT_EQ(q.action, q.action_slide);
  ASSERT_GT(q.x, 2880);
  hold(0, {"left"});
  step();
  hold(0, {});
  step(10);
  EXPECT_EQ(q.action, q.action_crouch);
  EXPECT_TRUE(q.solid_above);
}

// A reversal ends its slide only: a slide started again goes on under a low ceiling, a frame at a
// time, until it is out the far side, as any slide does.
TEST_F(Players, ASlideStartedAgainAfterAReversalCarriesThroughALowCeiling) {
  struct Case {
    const char* why;
    int reverse_after;  // slide frames before left is pressed
    bool slide_again;   // right and dash on the frame after the reversal
    bool crouched;      // it ends in a crouch under the ceiling, or slides out the far side
  };
  const Case cases[] = {
      {"reversed before the ceiling, slid again", 2, true, false},
      {"reversed at the ceiling, slid again", 5, true, false},
      {"reversed under the ceiling, slid again", 8, true, false},
      {"reversed under the ceiling", 8, false, true},
  };
  constexpr double kOut = 3135 + 18;  // the ceiling spans 2880..3135, 72 px above the floor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    par_player& p = enter();
    p.x = 2800;
    step();
    hold(0, {"right", "dash"});
    step();
    hold(0, {});
    step(c.reverse_after - 1);
    ASSERT_EQ(p.action, p.action_slide);
    tap({"left"});
    if (c.slide_again) {
      tap({"right", "dash"});
      ASSERT_EQ(p.action, p.action_slide);
    }
    bool crouched_under = false;
    for (int i = 0; i < 80 && p.x <= kOut; ++i) {
      step();
      crouched_under = crouched_under || (p.action == p.action_crouch && p.solid_above);
    }
    EXPECT_EQ(crouched_under, c.crouched) << "x " << p.x;
    EXPECT_EQ(p.x > kOut, !c.crouched);
    TearDown();
  }
}

TEST_F(Players, SpinLastsTwentyFramesAndItsHitWindowFiveMore) {
  par_player& p = enter();
  tap({"spin"});
  int spin_frames = 1, window_frames = 1;
  for (int i = 0; i < 60; ++i) {
    step();
    if (p.action == p.action_spin) ++spin_frames;
    if (p.coyote_spin >= 1) ++window_frames;
  }
  EXPECT_EQ(spin_frames, 20);
  EXPECT_EQ(window_frames, 25);
  EXPECT_EQ(p.action, p.action_free);
}

TEST_F(Players, EachSlotDrivesTheRightPlayerAndTheLockHoldsEverySlotThatDrives) {
  struct Case {
    const char* what;
    int players, slot;
    bool locked, first_moves;
  };
  const Case cases[] = {
      {"one player, own slot", 1, 0, false, true},
      {"one player, other slot", 1, 1, false, true},
      {"one player locked, own slot", 1, 0, true, false},
      {"one player locked, other slot", 1, 1, true, false},
      {"two players, the other's slot", 2, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    par_player& p = enter(c.players);
    p.deac_controls = c.locked;
    step();
    const double x0 = p.x;
    hold(c.slot, {"right"});
    step(30);
    tap({"jump"}, c.slot);
    step();
    const bool moved = p.x - x0 > 50 && p.jumps == 1;
    EXPECT_EQ(moved, c.first_moves) << "moved " << p.x - x0 << ", jumps " << p.jumps;
    if (c.locked) {
      EXPECT_LE(std::fabs(p.x - x0), 2.0);
    }
    TearDown();
  }
}

TEST_F(Players, TwoPlayerRoundsPlaceTheSecondPlayerWithItsOwnSpriteSet) {
  global.palette = {2, 4};
  par_player& p = enter(2, 0);
  par_player* p2 = eng::rt().first<player2>();
  ASSERT_NE(p2, nullptr);
  EXPECT_DOUBLE_EQ(p.x, 320 + 64);
  EXPECT_DOUBLE_EQ(p2->x, 320 - 64);
  // player_character {0, 1}: the first is the hero, the second Durodod, each with its palette.
  EXPECT_EQ(p.pal_sprite, eng::AssetDB::get().sprite_find("pal_rivold"));
  EXPECT_EQ(p2->pal_sprite, eng::AssetDB::get().sprite_find("pal_durodod"));
  EXPECT_EQ(p.myPal, 3);
  EXPECT_EQ(p2->myPal, 5);
  EXPECT_EQ(p2->anim_sprite, eng::AssetDB::get().sprite_find("spr_durodod_idle"));
  // Each reads only its own slot.
  hold(1, {"left"});
  step(20);
  EXPECT_LT(p2->x, 320 - 64 - 100);
  EXPECT_DOUBLE_EQ(p.x, 320 + 64);
}

TEST_F(Players, ALoadShowsOnlyWhileTheCarriedThingExists) {
  par_player& p = enter();
  eng::Instance* thing = eng::rt().create_depth(eng::kind_id<solid>(), -500, -500, 0);
  p.list_carry.push_back(thing);
  step(2);
  EXPECT_EQ(p.anim_sprite, p.player_idle_carry);
  eng::rt().destroy(thing);
  step(2);
  EXPECT_EQ(p.anim_sprite, p.player_idle) << "a handle to a destroyed thing carries nothing";
  EXPECT_FALSE(p.carrying());
}

}  // namespace
