// The city backdrop's counters, its side-B sunset and the dome's rhythm across rooms, stepped
// headless through the real frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/bg_city.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

void add_sprite(const char* name, int w, int frames) {
  if (eng::AssetDB::get().sprite_find(name) != eng::kNone) return;
  eng::SpriteInfo s;
  s.name = name;
  s.w = w;
  s.h = 16;
  s.frames.resize(static_cast<size_t>(frames));
  eng::AssetDB::get().add_sprite(s);
}

constexpr int clouds_w = 100, fog_single_w = 200, fog_w = 30;
constexpr int plain_domes = 4, wizard_domes = 3;

class CityBackdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    add_sprite("spr_bg_kraxtown_clouds", clouds_w, 1);
    add_sprite("spr_fog_single", fog_single_w, 1);
    add_sprite("spr_fog", fog_w, 1);
    add_sprite("bgr_city_sunset_dome", 64, plain_domes);
    add_sprite("bgr_city_sunset_dome_wizard", 64, wizard_domes);
    for (const char* name : {"rm_bg_street", "rm_bg_wizard_1", "rm_bg_wizard_2"}) {
      if (eng::RoomTable::get().find(name) != eng::kNone) continue;
      eng::RoomDef def;
      def.name = name;
      def.width = 2560;
      def.height = 1280;
      def.layers = {eng::LayerDef{"BG", 400}, eng::LayerDef{"Instances", 0}, eng::LayerDef{"GUI", -100}};
      eng::PlacedInstance city;
      city.kind = "bg_city";
      city.layer = "BG";
      def.instances.push_back(city);
      eng::RoomTable::get().add(def);
    }
    global = game_globals{};
    global.wizard_events_total = {"rm_bg_wizard_1", "rm_bg_wizard_2"};
    eng::rng().set_seed(11);
    eng::rt().reset();
  }
  void TearDown() override { eng::rt().reset(); }

  void enter(const char* room) {
    global.last_room = eng::rt().room();
    eng::rt().enter_room_now(eng::RoomTable::get().require(room));
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  static bg_sunset& sunset() {
    bg_sunset* s = eng::rt().first<bg_sunset>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
};

TEST_F(CityBackdrop, SideAHasTheCityWithItsFogInFrontOfThePlayField) {
  enter("rm_bg_street");
  const bg_city* c = eng::rt().first<bg_city>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bg_script);
  EXPECT_FALSE(eng::rt().exists<bg_sunset>());
  EXPECT_FALSE(eng::rt().layer_exists("Tint"));
  const fog* f = eng::rt().first<fog>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->y, 1280 - 32);
  EXPECT_EQ(f->depth, -100 + 20) << "the fog sits just behind the GUI layer";
  EXPECT_EQ(f->image_yscale, 1.25);
}

TEST_F(CityBackdrop, SideBShowsTheSunsetWithItsTintAndNoFog) {
  global.bside = true;
  enter("rm_bg_street");
  const bg_city* c = eng::rt().first<bg_city>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->bg_script) << "the city draws nothing on side B";
  EXPECT_FALSE(eng::rt().exists<fog>());
  const bg_sunset& s = sunset();
  EXPECT_TRUE(s.bg_script);
  EXPECT_EQ(s.layer, c->layer);
  const eng::Layer* tint = eng::rt().layer("Tint");
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->depth, -100 + 10);
  const bg_sunset_tint* t = eng::rt().first<bg_sunset_tint>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->layer, tint->id);
  EXPECT_EQ(t->colour, eng::make_colour_rgb(239, 204, 227));
}

// Each counter: its step, where it wraps and whether a freeze holds it.
TEST_F(CityBackdrop, CountersDriftAndWrapAndTheCityIgnoresFreezes) {
  enter("rm_bg_street");
  global.freeze = 100000;
  bg_city& c = *eng::rt().first<bg_city>();
  fog& f = *eng::rt().first<fog>();
  steps(10);
  EXPECT_NEAR(c.clouds_x, -1.2, 1e-9) << "frozen, the clouds still move";
  EXPECT_NEAR(c.fog_x[0], -1.2, 1e-9);
  EXPECT_NEAR(c.fog_x[1], -720 - 2.4, 1e-9) << "the near mist starts 720 px along";
  EXPECT_NEAR(f.xmove[0], -3.5, 1e-9);
  EXPECT_NEAR(f.xmove[1], -10, 1e-9);

  // The clouds drop back to 0 once a whole sprite width has passed (clouds_w / 0.12 steps).
  c.clouds_x = -clouds_w + 0.05;
  c.fog_x = {-4 * fog_single_w + 0.1, -4 * fog_single_w + 0.1};
  f.xmove = {-2 * fog_w + 0.2, -2 * fog_w + 0.5};
  steps(1);
  EXPECT_EQ(c.clouds_x, 0);
  EXPECT_EQ(c.fog_x[0], 0);
  EXPECT_EQ(c.fog_x[1], 0);
  EXPECT_NEAR(f.xmove[0], -0.15, 1e-9) << "the fog rows carry the fraction over";
  EXPECT_NEAR(f.xmove[1], -0.5, 1e-9);
  EXPECT_EQ(f.ypos[0], 1280 - 32);
  EXPECT_EQ(f.ypos[1], 1280 + 32);
}

TEST_F(CityBackdrop, SunsetCloudsAndDomeStandWhilePlayIsFrozen) {
  global.bside = true;
  enter("rm_bg_street");
  bg_sunset& s = sunset();
  steps(10);
  EXPECT_NEAR(s.clouds_x, -1.2, 1e-9);
  const double timer = s.timer[static_cast<size_t>(s.timer_dome)];
  global.freeze = 100000;
  steps(10);
  EXPECT_NEAR(s.clouds_x, -1.2, 1e-9);
  EXPECT_EQ(s.timer[static_cast<size_t>(s.timer_dome)], timer);
}

TEST_F(CityBackdrop, DomeHides300ShowsFor1200AndFadesByAHundredthAFrame) {
  global.bside = true;
  enter("rm_bg_street");
  global.dome_order = {2, 0, 3, 1};
  sunset().timer[static_cast<size_t>(sunset().timer_dome)] = 300;
  steps(299);
  EXPECT_FALSE(global.dome);
  EXPECT_EQ(global.dome_ind, -1);
  steps(1);
  EXPECT_TRUE(global.dome);
  EXPECT_EQ(global.dome_ind, 0);
  steps(49);
  EXPECT_NEAR(global.dome_alpha, 0.5, 1e-9);
  steps(1199 - 49);
  EXPECT_TRUE(global.dome);
  EXPECT_NEAR(global.dome_alpha, 1, 1e-9);
  steps(1);
  EXPECT_FALSE(global.dome);
  EXPECT_NEAR(global.dome_alpha, 0.99, 1e-9);
  steps(299);
  EXPECT_FALSE(global.dome);
  steps(1);
  EXPECT_TRUE(global.dome);
  EXPECT_EQ(global.dome_ind, 1);
}

TEST_F(CityBackdrop, DomeNeverShowsOnePictureTwiceInARowAcrossReshuffles) {
  global.bside = true;
  enter("rm_bg_street");
  bg_sunset& s = sunset();
  std::vector<int> shown;
  for (int i = 0; i < 400; ++i) {
    global.dome = false;  // every flip now shows the next picture
    s.dome_flip();
    ASSERT_GE(global.dome_ind, 0);
    ASSERT_LT(global.dome_ind, static_cast<int>(global.dome_order.size()));
    shown.push_back(global.dome_order[static_cast<size_t>(global.dome_ind)]);
  }
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_NE(shown[i], shown[i - 1]) << "picture " << i;
  for (int p = 0; p < plain_domes; ++p) EXPECT_NE(std::count(shown.begin(), shown.end(), p), 0) << p;
}

TEST_F(CityBackdrop, EnteringAWizardEventResetsTheDomeAndItsRoomsKeepThePhase) {
  global.bside = true;
  enter("rm_bg_street");
  global.dome = true;
  global.dome_ind = 2;
  global.dome_alpha = 1;
  sunset().timer[static_cast<size_t>(sunset().timer_dome)] = 777;

  enter("rm_bg_wizard_1");
  EXPECT_FALSE(global.dome);
  EXPECT_EQ(global.dome_alpha, 0);
  EXPECT_EQ(global.dome_ind, -1);
  EXPECT_EQ(sunset().timer[static_cast<size_t>(sunset().timer_dome)], 300);
  std::vector<int> order = global.dome_order;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "the Wizard's own pictures";

  steps(120);
  const std::vector<int> kept = global.dome_order;
  enter("rm_bg_wizard_2");
  EXPECT_EQ(global.dome_order, kept);
  EXPECT_EQ(sunset().timer[static_cast<size_t>(sunset().timer_dome)], 300 - 120)
      << "the phase runs on from where the last room left it";
}

}  // namespace
