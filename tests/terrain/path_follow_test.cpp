// The path follower on known paths: where it stands after N frames, linear and eased, with rests,
// turn-backs, the stop ease, the stage records and the lock timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/path/curve.h"
#include "engine/path/path.h"
#include "player/path_follow.h"
#include "player/physics.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

class Follow : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_player_kinds();
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(eng::CurveDB::get().load(std::string(GAME_TEST_DATA_DIR) + "/curves.json", &why)) << why;
    }
    eng::rt().reset();
    global = game_globals{};
    eng::PathDB::get().clear();
    std::string why;
    // A 1024 px line, a 400 x 400 square loop and an 800 px line for the eased runs.
    ASSERT_TRUE(eng::PathDB::get().load_text(R"({"paths": [
        {"name": "pth_line", "speed": 0.0625, "points": [[0, 0], [1024, 0]]},
        {"name": "pth_square", "closed": true, "speed": 0.01,
         "points": [[0, 0], [400, 0], [400, 400], [0, 400]]},
        {"name": "pth_out", "speed": 0.125, "points": [[0, 0], [800, 0]]}]})",
                                             "paths.json", &why))
        << why;
  }
  void TearDown() override { eng::rt().reset(); }

  // A mover following `path` from its start, moved by the speeds each frame as a platform moves.
  struct Rider {
    par_physics* body;
    path_follower f;
  };
  Rider follower(const char* path) {
    Rider r{eng::rt().create_depth<par_physics>(0, 0, 0), {}};
    r.f.path_init();
    r.f.mypath = eng::path_find(path);
    r.body->x = eng::path_get_x(r.f.mypath, 0);
    r.body->y = eng::path_get_y(r.f.mypath, 0);
    r.f.on_path = true;
    return r;
  }
  static void frame(Rider& r) {
    r.f.path_follow(*r.body, r.body->hspd, r.body->vspd, &r.body->has_collision);
    r.body->x += r.body->hspd;
    r.body->y += r.body->vspd;
  }
};

struct Sample {
  int frame;
  double x, y;
};

struct PathRun {
  const char* what;
  const char* path;
  const char* record;  // the stage file's record for the path, "" none
  std::vector<Sample> samples;
};

}  // namespace

TEST_F(Follow, AFollowerStandsWhereTheRulesPutItAfterNFrames) {
  const PathRun runs[] = {
      // 64 px a frame: the end on frame 16, back at the start on frame 32, out again.
      {"open line, back and forth", "pth_line", "",
       {{1, 64, 0}, {15, 960, 0}, {16, 1024, 0}, {20, 768, 0}, {32, 0, 0}, {36, 256, 0}}},
      // 16 px a frame round a 1600 px loop: 100 frames a lap, then on from the start unbroken.
      {"closed square, round and round", "pth_square", "",
       {{10, 160, 0}, {30, 400, 80}, {60, 240, 400}, {100, 0, 0}, {101, 16, 0}, {130, 400, 80}}},
      // The record's speed replaces the path's own.
      {"record speed", "pth_line", R"({"name": "pth_line", "spd": 0.125})", {{4, 512, 0}, {8, 1024, 0}, {10, 768, 0}}},
      // Eased: 8 frames out to the half-way point (x 400), 3 frames of rest counting the arrival,
      // 8 frames back, rest, out again. Places come from the ease curve.
      {"eased with a rest", "pth_out", R"({"name": "pth_out", "ease": 2, "pause": 3})",
       {{4, 200, 0}, {8, 400, 0}, {10, 400, 0}, {11, 396.9, 0}, {12, 375, 0}, {18, 0, 0}, {20, 0, 0}, {22, 25, 0}}},
      // A pause of 1 turns back on the frame of arrival.
      {"eased, pause 1", "pth_out", R"({"name": "pth_out", "ease": 2})", {{8, 400, 0}, {9, 396.9, 0}}},
      // A pause of 0 never turns back.
      {"eased, pause 0", "pth_out", R"({"name": "pth_out", "ease": 2, "pause": 0})", {{8, 400, 0}, {40, 400, 0}}},
      // Ease -4 in a record means linear.
      {"record ease -4 is linear", "pth_out", R"({"name": "pth_out", "ease": -4})", {{4, 400, 0}, {8, 800, 0}}},
  };
  for (const PathRun& run : runs) {
    SetUp();
    if (*run.record) {
      const auto j = nlohmann::json::parse(run.record);
      path_data d;
      d.name = j["name"];
      if ((d.has_spd = j.contains("spd"))) d.spd = j["spd"];
      if ((d.has_ease = j.contains("ease"))) d.ease = j["ease"];
      if ((d.has_pause = j.contains("pause"))) d.pause = j["pause"];
      global.map_path_data[d.name] = d;
    }
    Rider r = follower(run.path);
    int at = 0;
    for (const Sample& s : run.samples) {
      while (at < s.frame) frame(r), ++at;
      EXPECT_NEAR(r.body->x, s.x, 0.5) << run.what << ", frame " << s.frame;
      EXPECT_NEAR(r.body->y, s.y, 0.5) << run.what << ", frame " << s.frame;
    }
    EXPECT_FALSE(r.body->has_collision) << run.what;  // a follower moves through everything
  }
}

TEST_F(Follow, AStopHoldsOneFrameThenSpeedReturnsOverFiftyFrames) {
  Rider r = follower("pth_square");  // 16 px a frame
  for (int i = 0; i < 5; ++i) frame(r);
  ASSERT_NEAR(r.body->x, 80, 1e-6);
  // The platform's end step: a rider was in the way.
  r.f.stop_path = true;
  r.f.stop_path_ease = 0;
  frame(r);
  EXPECT_NEAR(r.body->x, 80, 1e-6);
  r.f.stop_path = false;
  frame(r);  // from rest: the speed factor is still 0
  EXPECT_NEAR(r.body->x, 80, 1e-6);
  frame(r);  // then 2% of full speed, 4%, ...
  EXPECT_NEAR(r.body->x, 80 + 16 * 0.02, 1e-6);
  for (int i = 0; i < 49; ++i) frame(r);
  EXPECT_DOUBLE_EQ(r.f.stop_path_ease, 1);
  const double bx = r.body->x, by = r.body->y;
  frame(r);
  EXPECT_NEAR(std::hypot(r.body->x - bx, r.body->y - by), 16, 1e-6);
}

TEST_F(Follow, WithoutAPathOrBeforeItStartsNothingChanges) {
  par_physics* body = eng::rt().create_depth<par_physics>(10, 20, 0);
  body->hspd = 3, body->vspd = 4;
  path_follower f;
  f.path_init();
  EXPECT_FALSE(f.path_follow(*body, body->hspd, body->vspd, &body->has_collision));
  f.mypath = eng::path_find("pth_line");  // given a path, but not yet on it
  EXPECT_FALSE(f.path_follow(*body, body->hspd, body->vspd, &body->has_collision));
  f.mypath = 77;  // a path id that does not exist
  f.on_path = true;
  EXPECT_FALSE(f.path_follow(*body, body->hspd, body->vspd, &body->has_collision));
  EXPECT_EQ(body->hspd, 3);
  EXPECT_EQ(body->vspd, 4);
  EXPECT_TRUE(body->has_collision);
}

TEST_F(Follow, PropertiesAreReadOnceAndAnUnknownRecordMeansTheOwnSpeedAndPauseOne) {
  Rider r = follower("pth_out");
  frame(r);
  EXPECT_DOUBLE_EQ(r.f.mypath_spd, 0.125);
  EXPECT_EQ(r.f.mypath_pause, 1);
  EXPECT_EQ(r.f.mypath_ease, -4);
  path_data late;
  late.name = "pth_out", late.spd = 0.5, late.has_spd = true;
  global.map_path_data["pth_out"] = late;  // later changes do not reach it
  frame(r);
  EXPECT_DOUBLE_EQ(r.f.mypath_spd, 0.125);
}

TEST_F(Follow, ALockTimerOfNRunsNPlusOneFrozenSteps) {
  for (int start : {1, 0, -1}) {
    path_follower f;
    f.path_init();
    f.path_lock_timer = start;
    int ran = 0;
    for (int i = 0; i < 5; ++i) ran += f.path_lock_frozen(true) ? 0 : 1;
    EXPECT_EQ(ran, start + 1) << start;
    EXPECT_FALSE(f.path_lock_frozen(false)) << "unfrozen always runs";
  }
}

TEST_F(Follow, ARoomGivesAPathByName) {
  path_ref p;
  nlohmann::json(std::string("pth_square")).get_to(p);
  EXPECT_EQ(p.id, eng::path_find("pth_square"));
  nlohmann::json(2).get_to(p);
  EXPECT_EQ(p.id, 2);
  EXPECT_THROW(nlohmann::json(std::string("pth_nope")).get_to(p), nlohmann::json::exception);
}
