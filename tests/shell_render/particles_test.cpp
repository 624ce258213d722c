// The shared particle types, the four systems and the one-off types' count-down.
#include <set>

#include "engine/gfx/gfx.h"
#include "shell/particles.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

using Particles = rendertest::NullGraphics;

// Looks up the live type behind an id. ASSERT_NE cannot be used in a function that returns a
// value, so a missing type is recorded as a failure and a default-built one is returned; being
// static, it outlives the call and the caller's reference stays valid.
const ParticleType& type_of(int t) {
  static const ParticleType none{};
  const ParticleType* p = particles().type(t);
  EXPECT_NE(p, nullptr) << "type " << t << " does not exist";
  return p ? *p : none;
}

TEST_F(Particles, SpriteTypesPlayTheirSpriteOnceOverTheirLife) {
  const particle_types p = init_particle_types();
  // The type is held as a pointer to member, so a row names the field and p.*c.type reads the id
  // this run gave it. The R and L variants share a sprite and differ in the sign of xscale.
  struct Case {
    int particle_types::*type;
    const char* sprite;
    double xscale;
    std::vector<double> alphas;
  } cases[] = {
      {&particle_types::rundustR, "spr_fx_rundust", 1, {1}},
      {&particle_types::rundustL, "spr_fx_rundust", -1, {1}},
      {&particle_types::jumpdust, "spr_fx_jumpdust", 1, {1, 0.75, 0.05}},
      {&particle_types::dustland, "spr_fx_dustland", 1, {1}},
      {&particle_types::dashsmokeR, "spr_fx_dashsmoke", 1, {1, 0.7, 0.1}},
      {&particle_types::dashsmokeL, "spr_fx_dashsmoke", -1, {1, 0.7, 0.1}},
      {&particle_types::sparkleGreen, "spr_fx_sparkle_green", 1, {0.9}},
      {&particle_types::sparkleTinyYellow, "spr_fx_sparkle_tiny_yellow", 1, {0.9}},
      {&particle_types::explosion, "spr_fx_explosion", 1, {1}},
      {&particle_types::explosion_cyan, "spr_fx_explosion_cyan", 1, {1}},
      {&particle_types::explosion_purple, "spr_fx_explosion_purple", 1, {1}},
      {&particle_types::explosion_lime, "spr_fx_explosion_lime", 1, {1}},
      {&particle_types::explosion_yellow, "spr_fx_explosion_yellow", 1, {1}},
      {&particle_types::hitmarker, "spr_fx_hitmarker", 1, {1}},
      {&particle_types::smack, "spr_fx_smack", 1, {1}},
      {&particle_types::smoke, "spr_fx_smoke", 1, {1}},
      {&particle_types::ember, "spr_fireball_ember", 1, {1}},
  };
  // insert().second is false for an id already in the set, so two names that share one type fail
  // here even when their sprite and settings agree.
  std::set<int> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    const ParticleType& t = type_of(p.*c.type);
    EXPECT_TRUE(ids.insert(p.*c.type).second) << "each name has a type of its own";
    EXPECT_EQ(t.sprite, sprite(c.sprite));
    EXPECT_TRUE(t.animate && t.stretch && !t.random_frame);
    EXPECT_EQ(t.xscale, c.xscale);
    EXPECT_EQ(t.yscale, 1);
    EXPECT_EQ(t.life_min, t.life_max) << "every particle of a type lives as long";
    EXPECT_GT(t.life_min, 1);
    // This has to stop the test on a mismatch, because the loop below indexes t.alphas by the
    // expected count.
    ASSERT_EQ(t.alpha_stops, static_cast<int>(c.alphas.size()));
    for (size_t i = 0; i < c.alphas.size(); ++i) EXPECT_DOUBLE_EQ(t.alphas[i], c.alphas[i]);
  }
  // Arrays compare element by element, so explosions() must return these ids in exactly this
  // order, not merely the same five.
  const std::array<int, 5> by_colour = {p.explosion, p.explosion_cyan, p.explosion_purple, p.explosion_lime,
                                        p.explosion_yellow};
  EXPECT_EQ(p.explosions(), by_colour);
}

// The expected life is frames * 60 / fps, in steps: 8 frames at 16 fps last half a second, which
// is 30 steps, and 12 frames at 20 fps last 0.6 s, which is 36.
TEST_F(Particles, ALifeIsOneAnimationCycle) {
  struct Case {
    int frames;
    double fps;
    int life;
  } cases[] = {{8, 16, 30}, {12, 20, 36}, {4, 12, 20}, {1, 60, 1}};
  for (const Case& c : cases) {
    // The strip is two pixels wide per frame, so it divides evenly into c.frames cells of 2x2. The
    // fps is set before the sprite is given to the type, since the life read below has to reflect
    // it.
    const int spr = sprite_add_image("spr_test_anim", Image(c.frames * 2, 2, 0xFFFFFFFF), c.frames, 0, 0);
    AssetDB::get().sprite_mut(spr).fps = c.fps;
    const int t = part_type_create();
    part_type_sprite_simple(t, spr);
    EXPECT_EQ(type_of(t).life_min, c.life) << c.frames << " frames at " << c.fps << " fps";
    EXPECT_EQ(type_of(t).life_max, c.life);
  }
}

TEST_F(Particles, SparklesStartAtAnyAngleAndEachTypeTurnsOneWayChosenAtRandom) {
  std::set<double> green_turns;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    // Each pass builds the types afresh from its own fixed seed, so the random choices vary
    // between passes but repeat from run to run. The multiplication wraps, which is well defined
    // for unsigned integers, and spreads the small seeds over all 64 bits.
    particles().clear();
    particles().seed(seed * 0x9E3779B97F4A7C15ull);
    const particle_types p = init_particle_types();
    for (int t : {p.sparkleGreen, p.sparkleTinyYellow}) {
      const ParticleType& s = type_of(t);
      EXPECT_EQ(s.orientation.min, 0);
      EXPECT_EQ(s.orientation.max, 360);
      EXPECT_EQ(std::abs(s.orientation.incr), 3);
    }
    green_turns.insert(type_of(p.sparkleGreen).orientation.incr);
  }
  // The set must equal {-3, 3}: it fails if all 16 seeds turn the same way, and also if any other
  // turn speed appears.
  EXPECT_EQ(green_turns, (std::set<double>{-3, 3})) << "both ways turn up over a few boots";
}

TEST_F(Particles, RingsGrowFromTheirSizeAndFadeOverTwentyTwoSteps) {
  const particle_types p = init_particle_types();
  struct Case {
    const char* name;
    int type;
    double size, growth;
    int first_colour;
  } cases[] = {{"ring", p.ring, 0.1, 0.1, c_yellow}, {"ringthick", p.ringthick, 0.2, 0.12, c_white}};
  // Equal size limits mean that every ring starts at the same size, and a speed limit of 0 keeps
  // it where it was created. The last colour is found through colour_stops, so a type may reach
  // white in any number of stops; the alpha stops are asserted to be three before two of them are
  // read by index.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParticleType& t = type_of(c.type);
    EXPECT_EQ(t.sprite, kNone);
    EXPECT_EQ(t.shape, PartShape::Circle);
    EXPECT_DOUBLE_EQ(t.size.min, c.size);
    EXPECT_DOUBLE_EQ(t.size.max, c.size);
    EXPECT_DOUBLE_EQ(t.size.incr, c.growth);
    EXPECT_EQ(t.colours[0], c.first_colour);
    EXPECT_EQ(t.colours[t.colour_stops - 1], c_white);
    ASSERT_EQ(t.alpha_stops, 3);
    EXPECT_DOUBLE_EQ(t.alphas[1], 0.7);
    EXPECT_DOUBLE_EQ(t.alphas[2], 0);
    EXPECT_EQ(t.life_min, 22);
    EXPECT_EQ(t.life_max, 22);
    EXPECT_EQ(t.speed.max, 0);
    EXPECT_EQ(t.orientation.incr, 0);
    EXPECT_FALSE(t.additive);
  }
}

// part_over and part_over_nostun share a layer and differ only in who updates them. part_gui has
// neither automatic flag, so its owner must both update and draw it.
TEST_F(Particles, SystemsSitOnTheirLayersAndOnlyTheNoStunOneRunsByItself) {
  const particle_systems s = init_particle_systems();
  struct Case {
    const char* name;
    int ps;
    const char* layer;
    bool auto_update, auto_draw;
  } cases[] = {
      {"part_over", s.part_over, "Particles_Over", false, true},
      {"part_over_nostun", s.part_over_nostun, "Particles_Over", true, true},
      {"part_behind", s.part_behind, "Particles_Behind", false, true},
      {"part_gui", s.part_gui, "GUI", false, false},
  };
  std::set<int> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParticleSystem* sys = particles().system(c.ps);
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(ids.insert(c.ps).second);
    EXPECT_EQ(sys->layer, c.layer);
    EXPECT_EQ(sys->auto_update, c.auto_update);
    EXPECT_EQ(sys->auto_draw, c.auto_draw);
  }
}

// What persistent does each step, and what the engine does by itself after drawing.
void run_steps(const particle_systems& s, particle_countdowns& map_particles, int steps, bool frozen) {
  for (int i = 0; i < steps; ++i) {
    // A frozen step skips the count-down and the manual update together, while the automatic
    // update below still runs. Counting down comes first, so a type whose count ends is gone
    // before that step's particles move.
    if (!frozen) {
      map_particles_count_down(map_particles);
      update_particle_systems(s);
    }
    particles().update_automatic();
  }
}

// at(0) throws on an empty list, so a particle that died too early fails the test instead of
// reading past the end.
int age_of_first(int ps) { return particles().system(ps)->particles.at(0).age; }

TEST_F(Particles, AHitStopHoldsPartOverWhileTheNoStunSystemPlaysOn) {
  const particle_types p = init_particle_types();
  const particle_systems s = init_particle_systems();
  particle_countdowns none;
  // The smoke has to outlive the 23 steps the no-stun system plays, or there would be no first
  // particle left to read.
  for (int ps : {s.part_over, s.part_over_nostun, s.part_behind, s.part_gui}) part_particles_create(ps, 0, 0, p.smoke, 1);
  run_steps(s, none, 3, false);
  // The three manual systems stay at age 3 through these 20 frozen steps while the no-stun one
  // reaches 3 + 20 = 23. Two more unfrozen steps then take part_over to 5, which shows that it
  // resumes where it stopped.
  run_steps(s, none, 20, true);
  EXPECT_EQ(age_of_first(s.part_over), 3);
  EXPECT_EQ(age_of_first(s.part_behind), 3);
  EXPECT_EQ(age_of_first(s.part_gui), 3);
  EXPECT_EQ(age_of_first(s.part_over_nostun), 23);
  run_steps(s, none, 2, false);
  EXPECT_EQ(age_of_first(s.part_over), 5);
}

TEST_F(Particles, RoomEndClearsEverySystemButTheNoStunOne) {
  const particle_types p = init_particle_types();
  const particle_systems s = init_particle_systems();
  for (int ps : {s.part_over, s.part_over_nostun, s.part_behind, s.part_gui}) part_particles_create(ps, 0, 0, p.smoke, 2);
  clear_particle_systems(s);
  EXPECT_EQ(part_particles_count(s.part_over), 0);
  EXPECT_EQ(part_particles_count(s.part_behind), 0);
  EXPECT_EQ(part_particles_count(s.part_gui), 0);
  EXPECT_EQ(part_particles_count(s.part_over_nostun), 2);
}

TEST_F(Particles, AOneOffTypeLivesItsCountOfUnfrozenSteps) {
  const particle_systems s = init_particle_systems();
  particle_countdowns map_particles;
  const int debris = part_type_create(), spark = part_type_create(), stale = part_type_create();
  // 500 steps is far longer than the 150 this test runs, so the debris particles can vanish only
  // because their type is removed, not from age.
  part_type_life(debris, 500, 500);
  part_particles_create(s.part_over, 0, 0, debris, 3);
  // The map goes from type id to unfrozen steps left. After the first step debris has 119 and
  // spark 9; the 30 frozen steps change neither; nine more steps end spark and leave debris 110;
  // 109 more leave it 1, and the last step removes it.
  map_particles[debris] = 120;
  map_particles[spark] = 10;
  map_particles[stale] = 0;  // a count already run out goes at the next step
  run_steps(s, map_particles, 1, false);
  EXPECT_FALSE(part_type_exists(stale));
  run_steps(s, map_particles, 30, true);
  EXPECT_TRUE(part_type_exists(debris)) << "frozen steps do not count";
  run_steps(s, map_particles, 9, false);
  EXPECT_FALSE(part_type_exists(spark));
  run_steps(s, map_particles, 109, false);
  EXPECT_TRUE(part_type_exists(debris)) << "119 unfrozen steps after registration";
  EXPECT_EQ(part_particles_count(s.part_over), 3);
  run_steps(s, map_particles, 1, false);
  EXPECT_FALSE(part_type_exists(debris)) << "gone on the 120th";
  EXPECT_EQ(part_particles_count(s.part_over), 0) << "its particles go with it";
  // Entries must leave the map with their types, or the count-down would go on working through ids
  // that no longer exist.
  EXPECT_TRUE(map_particles.empty());
}

TEST_F(Particles, MissingSpritesStillGiveEveryNamedType) {
  // The sprites are dropped before the types are made, so each sprite lookup comes up empty. A
  // smoke particle must still be alive after three steps, so a type without its sprite needs a
  // usable life too.
  AssetDB::get().clear();
  const particle_types p = init_particle_types();
  for (int t : {p.rundustR, p.jumpdust, p.smoke, p.ember, p.ring}) EXPECT_TRUE(part_type_exists(t));
  const particle_systems s = init_particle_systems();
  part_particles_create(s.part_over, 0, 0, p.smoke, 1);
  particle_countdowns none;
  run_steps(s, none, 3, false);
  EXPECT_EQ(part_particles_count(s.part_over), 1);
}

}  // namespace
