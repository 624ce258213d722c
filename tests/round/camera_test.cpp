// The round camera: the placement rules on their own, then the controller placing view 0 in a
// 4096 x 2048 room with barriers at x 512 and 3584, y 256 and 1792.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/io/file_area.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/camera_markers.h"
#include "round/round_objects.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/persistent.h"

namespace {

constexpr double room_w = 4096, room_h = 2048;

cam_room wide_room(double zoom = 1) {
  cam_room r;
  r.width = room_w, r.height = room_h, r.zoom = zoom;
  return r;
}

// Where the fixture room's camera settles for a player's x.
double settled_x(double mean_x) {
  double rel = -4, ease = 1;
  return cam_follow_x(wide_room(), mean_x, 512, 3584, rel, ease);
}

TEST(CameraFollow, HorizontalPlaceBetweenTheBarriers) {
  struct row {
    double mean_x, zoom, want;
  };
  const row rows[] = {
      {512, 1, 64},                                      // at the left barrier: the room's left edge
      {100, 1, 64},                                      // beyond it: held there
      {3584, 1, room_w - 1472},                          // at the right barrier: the right edge
      {5000, 1, room_w - 1472},
      {2048, 1, 64 + (room_w - 1536) / 2},               // half way
      {3584, 1.1, 64 + room_w - 64 * 1.1 - 1408 * 1.1 - 64},  // zoomed: the wider view stops earlier
  };
  for (const row& c : rows) {
    SCOPED_TRACE(testing::Message() << "mean x " << c.mean_x << " zoom " << c.zoom);
    double rel = -4, ease = 1;
    EXPECT_DOUBLE_EQ(cam_follow_x(wide_room(c.zoom), c.mean_x, 512, 3584, rel, ease), c.want);
  }
}

TEST(CameraFollow, AfterAPitRespawnTheCameraHoldsThenCatchesUpOverFortySteps) {
  const cam_room r = wide_room();
  double rel = 0, ease = 0;  // the player reset the ease; the camera stood at the left
  EXPECT_DOUBLE_EQ(cam_follow_x(r, 3584, 512, 3584, rel, ease), 64);  // no move on that step
  const double range = room_w - 1536;
  EXPECT_DOUBLE_EQ(cam_follow_x(r, 3584, 512, 3584, rel, ease), 64 + 0.025 * range);  // then slowly
  double x = 64;
  for (int step = 3; step <= 40; ++step) x = cam_follow_x(r, 3584, 512, 3584, rel, ease);
  x = cam_follow_x(r, 3584, 512, 3584, rel, ease);
  EXPECT_NEAR(x, room_w - 1472, 1e-9);
  EXPECT_DOUBLE_EQ(ease, 1);
}

TEST(CameraFollow, VerticalIsDirectAndRespectsTheRoomTop) {
  struct row {
    double mean_y, room_top, yoff, want;
  };
  const row rows[] = {
      {256, 64, 0, 64},
      {0, 64, 0, 64},
      {1792, 64, 0, room_h - 64 - 1080},
      {1024, 64, 0, 64 + (room_h - 64 - 1080 - 64) / 2},
      {256, 300, 0, 300},  // a room that starts lower
      {256, 64, 40, 104},  // the editor's pan moves the top with it
  };
  for (const row& c : rows) {
    SCOPED_TRACE(testing::Message() << "mean y " << c.mean_y << " top " << c.room_top);
    cam_room r = wide_room();
    r.room_top = c.room_top;
    EXPECT_DOUBLE_EQ(cam_follow_y(r, c.mean_y, 256, 1792, c.yoff), c.want);
  }
}

TEST(CameraFollow, FreedAxesCentreThePlayersInsideTheRoom) {
  cam_room r = wide_room();
  EXPECT_DOUBLE_EQ(cam_centred_x(r, 2000), 2000 - 704);
  EXPECT_DOUBLE_EQ(cam_centred_x(r, 0), 64);
  EXPECT_DOUBLE_EQ(cam_centred_x(r, room_w), room_w - 1408);
  r.view_w = 1920;
  EXPECT_DOUBLE_EQ(cam_centred_x(r, 2000), 2000 - 960);
  EXPECT_DOUBLE_EQ(cam_centred_y(r, 1000), 460);
  EXPECT_DOUBLE_EQ(cam_centred_y(r, room_h), room_h - 1080 - 64);
}

TEST(CameraAutoScroll, Slides144PixelsASecondUntilTheRoomEnds) {
  const cam_room r = wide_room();
  EXPECT_DOUBLE_EQ(cam_auto_scroll_x(r, 0), 64);
  for (double t : {60.0, 300.0, 600.0}) EXPECT_DOUBLE_EQ(cam_auto_scroll_x(r, t + 60) - cam_auto_scroll_x(r, t), 144);
  EXPECT_DOUBLE_EQ(cam_auto_scroll_x(r, 60 * 1000), room_w - 1472);
}

TEST(CameraFinalClimb, SpeedsUpOverAHundredFiftyStepsAndStopsOverNinety) {
  double spd = 0;
  for (int i = 0; i < 149; ++i) spd = cam_final_speed(spd, true);
  EXPECT_LT(spd, 1.7);
  spd = cam_final_speed(spd, true);
  EXPECT_NEAR(spd, 1.7, 1e-9);
  for (int i = 0; i < 89; ++i) spd = cam_final_speed(spd, false);
  EXPECT_GT(spd, 0);
  EXPECT_NEAR(cam_final_speed(spd, false), 0, 1e-9);
}

TEST(ScreenShakeStart, SetsEachAxisAndTheShakeSettlesBackToZero) {
  persistent p;
  screen_shake(p, 10, 0);
  EXPECT_EQ(p.shake_strength, (std::array<double, 2>{10, 0}));
  EXPECT_EQ(p.shake_speed[0], p.shake_default);
  screen_shake(p, 0, 6, 2);  // x stops, y shakes fast
  EXPECT_EQ(p.shake_strength, (std::array<double, 2>{0, 6}));
  EXPECT_EQ(p.shake_speed[1], 2);
  int steps = 0;
  while ((p.shake_strength[0] != 0 || p.shake_strength[1] != 0) && steps < 100) {
    p.shake_step();
    EXPECT_EQ(global.screenshake[0], 0);
    ++steps;
  }
  EXPECT_EQ(steps, 3);  // 6 at 2 a step
  EXPECT_EQ(global.screenshake, (std::array<int, 2>{0, 0}));
}

// A first player that stays where the test puts it.
class still_player : public player {
 public:
  void on_create() override { mask_index = cell_mask_sprite(); }
  void on_begin_step() override {}
  void on_step() override {}
  void on_end_step() override {}
  void on_draw() override {}
};

// Stands in for the pause menu and for something the climb's culling keeps near the view.
class paused_stand_in : public eng::Instance {};
class culled_thing : public eng::Instance {};

class CameraRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    eng::KindRegistry& reg = eng::KindRegistry::get();
    if (reg.find("still_player") == eng::kNoKind) reg.add<still_player, player>("still_player");
    if (reg.find("paused") == eng::kNoKind) reg.add<paused_stand_in, eng::Instance>("paused");
    if (reg.find("culled_thing") == eng::kNoKind) reg.add<culled_thing, eng::Instance>("culled_thing");
    reg.finalize();
    const std::string src = GAME_TEST_SOURCE_DIR;
    eng::data_files() = eng::FileArea(src + "/tests/round/", eng::FileArea::Kind::Data);
    if (eng::RoomTable::get().find("rm_camera_fixture") == eng::kNone)
      eng::RoomTable::get().add_file("rm_camera_fixture", src + "/tests/round/rooms/rm_camera_fixture.json");
    global = game_globals{};
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_camera_fixture"));
    c = eng::rt().first<controller>();
    ASSERT_NE(c, nullptr);
    p1 = static_cast<still_player*>(eng::rt().create_layer(eng::kind_id<still_player>(), 512, 256, "Player"));
  }
  void TearDown() override { eng::rt().reset(); }
  // The view after the controller's end step with player 1 at (x, y).
  cam_rect place(double x, double y) {
    p1->x = x, p1->y = y;
    eng::rt().step_frame();
    return get_cams();
  }
  controller* c = nullptr;
  still_player* p1 = nullptr;
};

TEST_F(CameraRoom, FollowsThePlayerBetweenTheBarriersWithTheViewEightPixelsLow) {
  cam_rect v = place(512, 256);
  EXPECT_EQ(v.camx, 64);
  EXPECT_EQ(v.camy, 64 + 8);
  EXPECT_EQ(v.camw, 1408);
  EXPECT_EQ(v.camh, 1080);
  v = place(3584, 1792);
  EXPECT_NEAR(v.camx, room_w - 1472, 1e-9);
  EXPECT_EQ(v.camy, room_h - 64 - 1080 + 8);
  EXPECT_EQ(c->camx, v.camx);  // the controller keeps its own copy of the view
}

// The pause keeps the world asleep: neither long room's culling wakes what lies near the view.
TEST_F(CameraRoom, TheLongRoomsCullingWaitsWhileTheGameIsPaused) {
  for (const bool scroll : {false, true}) {
    for (const bool paused : {false, true}) {
      SCOPED_TRACE(testing::Message() << (scroll ? "final scroll" : "final climb") << (paused ? ", paused" : ""));
      global.stages_final.clear();
      global.stages_final_scroll.clear();
      (scroll ? global.stages_final_scroll : global.stages_final).push_back("rm_camera_fixture");
      eng::Instance* pause = paused ? eng::rt().create_layer(eng::KindRegistry::get().find("paused"), 0, 0, "Player")
                                    : nullptr;
      place(512, 256);
      eng::Instance* near = eng::rt().create_layer(eng::KindRegistry::get().find("culled_thing"), 600, 300, "Player");
      eng::rt().deactivate(near);
      place(512, 256);
      EXPECT_EQ(near->active(), !paused);
      eng::rt().activate(near);
      eng::rt().destroy(near);
      if (pause) eng::rt().destroy(pause);
      place(512, 256);
    }
  }
}

TEST_F(CameraRoom, LockedAndFreedAxes) {
  c->locked_x = 900;
  c->locked_y = 300;
  cam_rect v = place(3000, 1500);
  EXPECT_EQ(v.camx, 900);
  EXPECT_EQ(v.camy, 308);
  c->locked_x = c->locked_y = -4;
  c->cam_free_x = c->cam_free_y = true;
  v = place(2000, 1000);
  EXPECT_EQ(v.camx, 2000 - 704);
  EXPECT_EQ(v.camy, 460 + 8);
}

TEST_F(CameraRoom, ShakeIsScaledByTheZoom) {
  c->zoom = 1.1;
  const cam_rect still = place(2048, 1024);
  global.screenshake = {10, -10};
  const cam_rect shaken = place(2048, 1024);
  EXPECT_NEAR(shaken.camx - still.camx, 11, 1e-9);
  EXPECT_NEAR(shaken.camy - still.camy, -11, 1e-9);
  EXPECT_NEAR(shaken.camw, 1408 * 1.1, 1e-9);
  global.screenshake = {0, 0};
  EXPECT_NEAR(place(2048, 1024).camx, still.camx, 1e-9);
}

TEST_F(CameraRoom, AHoldZoneKeepsItsAxisWhileTheOtherFollows) {
  const cam_rect before = place(1024, 512);
  auto* zone = static_cast<nocam*>(eng::rt().create_layer(eng::kind_id<nocam>(), 1500, 1000, "Instances"));
  zone->image_xscale = zone->image_yscale = 10;  // 640 x 640 from (1500, 1000)
  zone->horizontal_only = true;
  cam_rect v = place(2000, 1300);  // inside: y held, x follows
  EXPECT_EQ(v.camy, before.camy);
  EXPECT_NEAR(v.camx, settled_x(2000), 1e-9);
  zone->horizontal_only = false;
  zone->vertical_only = true;
  v = place(2100, 1400);  // now x is held and y follows
  EXPECT_NEAR(v.camx, settled_x(2000), 1e-9);
  EXPECT_NEAR(v.camy, cam_follow_y(wide_room(), 1400, 256, 1792, 0) + 8, 1e-9);
}

TEST_F(CameraRoom, TwoPlayersAreFollowedAtTheirMean) {
  eng::Instance* p2 = eng::rt().create_layer(eng::kind_id<still_player>(), 3584, 1792, "Player");
  ASSERT_NE(p2, nullptr);
  const cam_rect v = place(512, 256);  // mean (2048, 1024): half way on both axes
  EXPECT_NEAR(c->relative_position, 0.5, 1e-9);
  EXPECT_NEAR(v.camx, 64 + (room_w - 1536) / 2, 1e-9);
  EXPECT_NEAR(v.camy, 64 + (room_h - 64 - 1080 - 64) / 2 + 8, 1e-9);
}

}  // namespace

// With the stage editor open an auto-scrolling room's view stands at the editor's timeline frame.
TEST_F(CameraRoom, TheEditorPlacesTheAutoScrollAtItsTimelineFrame) {
  global.auto_scroller = true;
  global.debug = true;
  c->durodod_timer = 0;
  editor* ed = eng::rt().first<editor>();
  if (!ed) ed = eng::rt().create_depth<editor>(0, 0, 0);
  const double at_clock = place(512, 256).camx;
  ed->edit_mode = true;
  ed->camera_timestamp = 600;
  const double at_frame = place(512, 256).camx;
  EXPECT_GT(at_frame, at_clock + 1000) << "ten seconds of scroll further on";
  ed->edit_mode = false;
  EXPECT_DOUBLE_EQ(place(512, 256).camx, at_clock) << "closed, the clock places it again";
}
