#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/path.h"

using eng::PathDB;
using eng::PathDef;

namespace {

class Paths : public ::testing::Test {
 protected:
  void SetUp() override { PathDB::get().clear(); }
  int add(const char* name, bool closed, bool smooth, std::vector<eng::PathPoint> pts, int precision = 4) {
    PathDef d;
    d.name = name;
    d.closed = closed;
    d.smooth = smooth;
    d.precision = precision;
    d.points = std::move(pts);
    return PathDB::get().add(std::move(d));
  }
};

struct At {
  double pos, x, y, speed;
};

void expect_points(int path, const std::vector<At>& cases) {
  for (const At& c : cases) {
    EXPECT_NEAR(eng::path_get_x(path, c.pos), c.x, 1e-9) << "pos " << c.pos;
    EXPECT_NEAR(eng::path_get_y(path, c.pos), c.y, 1e-9) << "pos " << c.pos;
    EXPECT_NEAR(eng::path_get_speed(path, c.pos), c.speed, 1e-9) << "pos " << c.pos;
  }
}

}  // namespace

TEST_F(Paths, AnOpenStraightPathIsMeasuredByLength) {
  // Legs of 100 and 300: a quarter of the length lies half-way along the second leg's first third.
  const int p = add("pth_l", false, false, {{0, 0, 100}, {100, 0, 50}, {100, 300, 150}});
  EXPECT_DOUBLE_EQ(eng::path_get_length(p), 400);
  EXPECT_EQ(eng::path_get_number(p), 3);
  expect_points(p, {{0, 0, 0, 100},
                    {0.125, 50, 0, 75},
                    {0.25, 100, 0, 50},
                    {0.5, 100, 100, 50 + 100.0 / 3},
                    {1, 100, 300, 150},
                    {-0.5, 0, 0, 100},
                    {7, 100, 300, 150}});
}

TEST_F(Paths, AClosedPathRunsBackToItsStart) {
  const int p = add("pth_square", true, false, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 200}});
  EXPECT_DOUBLE_EQ(eng::path_get_length(p), 400);
  EXPECT_TRUE(eng::path_get_closed(p));
  expect_points(p, {{0, 0, 0, 100}, {0.375, 100, 50, 100}, {0.75, 0, 100, 200}, {0.875, 0, 50, 150}, {1, 0, 0, 100}});
}

TEST_F(Paths, ASmoothPathRoundsItsCornersNearTheControlPoints) {
  // One right-angle corner at (100, 0): the curve leaves the straight legs at their midpoints.
  const int p = add("pth_corner", false, true, {{0, 0, 100}, {100, 0, 100}, {100, 100, 0}});
  EXPECT_NEAR(eng::path_get_x(p, 0), 0, 1e-9);
  EXPECT_NEAR(eng::path_get_y(p, 1), 100, 1e-9);
  // Half-way is the middle of the rounded corner, a quarter of the way from the corner to the
  // midpoints' middle: (87.5, 12.5), 17.7 px from the control point.
  EXPECT_NEAR(eng::path_get_x(p, 0.5), 87.5, 1e-6);
  EXPECT_NEAR(eng::path_get_y(p, 0.5), 12.5, 1e-6);
  EXPECT_NEAR(eng::path_get_speed(p, 0.5), 87.5, 1e-6);  // speeds are smoothed the same way
  // The straight legs before and after the curve are kept.
  const double len = eng::path_get_length(p);
  EXPECT_LT(len, 200);
  EXPECT_GT(len, 50 + 50 + std::hypot(50, 50));  // longer than cutting the corner straight
  EXPECT_NEAR(eng::path_get_y(p, 40 / len), 0, 1e-9);
  EXPECT_NEAR(eng::path_get_x(p, 1 - 40 / len), 100, 1e-9);
  // The line turns gradually: no two steps along it differ by more than a few degrees.
  double prev = NAN;
  for (int k = 0; k < 200; ++k) {
    const double a = std::atan2(eng::path_get_y(p, (k + 1) / 200.0) - eng::path_get_y(p, k / 200.0),
                                eng::path_get_x(p, (k + 1) / 200.0) - eng::path_get_x(p, k / 200.0));
    if (!std::isnan(prev)) {
      EXPECT_LT(std::fabs(a - prev), 0.2) << k;
    }
    prev = a;
  }
  // More precision follows the curve more closely: the length grows toward the true curve's.
  const int coarse = add("pth_coarse", false, true, {{0, 0, 100}, {100, 0, 100}, {100, 100, 0}}, 1);
  EXPECT_LT(eng::path_get_length(coarse), len);
}

TEST_F(Paths, ASmoothClosedPathIsOneLoopInsideItsPoints) {
  const int p = add("pth_loop", true, true, {{0, 0, 100}, {200, 0, 100}, {200, 200, 100}, {0, 200, 100}});
  EXPECT_NEAR(eng::path_get_x(p, 0), eng::path_get_x(p, 1), 1e-9);
  EXPECT_NEAR(eng::path_get_y(p, 0), eng::path_get_y(p, 1), 1e-9);
  for (int k = 0; k <= 100; ++k) {
    const double x = eng::path_get_x(p, k / 100.0), y = eng::path_get_y(p, k / 100.0);
    EXPECT_TRUE(x >= 0 && x <= 200 && y >= 0 && y <= 200) << k;
  }
  // A rounded square: each corner is cut to 1/4 of the way to the midpoints' middle.
  const double corner_cut = std::hypot(25, 25);
  double nearest = 1e9;
  for (int k = 0; k <= 1000; ++k)
    nearest = std::min(nearest, std::hypot(eng::path_get_x(p, k / 1000.0) - 200, eng::path_get_y(p, k / 1000.0)));
  EXPECT_NEAR(nearest, corner_cut, 0.5);
}

TEST_F(Paths, UnknownPathsAndDegeneratePathsAnswerSafely) {
  EXPECT_FALSE(eng::path_exists(3));
  EXPECT_EQ(eng::path_get_x(3, 0.5), 0);
  EXPECT_EQ(eng::path_get_length(-4), 0);
  EXPECT_EQ(eng::path_get_point_x(-4, 0), 0);
  EXPECT_EQ(eng::path_get_name(9), "");
  const int one = add("pth_dot", true, true, {{5, 6, 70}});
  expect_points(one, {{0, 5, 6, 70}, {0.5, 5, 6, 70}, {1, 5, 6, 70}});
  const int none = add("pth_none", false, false, {});
  EXPECT_EQ(eng::path_get_x(none, 0.5), 0);
  EXPECT_EQ(eng::path_get_number(none), 0);
  EXPECT_EQ(eng::path_get_point_y(one, 1), 0);
}

TEST_F(Paths, TheLoaderReadsPathsAndNamesTheFileInEveryComplaint) {
  std::string err;
  ASSERT_TRUE(PathDB::get().load_text(R"({"paths": [
      {"name": "pth_a", "closed": true, "smooth": true, "precision": 6, "points": [[0, 0, 100], [10, 0, 50], [10, 10]]},
      {"name": "pth_b", "points": [[1, 2, 3]]}]})",
                                      "paths.json", &err))
      << err;
  const int a = eng::path_find("pth_a");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(eng::path_find("pth_b"), 1);
  EXPECT_EQ(eng::path_find("pth_c"), -4);
  EXPECT_TRUE(eng::path_get_closed(a) && eng::path_get_smooth(a));
  EXPECT_EQ(eng::path_get_precision(a), 6);
  EXPECT_EQ(eng::path_get_point_speed(a, 1), 50);
  EXPECT_EQ(eng::path_get_point_speed(a, 2), 100);  // a point without a speed runs at the path's own
  // A follower's speed is the path's own (0.005 by default) scaled by the first point.
  EXPECT_DOUBLE_EQ(eng::path_get_follow_speed(a), 0.005);
  EXPECT_DOUBLE_EQ(eng::path_get_follow_speed(eng::path_find("pth_b")), 0.005 * 0.03);
  EXPECT_EQ(eng::path_get_follow_speed(-4), 0);

  struct {
    const char* text;
    const char* complaint;
    int paths_after;  // paths known after the load
  } bad[] = {
      {"{\"paths\": [", "not valid JSON", 0},
      {"[1, 2]", "\"paths\" list", 0},
      {R"({"paths": [{"points": [[0, 0, 1]]}]})", "path 0 has no name", 0},
      {R"({"paths": [{"name": "p", "points": [[0, 0, 1], ["x", 0, 1], [1, 1, 1]]}]})", "path 0 (p): point 1", 1},
      {R"({"paths": [{"name": "p", "precision": 40, "points": [[0, 0, 1]]}]})", "precision", 1},
      {R"({"paths": [{"name": "p", "closed": 1, "points": [[0, 0, 1]]}]})", "\"closed\"", 1},
      {R"({"paths": [{"name": "p", "points": [[1e999, 0, 1]]}]})", "not valid JSON", 0},
      // Speeds are fractions of the path per frame: one above 1 would jump a follower end to end.
      {R"({"paths": [{"name": "pth_fast", "speed": 0.5, "points": [[0, 0, 100], [9, 0, 300]]}]})",
       "path 0 (pth_fast): point 1 runs at 1.5 of the path per frame, crossing it in under one frame", 0},
      {R"({"paths": [{"name": "pth_slow", "speed": 0.02, "points": [[0, 0, 100]]}, {"name": "pth_zip", "speed": 2, "points": [[0, 0]]}]})",
       "path 1 (pth_zip): point 0 runs at 2.0", 1},
      {R"({"paths": [{"name": "p", "speed": "fast", "points": [[0, 0]]}]})", "\"speed\" is not a number", 1},
  };
  for (const auto& c : bad) {
    PathDB::get().clear();
    std::string e;
    EXPECT_FALSE(PathDB::get().load_text(c.text, "data/paths.json", &e)) << c.text;
    EXPECT_NE(e.find("data/paths.json: "), std::string::npos) << e;
    EXPECT_NE(e.find(c.complaint), std::string::npos) << e;
    EXPECT_EQ(PathDB::get().count(), c.paths_after) << c.text;
  }
  PathDB::get().clear();
  EXPECT_FALSE(PathDB::get().load("/nonexistent/paths.json", &err));
  EXPECT_NE(err.find("/nonexistent/paths.json"), std::string::npos);
  EXPECT_EQ(eng::path_get_number(eng::path_find("p")), 0);
}
