// Blocks, gates, one-way floors, belts and on/off pieces against both players and the carried
// things, each case a small arrangement on the flat fixture room.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collide/collide.h"
#include "objects/zok.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

TEST_F(Terrain, EitherPlayerJumpingIntoABlockBumpsItAndItSwellsFor15Frames) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    enter(2);
    par_player& p = *player(slot);
    // His head's top row is kStandY - 111 and the block's bottom row kStandY - 242, which leaves
    // 130 clear rows between them.
    place(p, 1000, kStandY);
    // 130 px above his head: well inside a jump.
    auto* block = piece<par_block>(1000 - 32, kStandY - 112 - 130 - 63);
    int thunks = 0;
    block->event_hit = [&] { ++thunks; };
    step(2);
    tap(slot, {"jump"});
    int bumped_at = -1;
    // Looks at the flag before stepping, so the loop ends on the very frame of the bump. The frame
    // counts below depend on that.
    for (int i = 0; i < 40 && bumped_at < 0; ++i) {
      if (block->hit) bumped_at = i;
      else step();
    }
    ASSERT_GE(bumped_at, 0) << "never bumped";
    EXPECT_EQ(thunks, 1);
    // Positive vspd points down, so zero or more means that his rise has ended.
    EXPECT_GE(p.vspd, 0) << "the block stops him";
    EXPECT_GE(eng::bbox_top(p), eng::bbox_bottom(*block) + 1);
    // The block steps after him: the bump's own frame is the swell's first.
    step(13);
    EXPECT_TRUE(block->hit);
    step(1);
    EXPECT_FALSE(block->hit) << "the swell lasts 15 frames";
    // Takes the world down so the next pass can enter a new one. The test framework calls TearDown
    // again after the body, so it has to bear a second call.
    TearDown();
  }
}

TEST_F(Terrain, ASecondBumpRestartsTheSwellAndReactsAgain) {
  enter();
  auto* block = piece<par_block>(600, 300);
  int hits = 0;
  block->event_hit = [&] { ++hits; };
  // Bumped by a direct call, with no player involved, so the count of frames starts at a known
  // point.
  block->event_bump();
  step(5);
  const double mid_swell = block->scale_percent;
  EXPECT_GT(mid_swell, 0.3);
  block->event_bump();
  // The second bump sends the swell back to zero instead of letting the first one run on.
  EXPECT_EQ(block->scale_percent, 0);
  EXPECT_EQ(hits, 2);
  // The size trails the counter by one frame: after 8 steps it comes from 7 * 0.068 = 0.476. Half
  // a turn of the sine peaks at 0.5, so the result is about 0.4986, close to the top value of 0.5.
  step(8);
  EXPECT_NEAR(block->xscale, std::sin(7 * 0.068 * 3.14159265358979) * 0.5, 1e-9) << "peaks near the middle";
}

// One approach to one gate. Positions are in pixels and the gate's size in cells of 64 px; a bound
// that does not matter is set out of reach, 99999 for max_x or 0 for min_x.
struct GateCase {
  const char* what;
  const char* gate;
  double gate_x, gate_y, xs, ys;  // cells
  double start_x, start_y;
  const char* verb;
  int frames;
  // where he must end up: left of / right of x, or at a standing y
  double max_x, min_x, stand_y;
};

TEST_F(Terrain, EachGateHoldsEitherPlayerFromOneSideOnly) {
  // A gate at x 1200 covers 1200..1263. Stopped from the left he must stay at or before 1200, and
  // from the right at or beyond 1263; when he passes, he must end well clear on the far side, such
  // as at or before 1150.
  const GateCase cases[] = {
      {"L from the left: stopped", "onewayL", 1200, 768, 1, 3, 1000, kStandY, "right", 40, 1200, 0, kStandY},
      {"L from the right: passes", "onewayL", 1200, 768, 1, 3, 1400, kStandY, "left", 40, 1150, 0, kStandY},
      {"R from the right: stopped", "onewayR", 1200, 768, 1, 3, 1400, kStandY, "left", 40, 99999, 1263, kStandY},
      {"R from the left: passes", "onewayR", 1200, 768, 1, 3, 1000, kStandY, "right", 40, 99999, 1300, kStandY},
      // A floor from above 72 px over the floor: jumped up through, stood on after.
      {"U from below: up through, lands on top", "onewayU", 900, 832, 4, 1, 1000, kStandY, "jump", 90, 99999, 0, 831},
      // A ceiling from below: jumping into it stops him; from above it lets him drop.
      {"D from below: a ceiling", "onewayD", 900, 700, 4, 1, 1000, kStandY, "jump", 90, 99999, 0, kStandY},
      {"D from above: drops through", "onewayD", 900, 700, 4, 1, 1000, 699, "", 60, 99999, 0, kStandY},
      {"U from the side: passes", "onewayU", 1200, 896, 1, 1, 1000, kStandY, "right", 40, 99999, 1300, kStandY},
  };
  for (const GateCase& c : cases) {
    for (int slot : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + ", player " + std::to_string(slot + 1));
      enter(2);
      par_player& p = *player(slot);
      par_player& other = *player(1 - slot);
      // The second player is parked far to the left so he cannot get in the way.
      place(other, 200, kStandY);
      // The kind is found by the name in the table, so one loop can build all four gates through
      // their shared base.
      auto* g = static_cast<oneway_gate*>(
          eng::rt().create_layer(eng::KindRegistry::get().find(c.gate), c.gate_x, c.gate_y, "Instances"));
      g->image_xscale = c.xs, g->image_yscale = c.ys;
      place(p, c.start_x, c.start_y);
      double top = p.y;
      // A jump is a single tap while a direction is held for the whole run. An empty verb presses
      // nothing, and he simply falls.
      if (std::string(c.verb) == "jump") {
        tap(slot, {"jump"});
      } else if (*c.verb) {
        hold(slot, {c.verb});
      }
      // y grows downward, so the smallest value is the highest point his feet reached.
      for (int i = 0; i < c.frames; ++i) step(), top = std::min(top, p.y.get());
      hold(slot, {});
      // Thirty frames without input let him land and come to rest before his position is judged.
      step(30);
      EXPECT_LE(p.x, c.max_x);
      EXPECT_GE(p.x, c.min_x);
      EXPECT_EQ(p.y, c.stand_y);
      // His head's top row is 111 above his feet. The ceiling covers y 700..763, so his feet may
      // rise no higher than 764 + 111 = 875.
      if (std::string(c.gate) == "onewayD" && std::string(c.verb) == "jump")
        EXPECT_GE(top - 111, c.gate_y + 64) << "his head never enters the ceiling";
      TearDown();
    }
  }
}

TEST_F(Terrain, AGateOpensWhileAMoverStandsInItAndClosesWhenTheLastLeaves) {
  enter();
  auto* g = piece<onewayL>(1200, 768, 1, 3);
  const int closed = eng::AssetDB::get().sprite_find("spr_trapdoor");
  const int opened = eng::AssetDB::get().sprite_find("spr_trapdoor_opened");
  const int open_fun = eng::AssetDB::get().sprite_find("spr_trapdoor_opened_fun");
  step(3);
  EXPECT_EQ(g->anim_sprite, closed);
  par_player& p = *player(0);
  place(p, 1230, kStandY);  // inside the gate's cell
  step(30);
  // Either of the two open pictures will do; the test does not depend on which one the gate picks.
  EXPECT_TRUE(g->anim_sprite == opened || g->anim_sprite == open_fun);
  place(p, 600, kStandY);
  step(30);
  EXPECT_EQ(g->anim_sprite, closed);
}

TEST_F(Terrain, DownAndJumpOnAOneWayFloorIsTheBackflipNotAFallThrough) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    enter(2);
    par_player& p = *player(slot);
    // 24 cells from x 256 reach to 1791.
    piece<semisolid>(256, 704, 24, 1);  // top row 704, wide enough for the flip's drift back
    place(p, 1000, 703);
    place(*player(1 - slot), 300, kStandY);
    step(5);
    ASSERT_EQ(p.y, 703);
    // Down is held alone for three frames first, so the jump press arrives while he is already
    // ducking.
    hold(slot, {"down"});
    step(3);
    hold(slot, {"down", "jump"});
    step();
    hold(slot, {});
    double top = p.y;
    bool below = false;
    for (int i = 0; i < 120; ++i) {
      step();
      top = std::min(top, p.y.get());
      // Checked on each frame, so a short dip through the floor counts even if he is back on top
      // at the end.
      below = below || p.y > 703;
    }
    EXPECT_LT(top, 703 - 100) << "the backflip rises";
    EXPECT_FALSE(below) << "he never drops through the floor";
    EXPECT_EQ(p.y, 703);
    TearDown();
  }
}

// per_frame is the expected speed in pixels per frame, negative to the left. The mirrored case
// gets its sign from xscale and the last one from its frame.
struct BeltCase {
  const char* what;
  bool semi;
  double xscale;
  int frame;       // a one-way belt placed with frame 1 runs left
  double force;    // set by the room right after creation; 0 keeps 3.25
  double per_frame;
};

TEST_F(Terrain, BeltsCarryStandingPlayersAndRestingZoks) {
  const BeltCase cases[] = {
      {"solid belt", false, 8, 0, 0, 3.25},
      {"solid belt placed mirrored", false, -8, 0, 0, -3.25},
      {"one-way belt", true, 8, 0, 0, 3.25},
      {"one-way belt, frame 1, force 4", true, 8, 1, 4, -4},
  };
  for (const BeltCase& c : cases) {
    for (int who : {0, 1, 2}) {  // player one, player two, a ZOK
      // A resting ZOK's ground test sees only solids, so only a solid belt moves it.
      if (who == 2 && c.semi) continue;
      SCOPED_TRACE(std::string(c.what) + " carrying " + (who == 2 ? "a ZOK" : "player " + std::to_string(who + 1)));
      enter(2);
      // A mirrored belt lies to the left of its position: placed at 1400 with 8 cells it covers
      // 888..1399, the same ground as the unmirrored one placed at 888.
      const double left = c.xscale < 0 ? 1400 - 512 : 888;
      const double bx = c.xscale < 0 ? 1400 : 888;
      eng::Instance* b = c.semi ? static_cast<eng::Instance*>(piece<conveyor_semi>(bx, 896, c.xscale, 1))
                                : static_cast<eng::Instance*>(piece<conveyor>(bx, 896, c.xscale, 1));
      b->image_index = c.frame;
      // The cast goes down to the concrete class and then up to belt, so the compiler can adjust
      // the pointer between the two bases. With frame 1, a force of 4 gives -4: the force sets the
      // speed and the frame the direction.
      if (c.force != 0) (c.semi ? static_cast<belt*>(static_cast<conveyor_semi*>(b)) : static_cast<belt*>(static_cast<conveyor*>(b)))->force = c.force;
      par_player& p1 = *player(0);
      par_player& p2 = *player(1);
      place(p1, 200, kStandY);
      place(p2, 300, kStandY);
      eng::Instance* rider = nullptr;
      const double start_x = left + 256;
      if (who == 2) {
        rider = eng::rt().create_layer<zok>(start_x, 895, "Instances");
      } else {
        rider = player(who);
        place(*player(who), start_x, 895);
      }
      // Five frames let the rider settle before the measurement starts.
      step(5);
      const double x0 = rider->x;
      step(20);
      // At 3.25 px a frame the ride is 65 px in 20 frames. The tolerance of 0.06 allows 1.2 px
      // over the whole ride.
      EXPECT_NEAR((rider->x - x0) / 20, c.per_frame, 0.06);
      TearDown();
    }
  }
}

TEST_F(Terrain, BeltsDrawTheirCellsWhereTheyLie) {
  enter();
  auto* b = piece<conveyor>(1400, 896, -3, 1);
  step(2);
  // Mirrored: its collision and its cells lie to the left of its position.
  EXPECT_EQ(eng::bbox_left(*b), 1400 - 192);
  EXPECT_EQ(eng::bbox_right(*b), 1399);
  EXPECT_DOUBLE_EQ(b->force, -3.25);
}

// Whether the block catches the thing depends on block_y against toss_y. Both grow downward, so a
// block at or below the feet has the larger or equal value.
struct CautionCase {
  const char* what;
  double block_y;    // top of a caution one-way floor under the falling thing
  double toss_y;     // the carrier's feet when he tossed
  bool stops;
};

TEST_F(Terrain, ATossedThingBuzzesAndStopsOnACautionBlockAtOrBelowTheTossersFeet) {
  const CautionCase cases[] = {
      {"below the feet: caught", 800, 700, true},
      {"level with the feet: caught", 700, 700, true},
      {"above the feet: passed", 600, 700, false},
  };
  for (const CautionCase& c : cases) {
    for (bool semi : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (semi ? " (one-way)" : " (solid)"));
      enter();
      // Two views of one object: light gives the buzzer and block the collision box.
      caution_light* light = nullptr;
      eng::Instance* block;
      if (semi) {
        auto* b = piece<caution_semisolid>(1000, c.block_y, 3, 1);
        light = b, block = b;
      } else {
        auto* b = piece<caution_solid>(1000, c.block_y, 3, 1);
        light = b, block = b;
      }
      auto* z = eng::rt().create_layer<zok>(1000, c.block_y - 200, "Instances");
      step(1);
      // Sets up a toss in mid-flight by hand, with no carrier. carried_tossY holds the carrier's
      // feet, and landY is put out of reach so the thing does not come down at a set height before
      // it meets the block.
      z->tossed = true;
      z->has_collision = false;
      z->carried_tossY = c.toss_y;
      z->tossY = z->y;
      z->landY = 99999;
      z->vspd = 8;
      const eng::Handle zh(z);  // a thing that falls out of the room is gone
      // The handle is tested before z is read, because z dangles once the thing is gone. At 8 px a
      // frame or faster, the 200 px drop takes at most about 25 of these 60 frames.
      for (int i = 0; i < 60 && zh.get() && !z->has_collision; ++i) step();
      if (c.stops) {
        ASSERT_TRUE(zh.get());
        EXPECT_EQ(z->y, eng::bbox_top(*block) - 1);
        EXPECT_FALSE(z->tossed);
        // A buzz starts the count at 30, so more than 20 means that it began within the last few
        // frames.
        EXPECT_GT(light->buzzer, 20);
      } else {
        // The null test comes first here too: falling out of the room is as good a pass as lying
        // below the block.
        EXPECT_TRUE(!zh.get() || z->y > eng::bbox_bottom(*block));
        EXPECT_EQ(light->buzzer, 0);
      }
      TearDown();
    }
  }
}

TEST_F(Terrain, ACautionBlockBlinksWhileBuzzingAndABuzzOnABuzzRestartsTheCount) {
  caution_light l;
  std::string seen;
  l.event_buzz();
  EXPECT_EQ(l.buzzer, 30);
  // Steps first and then notes the picture. The count of 29 shows r, 28 flips to n until 25, 24
  // flips back to r until 21, and 20 starts the last three n.
  for (int i = 0; i < 12; ++i) l.caution_step(), seen += l.blink ? 'n' : 'r';
  // The count runs 29, 28, ...: the picture flips on each multiple of 4.
  EXPECT_EQ(seen, "rnnnnrrrrnnn");
  // Comes with the count at 18: the new buzz sets it back to 30 instead of adding to it.
  l.event_buzz();
  EXPECT_EQ(l.buzzer, 30);
  // Ten steps more than the count needs, to show that it stops at 0.
  for (int i = 0; i < 40; ++i) l.caution_step();
  EXPECT_EQ(l.buzzer, 0);
  EXPECT_TRUE(l.blink) << "idle, the normal picture shows";
}

TEST_F(Terrain, AVanishingBlockGoesAfter570UnfrozenFrames) {
  enter();
  auto* b = piece<block_wait>(1000, 600);
  eng::Handle h(b);
  step(100);
  // Far longer than the 200 frames stepped, so the freeze cannot run out by itself.
  global.freeze = 1000;  // frozen frames do not count
  step(200);
  global.freeze = 0;
  // 100 frames before the freeze and 469 after it make 569; the next one is the 570th.
  step(469);
  EXPECT_TRUE(h.get()) << "one frame left";
  step(1);
  EXPECT_FALSE(h.get());
}

TEST_F(Terrain, ATurnBackBlockSendsARunnerTheWayItFaces) {
  for (double facing : {-1.0, 1.0}) {
    SCOPED_TRACE(facing);
    enter();
    // The same cells, x 1200..1263: a mirrored piece lies to the left of its position.
    piece<reverseblock>(facing < 0 ? 1264 : 1200, 832, facing, 2);
    par_player& p = *player(0);
    place(p, 1000, kStandY);
    hold(0, {"right"});
    double slowest = 0;
    for (int i = 0; i < 25; ++i) {
      step();
      // Starts at 0 and keeps the lowest speed, so it turns negative just when he is thrown to the
      // left. The kick may last a moment, which is why each frame is looked at.
      slowest = std::min(slowest, p.hspd);
      EXPECT_LE(eng::bbox_right(p), 1199);
    }
    hold(0, {});
    if (facing < 0) EXPECT_DOUBLE_EQ(slowest, -14) << "kicked back left";
    else EXPECT_GE(slowest, 0) << "running its own way he is only stopped";
    TearDown();
  }
}

// ---------------------------------------------------------------- on/off

struct CycleCase {
  int min, max, start;
  std::vector<int> after_bumps;
};

TEST_F(Terrain, BumpingTheSwitchCyclesTheStateAndTheBlocksFollow) {
  const CycleCase cases[] = {{0, 1, 0, {1, 0, 1}}, {1, 2, 1, {2, 1, 2}}, {0, 2, 0, {1, 2, 0}}};
  for (const CycleCase& c : cases) {
    enter();
    global.onoff_min = c.min, global.onoff_max = c.max, global.onoff = c.start;
    auto* sw = piece<onoff_block>(400, 500);
    auto* orange = piece<onoff_orange>(600, 500);
    auto* cyan = piece<onoff_cyan>(700, 500);
    auto* purple = piece<onoff_purple>(800, 500);
    step(2);
    bool orange_seen = false;
    for (int want : c.after_bumps) {
      sw->event_bump();
      // The pieces read the new state in their own step, so they are checked one frame after the
      // bump.
      step(1);
      EXPECT_EQ(global.onoff, want);
      EXPECT_EQ(orange->state, want == 0 ? 1 : 0);
      EXPECT_EQ(cyan->state, want == 1 ? 1 : 0);
      EXPECT_EQ(purple->state, want == 2 ? 1 : 0);
      // (832, 532) is the middle of the purple block's cell at (800, 500), so this asks for real
      // collision and not just for the state field.
      EXPECT_EQ(eng::position_meeting(832, 532, eng::kind_id<solid>()), want == 2) << "purple blocks only in state 2";
      orange_seen = orange_seen || orange->state == 1;
    }
    if (c.min == 1) EXPECT_FALSE(orange_seen) << "state 0 never comes";
    TearDown();
  }
}

TEST_F(Terrain, ABlockAppearingAroundAPlayerLetsHimWalkOutThenBlocksHim) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    enter(2);
    par_player& p = *player(slot);
    place(*player(1 - slot), 200, kStandY);
    auto* cyan = piece<onoff_cyan>(960, 832, 2, 2);  // x 960..1087, down to the floor
    place(p, 1000, kStandY);
    step(3);
    ASSERT_EQ(cyan->state, 0);
    // Sets the state directly, without a switch, while he stands inside the cells that are about
    // to turn solid.
    global.onoff = 1;
    step(1);
    ASSERT_EQ(cyan->state, 1);
    EXPECT_EQ(p.y, kStandY) << "not pushed out";
    hold(slot, {"left"});
    step(20);
    EXPECT_LT(eng::bbox_right(p), 960) << "walked out";
    hold(slot, {"right"});
    step(20);
    hold(slot, {});
    // The block's first column is 960, so his right edge may come no further than 959.
    EXPECT_LE(eng::bbox_right(p), 959) << "and now it blocks him";
    TearDown();
  }
}

TEST_F(Terrain, TheSwitchShowsTheColourOfItsState) {
  enter();
  // Indexed by state: colour 3 for state 0 and colour 0 for state 1. The palette column is one
  // more than the colour, hence 4 and then 1 below.
  global.onoff_colors = {3, 0};
  auto* sw = piece<onoff_block>(400, 500);
  step(1);
  EXPECT_EQ(sw->pal_ind, 4) << "lime's column in state 0";
  sw->event_bump();
  step(1);
  EXPECT_EQ(sw->pal_ind, 1) << "orange's column in state 1";
  EXPECT_EQ(sw->screen_spr, eng::AssetDB::get().sprite_find("spr_off"));
}
