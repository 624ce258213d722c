/*
 * Steps particle systems by hand and compares counts and positions with values worked out
 * beforehand, then checks drawing by reading a pixel back. The simulation tests run without
 * starting graphics; their fixture empties the global particle store, reseeds it and makes a
 * system for each test. The drawing tests bring up GL first and make their own systems.
 */
#include <cmath>

#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

// Inside this fixture the bare name Particle means the fixture itself, hence the spelled-out
// eng::Particle in parts().
class Particle : public ::testing::Test {
 protected:
  void SetUp() override {
    particles().clear();
    // A fixed seed repeats the same random draws on each run, so the tolerances below cannot pass
    // one time and fail the next.
    particles().seed(12345);
    ps_ = part_system_create();
  }
  void TearDown() override { particles().clear(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) part_system_update(ps_);
  }
  // Hands out the system's live list, not a copy, and dereferences the lookup at once, so ps_ must
  // name an existing system.
  const std::vector<eng::Particle>& parts() { return particles().system(ps_)->particles; }
  int ps_ = -1;
};

TEST_F(Particle, LivesExactlyItsLife) {
  const int t = part_type_create();
  part_type_life(t, 30, 30);
  part_particles_create(ps_, 0, 0, t, 3);
  EXPECT_EQ(part_particles_count(ps_), 3);
  steps(29);
  EXPECT_EQ(part_particles_count(ps_), 3);
  steps(1);
  EXPECT_EQ(part_particles_count(ps_), 0);
}

TEST_F(Particle, MotionSpeedGravityAndIncrements) {
  struct Case {
    const char* name;
    double speed, dir, incr, grav, grav_dir;
    int n;
    double x, y;
  } cases[] = {
      {"right at 2", 2, 0, 0, 0, 270, 5, 10, 0},
      {"90 degrees is up", 3, 90, 0, 0, 270, 4, 0, -12},
      {"speeding up", 1, 0, 1, 0, 270, 3, 6, 0},  // 1 + 2 + 3
      {"falling from rest", 0, 0, 0, 0.5, 270, 3, 0, 1.5},  // 0 + 0.5 + 1
  };
  // The expected positions fix the order within a step: move first, then change speed. With the
  // increment applied first, "speeding up" would end at 2 + 3 + 4 = 9 instead of 6.
  for (const Case& c : cases) {
    particles().clear();
    ps_ = part_system_create();
    const int t = part_type_create();
    part_type_life(t, 100, 100);
    part_type_speed(t, c.speed, c.speed, c.incr, 0);
    part_type_direction(t, c.dir, c.dir, 0, 0);
    part_type_gravity(t, c.grav, c.grav_dir);
    part_particles_create(ps_, 0, 0, t, 1);
    steps(c.n);
    // Must stop the test here, since parts()[0] is read next.
    ASSERT_EQ(part_particles_count(ps_), 1) << c.name;
    EXPECT_NEAR(parts()[0].x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(parts()[0].y, c.y, 1e-9) << c.name;
  }
}

TEST_F(Particle, StreamsKeepASteadyCount) {
  // Rain: one a step, 45 steps of life.
  const int rain = part_type_create();
  part_type_life(rain, 45, 45);
  const int em = part_emitter_create(ps_);
  part_emitter_region(ps_, em, -750, 1750, -465, -465, EmitShape::Line, EmitDistribution::Even);
  part_emitter_stream(ps_, em, rain, 1);
  steps(200);
  // New particles arrive after the old ones have aged: those from steps 156 to 200 remain, while
  // the one from step 155 has aged 45 times and is gone.
  EXPECT_EQ(part_particles_count(ps_), 45);
  part_emitter_destroy(ps_, em);
  // Particles outlive their emitter, and the youngest needs all 45 steps to die.
  steps(45);
  EXPECT_EQ(part_particles_count(ps_), 0);
}

TEST_F(Particle, ChanceStreamsAndIntervals) {
  const int t = part_type_create();
  // Longer than all the steps below together, so the count equals the number ever emitted.
  part_type_life(t, 100000, 100000);
  const int chance = part_emitter_create(ps_);
  part_emitter_stream(ps_, chance, t, -4);  // one in four steps on average
  steps(4000);
  // 4000 steps at one in four give 1000, with a standard deviation near 27, so 120 leaves more
  // than four deviations.
  EXPECT_NEAR(part_particles_count(ps_), 1000, 120);

  part_particles_clear(ps_);
  part_emitter_destroy(ps_, chance);
  // Lava sparks: 11 at a time, every 0..60 steps (31 on average).
  const int lava = part_emitter_create(ps_);
  part_emitter_stream(ps_, lava, t, 11);
  part_emitter_interval(ps_, lava, 0, 60);
  steps(3100);
  // 3100 steps at 31 apart make about 100 bursts, or 1100 particles.
  EXPECT_NEAR(part_particles_count(ps_), 1100, 250);
  EXPECT_EQ(part_particles_count(ps_) % 11, 0);
}

TEST_F(Particle, EmitterRegionsHoldTheirParticles) {
  struct Case {
    EmitShape shape;
    EmitDistribution dist;
  } cases[] = {
      {EmitShape::Rectangle, EmitDistribution::Linear}, {EmitShape::Ellipse, EmitDistribution::Linear},
      {EmitShape::Diamond, EmitDistribution::Gaussian}, {EmitShape::Line, EmitDistribution::InvGaussian},
      {EmitShape::Rectangle, EmitDistribution::Even},
  };
  const int t = part_type_create();
  for (const Case& c : cases) {
    part_particles_clear(ps_);
    const int em = part_emitter_create(ps_);
    part_emitter_region(ps_, em, 100, 300, 50, 90, c.shape, c.dist);
    part_emitter_burst(ps_, em, t, 500);
    ASSERT_EQ(part_particles_count(ps_), 500);
    for (const auto& p : parts()) {
      // Maps the region to -1..1 on both axes: its centre is (200, 70), its half sizes 100 and 20.
      // A particle at (250, 80) gives u = v = 0.5, which is inside the ellipse (0.5) and just on
      // the diamond's edge (1).
      const double u = (p.x - 200) / 100, v = (p.y - 70) / 20;
      ASSERT_LE(std::fabs(u), 1 + 1e-9);
      ASSERT_LE(std::fabs(v), 1 + 1e-9);
      if (c.shape == EmitShape::Ellipse) {
        ASSERT_LE(u * u + v * v, 1 + 1e-9);
      }
      if (c.shape == EmitShape::Diamond) {
        ASSERT_LE(std::fabs(u) + std::fabs(v), 1 + 1e-9);
      }
      if (c.shape == EmitShape::Line) {
        // The line runs from corner to corner of the region, so both coordinates advance together.
        ASSERT_NEAR(u, v, 1e-9);
      }
    }
    part_emitter_destroy(ps_, em);
  }
}

TEST_F(Particle, DistributionsShapeTheSpread) {
  auto spread = [&](EmitDistribution d, int* buckets) {
    part_particles_clear(ps_);
    const int em = part_emitter_create(ps_);
    part_emitter_region(ps_, em, 0, 100, 0, 0, EmitShape::Rectangle, d);
    part_emitter_burst(ps_, em, part_type_create(), 1000);
    for (int i = 0; i < 10; ++i) buckets[i] = 0;
    // Buckets are 10 wide; a particle at exactly x = 100 would give index 10, so it is counted in
    // the last one.
    for (const auto& p : parts()) ++buckets[std::min(9, static_cast<int>(p.x / 10))];
    part_emitter_destroy(ps_, em);
  };
  int even[10], gauss[10], inv[10];
  spread(EmitDistribution::Even, even);
  spread(EmitDistribution::Gaussian, gauss);
  spread(EmitDistribution::InvGaussian, inv);
  // Independent random draws would stray by about 9.5 a bucket, so a limit of 8 on all ten asks
  // for a more regular spread.
  for (int b : even) EXPECT_NEAR(b, 100, 8);
  EXPECT_GT(gauss[4] + gauss[5], 3 * (gauss[0] + gauss[9]));
  EXPECT_GT(inv[0] + inv[9], 3 * (inv[4] + inv[5]));
}

TEST_F(Particle, AutomaticUpdateCanBeSwitchedOffAndTypesTakeTheirParticles) {
  const int t = part_type_create(), u = part_type_create();
  part_type_life(t, 5, 5);
  part_particles_create(ps_, 0, 0, t, 2);
  part_particles_create(ps_, 0, 0, u, 1);
  part_system_automatic_update(ps_, false);
  // Twice the life of t, so any ageing would show in the count.
  for (int i = 0; i < 10; ++i) particles().update_automatic();
  EXPECT_EQ(part_particles_count(ps_), 3);  // frozen
  part_system_automatic_update(ps_, true);
  for (int i = 0; i < 5; ++i) particles().update_automatic();
  // The two of type t have died; u sets no life, and its default must outlast these five steps.
  EXPECT_EQ(part_particles_count(ps_), 1);
  part_type_destroy(u);
  EXPECT_FALSE(part_type_exists(u));
  // Destroying a type also removes its living particles.
  EXPECT_EQ(part_particles_count(ps_), 0);
  part_particles_create(ps_, 0, 0, u, 1);  // a gone type makes nothing
  EXPECT_EQ(part_particles_count(ps_), 0);
}

class ParticleDraw : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    // The context must be up before a surface can be made.
    GlTest::SetUp();
    particles().clear();
    surf_ = surface_create(16, 16);
  }
  // Reads the spot where the tests place their particles, over black, so a translucent colour is
  // simply scaled by its alpha.
  uint32_t draw_at_centre(int ps) {
    surface_set_target(surf_);
    draw_clear(c_black);
    part_system_drawit(ps);
    surface_reset_target();
    return gfxtest::px(surf_, 8, 8);
  }
  int surf_ = -1;
};

TEST_F(ParticleDraw, ColourAlphaOrderAndAdditiveBlending) {
  const int ps = part_system_create();
  const int t = part_type_create();
  part_type_shape(t, PartShape::Square);
  part_type_life(t, 10, 10);
  part_type_colour2(t, c_red, c_blue);
  part_type_alpha2(t, 1, 0);
  part_particles_create(ps, 8, 8, t, 1);
  EXPECT_PIXEL(draw_at_centre(ps), rgba8(255, 0, 0));
  // Five of ten steps bring red and blue to about 128 each, and half alpha over black halves that
  // to 64.
  for (int i = 0; i < 5; ++i) part_system_update(ps);
  EXPECT_PIXEL(draw_at_centre(ps), rgba8(64, 0, 64));  // halfway: purple at half alpha

  // Newest on top by default, oldest on top when asked.
  part_particles_clear(ps);
  const int green = part_type_create(), blue = part_type_create();
  part_type_shape(green, PartShape::Square);
  part_type_shape(blue, PartShape::Square);
  part_type_colour1(green, c_lime);
  part_type_colour1(blue, c_blue);
  part_particles_create(ps, 8, 8, green, 1);
  part_particles_create(ps, 8, 8, blue, 1);
  EXPECT_PIXEL(draw_at_centre(ps), rgba8(0, 0, 255));
  part_system_draw_order(ps, false);
  EXPECT_PIXEL(draw_at_centre(ps), rgba8(0, 255, 0));
  // Set after the particles were made, yet it must affect them, so blending is looked up at
  // drawing time. Green plus blue then gives cyan in either order.
  part_type_blend(green, true);
  part_type_blend(blue, true);
  EXPECT_PIXEL(draw_at_centre(ps), rgba8(0, 255, 255));
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);  // left as it was
}

}  // namespace
