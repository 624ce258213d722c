// The mall, factory, outskirts and tower-shaft backdrops stepped headless through the real frame:
// the shoppers' comings and goings, which counters a freeze holds, and the shaft's half-speed climb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/rng.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "shell/bg_bonus.h"
#include "shell/bg_city.h"
#include "shell/bg_factory.h"
#include "shell/bg_mall.h"
#include "shell/bg_outskirts.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

void add_sprite(const char* name, int w, int h, int frames, double fps = 1) {
  // The asset table is shared by the tests of the process. A name already present is left alone,
  // so the first caller's size, frame count and speed stay in force.
  if (eng::AssetDB::get().sprite_find(name) != eng::kNone) return;
  eng::SpriteInfo s;
  s.name = name;
  s.w = w;
  s.h = h;
  s.fps = fps;
  s.frames.resize(static_cast<size_t>(frames));
  eng::AssetDB::get().add_sprite(s);
}

// Several expected wraps below are computed from these sizes, so a change here moves the sprites
// and the checks together. Six faces are more than the four shoppers allowed at once, which keeps
// distinct faces possible.
constexpr int guy_frames = 6, belt_w = 256, clouds_w = 100, top_clouds_w = 1280, shaft_h = 256;

class Worlds : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    add_sprite("spr_bg_mall_guy", 96, 176, guy_frames);
    add_sprite("spr_bg_kraxtown_clouds", clouds_w, 16, 1);
    add_sprite("spr_bg_factory_belt_0", belt_w, 128, 1);
    add_sprite("spr_bg_factory_belt_2", belt_w, 256, 4, 8);
    for (const char* n : {"spr_bg_outskirts_clouds_top0", "spr_bg_outskirts_clouds_top1", "spr_bg_outskirts_clouds_top2"})
      add_sprite(n, top_clouds_w, 64, 3);
    add_sprite("spr_bg_tower_shaft", 256, shaft_h, 1);
    // Each room holds one backdrop instance on its BG layer, so entering the room is enough to
    // create the world under test.
    for (const auto& [name, world] : {std::pair{"rm_bg_mall", "bg_mall"}, std::pair{"rm_bg_factory", "bg_factory"},
                                      std::pair{"rm_bg_outskirts", "bg_outskirts"}, std::pair{"rm_bg_shaft", "bg_tower"}}) {
      if (eng::RoomTable::get().find(name) != eng::kNone) continue;
      eng::RoomDef def;
      def.name = name;
      def.width = 2560;
      def.height = 1280;
      def.layers = {eng::LayerDef{"BG", 400}, eng::LayerDef{"Instances", 0}, eng::LayerDef{"GUI", -100}};
      eng::PlacedInstance w;
      w.kind = world;
      w.layer = "BG";
      def.instances.push_back(w);
      eng::RoomTable::get().add(def);
    }
    // Tests set freeze and bside in this shared object, so it returns to its defaults before each
    // test. The fixed seed makes the random choices repeat from run to run.
    global = game_globals{};
    eng::rng().set_seed(5);
    eng::rt().reset();
  }
  void TearDown() override { eng::rt().reset(); }
  static void enter(const char* room) { eng::rt().enter_room_now(eng::RoomTable::get().require(room)); }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  static int shoppers() {
    int n = 0;
    eng::rt().each<bg_mall_npc>([&](bg_mall_npc*) { ++n; });
    return n;
  }
};

// The mall's routine makes the spawner on its first draw; headless, the test makes it.
bg_mall_npc_spawner& start_spawner() {
  auto* s = static_cast<bg_mall_npc_spawner*>(
      eng::rt().create(eng::kind_id<bg_mall_npc_spawner>(), 0, 0, eng::rt().layer("BG")->id));
  return *s;
}

TEST_F(Worlds, TheFirstShopperSetsOffWithTheSpawnerAndWalksToTheOtherSide) {
  enter("rm_bg_mall");
  bg_mall_npc_spawner& s = start_spawner();
  // No step has run yet: creating the spawner alone puts the first shopper on the gallery.
  ASSERT_EQ(shoppers(), 1);
  const bg_mall_npc& g = *eng::rt().first<bg_mall_npc>();
  EXPECT_TRUE(g.x == -128 || g.x == 1536);
  EXPECT_EQ(g.dir, g.x < 0 ? 1 : -1) << "toward the other side";
  EXPECT_EQ(g.facing, g.dir > 0 ? -1 : 1);
  const double next = s.timer[static_cast<size_t>(s.timer_spawn)];
  // At 60 steps a second this is a gap of 8 to 12.5 seconds.
  EXPECT_GE(next, 480);
  EXPECT_LE(next, 750);
  const double x0 = g.x;
  steps(10);
  EXPECT_EQ(g.x, x0 + 10 * g.dir);
  // The freeze is set well above the ten steps, so it cannot run out in between even if it counts
  // down by one a step.
  global.freeze = 100;
  steps(10);
  EXPECT_EQ(g.x, x0 + 10 * g.dir) << "a freeze holds the shoppers";
}

// Over a long stretch: never three from one side in a row, never more than four on the gallery,
// never two showing one face, and everyone leaves past the far edge.
TEST_F(Worlds, ShoppersComeFromBothSidesAtMostFourAtOnceWithDifferentFaces) {
  enter("rm_bg_mall");
  bg_mall_npc_spawner& s = start_spawner();
  int most = 0;
  // A walk from -128 to the limit of 1708 is 1836 steps at one pixel each. With a gap of 480 steps
  // at most four such walks overlap, since 1836 / 480 is about 3.8. If the gaps stay within 480 to
  // 750, the run covers at least 26 departures, enough to fill the side record.
  for (int f = 0; f < 20000; ++f) {
    steps(1);
    most = std::max(most, shoppers());
    // The map is new each frame, so it counts shoppers present together; a second one with the
    // same face makes the count 2.
    std::map<int, int> faces;
    eng::rt().each<bg_mall_npc>([&](bg_mall_npc* g) {
      EXPECT_EQ(++faces[g->frame], 1) << "frame " << f;
      // Both limits lie 172 px past a starting point: -128 - 172 = -300 and 1536 + 172 = 1708.
      EXPECT_GE(g->x, -300);
      EXPECT_LE(g->x, 1708);
    });
  }
  EXPECT_EQ(s.last_sides.size(), 10u) << "the side record keeps the last ten";
  EXPECT_LE(most, 4);
  EXPECT_GE(most, 3);
  for (size_t i = 2; i < s.last_sides.size(); ++i)
    EXPECT_FALSE(s.last_sides[i] == s.last_sides[i - 1] && s.last_sides[i] == s.last_sides[i - 2]) << i;
}

TEST_F(Worlds, TheScooterGlidesAndWalkersBob) {
  enter("rm_bg_mall");
  auto* g = static_cast<bg_mall_npc*>(eng::rt().create(eng::kind_id<bg_mall_npc>(), 0, 0, eng::rt().layer("BG")->id));
  // Frame 1 is the one on the scooter and stays at y 10; frame 0 walks.
  g->frame = 1;
  steps(30);
  EXPECT_EQ(g->y, 10);
  g->frame = 0;
  // The bob runs on the clock: a sixtieth of a second a frame.
  eng::clock().set_simulated(true);
  // Starting low above high lets the first sample replace both. The expected 11 to 17 is a swing
  // of 3 px around 14, and 200 frames, about 3.3 seconds, must reach both ends of it.
  double low = 100, high = -100;
  for (int i = 0; i < 200; ++i) {
    steps(1);
    low = std::min<double>(low, g->y);
    high = std::max<double>(high, g->y);
  }
  EXPECT_NEAR(low, 11, 0.2);
  EXPECT_NEAR(high, 17, 0.2);
  eng::clock().set_simulated(false);
}

TEST_F(Worlds, FactoryBeltsRunThroughFreezesWhileSideBCloudsStandStill) {
  for (const bool bside : {false, true}) {
    SCOPED_TRACE(bside ? "side B" : "side A");
    global = game_globals{};
    global.bside = bside;
    enter("rm_bg_factory");
    bg_factory& f = *eng::rt().first<bg_factory>();
    steps(10);
    EXPECT_NEAR(f.conveyor_x, 5, 1e-9);
    // The belt sprite was added with 8 fps: 8 / 60 * 0.5 is about 0.067 frames a step, or 0.667
    // after ten.
    EXPECT_NEAR(f.conveyor_ind, 10 * 8 / 60.0 * 0.5, 1e-9) << "the belt's own speed, halved";
    EXPECT_NEAR(f.clouds_x, bside ? -1.2 : 0, 1e-9);
    global.freeze = 1000;
    steps(10);
    EXPECT_NEAR(f.conveyor_x, 10, 1e-9) << "frozen, the belts still run";
    EXPECT_NEAR(f.clouds_x, bside ? -1.2 : 0, 1e-9) << "frozen, the clouds stand";
    // 255.75 plus the 0.5 px step is 256.25; less the width of 256 that leaves 0.25, so the
    // remainder is kept where a reset to 0 would lose it.
    f.conveyor_x = belt_w - 0.25;
    global.freeze = 0;
    steps(1);
    EXPECT_NEAR(f.conveyor_x, 0.25, 1e-9) << "the tread wraps by its width";
  }
}

TEST_F(Worlds, OutskirtsCloudsDriftAtThreeSpeedsCarryTheirFractionAndStandWhenFrozen) {
  enter("rm_bg_outskirts");
  bg_outskirts& o = *eng::rt().first<bg_outskirts>();
  EXPECT_TRUE(eng::rt().first<fog>()) << "the outskirts have the city's fog";
  steps(10);
  EXPECT_NEAR(o.clouds_x[0], -1.8, 1e-9);
  EXPECT_NEAR(o.clouds_x[1], -3.6, 1e-9);
  EXPECT_NEAR(o.clouds_x[2], -5.76, 1e-9);
  global.freeze = 50;
  steps(10);
  EXPECT_NEAR(o.clouds_x[0], -1.8, 1e-9);
  global.freeze = 0;
  // -1279.9 - 0.576 = -1280.476, and adding the width back gives -0.476. A reset to 0 would drop
  // that fraction and make the drift jump.
  o.clouds_x[2] = -top_clouds_w + 0.1;
  steps(1);
  EXPECT_NEAR(o.clouds_x[2], 0.1 - 0.576, 1e-9);
}

TEST_F(Worlds, TheShaftPassesAtHalfTheCameraClimbAndWrapsByTwoTiles) {
  enter("rm_bg_shaft");
  bg_tower& t = *eng::rt().first<bg_tower>();
  steps(2);
  EXPECT_TRUE(t.ready);
  const int cam = eng::view_camera(0);
  double camy = 600;
  eng::camera_set_view_pos(cam, 0, camy);
  // The step notes the camera at 600 before the draw compares against it, so the jump to 600 does
  // not count as a climb.
  steps(1);
  t.on_draw();
  const double start = t.ymove;
  for (int i = 0; i < 10; ++i) {
    steps(1);  // the begin step notes the camera
    camy -= 30;
    eng::camera_set_view_pos(cam, 0, camy);
    t.on_draw();
  }
  // ymove takes the full climb, ten moves of 30 px, and is not halved itself. The difference is
  // exact only while start + 300 stays below the wrap at 512.
  EXPECT_NEAR(t.ymove - start, 300, 1e-9) << "the camera rose 300 px";
  // These moves add 600 px, more than the 512 px limit, so at least one wrap has to happen.
  for (int i = 0; i < 10; ++i) {
    steps(1);
    camy -= 60;
    eng::camera_set_view_pos(cam, 0, camy);
    t.on_draw();
    EXPECT_LE(t.ymove, 2 * shaft_h);
  }
}

nlohmann::json read_json(const std::string& path) {
  std::ifstream in(path);
  // Exceptions are turned off in the parser, so a missing or malformed file shows up as a
  // discarded value and is reported with its path.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << path;
  return j;
}

// Every sprite these backdrops draw is built, with every frame they ask of it.
TEST(WorldArt, EverySpriteTheWorldsDrawHasTheFramesTheyDraw) {
  const char* d = std::getenv("GAME_DATA_DIR");
  const nlohmann::json all = read_json(std::string(d ? d : GAME_TEST_DATA_DIR) + "/sprites.json");
  std::map<std::string, size_t> frames;
  for (const auto& s : all["sprites"]) frames[s["name"].get<std::string>()] = s["frames"].size();
  const std::pair<const char*, size_t> needs[] = {
      {"spr_bg_mall_sky", 2}, {"spr_bg_mall", 2}, {"spr_bg_mall_bars", 2}, {"spr_bg_mall_guy", 4},
      {"spr_bg_mall_guy_overlay", 4}, {"spr_bg_xmas_1", 2}, {"spr_bg_xmas", 2},
      {"spr_bg_factory_farback", 2}, {"spr_bg_factory_gear", 3}, {"spr_bg_factory_belt_0", 1},
      {"spr_bg_factory_belt_0_overlay", 1}, {"spr_bg_factory_belt_1", 1}, {"spr_bg_factory_belt_1_overlay", 1},
      {"spr_bg_factory_belt_2", 1}, {"spr_bg_factory_belt_2_overlay", 1}, {"spr_bg_factory_pipes", 3},
      {"spr_bg_factory_front_left", 3}, {"spr_bg_factory_front_right", 3}, {"spr_bg_factory_b_sky", 1},
      {"spr_bg_kraxtown_farback_b", 2}, {"spr_bg_factory_glass", 2},
      {"spr_bg_outskirts_sky", 2}, {"spr_bg_outskirts_mountains", 3}, {"spr_bg_outskirts_mountains_closer", 3},
      {"spr_bg_outskirts_clouds_top0", 2}, {"spr_bg_outskirts_clouds_top1", 2}, {"spr_bg_outskirts_clouds_top2", 2},
      {"spr_bg_outskirts_clouds_bottom0", 2}, {"spr_bg_outskirts_clouds_bottom1", 2},
      {"spr_bg_outskirts_clouds_bottom2", 2}, {"spr_bg_outskirts_tower0", 3}, {"spr_bg_outskirts_tower1", 3},
      {"spr_bg_outskirts_rock0", 3}, {"spr_bg_outskirts_rock1", 3},
      {"spr_bg_bonus", 2}, {"spr_bg_bonus_stars", 1}, {"spr_bg_bonus_clouds_0", 1}, {"spr_bg_bonus_clouds_1", 1},
      {"spr_bg_tower_shaft", 1}, {"spr_tower", 3}};
  for (const auto& [name, want] : needs) {
    // The lookup must come first: frames[name] on a missing name would insert it with a count of
    // 0.
    ASSERT_TRUE(frames.count(name)) << name << " is not built";
    EXPECT_GE(frames[name], want) << name;
  }
  // Belt housing, rollers and their overlays animate together, frame for frame.
  EXPECT_EQ(frames["spr_bg_factory_belt_1"], frames["spr_bg_factory_belt_1_overlay"]);
  EXPECT_EQ(frames["spr_bg_factory_belt_2"], frames["spr_bg_factory_belt_2_overlay"]);
}

}  // namespace
