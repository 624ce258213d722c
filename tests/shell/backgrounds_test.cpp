// The city backdrop's counters, its side-B sunset and the dome's rhythm across rooms, stepped
// headless through the real frame.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/bg_city.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

// The asset database outlives a single test, so a name already registered is left alone and its
// first width and frame count stand. The frames are blank; the tests need their number, not their
// pixels.
void add_sprite(const char* name, int w, int frames) {
  if (eng::AssetDB::get().sprite_find(name) != eng::kNone) return;
  eng::SpriteInfo s;
  s.name = name;
  s.w = w;
  s.h = 16;
  s.frames.resize(static_cast<size_t>(frames));
  eng::AssetDB::get().add_sprite(s);
}

// These widths set the wrap points used below: the clouds wrap at -100, the mist at four widths
// (-800) and the fog rows at two (-60). The mist strip has to stay wider than 180, because its
// near layer starts at -720.
constexpr int clouds_w = 100, fog_single_w = 200, fog_w = 30;
// The counts differ so that a shuffled order tells which sheet it was made for: 0 to 3 for the
// plain dome, 0 to 2 for the Wizard's.
constexpr int plain_domes = 4, wizard_domes = 3;

// Each room places one bg_city and nothing else, so a fog, sunset or tint that a test finds was
// brought in by entering the room.
class CityBackdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    add_sprite("spr_bg_kraxtown_clouds", clouds_w, 1);
    add_sprite("spr_fog_single", fog_single_w, 1);
    add_sprite("spr_fog", fog_w, 1);
    add_sprite("bgr_city_sunset_dome", 64, plain_domes);
    add_sprite("bgr_city_sunset_dome_wizard", 64, wizard_domes);
    // Rooms stay in the table between tests, hence the skip. Two Wizard rooms are needed to walk
    // from one to the other inside the same event.
    for (const char* name : {"rm_bg_street", "rm_bg_wizard_1", "rm_bg_wizard_2", "rm_mall_extra1"}) {
      if (eng::RoomTable::get().find(name) != eng::kNone) continue;
      eng::RoomDef def;
      def.name = name;
      def.width = 2560;
      def.height = 1280;
      // The GUI depth of -100 is the base of the depths checked later: fog at -80 and tint at -90,
      // both behind the GUI and in front of the instances at 0.
      def.layers = {eng::LayerDef{"BG", 400}, eng::LayerDef{"Instances", 0}, eng::LayerDef{"GUI", -100}};
      eng::PlacedInstance city;
      city.kind = "bg_city";
      city.layer = "BG";
      def.instances.push_back(city);
      eng::RoomTable::get().add(def);
    }
    // The fresh globals come first, since they would wipe the Wizard room list set on the next
    // line. The fixed seed makes the dome shuffles repeat from run to run.
    global = game_globals{};
    global.wizard_events_total = {"rm_bg_wizard_1", "rm_bg_wizard_2"};
    eng::rng().set_seed(11);
    eng::rt().reset();
  }
  void TearDown() override { eng::rt().reset(); }

  void enter(const char* room) {
    // Taken before the room changes, because afterwards room() would name the new one. The dome's
    // reset or carry-over across rooms is tested through this value.
    global.last_room = eng::rt().room();
    eng::rt().enter_room_now(eng::RoomTable::get().require(room));
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // Looks the sunset up at each call, so a test that changes rooms reads the current one and holds
  // no reference from the room it left.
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
  // Set before the room is entered: no frame is stepped in this test, so the choice of side must
  // already be made when the room's instances are created.
  global.bside = true;
  enter("rm_bg_street");
  const bg_city* c = eng::rt().first<bg_city>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->bg_script) << "the city draws nothing on side B";
  EXPECT_FALSE(eng::rt().exists<fog>());
  const bg_sunset& s = sunset();
  EXPECT_TRUE(s.bg_script);
  // The sunset takes over the city's own layer, while the tint gets a layer that does not exist on
  // side A.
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
  // Far more than the steps below, so the freeze cannot run out halfway through the test.
  global.freeze = 100000;
  bg_city& c = *eng::rt().first<bg_city>();
  fog& f = *eng::rt().first<fog>();
  // Ten steps give each rate: 0.12 a step for the clouds and far mist, 0.24 for the near mist,
  // 0.35 and 1 for the two fog rows.
  steps(10);
  EXPECT_NEAR(c.clouds_x, -1.2, 1e-9) << "frozen, the clouds still move";
  EXPECT_NEAR(c.fog_x[0], -1.2, 1e-9);
  EXPECT_NEAR(c.fog_x[1], -720 - 2.4, 1e-9) << "the near mist starts 720 px along";
  EXPECT_NEAR(f.xmove[0], -3.5, 1e-9);
  EXPECT_NEAR(f.xmove[1], -10, 1e-9);

  // The clouds drop back to 0 once a whole sprite width has passed (clouds_w / 0.12 steps).
  c.clouds_x = -clouds_w + 0.05;
  // Each counter is put less than one step short of its wrap. The far mist goes from -799.9 to
  // -800.02 and the near one to -800.14, and both restart at exactly 0. The first fog row goes
  // from -59.8 to -60.15 and gets 60 added, which leaves -0.15; the second goes from -59.5 to
  // -60.5 and keeps -0.5.
  c.fog_x = {-4 * fog_single_w + 0.1, -4 * fog_single_w + 0.1};
  f.xmove = {-2 * fog_w + 0.2, -2 * fog_w + 0.5};
  steps(1);
  EXPECT_EQ(c.clouds_x, 0);
  EXPECT_EQ(c.fog_x[0], 0);
  EXPECT_EQ(c.fog_x[1], 0);
  EXPECT_NEAR(f.xmove[0], -0.15, 1e-9) << "the fog rows carry the fraction over";
  EXPECT_NEAR(f.xmove[1], -0.5, 1e-9);
  // The rows lie 64 px apart, at 1248 and 1312, so the second starts below the room's bottom edge
  // at 1280.
  EXPECT_EQ(f.ypos[0], 1280 - 32);
  EXPECT_EQ(f.ypos[1], 1280 + 32);
}

TEST_F(CityBackdrop, FromTheMallRoofTheFogIsAThickBank) {
  // The street comes first and nothing is reset in between, so the roof's look has to be set by
  // its own room and not by whichever came before.
  for (const char* room : {"rm_bg_street", "rm_mall_extra1"}) {
    SCOPED_TRACE(room);
    enter(room);
    steps(1);
    const fog* f = eng::rt().first<fog>();
    ASSERT_NE(f, nullptr);
    const bool roof = std::string(room) == "rm_mall_extra1";
    EXPECT_EQ(f->image_yscale, roof ? 3 : 1.25);
    EXPECT_EQ(f->image_alpha, roof ? 0.75 : 1);
  }
}

TEST_F(CityBackdrop, SunsetCloudsAndDomeStandWhilePlayIsFrozen) {
  global.bside = true;
  enter("rm_bg_street");
  bg_sunset& s = sunset();
  // The clouds first move off 0, so that a freeze which reset them would show up as clearly as one
  // which failed to hold them.
  steps(10);
  EXPECT_NEAR(s.clouds_x, -1.2, 1e-9);
  const double timer = s.timer[static_cast<size_t>(s.timer_dome)];
  global.freeze = 100000;
  // Side B differs from the city here: its clouds drift at the same 0.12 a step but stop with
  // play, and the dome timer keeps its exact value.
  steps(10);
  EXPECT_NEAR(s.clouds_x, -1.2, 1e-9);
  EXPECT_EQ(s.timer[static_cast<size_t>(s.timer_dome)], timer);
}

TEST_F(CityBackdrop, DomeHides300ShowsFor1200AndFadesByAHundredthAFrame) {
  global.bside = true;
  enter("rm_bg_street");
  // dome_ind is a place in this order, not a picture number: index 0 shows picture 2. Two showings
  // use two of the four places, so no reshuffle happens during the test.
  global.dome_order = {2, 0, 3, 1};
  // Starts the hidden phase at its full length, whatever the timer held after the room was
  // entered.
  sunset().timer[static_cast<size_t>(sunset().timer_dome)] = 300;
  steps(299);
  EXPECT_FALSE(global.dome);
  EXPECT_EQ(global.dome_ind, -1);
  // The 300th step flips the dome and already adds the first hundredth of alpha, so 49 more steps
  // make 50 and an alpha of 0.5.
  steps(1);
  EXPECT_TRUE(global.dome);
  EXPECT_EQ(global.dome_ind, 0);
  steps(49);
  EXPECT_NEAR(global.dome_alpha, 0.5, 1e-9);
  // Counted from the flip: 49 steps have run, and these 1150 bring it to 1199, the last one shown.
  // Alpha reached 1 after 100 steps and is held there.
  steps(1199 - 49);
  EXPECT_TRUE(global.dome);
  EXPECT_NEAR(global.dome_alpha, 1, 1e-9);
  // Step 1200 hides the dome and takes off the first hundredth at once, hence 0.99. The next
  // hidden phase is again 299 steps and then a flip, which moves on to index 1.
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
  // Calls the flip directly instead of stepping 1500 frames per picture. With four pictures to an
  // order, 400 showings cross many seams between one order and the next, the place where a repeat
  // could occur.
  for (int i = 0; i < 400; ++i) {
    global.dome = false;  // every flip now shows the next picture
    s.dome_flip();
    // These stop the test before a bad index reaches dome_order two lines down.
    ASSERT_GE(global.dome_ind, 0);
    ASSERT_LT(global.dome_ind, static_cast<int>(global.dome_order.size()));
    shown.push_back(global.dome_order[static_cast<size_t>(global.dome_ind)]);
  }
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_NE(shown[i], shown[i - 1]) << "picture " << i;
  // Two pictures taking turns would pass the check above, so each of the four must also turn up.
  for (int p = 0; p < plain_domes; ++p) EXPECT_NE(std::count(shown.begin(), shown.end(), p), 0) << p;
}

TEST_F(CityBackdrop, EnteringAWizardEventResetsTheDomeAndItsRoomsKeepThePhase) {
  global.bside = true;
  enter("rm_bg_street");
  // Puts the dome in the middle of a showing, with values that all differ from the reset ones, so
  // that each field is seen to change.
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
  // The shuffled order is unknown, so a sorted copy is compared: it proves each picture is listed
  // once.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "the Wizard's own pictures";

  // Fewer than the 300 hidden steps, so no flip disturbs the order and the timer should stand at
  // 180.
  steps(120);
  const std::vector<int> kept = global.dome_order;
  // This time the room just left belongs to the event too, so nothing is reset.
  enter("rm_bg_wizard_2");
  EXPECT_EQ(global.dome_order, kept);
  EXPECT_EQ(sunset().timer[static_cast<size_t>(sunset().timer_dome)], 300 - 120)
      << "the phase runs on from where the last room left it";
}

// ---- the built art against what the backdrop draws

nlohmann::json read_json(const std::string& path) {
  // Parsing without exceptions turns a missing or malformed file into a discarded value. That is
  // recorded as a failure and still returned, so callers have to cope with it.
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << path;
  return j;
}

// Indexes the built sprite list by name. The environment variable, when set, takes precedence over
// the data directory compiled in.
class CityArt : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("GAME_DATA_DIR");
    const nlohmann::json all = read_json(std::string(d ? d : GAME_TEST_DATA_DIR) + "/sprites.json");
    // False for a discarded value as well, so an unreadable file leaves the map empty and every
    // lookup gives null.
    if (all.contains("sprites"))
      for (const auto& s : all["sprites"]) sprites[s["name"].get<std::string>()] = s;
  }
  const nlohmann::json* find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
  }
  std::map<std::string, nlohmann::json> sprites;
};

TEST_F(CityArt, EverySpriteTheBackdropDrawsHasTheFramesItDraws) {
  const std::pair<const char*, size_t> needs[] = {
      {"spr_bg_kraxtown_sky", 3}, {"spr_bg_kraxtown_clouds", 1}, {"spr_bg_kraxtown_farback", 2},
      {"spr_bg_kraxtown_back", 2}, {"spr_bg_kraxtown_mid", 2}, {"spr_bg_kraxtown_billboard", 1},
      {"spr_bg_kraxtown_billboard_wiz", 1}, {"spr_bg_kraxtown_farback_sunset", 2}, {"bgr_city_sunset_sky", 1},
      {"bgr_city_sunset", 4}, {"bgr_city_sunset_overlays", 4}, {"bgr_city_sunset_dome_empty", 1},
      // No picture twice in a row needs at least two of them.
      {"bgr_city_sunset_dome", 2}, {"bgr_city_sunset_dome_wizard", 2},
      {"spr_fog_single", 1}, {"spr_fog", 1}, {"spr_fog_1", 1}};
  // The counts are minimums. A missing sprite ends the test here, which the unchecked lookups
  // below rely on: a sprite used there has to be listed in the table.
  for (const auto& [name, frames] : needs) {
    const nlohmann::json* s = find(name);
    ASSERT_NE(s, nullptr) << name << " is not built";
    EXPECT_GE((*s)["frames"].size(), frames) << name;
  }
  // A haze frame lies over its picture pixel for pixel.
  EXPECT_EQ((*find("bgr_city_sunset"))["w"], (*find("bgr_city_sunset_overlays"))["w"]);
  EXPECT_EQ((*find("bgr_city_sunset"))["h"], (*find("bgr_city_sunset_overlays"))["h"]);
  // The pieces of the bottom fog abut: each picture is as wide as the step between them.
  EXPECT_EQ((*find("spr_fog"))["w"], (*find("spr_fog_1"))["w"]);
  // The near mist starts 720 px along; a narrower strip would snap it back at once.
  EXPECT_GT(4 * (*find("spr_fog_single"))["w"].get<int>(), 720);
}

// Every skyline reaches the right edge of the view at the far end of every city room.
TEST_F(CityArt, SkylinesCoverTheViewAcrossTheWidestCityRoom) {
  // A factor is the share of the camera's movement a picture follows: at 1 it stays fixed in the
  // view, and below that it slips left as the camera goes right.
  struct Layer {
    const char* sprite;
    double factor, offset;
  };
  const Layer layers[] = {
      {"spr_bg_kraxtown_sky", 1, 0},       {"spr_bg_kraxtown_farback", 1, 0}, {"spr_bg_kraxtown_back", 0.9, 0},
      {"spr_bg_kraxtown_mid", 0.75, 0},    {"bgr_city_sunset_sky", 1, 0},     {"spr_bg_kraxtown_farback_sunset", 1, 0},
      {"spr_bg_kraxtown_back", 0.94, 0},   {"bgr_city_sunset", 0.89, -64},    {"bgr_city_sunset", 0.72, -55},
      {"bgr_city_sunset", 0.64, -32}};
  int widest = 0;
  std::string widest_room;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GAME_TEST_SOURCE_DIR) + "/rooms")) {
    const nlohmann::json room = read_json(e.path().string());
    // The search includes the quotes, so a longer name that merely starts with bg_city does not
    // match.
    if (room.is_discarded() || room.dump().find("\"bg_city\"") == std::string::npos) continue;
    const int w = room.value("width", 0) * room.value("tilewidth", 64);
    if (w > widest) widest = w, widest_room = e.path().filename().string();
  }
  // Without a room to measure, the loop below would pass while proving nothing.
  if (widest == 0) GTEST_SKIP() << "no room places the city backdrop yet";
  // Both views are tried because they pull in opposite directions: a wider one needs more picture
  // but leaves the camera less room to travel.
  for (const double view : {1408.0, 1920.0}) {
    const double camx = std::max(0.0, widest - view);
    for (const Layer& l : layers) {
      const nlohmann::json* s = find(l.sprite);
      ASSERT_NE(s, nullptr) << l.sprite;
      // For a 5000 px room and a 1408 px view the camera ends at 3592. At factor 0.9 the picture
      // has slipped 359.2 px left, so it must be at least 1767.2 px wide.
      const double right = l.offset + (*s)["w"].get<double>() - (1 - l.factor) * camx;
      EXPECT_GE(right, view) << l.sprite << " at factor " << l.factor << " runs out in " << widest_room << " ("
                             << widest << " px) with a " << view << " px view";
    }
  }
}

}  // namespace
