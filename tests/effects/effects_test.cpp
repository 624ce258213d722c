// Effects: how each one plays, moves, fades and ends, and which ones stop while play is frozen.
#include <cmath>

#include "shell/blood.h"
#include "shell/effects.h"
#include "tests/effects/effects_fixture.h"

namespace {

using fxtest::Room;
using Effects = Room;

// Plays effects one at a time in the plain fixture room and counts steps until they go, checking
// position, frame and alpha on the way. Handles tell when an instance has ended, after which its
// pointer is no longer read. Fields of the kinds themselves are set and read by name through the
// fixture's helpers. The last test covers blood splatters, which are both made as instances and
// remembered in the global list.
TEST_F(Effects, FxPlaysItsSpriteOnceThenGoes) {
  struct Case {
    int frames;
    double fps, anim_speed;
    // At 60 steps a second, 15 fps moves 0.25 frame a step, so 4 frames last 16 steps; anim_speed
    // 2 halves that to 8.
    int steps;  // the step on which it is gone
  } cases[] = {
      {4, 15, 1, 16},
      {4, 15, 2, 8},
      {3, 30, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.fps) + " fps, speed " +
                 std::to_string(c.anim_speed));
    // Run again for each case to reset the runtime and the globals, so nothing from the previous
    // case is still playing.
    SetUp();
    // The name carries the frame count and fps because sprite() returns an existing sprite of the
    // same name and ignores the other arguments.
    eng::Instance* f = make("fx", 100, 100, sprite("spr_test_fx_" + std::to_string(c.frames) + "_" +
                                                       std::to_string(static_cast<int>(c.fps)), c.frames, c.fps));
    set(f, "anim_speed", c.anim_speed);
    const eng::Handle h = f;
    for (int step = 1; step < c.steps; ++step) eng::rt().step_frame();
    ASSERT_TRUE(h) << "gone before its last frame";
    EXPECT_EQ(std::floor(f->image_index), c.frames - 1) << "shows its last frame on the step before the end";
    eng::rt().step_frame();
    EXPECT_FALSE(h);
  }
}

TEST_F(Effects, FxEndsWhenItsAlphaArrivesWhateverItsAnimationDoes) {
  struct Case {
    double alpha, to, spd;
    // The distance divided by the speed: 0.5 / 0.025 = 20, 0.5 / 0.1 = 5 and 0.8 / 0.2 = 4.
    int steps;
  } cases[] = {
      {0.5, 0, 0.025, 20},
      {1, 0.5, 0.1, 5},
      {0.2, 1, 0.2, 4},  // fading in counts as well
  };
  // Two frames at 60 fps play through in 2 steps, fewer than any case lasts, so an effect ended by
  // its animation would be caught.
  const int looping = sprite("spr_test_fx_loop", 2, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE("alpha " + std::to_string(c.alpha) + " to " + std::to_string(c.to));
    SetUp();
    eng::Instance* f = make("fx", 100, 100, looping);
    f->image_alpha = c.alpha;
    set(f, "destroy", fx::destroy_alpha);
    set(f, "image_alpha_to", c.to);
    set(f, "image_alpha_spd", c.spd);
    EXPECT_EQ(steps_to_end(f), c.steps);
  }
}

TEST_F(Effects, ThrownShardFliesUpFallsAndGoesOnlyFarBelowTheRoom) {
  eng::Instance* f = make("fx", 320, 200, sprite("spr_test_fx_loop", 2, 60));
  set(f, "destroy", fx::destroy_outside);
  set(f, "vspd", -12);
  set(f, "grav", 0.8);
  set(f, "hspd", 2);
  set(f, "rotate_spd", 4);
  const eng::Handle h = f;
  double top = f->y, last_y = f->y;
  int steps = 0;
  while (h && steps < 400) {
    // Kept from before each step, since y cannot be read once the step has removed the shard.
    last_y = f->y;
    top = std::min<double>(top, f->y);
    eng::rt().step_frame();
    ++steps;
  }
  ASSERT_FALSE(h) << "never left";
  // Slowing from 12 by 0.8 a step carries it up 84 to 96 px, depending on whether gravity or the
  // move comes first.
  EXPECT_LT(top, 200 - 80) << "it rises first";
  EXPECT_LE(last_y, kHeight + 100) << "still alive while within 100 px of the room";
  // It falls at about 24 px a step by then, so its last living position must lie within 40 px of
  // the limit.
  EXPECT_GT(last_y, kHeight + 100 - 40) << "ends as soon as it passes the 100 px";
}

TEST_F(Effects, FrozenPlayStopsEffectsButNotTheFreezeExempt) {
  const int spr = sprite("spr_test_fx_long", 8, 6);
  eng::Instance* shard = make("fx", 100, 100, spr);
  set(shard, "hspd", 3);
  set(shard, "destroy", fx::destroy_outside);
  eng::Instance* dust = make("fx_dust", 100, 100);
  eng::Instance* ring = make("fx_hp", 100, 100);
  eng::Instance* listed_ring = make("fx_hp", 100, 100);
  global.list_ignorefreeze.push_back(listed_ring->id());
  global.freeze = 100;
  // The readings below are taken after one frozen step, so the ten that follow are compared with a
  // state already at rest.
  eng::rt().step_frame();
  const double shard_x = shard->x, shard_frame = shard->image_index, dust_alpha = dust->image_alpha;
  const double ring_radius = num(*ring, "radius"), listed_radius = num(*listed_ring, "radius");
  for (int i = 0; i < 10; ++i) eng::rt().step_frame();
  EXPECT_EQ(shard->x, shard_x);
  EXPECT_EQ(shard->image_index, shard_frame);
  EXPECT_EQ(dust->image_alpha, dust_alpha);
  EXPECT_EQ(num(*ring, "radius"), ring_radius);
  EXPECT_EQ(num(*listed_ring, "radius"), listed_radius + 10 * 4.5) << "the exempt ring keeps growing";

  // Play resumes where it stopped: one step adds 3 px and 4.5 of radius, with no catching up for
  // the frozen time.
  global.freeze = 0;
  eng::rt().step_frame();
  EXPECT_EQ(shard->x, shard_x + 3);
  EXPECT_GT(shard->image_index, shard_frame);
  EXPECT_LT(dust->image_alpha, dust_alpha);
  EXPECT_EQ(num(*ring, "radius"), ring_radius + 4.5);
}

TEST_F(Effects, DustRisesThinsAndGoesAfterTwentyThreeSteps) {
  eng::Instance* d = make("fx_dust", 200, 200);
  EXPECT_EQ(d->image_angle, std::floor(d->image_angle)) << "a whole number of degrees";
  EXPECT_GE(d->image_angle, 0);
  EXPECT_LE(d->image_angle, 360);
  EXPECT_EQ(d->image_alpha, 2) << "starts above opaque";
  set(d, "hspd", 2);
  set(d, "vspd", 1);
  const double angle = d->image_angle;
  const eng::Handle h = d;
  for (int i = 0; i < 20; ++i) eng::rt().step_frame();
  ASSERT_TRUE(h);
  EXPECT_DOUBLE_EQ(d->x, 240);
  EXPECT_LT(d->y, 200) << "it rises";
  // It was set to sink at 1, so the rise has both overcome that and reached its limit.
  EXPECT_DOUBLE_EQ(num(*d, "vspd"), -2) << "rising no faster than 2 px a step";
  EXPECT_DOUBLE_EQ(d->image_angle, angle - 20) << "it rolls against its drift";
  // 20 steps have already run, so 3 more make the 23.
  EXPECT_EQ(steps_to_end(h), 3);
}

TEST_F(Effects, AfterimageHoldsThePoseAndFadesOutAsThePlayerSetsIt) {
  const int pose = sprite("spr_test_pose", 6, 12);
  for (double fade_frames : {10.0, 16.0}) {
    SetUp();
    // The settings the player gives its after-images.
    eng::Instance* a = make("player_aframe", 100, 100, pose);
    a->image_index = 3;
    // The pose is held by stopping both the instance's own animation and, below, the effect's
    // anim_speed.
    a->image_speed = 0;
    a->image_xscale = -1;
    a->image_alpha = 0.6;
    set(a, "image_alpha_to", 0);
    set(a, "image_alpha_spd", 0.6 / fade_frames);
    set(a, "destroy", fx::destroy_alpha);
    set(a, "anim_speed", 0);
    EXPECT_TRUE(a->is(eng::kind_id<fx>()));
    const eng::Handle h = a;
    // Half the fade takes alpha from 0.6 to 0.3: 5 steps of 0.06, or 8 of 0.0375. The other half
    // must then end it.
    const int half = static_cast<int>(fade_frames / 2);
    for (int i = 0; i < half; ++i) eng::rt().step_frame();
    EXPECT_NEAR(a->image_alpha, 0.3, 1e-9);
    EXPECT_EQ(a->image_index, 3);
    EXPECT_EQ(a->sprite_index, pose);
    EXPECT_EQ(a->image_xscale, -1);
    EXPECT_EQ(steps_to_end(h), static_cast<int>(fade_frames) - half);
  }
}

TEST_F(Effects, PickupRingStaysAboveItsPlayerAndGoesAfterTwentyNineSteps) {
  // An ordinary effect stands in for the player. Ending only outside the room, it outlasts the
  // ring.
  eng::Instance* carrier = make("fx", 300, 250, sprite("spr_test_fx_long", 8, 6));
  set(carrier, "destroy", fx::destroy_outside);
  eng::Instance* ring = make("fx_hp", 300, 250);
  set(ring, "follow", carrier->id());
  // Moved after the ring was made, so the ring has to read the carrier's place on each step and
  // not keep its own; it sits 40 px above, at 250 - 40 = 210.
  carrier->x = 330;
  eng::rt().step_frame();
  EXPECT_EQ(ring->x, 330);
  EXPECT_EQ(ring->y, 210);
  EXPECT_EQ(steps_to_end(ring), 28);
}

}  // namespace

namespace {

TEST_F(Room, SplattersAreRememberedUpToTheLimitAndNeverDrawnAlone) {
  const int layer = eng::rt().layer("Instances")->id;
  const int spr = sprite("spr_test_splat", 6, 1);
  // Five more than the limit, to show that the surplus still become instances but are not
  // remembered.
  for (int i = 0; i < blood_remembered_max + 5; ++i)
    blood_splat(blood_entry{spr, static_cast<double>(i % 6), 10.0 + i, 20, 1.5, -1, 30, 0.7}, layer);
  const auto splatters = eng::rt().list(eng::KindRegistry::get().find("blood_splatter"));
  ASSERT_EQ(splatters.size(), static_cast<size_t>(blood_remembered_max + 5)) << "every splatter is made";
  ASSERT_EQ(global.blood.size(), static_cast<size_t>(blood_remembered_max)) << "only the first are remembered";
  // Entry 7 was made with x = 10 + 7 = 17 and frame 7 % 6 = 1, and the splatter at the same place
  // in the list must match it.
  const blood_entry& b = global.blood[7];
  const eng::Instance& s = *splatters[7];
  EXPECT_EQ(b.x, 17);
  EXPECT_EQ(b.image_index, 1);
  EXPECT_EQ(s.x, b.x);
  EXPECT_EQ(s.y, b.y);
  EXPECT_EQ(s.image_index, b.image_index);
  EXPECT_EQ(s.image_xscale, b.image_xscale);
  EXPECT_EQ(s.image_yscale, b.image_yscale);
  EXPECT_EQ(s.image_angle, b.image_angle);
  EXPECT_EQ(s.image_alpha, b.image_alpha);
  EXPECT_FALSE(s.visible);
  // At 1 fps, 12 steps would move the frame by 0.2, enough for the exact comparison to notice if
  // it were playing.
  for (int i = 0; i < 12; ++i) eng::rt().step_frame();
  EXPECT_EQ(s.image_index, b.image_index) << "a still decal";
}

}  // namespace
