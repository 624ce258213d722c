/*
 * Steps the screen shake by hand and checks the run reset, the footstep tile scan, the stick dead
 * zones and the detected resolution. Most results are read back from the shared globals, which are
 * not reset between the tests, so each test sets the values it depends on. The tile scan alone
 * needs a running room; the persistent object is used without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/persistent.h"
#include "round/round_objects.h"
#include "shell/tileset_scan.h"

namespace {

// Steps a shake lasts, checking every offset against the amplitude it was drawn from.
int shake_steps(persistent& p, int axis) {
  int steps = 0;
  // The limit of 1000 steps keeps a shake that fails to decay from hanging the test.
  while (p.shake_strength[static_cast<size_t>(axis)] != 0 && steps < 1000) {
    // Read before the step, because the step lowers the strength after which the offset could no
    // longer be judged.
    const double amp = p.shake_strength[static_cast<size_t>(axis)];
    p.shake_step();
    ++steps;
    // The step that ends the shake is left out here; the callers check that its offset is exactly
    // 0.
    if (p.shake_strength[static_cast<size_t>(axis)] != 0) {
      EXPECT_LE(std::abs(global.screenshake[static_cast<size_t>(axis)]), amp) << "step " << steps;
    }
  }
  return steps;
}

TEST(ScreenShake, DecaysAtItsSpeedAndSettlesAtZero) {
  persistent p;
  p.shake_strength = {10, 0};
  // 10 / 0.32 is 31.25, so 31 steps leave a little strength and the 32nd takes it to 0.
  EXPECT_EQ(shake_steps(p, 0), 32);  // 10 / 0.32, rounded up
  EXPECT_EQ(global.screenshake[0], 0);
  EXPECT_EQ(p.shake_speed[0], 0.32);

  p.shake_strength = {0, 3};
  // A speed of 1 ends a strength of 3 in three steps. It holds for this one shake and then returns
  // to 0.32.
  p.shake_speed = {0.32, 1};
  EXPECT_EQ(shake_steps(p, 1), 3);
  EXPECT_EQ(global.screenshake[1], 0);
  EXPECT_EQ(p.shake_speed[1], 0.32);  // the next shake decays at the default again
}

TEST(ScreenShake, StoppedFromOutsideItSettlesToo) {
  persistent p;
  p.shake_strength = {20, 20};
  p.shake_step();
  // Clearing the strength leaves the last offset in place, so one more step is needed to bring the
  // screen back to rest.
  p.shake_strength = {0, 0};
  p.shake_step();
  EXPECT_EQ(global.screenshake, (std::array<int, 2>{0, 0}));
}

TEST(GameGlobals, RunResetClearsTheRunAndKeepsSideAndPalettes) {
  eng::SpriteInfo dome;
  dome.name = "bgr_city_sunset_dome";
  // The dome order is built from this sprite's frame count, so six frames should give the pictures
  // 0 to 5.
  dome.frames.resize(6);
  if (eng::AssetDB::get().sprite_find(dome.name) == eng::kNone) eng::AssetDB::get().add_sprite(dome);

  // Everything set from here on differs from its starting value, so both what is cleared and what
  // is kept can be told apart.
  global.bside = true;
  global.palette = {2, 3};
  global.master_vol = 0.3;
  global.dollars = 1234.5;
  global.combo_meter = 80;
  global.deaths = 4;
  global.bubble = true;
  global.freeze = 12;
  global.blood.push_back({});
  init_game_globals();
  EXPECT_TRUE(global.bside);
  EXPECT_EQ(global.palette, (std::array<int, 2>{2, 3}));
  EXPECT_EQ(global.master_vol, 0.3);
  EXPECT_EQ(global.dollars, 0);
  EXPECT_EQ(global.dollars_start, global.dollars);
  EXPECT_EQ(global.combo_meter, 0);
  EXPECT_EQ(global.deaths, 0);
  EXPECT_FALSE(global.bubble);
  EXPECT_EQ(global.freeze, 0);
  EXPECT_TRUE(global.blood.empty());
  EXPECT_EQ(global.next_room, "rm_title");
  std::vector<int> order = global.dome_order;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TilesetScan, MarkersNameTheirCellsAndMetalWinsASharedOne) {
  register_game_kinds();
  eng::RoomDef def;
  def.name = "rm_scan_test";
  def.width = 192;
  def.height = 128;
  def.layers = {eng::LayerDef{"Instances", 0}};
  if (eng::RoomTable::get().find(def.name) == eng::kNone) eng::RoomTable::get().add(def);
  eng::rt().reset();
  eng::rt().enter_room_now(eng::RoomTable::get().require("rm_scan_test"));
  // The pointer argument is null and carries just the type to create. The marker sits 16 px inside
  // its 64 px cell at half scale, so cell (1, 0) puts it at (80, 16).
  auto marker = [](auto* kind_tag, int cell_x, int cell_y) {
    using kind = std::remove_pointer_t<decltype(kind_tag)>;
    auto* m = eng::rt().create_depth<kind>(64 * cell_x + 16, 64 * cell_y + 16, 0);
    m->image_xscale = 0.5;
    m->image_yscale = 0.5;
  };
  marker(static_cast<footstep_grass*>(nullptr), 0, 0);
  marker(static_cast<footstep_grass*>(nullptr), 2, 1);
  marker(static_cast<footstep_metal*>(nullptr), 1, 0);
  // Grass is placed first and metal second in the same cell, number 1 + 3 x 1 = 4, which must come
  // out as 1, the value for metal.
  marker(static_cast<footstep_grass*>(nullptr), 1, 1);
  marker(static_cast<footstep_metal*>(nullptr), 1, 1);
  auto* scanner = eng::rt().create_depth<tileset_setup_city>(0, 0, 0);
  scanner->scan();
  // Cell number = column + 3 x row; cells without markers sound like concrete (no entry).
  EXPECT_EQ(global.tile_data["tst_city"], (std::map<int, int>{{0, 0}, {1, 1}, {4, 1}, {5, 0}}));
  eng::rt().reset();
}

TEST(Persistent, DeadzoneTable) {
  // Options outside 0 to 2 fall back to the middle zone, 0.6.
  for (auto [option, zone] : {std::pair{0, 0.4f}, {1, 0.6f}, {2, 0.85f}, {7, 0.6f}, {-1, 0.6f}})
    EXPECT_EQ(deadzone_for(option), zone) << option;
}

TEST(Persistent, DetectionSetsTheResolutionTheOptionsScreenShows) {
  persistent p;
  // Starts from another index, so the detection is seen to replace it. For a width of 1920 it
  // picks index 1, a window three quarters that wide.
  global.resolution = 4;
  p.detect_resolution();  // no window here: the display counts as 1920 wide
  EXPECT_EQ(global.resolution, 1);
  EXPECT_EQ(p.resW[static_cast<size_t>(global.resolution)], 1440);
  EXPECT_EQ(p.resH[static_cast<size_t>(global.resolution)], 810);
}

}  // namespace
