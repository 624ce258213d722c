// Moving platforms with riders: carried round a loop without drift, both players at once, the
// crush stop and moving on, the rider who has ground of his own, copies along the path, the
// landing registry, the cloud's flinch, the falling platform, and dropped things on paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/room.h"
#include "engine/path/path.h"
#include "objects/zok.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

namespace {

void add_path(const char* name, bool closed, std::vector<eng::PathPoint> pts, double speed) {
  eng::PathDef d;
  d.name = name;
  d.closed = closed;
  d.points = std::move(pts);
  d.speed = speed;
  eng::PathDB::get().add(std::move(d));
}

}  // namespace

TEST_F(Terrain, BothPlayersRideAPlatformRoundALoopWithoutDrift) {
  enter(2);
  // A 512 x 256 loop high over the floor, 16 px a frame: 96 frames a lap.
  add_path("pth_loop", true, {{600, 300}, {1112, 300}, {1112, 556}, {600, 556}}, 1.0 / 96);
  auto* plat = piece<movingsemi>(600, 300, 1, 1);
  plat->mypath = eng::path_find("pth_loop");
  step(1);  // the set-up puts it on the path
  par_player& p1 = *player(0);
  par_player& p2 = *player(1);
  place(p1, 640, plat->y - 1);
  place(p2, 700, plat->y - 1);
  step(3);
  const double dx1 = p1.x - plat->x, dx2 = p2.x - plat->x;
  for (int i = 0; i < 96 * 2; ++i) {
    step();
    // On it, or reaching the one pixel into it that a carried rider is left at.
    ASSERT_NEAR(p1.y, plat->y - 0.5, 0.5) << "frame " << i;
    ASSERT_NEAR(p2.y, plat->y - 0.5, 0.5) << "frame " << i;
  }
  EXPECT_EQ(p1.x - plat->x, dx1);
  EXPECT_EQ(p2.x - plat->x, dx2);
}

TEST_F(Terrain, APlatformRisingUnderACeilingStopsForItsRiderThenMovesOnFromRest) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    enter(2);
    place(*player(1 - slot), 200, kStandY);
    add_path("pth_lift", false, {{1000, 800}, {1000, 300}}, 4.0 / 500);  // 4 px a frame up
    auto* plat = piece<movingsemi>(1000, 800, 2, 1);
    plat->mypath = eng::path_find("pth_lift");
    piece<solid>(900, 500, 5, 1);  // a ceiling, bottom row 563
    step(1);
    par_player& p = *player(slot);
    place(p, 1060, plat->y - 1);
    int stopped = -1;
    double last = plat->y, held_at = 0;
    for (int i = 0; i < 120; ++i) {
      step();
      ASSERT_GE(eng::bbox_top(p), 564) << "never pushed into the ceiling";
      if (stopped < 0 && plat->y == last && plat->y < 800) stopped = i, held_at = plat->y;
      last = plat->y;
    }
    ASSERT_GE(stopped, 0) << "the platform never stopped";
    EXPECT_EQ(plat->y, held_at) << "held while he is pinned";
    EXPECT_EQ(eng::bbox_top(p), 564);
    // He walks off: the platform moves on after a frame's wait, from rest.
    hold(slot, {"right"});
    step(20);
    hold(slot, {});
    const double y0 = plat->y;
    step(3);
    EXPECT_LT(plat->y, y0) << "moved on";
    EXPECT_FALSE(plat->stop);
    TearDown();
  }
}

TEST_F(Terrain, AStopLastsOneFrameNotForEver) {
  enter();
  add_path("pth_lift", false, {{1000, 800}, {1000, 300}}, 4.0 / 500);
  auto* plat = piece<movingsemi>(1000, 800, 2, 1);
  plat->mypath = eng::path_find("pth_lift");
  step(1);
  // A rider pinned for one frame only.
  auto* ceiling = piece<solid>(900, plat->y - 112 - 64 - 1, 5, 1);
  par_player& p = *player(0);
  place(p, 1060, plat->y - 1);
  step(1);
  EXPECT_TRUE(plat->stop_path) << "held by the pinned rider";
  eng::rt().destroy(ceiling);
  place(p, 300, kStandY);
  step(1);
  EXPECT_FALSE(plat->stop);
  const double y0 = plat->y;
  step(10);
  EXPECT_LT(plat->y, y0);
}

TEST_F(Terrain, ARiderWithGroundOfHisOwnIsLeftBehindByASinkingPlatform) {
  enter();
  add_path("pth_sink", false, {{1000, 896}, {1000, 1000}}, 2.0 / 104);
  auto* plat = piece<movingsemi>(1000, 896, 2, 1);
  plat->mypath = eng::path_find("pth_sink");
  piece<solid>(936, 896, 1, 1);  // a ledge level with the platform's top, under his left side
  step(1);
  par_player& p = *player(0);
  place(p, 1000, 895);  // feet over both the ledge and the platform
  for (int i = 0; i < 20; ++i) {
    step();
    // Asking him about his own ground takes the platform out of the way; it is always put back.
    ASSERT_EQ(plat->x, 1000);
    ASSERT_NEAR(plat->y, eng::path_get_y(plat->mypath, plat->path_pos), 1);
  }
  EXPECT_EQ(p.y, 895);
  EXPECT_GT(plat->y, 896 + 20);
}

TEST_F(Terrain, ExtraCopiesSpreadEvenlyAlongTheLoop) {
  enter();
  add_path("pth_ring", true, {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 0);
  auto* plat = piece<movingsemi>(0, 0, 1, 1);
  plat->mypath = eng::path_find("pth_ring");
  plat->spawn_extras = 2;
  step(3);
  std::vector<double> places;
  for (const auto& i : eng::rt().all())
    if (i->alive() && i->is<movingsemi>()) places.push_back(static_cast<movingsemi*>(i.get())->path_pos);
  std::sort(places.begin(), places.end());
  ASSERT_EQ(places.size(), 3u);
  EXPECT_NEAR(places[0], 0, 1e-9);
  EXPECT_NEAR(places[1], 1.0 / 3, 1e-9);
  EXPECT_NEAR(places[2], 2.0 / 3, 1e-9);
}

TEST_F(Terrain, PlatformsARoomPlacesOnOneLoopStartWhereTheRoomPutsThem) {
  enter();
  add_path("pth_cars", true, {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 0);
  eng::RoomDef def;
  def.name = "rm_lift_cars";
  def.width = 640;
  def.height = 640;
  def.layers.push_back(eng::LayerDef{"Instances"});
  for (double pos : {0.0, 0.25, 0.5}) {
    eng::PlacedInstance car;
    car.kind = "movingsemi";
    car.layer = "Instances";
    car.defaults = {{"mypath", "pth_cars"}, {"path_pos", pos}};
    def.instances.push_back(car);
  }
  eng::rt().enter_room_now(eng::RoomTable::get().add(def));
  step(2);
  std::vector<std::pair<double, double>> places;
  for (const auto& i : eng::rt().all())
    if (i->alive() && i->is<movingsemi>()) places.emplace_back(std::round(i->x.get()), std::round(i->y.get()));
  std::sort(places.begin(), places.end());
  const std::vector<std::pair<double, double>> want = {{0, 0}, {300, 0}, {300, 300}};
  EXPECT_EQ(places, want);
}

TEST_F(Terrain, APlatformWithALandingIdIsWhereItsDropsLand) {
  enter();
  add_path("pth_slide", false, {{800, 700}, {1400, 700}}, 0.001);  // 0.6 px a frame
  auto* plat = piece<movingsemi>(800, 700, 2, 1);
  plat->mypath = eng::path_find("pth_slide");
  plat->land_id = 3;
  step(1);
  ASSERT_EQ(land_id_platform(3), plat);
  EXPECT_EQ(land_id_platform(4), nullptr);
  // A drop told to land on it falls from above the room and rides it.
  auto* z = eng::rt().create_layer<zok>(plat->x + 64, -64, "Instances");
  z->landYobj = eng::Handle(plat);
  for (int i = 0; i < 120; ++i) step();
  EXPECT_NEAR(z->y, plat->y - 0.5, 0.5);
  const double dx = z->x - plat->x;
  step(60);
  EXPECT_NEAR(z->y, plat->y - 0.5, 0.5);
  EXPECT_EQ(z->x - plat->x, dx) << "it rides along";
}

TEST_F(Terrain, ACloudFlinchesOnceForALandingAndNotAgainWhileItStillShows) {
  enter();
  auto* cloud = piece<cloudboy>(1000, 700, 1, 1);
  step(1);
  const int plain = eng::AssetDB::get().sprite_find("spr_platform_cloud_face");
  const int oof = eng::AssetDB::get().sprite_find("spr_platform_cloud_face_oof");
  EXPECT_EQ(cloud->face, plain);
  auto* z = eng::rt().create_layer<zok>(1000, 600, "Instances");
  for (int i = 0; i < 20 && cloud->face == plain; ++i) step();
  ASSERT_EQ(cloud->face, oof);
  step(10);
  EXPECT_GT(cloud->xscale, 1) << "squashed wide";
  const double squash = cloud->scale_percent;
  cloud->event_oof();  // a second landing while the oof face shows
  EXPECT_EQ(cloud->scale_percent, squash);
  step(60);
  EXPECT_EQ(cloud->face, plain);
  (void)z;
}

TEST_F(Terrain, AFallingPlatformShakesTwentyFramesFallsAndComesBack) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    enter(2);
    auto* plat = piece<fallingplatform>(1000, 700, 1, 1);
    place(*player(1 - slot), 300, kStandY);
    step(2);
    par_player& p = *player(slot);
    place(p, 1064, 699);
    int fell = -1;
    for (int i = 0; i < 60 && fell < 0; ++i) {
      step();
      if (plat->y > 700) fell = i;
    }
    // Either player sets it off: stepped on in the first frame; the 20th counting that one fires;
    // it falls from the 21st and moves from the frame after (its speed is added before it moves).
    EXPECT_EQ(fell, 21);
    for (int i = 0; i < 200; ++i) step();
    EXPECT_GT(plat->y, 1088) << "dropped out of the room";
    EXPECT_EQ(plat->vspd, 0) << "and waits there";
    step(40);
    EXPECT_EQ(plat->y, 700) << "back 240 frames after it began to fall";
    EXPECT_FALSE(plat->fall);
    TearDown();
  }
}

TEST_F(Terrain, ADroppedThingWithAPathJoinsItAtItsPlaceAndFollowsIt) {
  enter();
  add_path("pth_zok", false, {{600, 500}, {1240, 500}}, 0.01);  // 6.4 px a frame
  auto* z = eng::rt().create_layer<zok>(eng::path_get_x(eng::path_find("pth_zok"), 0.25), -64, "Instances");
  z->mypath = eng::path_find("pth_zok");
  z->path_pos = 0.25;
  z->landY = 500;
  int joined = -1;
  for (int i = 0; i < 200 && joined < 0; ++i) {
    step();
    if (z->on_path) joined = i;
  }
  ASSERT_GE(joined, 0);
  step(10);
  // 0.25 + 10 x 0.01 (plus the joining frame's step) along, held path_yoff below the line.
  const double pos = z->path_pos;
  EXPECT_NEAR(z->x, 600 + 640 * pos, 1);
  EXPECT_NEAR(z->y, 500 + z->path_yoff, 1);
  EXPECT_NEAR(pos, 0.25 + 0.01 * 11, 0.011);
  EXPECT_FALSE(z->has_collision);
}
